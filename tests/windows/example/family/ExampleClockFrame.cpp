/*
 * Shows the current time, refreshed on the one-second tick, in local time or UTC and with or
 * without seconds. OnCreate builds the form and hooks both controls to ShowTime; InitFrame then
 * restores the saved choices and shows the first time. The controls themselves hold the choices:
 * TimeText reads them afresh on each call, and WriteSection and ReadSection carry them to and from
 * the window's section of the desktop file.
 */
#include "platform/WallClock.h"
#include "tests/windows/example/family/ExampleClockFrame.h"

#include "core/global/DisplayNames.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platform/MessageIds.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/View.h"
#include "tests/windows/example/family/ExampleIds.h"

using namespace ExampleIds;

CExampleClockFrame::CExampleClockFrame()
{
    m_nWindowType = WindowType;
    m_nTimerFlags = Tick1s;
}

int CExampleClockFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    m_pForm = new CFormView(IddExampleClock);
    if (!m_pForm->Create(this)) return -1;
    auto* zone = m_pForm->GetDlgItemAs<CComboBox>(IdcExampleClockZone);
    if (!zone) return -1;
    // The texts go in in the order of the Zone enum, because TimeText compares the selected index
    // with Utc directly: 0 is Local, 1 is Utc.
    zone->AddString(LoadResString(IdsExampleClockLocal));
    zone->AddString(LoadResString(IdsExampleClockUtc));
    zone->SetCurSel(Local);
    m_pForm->MapCommand(IdcExampleClockSeconds, [this] { ShowTime(); });
    m_pForm->MapNotify(IdcExampleClockZone, CBN_SELCHANGE, [this] { ShowTime(); });
    PlaceFromSection(m_pForm->GetFormSize());
    return 0;
}

void CExampleClockFrame::InitFrame()
{
    SetFrameTitle(CDisplayNames::GetWindowTypeName(m_nWindowType));
    ReadSection();
    ShowTime();
}

void CExampleClockFrame::OnTick1s()
{
    ShowTime();
}

QString CExampleClockFrame::TimeText(const QDateTime& now) const
{
    const bool utc = m_pForm->GetDlgItemAs<CComboBox>(IdcExampleClockZone)->GetCurSel() == Utc;
    const bool seconds = m_pForm->IsDlgButtonChecked(IdcExampleClockSeconds) == BST_CHECKED;
    // At 14:05:09 UTC the Utc choice gives "14:05:09" with the box checked and "14:05" without;
    // the conversion works whichever zone now is given in.
    return (utc ? now.toUTC() : now.toLocalTime()).toString(seconds ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
}

void CExampleClockFrame::ShowTime()
{
    // TimeText uses the form without checking it, so the check for a missing form belongs here.
    if (m_pForm) m_pForm->SetDlgItemText(IdcExampleClockTime, TimeText(WallClock::Now()));
}

void CExampleClockFrame::WriteSection()
{
    const QString& file = SettingsFiles().m_desktopFile;
    // Opened before the base class writes, so that its scope spans the shared keys as well as the
    // two below.
    Ini::Batch batch(file);
    CBaseFrame::WriteSection();
    if (m_strSection.isEmpty() || !m_pForm) return;
    const int zone = m_pForm->GetDlgItemAs<CComboBox>(IdcExampleClockZone)->GetCurSel();
    Ini::WriteString(m_strSection, QStringLiteral("Zone"), QString::number(zone), file);
    Ini::WriteString(m_strSection, QStringLiteral("Seconds"),
                     QString::number(m_pForm->IsDlgButtonChecked(IdcExampleClockSeconds)), file);
}

void CExampleClockFrame::ReadSection()
{
    CBaseFrame::ReadSection();
    if (m_strSection.isEmpty() || !m_pForm) return;
    const QString& file = SettingsFiles().m_desktopFile;
    const int zone = Ini::ReadInt(m_strSection, QStringLiteral("Zone"), Local, file);
    // A stored number other than 1 selects Local, so a 7 or a -1 in the file cannot leave the box
    // without a choice.
    m_pForm->GetDlgItemAs<CComboBox>(IdcExampleClockZone)->SetCurSel(zone == Utc ? Utc : Local);
    m_pForm->CheckDlgButton(IdcExampleClockSeconds,
                            Ini::ReadInt(m_strSection, QStringLiteral("Seconds"), 0, file) ? BST_CHECKED : BST_UNCHECKED);
}
