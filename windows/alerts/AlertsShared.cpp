/*
 * Holds the steps that alert windows have in common, as free functions that keep no state of their
 * own. Some work on the feed: they register a frame, pick the alert out of an incoming message and
 * test entitlements. Others create a virtual list, set its fonts, refill it and tell where the
 * mouse fell on it. The rest read and write settings, or move column and colour choices between a
 * dialog and the caller's arrays. Callers own the lists, headers and arrays passed in, and supply
 * callbacks for what differs between windows.
 */
#include "windows/alerts/AlertsShared.h"

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <algorithm>

#include "app/frames/BaseFrame.h"
#include "app/frames/JuxColumn.h"
#include "app/frames/ModalDialog.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/DrawingResources.h"
#include "app/frames/WindowManager.h"
#include "controls/JuxHeaderCtrl.h"
#include "controls/PageUtil.h"
#include "controls/SymbolListDlg.h"
#include "core/cache/BaseCache.h"
#include "core/cache/MdxInfo.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ListCtrl.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/session/SessionMsgs.h"

namespace AlertsShared {

void RunWindowHotKey(CBaseFrame* frame, unsigned rowId, const std::function<void()>& switchToFocus)
{
    const CHotKeyRow* row = GlobalHotKeyTable().FindRow(rowId);
    // An unknown row, or one of another type, does nothing here.
    if (!row || row->Type != CHotKeyRow::TypeSpecial) return;
    if (row->Action == 30) {
        switchToFocus();
        return;
    }
    OrderEntryWindowOps().RunHotKeyAction(row->Action, frame);
}

// Copies only the five named keys and drops the other shared keys without writing them. A listed
// key that sharedKeys lacks is not written, so the file keeps what it had for it.
void WriteWindowKeys(const QList<QPair<QString, QString>>& sharedKeys, const QString& section, const QString& file)
{
    for (const auto& [name, value] : sharedKeys)
        for (const char* key : {"Tabstop", "Topmost", "SnapParent", "SnapGroup", "SnapSide"})
            if (name == QLatin1String(key)) Ini::WriteString(section, name, value, file);
}

// The pointers are borrowed from the cache, which keeps ownership: use them while its records live
// and do not delete them. Keys without a record are skipped.
std::vector<const CMdxInfo*> CachedMdxRecords()
{
    std::vector<const CMdxInfo*> out;
    for (const auto& [key, record] : GlobalCache().m_mdxInfo)
        if (record) out.push_back(record.get());
    return out;
}

bool Entitled(int service)
{
    if (service == 127) return true;
    // Starts as false, so a service that the test leaves unset counts as not entitled.
    bool entitled = false, second = false;
    StationRights().m_stationCfg.TestQuoteEntitlement(service, entitled, second);
    return entitled;
}

void RegisterAlertFeed(CBaseFrame* frame)
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return;
    CRegisterMsg request;
    request.m_Registering = 1;
    request.AddObject(QStringLiteral("-ALERT-"));
    for (int type : AlertTypes)
        request.AddMsgType(type);
    manager->SendRegisterRequest(request, frame);
}

bool CreateAlertList(CListCtrl& list, CJuxHeaderCtrl& header, CWnd* parent, UINT id,
                     const std::function<void(int column)>& sortBy)
{
    // LVS_OWNERDATA makes the list virtual: it holds an item count and asks its owner for each
    // cell, so the caller has to answer those requests.
    if (!list.Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS,
                     QRect(), parent, int(id)))
        return false;
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    if (auto* area = list.GetScrollArea()) area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (CHeaderView* view = header.GetHeaderView())
        QObject::connect(view, &QHeaderView::sectionClicked, view, sortBy);
    return true;
}

// Custom draw is granted step by step. CDDS_PREPAINT is answered with CDRF_NOTIFYITEMDRAW, which
// brings CDDS_ITEMPREPAINT for each row; that is answered with CDRF_NOTIFYSUBITEMDRAW, which
// brings the cell stage, where this returns true and leaves result alone. Without either answer
// the cells would never be offered for colouring.
bool AtCellStage(const NMLVCUSTOMDRAW& cd, LRESULT& result)
{
    if (cd.nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) return true;
    result = cd.nmcd.dwDrawStage == CDDS_PREPAINT       ? CDRF_NOTIFYITEMDRAW
             : cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT ? CDRF_NOTIFYSUBITEMDRAW
                                                        : CDRF_DODEFAULT;
    return false;
}

const CAlert2Msg* ReceivedAlert(CBaseMsg& msg, const std::function<void()>& rebuild)
{
    const int type = int(msg.GetType());
    if (type == int(MsgTypes::StationConfigMsg)) {
        rebuild();
        return nullptr;
    }
    const auto* alert = dynamic_cast<const CAlert2Msg*>(&msg);
    // Both tests are needed: the object has to be a CAlert2Msg and its type has to be one the
    // windows register for.
    if (!alert || std::find(std::begin(AlertTypes), std::end(AlertTypes), type) == std::end(AlertTypes)) return nullptr;
    return alert;
}

// Remembers selected rows by address and looks for the same addresses after the refill. A row
// selected at item 2 that sorts to item 5 is selected again at 5, and a row that is gone is
// dropped. The refill must keep surviving rows at their addresses. The old pointers are only
// compared, never read, so rows may be freed meanwhile.
void RefillKeepingSelection(CListCtrl& list, const std::function<const void*(int)>& rowOf,
                            const std::function<void()>& refill)
{
    std::vector<const void*> selected;
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
        if (const void* row = rowOf(i)) selected.push_back(row);
    refill();
    if (selected.empty()) return;
    // Sorted for the binary search below, which keeps the pass over a long list cheap.
    std::sort(selected.begin(), selected.end());
    for (int i = 0, count = list.GetItemCount(); i < count; ++i)
        if (const void* row = rowOf(i); row && std::binary_search(selected.begin(), selected.end(), row))
            list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
}

void ApplyListFont(CListCtrl& list, CJuxHeaderCtrl& header, bool hasFont, const QFont& font, bool gridHeadings)
{
    QWidget* widget = list.GetWidget();
    if (!widget) return;
    // A default QFont clears the widget's own font, so it inherits the program's again.
    widget->setFont(hasFont ? font : QFont());
    header.ReleaseFont();
    // Taken after the list's font is set, so the headings follow it and differ at most in weight.
    QFont headings = widget->font();
    if (gridHeadings && IsUnskinnedBuild()) headings.setWeight(QFont::Bold);
    if (CHeaderView* view = header.GetHeaderView()) view->setFont(headings);
}

void ApplyGridHeadingColours(CJuxHeaderCtrl& header)
{
    if (IsUnskinnedBuild()) header.SetHeadingColours(QColor(0, 0, 0), QColor(255, 255, 255));
}

QStringList ReadSymbolList(const QString& section, const QString& file)
{
    QStringList out;
    QString list = Ini::ReadString(section, QStringLiteral("SymbolList"), QString(), file).left(4096);
    // Text "AB,CD,,EF," gives AB and CD: the next comma is then at position 0, which ends the
    // loop. An entry cut by the length limit has lost its comma and is dropped, not read short.
    for (qsizetype comma = list.indexOf(u','); comma > 0; comma = list.indexOf(u',')) {
        out << list.left(comma);
        list = list.mid(comma + 1);
    }
    return out;
}

void WriteSymbolList(const QString& section, const QString& file, const QSet<QString>& symbols)
{
    QStringList keys(symbols.begin(), symbols.end());
    // A QSet has no fixed order; sorting makes the same symbols give the same text each time.
    keys.sort();
    QString list;
    for (const QString& s : keys)
        list += s + u',';
    Ini::WriteString(section, QStringLiteral("SymbolList"), list, file);
}

bool ReadListFont(const QString& section, const QString& file, QFont& font)
{
    LOGFONTW lf{};
    if (!CSettingsStore::ReadStoredFont(section, file, lf, LOGPIXELSY_DEFAULT)) return false;
    font = FontFromLogFont(lf);
    return true;
}

void WriteListFont(const QString& section, const QString& file, const QFont& font)
{
    // The same LOGPIXELSY_DEFAULT is used for reading, so a stored font goes both ways at one
    // resolution.
    CSettingsStore::WriteFont(section, file, LogFontFromFont(font), LOGPIXELSY_DEFAULT);
}

// Since count ids are read, all in range and none repeated, none can be missing. With count 3 the
// order 0, 2, 1 passes, while 0, 2, 2 fails at its third entry. A count of zero or less passes.
bool EachColumnOnce(const CJuxColumn* columns, int count)
{
    std::vector<bool> seen(size_t(std::max(0, count)));
    for (int i = 0; i < count; ++i) {
        const int id = columns[i].m_nId;
        if (id < 0 || id >= count || seen[size_t(id)]) return false;
        seen[size_t(id)] = true;
    }
    return true;
}

bool RunSymbolListDialog(CWnd* parent, const QSet<QString>& symbols, const QString& caption, QStringList& chosen)
{
    QStringList current(symbols.begin(), symbols.end());
    current.sort();
    CScannerSymbolListDlg dlg(parent);
    dlg.m_errorCaption = caption;
    dlg.SetSymbols(current);
    if (DoModalDialog(dlg) != IDOK) return false;
    chosen = dlg.m_symbols;
    return true;
}

void PlaceAtSavedRect(CBaseFrame& frame, const QString& file, QSize defaultSize)
{
    int v[4] = {};
    // The numbers are left, top, right and bottom: 100, 50, 480, 505 gives a 380 by 455 window at
    // (100, 50). An empty or inverted rectangle falls back to the default size.
    if (frame.ReadWindowPosNumbers(file, v) && v[2] > v[0] && v[3] > v[1]) {
        const QPoint at(v[0], v[1]);
        frame.PlaceWindowAt(QSize(v[2] - v[0], v[3] - v[1]), &at);
    } else {
        frame.PlaceWindowAt(defaultSize, nullptr);
    }
}

ListHit HitList(const MSG& msg, CListCtrl& list, CJuxHeaderCtrl& header)
{
    CWnd* on = CWnd::FromHandle(msg.hwnd);
    CHeaderView* view = header.GetHeaderView();
    QWidget* target = on ? on->GetWidget() : nullptr;
    // The header is tested first, because a header view inside the list's widget would also pass
    // the test for lines.
    if (view && target && (target == view || view->isAncestorOf(target))) return ListHit::Header;
    QWidget* lines = list.GetWidget();
    if (lines && target && (target == lines || lines->isAncestorOf(target))) return ListHit::Lines;
    return ListHit::Elsewhere;
}

void PlaceColumnsAndColours(PageUtil::CPlacedControls& placed, CWnd* dialog, UINT columnsId,
                            std::span<const CColourControl> buttons)
{
    placed.Place<CCheckListBox>(dialog, int(columnsId));
    for (const CColourControl& c : buttons)
        placed.Place<CColourButton>(dialog, int(c.id));
}

// headings and shown are read by the same index, so shown needs at least as many entries as
// headings, and colours at least as many as buttons. Controls that are not found are skipped.
void ShowColumnsAndColours(CWnd& dialog, UINT columnsId, std::span<const QString> headings, std::span<const bool> shown,
                           std::span<const CColourControl> buttons, const COLORREF* colours, const QString& defaultText)
{
    if (auto* list = dialog.GetDlgItemAs<CCheckListBox>(int(columnsId)))
        for (size_t c = 0; c < headings.size(); ++c) {
            const int at = list->AddString(headings[c].left(159));
            list->SetCheck(at, shown[c] ? 1 : 0);
        }
    for (size_t i = 0; i < buttons.size(); ++i)
        if (auto* b = dialog.GetDlgItemAs<CColourButton>(int(buttons[i].id))) {
            b->SetDefaultColour(buttons[i].fallback);
            b->SetDefaultText(defaultText);
            b->SetColour(colours[i]);
        }
}

void TakeColumnsAndColours(CWnd& dialog, UINT columnsId, std::span<bool> shown, std::span<const CColourControl> buttons,
                           COLORREF* colours)
{
    for (size_t i = 0; i < buttons.size(); ++i)
        if (auto* b = dialog.GetDlgItemAs<CColourButton>(int(buttons[i].id))) colours[i] = b->GetColour();
    // Stops at the shorter of the array and the list, so entries without a line keep their value.
    // Line c has to be column c, as ShowColumnsAndColours added them.
    if (auto* list = dialog.GetDlgItemAs<CCheckListBox>(int(columnsId)))
        for (int c = 0; c < int(shown.size()) && c < list->GetCount(); ++c)
            shown[size_t(c)] = list->GetCheck(c) == 1;
}

} // namespace AlertsShared
