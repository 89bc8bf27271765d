/*
 * Ties each event's notification settings to its dialog controls and to the settings store,
 * through one binding object that loads, shows, reads and saves them. LoadFrom has to run before
 * the dialog opens, because it also decides whether the DESK group appears. Check boxes reach the
 * members when the user leaves the page, while a chosen sound file goes into m_events at once,
 * since its label shows the bare name and could not give the path back. SaveTo then writes what
 * the members hold.
 */
#include "app/settings/GsNotifPg.h"

#include <algorithm>

#include "app/settings/SettingsStore.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/FileDialog.h"
#include "platformgui/MessageBox.h"

namespace {
// The system's data folder, in front of the sound folder's resource text.
const QString kSystemDataFolder = QStringLiteral("/usr/share");

using S = CSettingsStore;
// The members of each event's group, in the order of the page's events.
struct CEventMembers {
    bool S::*box;
    bool S::*beep;
    bool S::*sound;
    QString S::*file;
};
// Indexed by the event number, in step with GroupIds; a row out of place would tie one event's
// controls to another event's settings.
constexpr std::array<CEventMembers, CGsNotifPg::EventCount> kEventMembers = {{
    {&S::m_MailPopup, &S::m_MailBeep, &S::m_MailSound, &S::m_MsgWavFile},
    {&S::m_TradePopup, &S::m_TradeBeep, &S::m_TradeSound, &S::m_TradeWavFile},
    {&S::m_RejectBox, &S::m_RejectBeep, &S::m_RejectSound, &S::m_RejectWavFile},
    {&S::m_DeskBox, &S::m_DeskBeep, &S::m_DeskSound, &S::m_DeskWavFile},
    {&S::m_AcctStatusBox, &S::m_AcctStatusBeep, &S::m_AcctStatusSound, &S::m_AcctStatusWavFile},
}};
} // namespace

CGsNotifPg::CGsNotifPg() : CPropertyPage(TemplateId)
{
    using C = CSettingsBinding::Control;
    const auto bindEvent = [this](int e) {
        const CEventMembers& m = kEventMembers[size_t(e)];
        const CGroupIds& ids = GroupIds[size_t(e)];
        m_binding.Bind(ids.box, C::Check, m_events[size_t(e)].m_bBox, m.box);
        m_binding.Bind(ids.beep, C::Check, m_events[size_t(e)].m_bBeep, m.beep);
        m_binding.Bind(ids.sound, C::Check, m_events[size_t(e)].m_bSound, m.sound);
        // The file is bound without a control type: the label gets only the file name, from
        // ShowValues and OnBrowse, while the member keeps the whole path.
        m_binding.Bind(ids.label, C::None, m_events[size_t(e)].m_strFile, m.file);
    };
    // The keys in this order, the DESK group's last: the run writes them after the other general keys.
    for (int e : {EventMail, EventTrade, EventReject, EventAcctStatus})
        bindEvent(e);
    m_binding.Bind(IdAlertBox, C::Check, m_bAlertBox, &S::m_AlertBox);
    m_binding.Bind(IdPriceChangeBox, C::Check, m_bPriceChangeBox, &S::m_PriceChangeBox);
    bindEvent(EventDesk);
    for (int e = 0; e < EventCount; ++e) {
        MapCommand(GroupIds[e].sound, [this] { UpdateEnabling(); });
        // The event number is captured by value, since the handler runs after the loop has ended.
        MapCommand(GroupIds[e].browse, [this, e] { OnBrowse(e); });
    }
}

QString CGsNotifPg::FileNameOf(const QString& path)
{
    // For "/a/b.wav" the last separator is at 2, so the text from 3 on, "b.wav", is returned.
    // Without a separator both searches give -1 and the whole text comes back.
    const int at = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(at + 1);
}

void CGsNotifPg::LoadFrom(const CSettingsStore& s)
{
    m_binding.Load(s);
    m_bShowDesk = Global().CanUseOrderDesk();
    m_bManager = Global().m_cmdInfo.m_bMgr;
}

bool CGsNotifPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The hidden group stays bound, so its stored values still pass through load and save.
    if (!m_bShowDesk) {
        const CGroupIds& desk = GroupIds[EventDesk];
        for (int id : {int(IdDeskGroup), desk.box, desk.beep, desk.sound, desk.browse, desk.label})
            if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
    }
    ShowValues();
    return true;
}

void CGsNotifPg::ShowValues()
{
    m_binding.Show(*this);
    for (int e = 0; e < EventCount; ++e)
        SetDlgItemText(GroupIds[e].label, FileNameOf(m_events[e].m_strFile));
    UpdateEnabling();
}

void CGsNotifPg::UpdateEnabling()
{
    for (const CGroupIds& ids : GroupIds) {
        const bool sound = IsDlgButtonChecked(ids.sound) != 0;
        GetDlgItem(ids.browse)->EnableWindow(sound);
        GetDlgItem(ids.label)->EnableWindow(sound);
    }
}

void CGsNotifPg::OnBrowse(int event)
{
    CFileDialog dlg(true, QStringLiteral(".wav"), kSystemDataFolder + LoadResString(TextSoundFolder),
                    OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                    QStringLiteral("Sounds (*.wav)|*.wav||"), this);
    // Cancelling keeps the file chosen before.
    if (dlg.DoModal() != IDOK) return;
    m_events[event].m_strFile = dlg.GetPathName();
    SetDlgItemText(GroupIds[event].label, FileNameOf(m_events[event].m_strFile));
}

void CGsNotifPg::ReadControls()
{
    m_binding.Read(*this);
}

bool CGsNotifPg::OnKillActive()
{
    const struct {
        int event;
        UINT text;
    } checks[] = {{EventMail, TextMailSound},
                  {EventTrade, TextTradeSound},
                  {EventReject, TextRejectSound},
                  {EventDesk, TextDeskSound}};
    for (const auto& c : checks) {
        // A hidden group must not hold the user on the page, because its controls cannot be
        // reached to correct it.
        if (c.event == EventDesk && !m_bShowDesk) continue;
        const CGroupIds& ids = GroupIds[c.event];
        if (IsDlgButtonChecked(ids.sound) && m_events[c.event].m_strFile.isEmpty())
            return WarnAndFocus(LoadResString(c.text), LoadResString(TextCaption), ids.browse);
    }
    ReadControls();
    return true;
}

void CGsNotifPg::OnRestoreDefaults()
{
    // The account-status group keeps what the page shows.
    const CEventSettings acct = m_events[EventAcctStatus];
    // This resets the bound members, the alert box and the account-status group among them, so
    // both overrides below have to come after it.
    m_binding.RestoreDefaults();
    m_bAlertBox = m_bManager;
    const CGroupIds& ids = GroupIds[EventAcctStatus];
    // The ticks are taken from the controls, because changes made since the page was shown are not
    // in the members yet; the path comes from the copy taken above.
    m_events[EventAcctStatus] = {IsDlgButtonChecked(ids.box) != 0, IsDlgButtonChecked(ids.beep) != 0,
                                 IsDlgButtonChecked(ids.sound) != 0, acct.m_strFile};
    ShowValues();
}

void CGsNotifPg::SaveTo(CSettingsStore& s)
{
    m_binding.Save(s);
}
