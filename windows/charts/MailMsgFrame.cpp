/*
 * Shows mail in a read-only inbox above an outbox, with a recipient bar on top, and sends what the
 * outbox holds. OnCreate builds the bar and panes and reads the settings; InitFrame then asks for
 * the stored mail from record 0. The replies come in pages through LoadMailList, which asks for
 * the next page until one comes back short, and m_loading keeps live mail out of the inbox until
 * then. Stored and live mail both end in Show, which formats and appends the text. Send goes the
 * other way, from the bar and outbox to one new mail message. The colour table ties each colour's
 * key, setting and dialog button together for reading, editing and writing.
 */
#include "windows/charts/MailMsgFrame.h"

#include <QApplication>
#include <QPalette>
#include <QTimer>
#include <QWidget>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "controls/EditCombos.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/StationRights.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/KeyState.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Cursor.h"
#include "platformgui/DialogBar.h"
#include "platformgui/Edit.h"
#include "platformgui/MessageBox.h"
#include "platformgui/QtColour.h"
#include "platformgui/Splitter.h"
#include "protocol/admin/MailMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/texts/DateTexts.h"
#include "protocol/texts/Formatting.h"
#include "windows/charts/SmallIds.h"

using namespace SmallIds;

namespace {

constexpr int kRecipientBarId = 501;

// The keys as the unskinned build names them (the standard build puts "Skin" before each) with both builds'
// defaults; the settings dialog offers the standard build's in both.
struct CColourKey {
    const char* key;
    const char* def;
    const char* unskinnedDef;
    // A pointer to member lets the loops over the table reach the right field of whichever
    // settings object they hold, the frame's or the dialog's copy.
    COLORREF CMailSettings::*member;
    UINT button;
    COLORREF fallback;
};
const CColourKey kColours[] = {
    {"InboxBackColor", "45 45 45", "0 128 255", &CMailSettings::inBack, IdcMsgInBack, CMailSettings::DefaultInBack},
    {"InboxTextColor", "88 184 254", "255 255 255", &CMailSettings::inText, IdcMsgInText, CMailSettings::DefaultInText},
    {"OutboxBackColor", "24 24 24", "255 255 255", &CMailSettings::outBack, IdcMsgOutBack,
     CMailSettings::DefaultOutBack},
    {"OutboxTextColor", "230 230 230", "0 0 0", &CMailSettings::outText, IdcMsgOutText, CMailSettings::DefaultOutText},
};

// Reads a "width height" pair. A missing key gives 200 by 150; a part that is missing or not a
// number turns the whole size into 0 by 0, so "200 x" does not keep its 200. Parts after the
// second are ignored.
QSize ReadSize(const QString& section, const char* key, const QString& file)
{
    const QStringList parts =
        Ini::ReadString(section, QLatin1String(key), QStringLiteral("200 150"), file).left(80).simplified().split(u' ');
    bool okW = false, okH = false;
    const int w = parts.value(0).toInt(&okW), h = parts.value(1).toInt(&okH);
    return okW && okH ? QSize(w, h) : QSize(0, 0);
}

// Does nothing for a null edit or one without a widget, so it can be called before the panes
// exist.
void Colour(CEdit* edit, COLORREF back, COLORREF text)
{
    QWidget* w = edit ? edit->GetWidget() : nullptr;
    if (!w) return;
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QColorFromRef(back));
    p.setColor(QPalette::Text, QColorFromRef(text));
    w->setPalette(p);
    w->update();
}

} // namespace

// ------------------------------------------------------------------------------- settings dialog

CMailSettingsDlg::CMailSettingsDlg(const CMailSettings& settings, CWnd* parent)
    : CDialog(IddMsgSettings, parent), m_settings(settings)
{
    for (const CColourKey& c : kColours) {
        auto* button = new CColourButton;
        button->SetAutoDelete(true);
        button->SubclassDlgItem(int(c.button), this);
    }
    MapCommand(IdcMsgDefaults, [this] { RestoreDefaults(); });
}

bool CMailSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CheckDlgButton(IdcMsgEnterSends, m_settings.enterSends ? 1 : 0);
    CheckDlgButton(IdcMsgClearAfter, m_settings.clearAfterSending ? 1 : 0);
    CheckDlgButton(IdcMsgNewLine, m_settings.newLine ? 1 : 0);
    for (const CColourKey& c : kColours)
        if (auto* b = GetDlgItemAs<CColourButton>(int(c.button))) {
            // Two colours go in: the one in use, and the standard one the button offers as its
            // default.
            b->SetColour(m_settings.*c.member);
            b->SetDefaultColour(c.fallback);
            b->SetDefaultText(LoadResString(IdsClkDefault));
        }
    // The zero timer runs the callback from the event loop, after this method has returned. With
    // the dialog's widget as its context, the call is dropped if that widget is destroyed first.
    if (m_shown) QTimer::singleShot(0, GetWidget(), [this] { m_shown(*this); });
    return true;
}

// Changes the controls only; m_settings keeps its values until OnOK reads them back. The three
// ticks match the defaults that ReadSettings uses for missing keys: off, on, off.
void CMailSettingsDlg::RestoreDefaults()
{
    CheckDlgButton(IdcMsgEnterSends, 0);
    CheckDlgButton(IdcMsgClearAfter, 1);
    CheckDlgButton(IdcMsgNewLine, 0);
    for (const CColourKey& c : kColours)
        if (auto* b = GetDlgItemAs<CColourButton>(int(c.button))) b->SetColour(c.fallback);
}

void CMailSettingsDlg::OnOK()
{
    // The controls reach m_settings only here, so a cancelled dialog leaves its copy as it was
    // given. They are read before the base call ends the dialog, and a colour whose button is
    // missing keeps its value.
    m_settings.enterSends = IsDlgButtonChecked(IdcMsgEnterSends) != 0;
    m_settings.clearAfterSending = IsDlgButtonChecked(IdcMsgClearAfter) != 0;
    m_settings.newLine = IsDlgButtonChecked(IdcMsgNewLine) != 0;
    for (const CColourKey& c : kColours)
        if (auto* b = GetDlgItemAs<CColourButton>(int(c.button))) m_settings.*c.member = b->GetColour();
    CDialog::OnOK();
}

// ------------------------------------------------------------------------------- texts

char CMailMsgFrame::RecipientCode(const QString& text)
{
    // The code is found by comparing with the same resource texts that RecipientTypes puts in the
    // box. An entry added there needs a line here too, or it yields 0 and Send refuses it.
    if (text == LoadResString(IdsMsgAll)) return '*';
    if (text == LoadResString(IdsMsgManagers)) return 'M';
    if (text == LoadResString(IdsMsgSuperManagers)) return 'S';
    if (text == LoadResString(IdsMsgSpecific)) return 'T';
    return 0;
}

QStringList CMailMsgFrame::RecipientTypes(char stationType)
{
    // A station of type 0 or 'T' can write to a named trader only. In both lists the specific
    // entry stays last, because OnCreate selects the last one.
    if (stationType == 0 || stationType == 'T') return {LoadResString(IdsMsgSpecific)};
    return {LoadResString(IdsMsgAll), LoadResString(IdsMsgManagers), LoadResString(IdsMsgSuperManagers),
            LoadResString(IdsMsgSpecific)};
}

QString CMailMsgFrame::MailText(const QString& time, const QString& from, const QString& station, char stationType,
                                const QString& text, const QString& me, bool newLine)
{
    QString to;
    // Type 0 reads as 'T', a mail to one station. A code not listed still gets a header, so the
    // message is shown and not lost.
    switch (stationType) {
    case 0:
    case 'T': to = LoadResString(IdsMsgTo) + station + u')'; break;
    case '*': to = LoadResString(IdsMsgToAll); break;
    case 'M': to = LoadResString(IdsMsgToManagers); break;
    case 'S': to = LoadResString(IdsMsgToSupers); break;
    default: to = LoadResString(IdsMsgToUnknown); break;
    }
    QString header = FormatTimeWithColons(time.trimmed()) + QStringLiteral(" - ") + from + LoadResString(IdsMsgSays) +
                     to + QStringLiteral(":  ");
    // The mark sets received mail apart from the station's own, which is recognised by an exact
    // match of the sender with me.
    if (from != me) header.prepend(QStringLiteral(">> "));
    if (newLine) header += QStringLiteral("\r\n");
    // An empty line follows every message.
    return header + text + QStringLiteral("\r\n\r\n");
}

QString CMailMsgFrame::OutgoingText(const QString& text)
{
    // Each tilde becomes one blank, so the text stays within MaxText after the cut.
    QString out = text.left(MaxText);
    out.replace(u'~', u' ');
    return out;
}

// ------------------------------------------------------------------------------- frame

CMailMsgFrame::CMailMsgFrame() : CSmallFrame(IdrMsgMenu, true, false)
{
    m_nWindowType = WindowType;
    MapCommand(IdcMsgSend, [this] { Send(); });
    MapCommand(IdcMsgClear, [this] { Clear(); });
    MapCommand(IdcMsgSettings, [this] { OpenSettings(); });
    // The pane is looked up when the command runs, not when it is mapped, as the panes do not
    // exist yet here. Unless the inbox has the focus the outbox is taken, so a paste chosen while
    // the recipient bar has the focus lands in the outbox. The result is null before OnCreate has
    // made the panes, hence the test in each command.
    const auto focused = [this] {
        return m_inbox && m_inbox->GetWidget() && m_inbox->GetWidget()->hasFocus() ? m_inbox : m_outbox;
    };
    MapCommand(IdcMsgCut, [focused] {
        if (CEdit* e = focused()) e->Cut();
    });
    MapCommand(IdcMsgCopy, [focused] {
        if (CEdit* e = focused()) e->Copy();
    });
    MapCommand(IdcMsgPaste, [focused] {
        if (CEdit* e = focused()) e->Paste();
    });
}

std::array<UINT, 3> CMailMsgFrame::PopupTexts() const
{
    return {IdsSwActions, IdsSwEdit, IdsSwView};
}

// Each step that fails returns -1, which stops the creation. The order matters: the panes need the
// splitter as their parent, and reading the settings ends by colouring the panes.
int CMailMsgFrame::OnCreate()
{
    if (!BeginCreate()) return -1;
    if (!CreateTopDialogBar(m_bar, IddMsgRecipientBar, kRecipientBarId)) return -1;
    // The trader box: upper case, completing what is typed from its list (empty at first).
    auto* trader = new CTraderCombo;
    trader->SetAutoDelete(true);
    // Once attached, the combo is left to its auto delete; if the dialog has no such item, it is
    // deleted here.
    if (trader->SubclassDlgItem(IdcMsgTrader, m_bar))
        trader->SetAutoComplete(true);
    else
        delete trader;
    m_bar->MapCommand(IdcMsgSendButton, [this] { Send(); });
    m_bar->MapCommand(IdcMsgClearButton, [this] { Clear(); });
    if (auto* types = m_bar->GetDlgItemAs<CComboBox>(IdcMsgToType)) {
        const QStringList offered = RecipientTypes(StationRights().m_stationType);
        for (const QString& t : offered)
            types->AddString(t);
        types->SetCurSel(int(offered.size()) - 1); // "Specific"
        // With a single entry there is nothing to choose, so the box is disabled.
        types->EnableWindow(offered.size() > 1);
        m_bar->MapCommand(IdcMsgToType, [this] { UpdateBar(); });
    }
    m_splitter = new CSplitterWnd;
    m_splitter->SetAutoDelete(true);
    if (!m_splitter->CreateStatic(this, 2, 1)) return -1;
    SetClient(m_splitter);
    m_inbox = new CEdit;
    m_inbox->SetAutoDelete(true);
    m_outbox = new CEdit;
    m_outbox->SetAutoDelete(true);
    // With ES_WANTRETURN a plain Enter puts a line break in the text. An Enter that is to send
    // must therefore be caught earlier, in PreTranslateMessage.
    const quint32 style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    if (!m_inbox->Create({}, style | ES_READONLY, {}, m_splitter, 1) ||
        !m_outbox->Create({}, style | WS_TABSTOP, {}, m_splitter, 2))
        return -1;
    m_outbox->LimitText(MaxText);
    const QString file = SectionFile();
    // Only the heights count here, as the rows take the full width: a stored "200 150" gives a row
    // of 150.
    m_splitter->SetRowInfo(0, ReadSize(m_strSection, "InBoxSize", file).height(), 0);
    m_splitter->SetRowInfo(1, ReadSize(m_strSection, "OutBoxSize", file).height(), 0);
    m_splitter->RecalcLayout();
    FinishCreate();
    if (QWidget* surface = m_bar->GetWidget()) SetDragSurface(*surface);
    PlaceFromWindowPos(QSize(420, 360));
    ReadSettings();
    // Brings the trader box in line with the type selected above.
    UpdateBar();
    return 0;
}

void CMailMsgFrame::ReadSettings()
{
    const QString file = SectionFile();
    for (const CColourKey& c : kColours)
        m_settings.*c.member = ReadBuildColor(m_strSection, QString::fromLatin1(c.key), c.unskinnedDef, c.def, file);
    // A section without these keys gives an Enter that breaks the line, an outbox emptied after
    // sending, and message text on the header's line.
    m_settings.enterSends = ReadIniBool(m_strSection, QStringLiteral("EnterSends"), 0, file);
    m_settings.clearAfterSending = ReadIniBool(m_strSection, QStringLiteral("ClearMsg"), 1, file);
    m_settings.newLine = ReadIniBool(m_strSection, QStringLiteral("NewLine"), 0, file);
    ApplyColours();
}

void CMailMsgFrame::ApplyColours()
{
    Colour(m_inbox, m_settings.inBack, m_settings.inText);
    Colour(m_outbox, m_settings.outBack, m_settings.outText);
}

void CMailMsgFrame::WriteBoxSizes(const QString& file)
{
    const auto size = [](CWnd* w) {
        // A pane that does not exist is written as "0 0".
        const QRect r = w ? w->GetWindowRect() : QRect();
        return QStringLiteral("%1 %2").arg(r.width()).arg(r.height());
    };
    Ini::WriteString(m_strSection, QStringLiteral("InBoxSize"), size(m_inbox), file);
    Ini::WriteString(m_strSection, QStringLiteral("OutBoxSize"), size(m_outbox), file);
}

void CMailMsgFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The placement saved before a normal window is minimised or maximised takes the panes' sizes too.
    if (LeavesNormalPlacement(nID) && !m_strSection.isEmpty()) WriteBoxSizes(SectionFile());
    // The panes are measured before this call, since it may change the window's size.
    CSmallFrame::OnSysCommand(nID, lParam);
}

void CMailMsgFrame::WriteOwnKeys(const QString& file)
{
    WriteBoxSizes(file);
    for (const CColourKey& c : kColours)
        WriteIniColor(m_strSection, SkinKey(QString::fromLatin1(c.key)), m_settings.*c.member, file);
    WriteIniInt(m_strSection, QStringLiteral("EnterSends"), m_settings.enterSends ? 1 : 0, file);
    WriteIniInt(m_strSection, QStringLiteral("ClearMsg"), m_settings.clearAfterSending ? 1 : 0, file);
    WriteIniInt(m_strSection, QStringLiteral("NewLine"), m_settings.newLine ? 1 : 0, file);
}

void CMailMsgFrame::UpdateBar()
{
    if (!m_bar) return;
    auto* types = m_bar->GetDlgItemAs<CComboBox>(IdcMsgToType);
    // The trader box and its label are enabled for the specific type only; with no selection they
    // are disabled.
    const bool specific =
        types && types->GetCurSel() >= 0 && RecipientCode(types->GetLBText(types->GetCurSel())) == 'T';
    for (int id : {int(IdcMsgTrader), int(IdcMsgTraderLabel)})
        if (CWnd* w = m_bar->GetDlgItem(id)) w->EnableWindow(specific);
}

void CMailMsgFrame::InitFrame()
{
    ReadRestoredKeys();
    SetFrameTitle(OrderEntryWindowOps().OriginTraderId(false));
    // The keyboard starts in the recipient bar (its first control that takes it), the outbox being the
    // pane that Tab from the trader box leads to.
    if (m_bar)
        if (CWnd* first = m_bar->GetNextDlgTabItem(nullptr, false)) first->SetFocus();
    StopBlink();
    // Record 0 starts a fresh load, which empties the inbox and holds live mail back until the
    // last page is in.
    RequestMailList(0);
}

void CMailMsgFrame::StopBlink()
{
    if (CWindowManager* manager = CWindowManager::Get()) manager->StopMailBlink();
}

void CMailMsgFrame::OnActivate(UINT state, bool byMouse)
{
    CSmallFrame::OnActivate(state, byMouse);
    // Set before the early return, so losing activation is recorded too; OnBlink and
    // OnServerMessage rely on it.
    m_active = state != 0; // 0: inactive
    if (!m_active) return;
    if (s_bNewMail || CaptionFlashed()) FlashWindow(false);
    StopBlink();
}

void CMailMsgFrame::OnBlink()
{
    // The caption flashes on the ticks whose phase is on, and shows its own state once the blink stops.
    CWindowManager* manager = CWindowManager::Get();
    // While new mail waits and the phase is off, neither branch runs and the caption stays as the
    // last flash left it. An active window is not flashed.
    if (s_bNewMail && !m_active && manager && manager->BlinkPhase())
        FlashWindow(true);
    else if (!s_bNewMail && CaptionFlashed())
        FlashWindow(false);
}

void CMailMsgFrame::RequestMailList(qint32 recordId)
{
    // Any other id continues a load under way, so the inbox keeps the pages it has and m_loading
    // stays set.
    if (recordId == 0) {
        m_loading = true;
        if (m_inbox) m_inbox->SetWindowText({});
    }
    CMailListRqstMsg request;
    request.m_Station = StationRights().m_cmdInfo.m_strPid;
    request.m_RqstType = '>';
    request.m_RecordCnt = PageSize;
    request.m_RecordId = recordId;
    request.m_SourceThreadId = ReceiverId();
    if (OrderEntryWindowOps().SendToServer(request)) ++m_requests;
}

void CMailMsgFrame::OnRequestReply(CBaseMsg& msg)
{
    // A refusal takes two forms: the request itself coming back, or a list reply that carries
    // reject reasons. Other message types are ignored.
    auto* reply = dynamic_cast<CMailListRplyMsg*>(&msg);
    if (msg.GetType() == MsgTypes::MailListRqstMsg || (reply && !msg.m_rejectReasons.isEmpty())) {
        // The load stays unfinished: live mail stays hidden until the window is opened again.
        Warn(LoadResString(IdsMsgListRejected));
        return;
    }
    if (reply) LoadMailList(*reply);
}

void CMailMsgFrame::LoadMailList(CMailListRplyMsg& reply)
{
    CWaitCursor wait;
    int count = 0;
    qint32 last = 0;
    for (CMailItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem()) {
        // Counted before Show, which skips mail without text; otherwise such an item would make a
        // full page look short and end the load early.
        ++count;
        last = item->m_RecordId;
        Show(item->m_Time, item->m_OriginPid, item->m_Station, item->m_StationType, item->m_Text);
    }
    // A full page may have more behind it. If 50 records were requested, 50 items lead to another
    // request from the last record's id, while 49 end the load. When the stored mail fills its
    // pages exactly, one more request brings an empty page, and the test for count above 0 ends it
    // there.
    if (count > 0 && count >= reply.m_RqstRecordCnt) {
        RequestMailList(last);
        return;
    }
    m_loading = false;
}

void CMailMsgFrame::OnServerMessage(CBaseMsg& msg, void*)
{
    auto* mail = dynamic_cast<CMailMsg*>(&msg);
    if (!mail) return;
    // Mail shown during the load would land between the pages still to come.
    if (!m_loading) Show(mail->m_Time, mail->m_OriginPid, mail->m_Station, mail->m_StationType, mail->m_Text);
    // Mail that arrives in the active window counts as seen, so the blinking stops at once.
    if (m_active) StopBlink();
}

void CMailMsgFrame::Show(const QString& time, const QString& from, const QString& station, char stationType,
                         const QString& text)
{
    if (!m_inbox || text.isEmpty()) return;
    const QString me = StationRights().m_cmdInfo.m_strPid;
    // An empty selection at the end makes ReplaceSel append. Without it the new mail would replace
    // whatever the user has selected, or go in at the caret.
    m_inbox->SetSel(m_inbox->GetWindowTextLength(), m_inbox->GetWindowTextLength());
    // The line setting is applied as the mail is added, so changing it later does not alter the
    // text already in the inbox.
    m_inbox->ReplaceSel(MailText(time, from, station, stationType, text, me, m_settings.newLine));
}

void CMailMsgFrame::Warn(const QString& text)
{
    // A callback, when set, takes the text in place of the message box, so no modal box opens.
    if (m_messageBox) {
        m_messageBox(text);
        return;
    }
    ShowMessageBox(this, text, LoadResString(IdsMsgCaption), MB_OK | MB_ICONWARNING);
}

bool CMailMsgFrame::Send()
{
    if (!m_bar || !m_outbox) return false;
    auto* types = m_bar->GetDlgItemAs<CComboBox>(IdcMsgToType);
    // No box or no selection gives code 0, the same as an unknown entry, and is refused below.
    const char code = types && types->GetCurSel() >= 0 ? RecipientCode(types->GetLBText(types->GetCurSel())) : 0;
    // A refusal leaves the focus in the field to fill.
    if (code == 0) {
        Warn(LoadResString(IdsMsgNoType));
        if (types) types->SetFocus();
        return false;
    }
    const QString trader =
        m_bar->GetDlgItem(IdcMsgTrader) ? m_bar->GetDlgItem(IdcMsgTrader)->GetWindowText().trimmed() : QString();
    if (code == 'T' && trader.isEmpty()) {
        Warn(LoadResString(IdsMsgNoTrader));
        if (CWnd* box = m_bar->GetDlgItem(IdcMsgTrader)) box->SetFocus();
        return false;
    }
    // Cleaned before the test for empty text, so an outbox holding only tildes is refused as well.
    // The trimming serves that test alone; the mail keeps its leading and trailing blanks.
    const QString text = OutgoingText(m_outbox->GetWindowText());
    if (text.trimmed().isEmpty()) {
        Warn(LoadResString(IdsMsgNoText));
        m_outbox->SetFocus();
        return false;
    }
    CNewMailMsg mail;
    mail.m_Text = text;
    mail.m_StationType = code;
    mail.m_OriginPid = StationRights().m_cmdInfo.m_strPid;
    // The station is filled for a specific recipient only, in upper case. A name left in the
    // disabled trader box is ignored for mail to a group.
    if (code == 'T') mail.m_Station = QStringList{trader.toUpper()};
    OrderEntryWindowOps().SendToServer(mail);
    // The trader box's list: the names sent to, the latest on top.
    if (auto* box = m_bar->GetDlgItemAs<CTraderCombo>(IdcMsgTrader)) box->AddRecentTrader();
    if (m_settings.clearAfterSending) m_outbox->SetWindowText({});
    return true;
}

void CMailMsgFrame::Clear()
{
    if (!m_bar) return;
    if (auto* types = m_bar->GetDlgItemAs<CComboBox>(IdcMsgToType)) {
        // A station that is offered the specific type only has no such entry; the search gives a
        // negative index and the selection stays.
        const int all = types->FindStringExact(-1, LoadResString(IdsMsgAll));
        if (all >= 0) types->SetCurSel(all);
    }
    if (CWnd* trader = m_bar->GetDlgItem(IdcMsgTrader)) trader->SetWindowText({});
    if (m_outbox) m_outbox->SetWindowText({});
    // The type may have changed above; after a switch to all stations this disables the trader
    // box.
    UpdateBar();
}

bool CMailMsgFrame::PreTranslateMessage(MSG* pMsg)
{
    const bool keyDown = pMsg->message == WM_KEYDOWN;
    // Bit 30 of lParam is set when the key was already down, which marks the repeats of a held
    // key.
    const bool repeat = (pMsg->lParam & 0x40000000) != 0;
    // Leaves before the hot keys are looked up, so a space is typed even if a hot key uses it.
    if (keyDown && pMsg->wParam == VK_SPACE) return false;
    if (TranslateHotKeys(pMsg)) return true;
    if (keyDown && pMsg->wParam == VK_RETURN) {
        // Bit 24 marks an extended key; for VK_RETURN that is the Enter of the keypad.
        const bool keypad = (pMsg->lParam & 0x01000000) != 0;
        const bool inOutbox = m_outbox && m_outbox->GetWidget() && m_outbox->GetWidget()->hasFocus();
        // Keypad Enter and Ctrl+Enter send from anywhere in the window, a plain Enter only from
        // the outbox with the setting on. Any other Enter goes on to the handling below.
        if (keypad || Keys::IsKeyDown(VK_CONTROL) || (inOutbox && m_settings.enterSends)) {
            // A held key sends once; its repeats are still swallowed, so they add no line breaks
            // to the outbox.
            if (!repeat) Send();
            return true;
        }
    }
    if (TranslateCycleKeys(pMsg)) return true;
    // Tab in the trader box goes on to the outbox.
    if (keyDown && pMsg->wParam == VK_TAB && !Keys::IsKeyDown(VK_CONTROL) && m_bar && m_outbox) {
        CWnd* trader = m_bar->GetDlgItem(IdcMsgTrader);
        QWidget* focus = QApplication::focusWidget();
        // The focus may sit on a widget inside the combo, such as its edit field, so descendants
        // count as the trader box too.
        if (trader && trader->GetWidget() && focus &&
            (focus == trader->GetWidget() || trader->GetWidget()->isAncestorOf(focus))) {
            m_outbox->SetFocus();
            return true;
        }
    }
    return CBaseFrame::PreTranslateMessage(pMsg);
}

void CMailMsgFrame::OpenSettings()
{
    // The dialog edits its own copy, so anything but OK leaves the frame's settings untouched.
    // After OK the colours are applied at once and the section is written without waiting for the
    // window to close.
    CMailSettingsDlg dlg(m_settings, this);
    dlg.m_shown = m_settingsShown;
    if (DoModalDialog(dlg) != IDOK) return;
    m_settings = dlg.m_settings;
    ApplyColours();
    WriteSection();
}
