/*
 * Shows a locate update in a modeless dialog and sends the trader's answer to an offer. ShowUpdate
 * sorts the update by its reason, then renews the open dialog with the same key or creates a new
 * one. Take turns the update into kept texts, and Fill puts them into the controls once the window
 * exists. The buttons lead to Answer, which builds the message from the kept locate. Open dialogs
 * are found through a shared map, which the constructor enters and the destructor leaves.
 */
#include "controls/LocateOfferDlg.h"

#include <QDateTime>
#include <QHash>
#include <QWidget>

#include "core/global/Global.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SharedObjects.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "protocol/texts/Formatting.h"
#include "protocol/transport/DataSocket.h"

using namespace LocateOfferIds;

namespace {

// Holds plain pointers and owns nothing; an entry is valid only because the destructor takes it
// out.
QHash<QString, CLocateOfferDlg*> g_offerDialogs;

// The record id serves once it is above 0, so id 4711 gives "4711"; until then the temporary id
// stands in.
QString KeyOf(const COrderUpdateFields& u)
{
    return u.m_RecordId > 0 ? QString::number(u.m_RecordId) : u.m_TempId;
}

QString DateTimeText(const QString& date, const QString& time)
{
    return FormatDateForDisplay(date) + u' ' + FormatTimeWithColons(time);
}

// The controls that Fill enables for an offer and greys for the other kinds.
constexpr UINT kOfferedPart[] = {IdcLoOffered,  IdcLoQtyLabel,    IdcLoChargeLabel, IdcLoTimeLabel,
                                 IdcLoOfferQty, IdcLoOfferCharge, IdcLoOfferTime};

} // namespace

CLocateOfferDlg::Kind CLocateOfferDlg::KindOf(const COrderUpdateMsg& update)
{
    // The order decides when an update carries more than one of these reasons: an offer wins over
    // a reject, a reject over a pending.
    if (update.HasReason(MsgReasons::LocateOffer)) return Offer;
    if (update.HasReason(MsgReasons::LocateReject)) return Reject;
    if (update.HasReason(MsgReasons::LocatePending)) return Pending;
    return None;
}

CLocateOfferDlg* CLocateOfferDlg::OpenDialog(const QString& key)
{
    return g_offerDialogs.value(key);
}

void CLocateOfferDlg::ShowUpdate(const COrderUpdateMsg& update, CWnd* owner)
{
    if (KindOf(update) == None) return;
    if (CLocateOfferDlg* open = OpenDialog(KeyOf(update))) {
        open->Renew(update);
        open->ShowWindow(SW_SHOW);
        return;
    }
    auto* dlg = new CLocateOfferDlg(update, owner);
    if (!dlg->Create(TemplateId, owner ? owner : CWnd::GetMainWnd())) {
        // The constructor has already entered the dialog in the map; deleting it takes the entry
        // out again.
        delete dlg;
        return;
    }
    dlg->ShowWindow(SW_SHOW);
}

void CLocateOfferDlg::BuildAnswer(const COrderUpdateItem& locate, bool accept, COrderMsg& answer)
{
    // The copy comes first because the lines below overwrite parts of it: the update's reasons
    // give way to the single answer, and the quantity becomes the offered one, not the one
    // requested.
    OrderRecordOps::OrderItemToMsg(answer, locate);
    answer.m_Instrument = 'B';
    answer.ClearMsgReasons();
    answer.AddMsgReason(accept ? MsgReasons::LocateAccept : MsgReasons::LocateDecline);
    answer.m_Qty = locate.m_OfferQty;
}

CLocateOfferDlg::CLocateOfferDlg(const COrderUpdateMsg& update, CWnd* owner)
    : CDialog(TemplateId, owner ? owner : CWnd::GetMainWnd()), m_owner(owner)
{
    // ShowUpdate keeps no pointer of its own to the modeless dialog, so nobody else would free it.
    SetAutoDelete(true);
    // Take must run before the insert, as it sets m_key.
    Take(update);
    g_offerDialogs.insert(m_key, this);
}

CLocateOfferDlg::~CLocateOfferDlg()
{
    // The entry goes only if it is this dialog's; another one entered under the same key stays.
    if (g_offerDialogs.value(m_key) == this) g_offerDialogs.remove(m_key);
}

void CLocateOfferDlg::Take(const COrderUpdateMsg& update)
{
    m_key = KeyOf(update);
    update.FillItem(m_locate);
    m_locate.m_Instrument = 'B';
    m_kind = KindOf(update);
    m_reqSym = m_locate.m_Sym;
    m_reqAcct = m_locate.m_Acct;
    m_reqQty = FormatIntGrouped(m_locate.m_Qty, true, false);
    // The first 8 characters are the date and the rest the time: "20240315093000" splits into
    // "20240315" and "093000".
    m_reqTime = DateTimeText(m_locate.m_OrderTime.left(8), m_locate.m_OrderTime.mid(8));
    // Cleared first, so that a dialog renewed from an offer to a rejection does not keep the old
    // offer's figures.
    m_offerQty.clear();
    m_offerCharge.clear();
    m_offerTime.clear();
    if (m_kind == Offer) {
        m_offerQty = FormatIntGrouped(m_locate.m_OfferQty, true, false);
        m_offerCharge = NumberFormat().FormatNumber(m_locate.m_OfferPrice, 2, 6, false);
        // The offer's time is the server clock at the moment the update is taken, not a field of
        // the update.
        const QDateTime now = QDateTime::fromSecsSinceEpoch(Global().GetServerTime());
        m_offerTime = DateTimeText(now.toString(QStringLiteral("yyyyMMdd")), now.toString(QStringLiteral("HHmmss")));
    }
}

// The update must have the key this dialog was opened under, since the map is not changed here.
// Before the window exists only the texts are renewed, and OnInitDialog fills them in later.
void CLocateOfferDlg::Renew(const COrderUpdateMsg& update)
{
    Take(update);
    if (IsCreated()) Fill();
}

bool CLocateOfferDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    Fill();
    CenterWindow(m_owner);
    if (CWnd* ok = GetDlgItem(IDOK)) ok->SetFocus();
    // False tells the framework that the focus has been set here and must not be moved to the
    // first control.
    return false;
}

void CLocateOfferDlg::Fill()
{
    static const UINT captions[] = {IdsLoOfferCaption, IdsLoRejectCaption, IdsLoPendingCaption};
    static const UINT headers[] = {IdsLoOfferHeader, IdsLoRejectHeader, IdsLoPendingHeader};
    // The two tables follow the order of Kind, which must stay in step with them. None would index
    // past their three entries, so it takes the first.
    const int k = m_kind == None ? 0 : int(m_kind);
    SetWindowText(LoadResString(captions[k]));
    SetDlgItemText(int(IdcLoHeader), LoadResString(headers[k]));
    SetDlgItemText(int(IdcLoReqSym), m_reqSym);
    SetDlgItemText(int(IdcLoReqAcct), m_reqAcct);
    SetDlgItemText(int(IdcLoReqQty), m_reqQty);
    SetDlgItemText(int(IdcLoReqTime), m_reqTime);
    SetDlgItemText(int(IdcLoOfferQty), m_offerQty);
    SetDlgItemText(int(IdcLoOfferCharge), m_offerCharge);
    SetDlgItemText(int(IdcLoOfferTime), m_offerTime);
    const bool offer = m_kind == Offer;
    for (UINT id : kOfferedPart)
        if (CWnd* w = GetDlgItem(int(id))) w->EnableWindow(offer);
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (!ok || !cancel) return;
    SetDlgItemText(IDOK, LoadResString(offer ? IdsLoAccept : IdsLoOk));
    cancel->ShowWindow(offer ? SW_SHOW : SW_HIDE);
    // One button sits in the middle; two share it.
    QWidget* okWidget = ok->GetWidget();
    if (!okWidget || !GetWidget()) return;
    const QRect box = okWidget->geometry();
    const int width = GetWidget()->width();
    // In a window 400 wide with a button of 80, an offer puts OK at 114, ending 6 short of the
    // middle; alone it sits at 160. Cancel is never moved, only shown or hidden.
    const int x = offer ? width / 2 - box.width() - 6 : (width - box.width()) / 2;
    ok->MoveWindow(x, box.top(), box.width(), box.height());
}

QString CLocateOfferDlg::Text(UINT id) const
{
    return GetDlgItemText(int(id));
}

void CLocateOfferDlg::Answer(bool accept)
{
    // Only an offer takes an answer; without the data server nothing goes and the dialog closes.
    CGlobal& global = Global();
    CDataSocket* socket = global.GetDataSocket();
    if (m_kind == Offer && socket) {
        COrderMsg answer;
        BuildAnswer(m_locate, accept, answer);
        answer.m_Source = global.OriginSource();
        // The source details are filled in before the origin's host name and address are copied
        // from them below.
        if (CDataSocket::IsLive(socket)) socket->FillSourceInfo(answer);
        answer.m_OriginPid = global.GetTraderId();
        answer.m_OriginHostName = answer.m_SourceHostName;
        answer.m_OriginIp = answer.m_SourceIp;
        global.SendToServer(answer);
    }
    // Reached for every kind, so OK on a rejection or a pending notice just closes the dialog.
    DestroyWindow();
}

bool CLocateOfferDlg::OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors)
{
    const int id = pChild ? pChild->GetDlgCtrlID() : 0;
    switch (id) {
    case IdcLoReqSym:
    case IdcLoReqAcct:
    case IdcLoReqQty:
    case IdcLoReqTime: pColors->SetTextColor(RGB(128, 128, 128)); return true;
    case IdcLoRequested:
    // The colour value holds blue in its high byte and red in its low one: 0xFEB858 is red 88,
    // green 184, blue 254, a light blue.
    case IdcLoOffered: pColors->SetTextColor(0xFEB858); return true;
    default: return CDialog::OnCtlColor(pChild, nCtlColor, pColors);
    }
}
