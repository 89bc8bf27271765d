#include "app/shell/RegistrationTableDlg.h"

#include <QDateTime>
#include <QFrame>

#include "core/cache/BaseCache.h"
#include "core/cache/OldRegistration.h"
#include "core/cache/RegBase.h"
#include "core/cache/RegTable.h"
#include "core/global/Global.h"
#include "core/session/SocketThread.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/TreeCtrl.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/transport/DataSocket.h"
#include "protocol/transport/MsgType.h"
#include "platform/SteadyClock.h"

namespace {
HWND g_current = 0;
constexpr int TotalLimit = 2000000000;

void Sunken(CWnd* control)
{
    if (auto* frame = control ? qobject_cast<QFrame*>(control->GetWidget()) : nullptr)
        frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}
} // namespace

int CurrentQuoteRate(int counted)
{
    return counted / QuoteFoldSeconds;
}

int TotalQuoteRate(qint64 total, qint64 elapsedSeconds)
{
    return elapsedSeconds > 0 ? int(total / elapsedSeconds) : 0;
}

void FoldQuoteCounter()
{
    CGlobal& g = Global();
    g.m_quoteMsgTotal += g.m_quoteMsgCount;
    if (CRegistrationTableDlg* dlg = CRegistrationTableDlg::Current()) dlg->RefreshCounters();
    g.m_quoteMsgCount = 0;
    if (g.m_quoteMsgTotal >= TotalLimit) g.m_quoteMsgTotal = 0;
}

CRegistrationTableDlg::CRegistrationTableDlg(CWnd* pParent) : CDialog(TemplateId, pParent)
{
    SetAutoDelete(true);
    MapCommand(IdRefresh, [this] { FillTree(); });
    MapCommand(IdExpand, [this] { OnExpandAll(); });
    MapCommand(IdClose, [this] { OnCancel(); });
}

CRegistrationTableDlg::~CRegistrationTableDlg()
{
    if (g_current == GetSafeHwnd()) g_current = 0;
}

CRegistrationTableDlg* CRegistrationTableDlg::Current()
{
    return g_current ? dynamic_cast<CRegistrationTableDlg*>(CWnd::FromHandle(g_current)) : nullptr;
}

CRegistrationTableDlg* CRegistrationTableDlg::Open(CWnd* pParent)
{
    auto* dlg = new CRegistrationTableDlg(pParent);
    if (!dlg->Create(TemplateId, pParent)) {
        delete dlg;
        return nullptr;
    }
    dlg->ShowWindow(SW_SHOW);
    g_current = dlg->GetSafeHwnd();
    return dlg;
}

CTreeCtrl* CRegistrationTableDlg::Tree() const
{
    return GetDlgItemAs<CTreeCtrl>(IdTree);
}

bool CRegistrationTableDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int id : {int(IdCurrent), int(IdTotal), int(IdQuotes), int(IdRegQuotes)})
        Sunken(GetDlgItem(id));
    m_initialClient = GetClientRect();
    if (CWnd* tree = GetDlgItem(IdTree)) m_initialTree = tree->GetWidget()->geometry();
    for (CWnd* child : GetChildren()) {
        if (child->GetDlgCtrlID() == IdTree || !child->GetWidget()) continue;
        if (child->GetWidget()->geometry().top() >= m_initialTree.bottom())
            m_below.append({child->GetSafeHwnd(), child->GetWidget()->geometry()});
    }
    RefreshCounters();
    FillTree();
    return true;
}

void CRegistrationTableDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (m_initialClient.isEmpty()) return;
    const int dw = cx - m_initialClient.width();
    const int dh = cy - m_initialClient.height();
    if (CWnd* tree = GetDlgItem(IdTree))
        tree->MoveWindow(m_initialTree.x(), m_initialTree.y(), qMax(20, m_initialTree.width() + dw),
                         qMax(20, m_initialTree.height() + dh));
    // The buttons, labels and figures keep their distance from the bottom edge and move
    // right by half the change in width.
    for (const auto& [id, r] : m_below) {
        if (CWnd* child = CWnd::FromHandle(id)) child->MoveWindow(r.x() + dw / 2, r.y() + dh, r.width(), r.height());
    }
}

void CRegistrationTableDlg::OnCancel()
{
    DestroyWindow();
}

void CRegistrationTableDlg::PostNcDestroy()
{
    if (g_current == GetSafeHwnd()) g_current = 0;
    CDialog::PostNcDestroy();
}

void CRegistrationTableDlg::RefreshCounters()
{
    const CGlobal& g = Global();
    const qint64 elapsed = SteadyClock::NowSecs() - g.m_startTime;
    SetDlgItemText(IdCurrent, QStringLiteral("%1 quotes/s").arg(CurrentQuoteRate(g.m_quoteMsgCount)));
    SetDlgItemText(IdTotal, QStringLiteral("%1 quotes/s").arg(TotalQuoteRate(g.m_quoteMsgTotal, elapsed)));
    CBaseCache& cache = const_cast<CGlobal&>(g).GetCache();
    SetDlgItemText(IdQuotes, QStringLiteral("%1 symbols").arg(cache.QuoteCount()));
    // The second figure: the symbols asked for lately and counted against the station's symbol limit.
    SetDlgItemText(IdRegQuotes, QStringLiteral("%1 (+ %2) symbols")
                                    .arg(int(cache.m_quotedSymbols.size()))
                                    .arg(int(cache.m_limitedSymbols.size())));
}

void CRegistrationTableDlg::FillTree()
{
    CTreeCtrl* tree = Tree();
    if (!tree) return;
    tree->DeleteAllItems();
    CGlobal& g = Global();

    HTREEITEM sockets = tree->InsertItem(QStringLiteral("Sockets"));
    g.GetOldRegistration().ForEachKey([&](const QString& key, const QList<CMsgType*>& entries) {
        HTREEITEM keyItem = tree->InsertItem(key, sockets);
        for (const CMsgType* entry : entries) {
            HTREEITEM typeItem = tree->InsertItem(MsgTypeName(entry->m_msgType), keyItem);
            for (const CDataSocket* client : entry->m_subscribers)
                tree->InsertItem(CGlobal::GetWindowTypeName(client->m_peerProcessType), typeItem);
        }
    });

    HTREEITEM frames = tree->InsertItem(QStringLiteral("Frames"));
    {
        // The table lists (key, type, receiver) in its order: keys and types are grouped
        // as they come.
        QString lastKey;
        int lastType = -1;
        HTREEITEM keyItem = nullptr, typeItem = nullptr;
        g.GetRegTable().ForEach([&](const QString& key, int type, CRegBase* receiver) {
            if (!keyItem || key != lastKey) {
                keyItem = tree->InsertItem(key, frames);
                lastKey = key;
                lastType = -1;
            }
            if (!typeItem || type != lastType) {
                typeItem = tree->InsertItem(MsgTypeName(type), keyItem);
                lastType = type;
            }
            tree->InsertItem(CGlobal::GetWindowTypeName(receiver ? receiver->WindowType() : 0), typeItem);
        });
    }

    HTREEITEM spreads = tree->InsertItem(QStringLiteral("Spreads"));
    for (const auto& spread : g.GetCache().m_spreads)
        tree->InsertItem(spread.first, spreads); // the watching windows come with the spread windows

    tree->InsertItem(QStringLiteral("ActiveX")); // filled once the automation server keeps its table

    HTREEITEM qcs = tree->InsertItem(QStringLiteral("QCS"));
    for (const auto& entry : g.GetCache().m_registeredConnections) {
        HTREEITEM keyItem = tree->InsertItem(entry.first, qcs);
        for (const CSocketThread* conn : entry.second)
            tree->InsertItem(QStringLiteral("%1:%2").arg(conn->m_serverAddress).arg(conn->m_serverPort), keyItem);
    }
}

void CRegistrationTableDlg::OnExpandAll()
{
    CTreeCtrl* tree = Tree();
    if (!tree) return;
    const bool expand = GetDlgItemText(IdExpand) == LoadResString(IDS_REGTABLE_EXPAND_ALL);
    SetDlgItemText(IdExpand, LoadResString(expand ? IDS_REGTABLE_COLLAPSE_ALL : IDS_REGTABLE_EXPAND_ALL));
    for (HTREEITEM root = tree->GetRootItem(); root; root = tree->GetNextSiblingItem(root)) {
        tree->Expand(root, expand ? TVE_EXPAND : TVE_COLLAPSE);
        for (HTREEITEM key = tree->GetChildItem(root); key; key = tree->GetNextSiblingItem(key))
            tree->Expand(key, expand ? TVE_EXPAND : TVE_COLLAPSE);
    }
}
