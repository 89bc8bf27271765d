/*
 * Edits how events are announced: by a box, a beep and a sound with its file, plus two single
 * message boxes. Tables indexed by event number drive the work: GroupIds names the controls and
 * kEventKeys the store members and ini keys, so both must follow the order of the event constants.
 * LoadFrom copies the store into m_events before the dialog is built, and OnKillActive checks the
 * page and reads it back. SaveTo puts the copies into the store first and then writes the desktop
 * file from the store.
 */
#include "app/GsNotifPg.h"

#include <algorithm>

#include "app/SettingsStore.h"
#include "core/global/Global.h"
#include "core/session/IniTranslate.h"
#include "platform/IniValues.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/FileDialog.h"
#include "platformgui/MessageBox.h"

namespace {
const QString kNotifGeneral = QStringLiteral("General");
const QString kMisc = QStringLiteral("OES-Misc");
// The system's data folder, in front of the sound folder's resource text.
const QString kSystemDataFolder = QStringLiteral("/usr/share");

// Where each event's settings live in the store and under which keys.
struct CEventKeys {
    // Pointers to members let one loop reach differently named settings: s.*k.box is the member of
    // s that k.box points to.
    bool CSettingsStore::*box;
    bool CSettingsStore::*beep;
    bool CSettingsStore::*sound;
    QString CSettingsStore::*file;
    // Only the box key has a section of its own. The reject and account-status boxes are kept
    // under "OES-Misc", while their beep, sound and file keys are in "General" like those of the
    // other events.
    const char* boxSection;
    const char* boxKey;
    const char* beepKey;
    const char* soundKey;
    const char* fileKey;
};
using S = CSettingsStore;
// A row left out would still compile and leave null pointers at the end, so a new event needs its
// row here, in the right place.
const std::array<CEventKeys, CGsNotifPg::EventCount> kEventKeys = {{
    {&S::m_MailPopup, &S::m_MailBeep, &S::m_MailSound, &S::m_MsgWavFile, "General", "MailPopup", "MailBeep",
     "MailSound", "MsgWavFile"},
    {&S::m_TradePopup, &S::m_TradeBeep, &S::m_TradeSound, &S::m_TradeWavFile, "General", "TradePopup", "TradeBeep",
     "TradeSound", "TradeWavFile"},
    {&S::m_RejectBox, &S::m_RejectBeep, &S::m_RejectSound, &S::m_RejectWavFile, "OES-Misc", "RejectBox",
     "RejectBeep", "RejectSound", "RejectWavFile"},
    {&S::m_DeskBox, &S::m_DeskBeep, &S::m_DeskSound, &S::m_DeskWavFile, "General", "DeskBox", "DeskBeep",
     "DeskSound", "DeskWavFile"},
    {&S::m_AcctStatusBox, &S::m_AcctStatusBeep, &S::m_AcctStatusSound, &S::m_AcctStatusWavFile, "OES-Misc",
     "AcctStatusBox", "AcctStatusBeep", "AcctStatusSound", "AcctStatusWavFile"},
}};

// Takes the values from the store and not from the page, so SaveTo has to update the store first.
// Flags are written as 1 or 0.
void WriteEventKeys(const CSettingsStore& s, const CEventKeys& k, const QString& file)
{
    WriteIniInt(QLatin1String(k.boxSection), QLatin1String(k.boxKey), s.*k.box ? 1 : 0, file);
    WriteIniInt(kNotifGeneral, QLatin1String(k.beepKey), s.*k.beep ? 1 : 0, file);
    WriteIniInt(kNotifGeneral, QLatin1String(k.soundKey), s.*k.sound ? 1 : 0, file);
    WriteIniString(kNotifGeneral, QLatin1String(k.fileKey), s.*k.file, file);
}
} // namespace

CGsNotifPg::CGsNotifPg() : CPropertyPage(TemplateId)
{
    for (int e = 0; e < EventCount; ++e) {
        MapCommand(GroupIds[e].sound, [this] { UpdateEnabling(); });
        // The event number is captured by value, because the loop variable is gone by the time a
        // button is clicked.
        MapCommand(GroupIds[e].browse, [this, e] { OnBrowse(e); });
    }
}

QString CGsNotifPg::FileNameOf(const QString& path)
{
    // For "sounds/bell.wav" the last separator is at 6 and the result is "bell.wav". Without a
    // separator the index is -1 and the whole text is returned.
    const int at = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(at + 1);
}

void CGsNotifPg::LoadFrom(const CSettingsStore& s)
{
    for (int e = 0; e < EventCount; ++e) {
        const CEventKeys& k = kEventKeys[e];
        // The braces fill the fields by position, so box, beep, sound and file must stay in the
        // order in which the struct declares them.
        m_events[e] = {s.*k.box, s.*k.beep, s.*k.sound, s.*k.file};
    }
    m_bAlertBox = s.m_AlertBox;
    m_bPriceChangeBox = s.m_PriceChangeBox;
    // Settled once at load: OnInitDialog hides the desk group by it and OnKillActive skips the
    // group's check.
    m_bShowDesk = Global().CanUseOrderDesk();
    m_bManager = Global().m_cmdInfo.m_bMgr;
}

bool CGsNotifPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (!m_bShowDesk) {
        const CGroupIds& desk = GroupIds[EventDesk];
        // The hidden controls still exist, and ShowValues and ReadControls go on using them, so
        // the desk settings pass through an ordinary save unchanged.
        for (int id : {int(IdDeskGroup), desk.box, desk.beep, desk.sound, desk.browse, desk.label})
            if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
    }
    ShowValues();
    return true;
}

void CGsNotifPg::ShowValues()
{
    for (int e = 0; e < EventCount; ++e) {
        const CGroupIds& ids = GroupIds[e];
        CheckDlgButton(ids.box, m_events[e].m_bBox);
        CheckDlgButton(ids.beep, m_events[e].m_bBeep);
        CheckDlgButton(ids.sound, m_events[e].m_bSound);
        SetDlgItemText(ids.label, FileNameOf(m_events[e].m_strFile));
    }
    CheckDlgButton(IdAlertBox, m_bAlertBox);
    CheckDlgButton(IdPriceChangeBox, m_bPriceChangeBox);
    // Comes last because it reads the sound checks set in the loop above.
    UpdateEnabling();
}

// Turning a sound off only greys its button and label; the chosen file stays in m_events and is
// there when the sound is turned on again.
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
    // OFN_NOCHANGEDIR asks for the working directory to be left alone, on which relative paths
    // such as "./Layouts" of the general page depend.
    CFileDialog dlg(true, QStringLiteral(".wav"), kSystemDataFolder + LoadResString(TextSoundFolder),
                    OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                    QStringLiteral("Sounds (*.wav)|*.wav||"), this);
    if (dlg.DoModal() != IDOK) return;
    // The full path is kept here, since the label receives only the file name. ReadControls
    // therefore has no file to read.
    m_events[event].m_strFile = dlg.GetPathName();
    SetDlgItemText(GroupIds[event].label, FileNameOf(m_events[event].m_strFile));
}

void CGsNotifPg::ReadControls()
{
    for (int e = 0; e < EventCount; ++e) {
        const CGroupIds& ids = GroupIds[e];
        m_events[e].m_bBox = IsDlgButtonChecked(ids.box) != 0;
        m_events[e].m_bBeep = IsDlgButtonChecked(ids.beep) != 0;
        m_events[e].m_bSound = IsDlgButtonChecked(ids.sound) != 0;
    }
    m_bAlertBox = IsDlgButtonChecked(IdAlertBox) != 0;
    m_bPriceChangeBox = IsDlgButtonChecked(IdPriceChangeBox) != 0;
}

bool CGsNotifPg::OnKillActive()
{
    // The order of the table is the order of the messages; the first event with its sound checked
    // and no file stops the page from closing.
    const struct {
        int event;
        UINT text;
    } checks[] = {{EventMail, TextMailSound},
                  {EventTrade, TextTradeSound},
                  {EventReject, TextRejectSound},
                  {EventDesk, TextDeskSound}};
    for (const auto& c : checks) {
        // The user could not correct a hidden group: the focus would go to a button that is not
        // shown.
        if (c.event == EventDesk && !m_bShowDesk) continue;
        const CGroupIds& ids = GroupIds[c.event];
        if (IsDlgButtonChecked(ids.sound) && m_events[c.event].m_strFile.isEmpty()) {
            PlatformMessageBox(this, LoadResString(c.text), LoadResString(TextCaption), MB_OK | MB_ICONWARNING);
            GotoDlgCtrl(GetDlgItem(ids.browse));
            return false;
        }
    }
    ReadControls();
    return true;
}

void CGsNotifPg::OnRestoreDefaults()
{
    for (int e = 0; e < EventCount; ++e) {
        if (e == EventAcctStatus) continue; // keeps what it has
        // Resets the whole entry, the file included, which is why the reject box is switched on
        // only after the loop.
        m_events[e] = {};
    }
    m_events[EventReject].m_bBox = true;
    m_bPriceChangeBox = true;
    // The alert box is on by default for a manager and off for others.
    m_bAlertBox = m_bManager;
    // The account-status group keeps what the page shows.
    const CGroupIds& acct = GroupIds[EventAcctStatus];
    // Clicks made since the last read are only in the controls, and ShowValues would undo them.
    // The file needs no such step, as OnBrowse stores it at once.
    m_events[EventAcctStatus].m_bBox = IsDlgButtonChecked(acct.box) != 0;
    m_events[EventAcctStatus].m_bBeep = IsDlgButtonChecked(acct.beep) != 0;
    m_events[EventAcctStatus].m_bSound = IsDlgButtonChecked(acct.sound) != 0;
    ShowValues();
}

// The keys in the order of the table, the DESK group's last: the run writes them after the
// other general keys.
void CGsNotifPg::SaveTo(CSettingsStore& s)
{
    // The store has to be complete before the first WriteEventKeys, which reads its values from
    // there.
    for (int e = 0; e < EventCount; ++e) {
        const CEventKeys& k = kEventKeys[e];
        s.*k.box = m_events[e].m_bBox;
        s.*k.beep = m_events[e].m_bBeep;
        s.*k.sound = m_events[e].m_bSound;
        s.*k.file = m_events[e].m_strFile;
    }
    s.m_AlertBox = m_bAlertBox;
    s.m_PriceChangeBox = m_bPriceChangeBox;

    const QString& desktop = Global().m_desktopFile;
    for (int e : {EventMail, EventTrade, EventReject, EventAcctStatus})
        WriteEventKeys(s, kEventKeys[e], desktop);
    WriteIniInt(kMisc, QStringLiteral("AlertBox"), s.m_AlertBox ? 1 : 0, desktop);
    WriteIniInt(kMisc, QStringLiteral("PriceChangeBox"), s.m_PriceChangeBox ? 1 : 0, desktop);
    WriteEventKeys(s, kEventKeys[EventDesk], desktop);
}
