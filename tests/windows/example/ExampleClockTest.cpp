// The example family opened as the program opens a window: its registration gives the Clock kind's
// factory, the main menu's command opens the family's frame on the family's form, in English and
// Chinese, and a layout saves and restores it with its choices.
#include <QDateTime>
#include <QTimeZone>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/frames/PlaceholderFrame.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "core/global/Global.h"
#include "core/global/WindowKinds.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/FileDialog.h"
#include "platformgui/Static.h"
#include "platformgui/View.h"
#include "tests/windows/example/family/ExampleClockFrame.h"
#include "tests/windows/example/family/ExampleFamily.h"
#include "tests/windows/example/family/ExampleIds.h"

using namespace ExampleIds;

namespace {

// Runs each test once per language, with the bool parameter true for Chinese. googletest builds a
// new fixture for every test and parameter, so each case starts with its own app and its own
// registration.
class ExampleClockTest : public MenuWindowsTest, public testing::WithParamInterface<bool> {
protected:
    ExampleClockTest()
    {
        // These are set in the constructor because googletest runs it before SetUp. The app member
        // is already constructed when this body starts, so it can be handed to the registration.
        bundle = QStringLiteral("OrvixTestRes");
        chinese = GetParam();
        RegisterExampleFamily(app);
    }
    // The clock the Clock command of the main menu opens.
    CExampleClockFrame* OpenFromMenu()
    {
        // The frame list is read as soon as this returns, so the command has to open the window
        // before SendMessage comes back. The result is null when no frame or more than one is
        // open, or when the single frame is of another class, so callers assert on it first.
        frame->SendMessage(WM_COMMAND, ID_WND_CLOCK, 0);
        return Global().m_allFrames.size() == 1 ? dynamic_cast<CExampleClockFrame*>(Global().m_allFrames.first())
                                                : nullptr;
    }
    // Looks the box up from the clock passed in, so it also works on a restored frame. The clock
    // must not be null.
    CComboBox* Zone(CExampleClockFrame* clock) const { return clock->Form()->GetDlgItemAs<CComboBox>(IdcExampleClockZone); }

    CBaseApp app;
};

struct ExampleClockTexts {
    const char* title;
    const char* seconds;
    const char* local;
    const char* utc;
};

TEST_P(ExampleClockTest, TheMenuOpensTheFamilysFrameOnItsForm)
{
    CExampleClockFrame* clock = OpenFromMenu();
    ASSERT_NE(clock, nullptr) << "not the family's frame";
    EXPECT_EQ(dynamic_cast<CPlaceholderFrame*>(Global().m_allFrames.first()), nullptr);
    EXPECT_EQ(clock->m_nWindowType, 116);
    EXPECT_EQ(clock->KindName(), QLatin1String(FindWindowKind(116)->section));
    EXPECT_EQ(clock->m_strSection, "Clock-0");
    EXPECT_TRUE(clock->GetWidget()->isVisible());

    // The form's controls are the template's, in its order, each of its class.
    CDialogTemplate form;
    ASSERT_TRUE(LoadResDialog(IddExampleClock, form));
    // Comparing the two id lists whole makes a missing, extra or reordered control fail.
    QList<int> templateIds, formIds;
    for (const CDialogItemTemplate& item : form.items)
        templateIds << item.id;
    for (const CWnd* child : clock->Form()->GetChildren())
        formIds << child->GetDlgCtrlID();
    EXPECT_EQ(formIds, templateIds);
    EXPECT_NE(clock->Form()->GetDlgItemAs<CStatic>(IdcExampleClockTime), nullptr);
    ASSERT_NE(Zone(clock), nullptr);
    ASSERT_NE(clock->Form()->GetDlgItemAs<CButton>(IdcExampleClockSeconds), nullptr);

    const ExampleClockTexts texts = GetParam() ? ExampleClockTexts{"时钟", "显示秒", "本地时间", "世界协调时"}
                                               : ExampleClockTexts{"Clock", "Show seconds", "Local time", "UTC"};
    EXPECT_EQ(clock->GetTitle(), QString::fromUtf8(texts.title));
    EXPECT_EQ(clock->Form()->GetDlgItemText(IdcExampleClockSeconds), QString::fromUtf8(texts.seconds));
    // The count is asserted before items are read by index, since the Local and Utc enumerators
    // double as positions in the list.
    ASSERT_EQ(Zone(clock)->GetCount(), 2);
    EXPECT_EQ(Zone(clock)->GetLBText(CExampleClockFrame::Local), QString::fromUtf8(texts.local));
    EXPECT_EQ(Zone(clock)->GetLBText(CExampleClockFrame::Utc), QString::fromUtf8(texts.utc));
    // Only the length is checked, as the time itself changes. Five characters also show that a new
    // clock starts without seconds.
    EXPECT_EQ(clock->Form()->GetDlgItemText(IdcExampleClockTime).size(), 5); // "HH:mm"

    // A second command brings the single clock to the front.
    frame->SendMessage(WM_COMMAND, ID_WND_CLOCK, 0);
    EXPECT_EQ(Global().m_allFrames.size(), 1);
}

TEST_P(ExampleClockTest, TheFormsChoicesSetTheTimeShown)
{
    CExampleClockFrame* clock = OpenFromMenu();
    ASSERT_NE(clock, nullptr);
    // A fixed instant keeps the expected texts independent of the running clock. The one-digit
    // minute and second prove the zero padding, and hour 19 proves the 24-hour form.
    const QDateTime now(QDate(2026, 12, 17), QTime(19, 5, 7), QTimeZone::utc());
    const struct {
        int zone;
        bool seconds;
        // The local text is computed on the machine running the test: at UTC+8 it would be
        // 03:05:07.
        QString shown;
    } cases[] = {
        {CExampleClockFrame::Utc, false, QStringLiteral("19:05")},
        {CExampleClockFrame::Utc, true, QStringLiteral("19:05:07")},
        {CExampleClockFrame::Local, true, now.toLocalTime().toString(QStringLiteral("HH:mm:ss"))},
    };
    for (const auto& c : cases) {
        Zone(clock)->SetCurSel(c.zone);
        clock->Form()->CheckDlgButton(IdcExampleClockSeconds, c.seconds ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_EQ(clock->TimeText(now), c.shown) << c.zone << c.seconds;
    }
    // A click on the box shows the seconds at once.
    clock->Form()->GetDlgItemAs<CButton>(IdcExampleClockSeconds)->Click();
    // The last case left the box checked, so the first click clears it and gives five characters;
    // the second sets it again and gives the eight of HH:mm:ss.
    EXPECT_EQ(clock->Form()->GetDlgItemText(IdcExampleClockTime).size(), 5);
    clock->Form()->GetDlgItemAs<CButton>(IdcExampleClockSeconds)->Click();
    EXPECT_EQ(clock->Form()->GetDlgItemText(IdcExampleClockTime).size(), 8);
}

// The answer function receives only the dialog, so the test passes it the path through this
// variable, which must be set before a layout command is sent.
QString g_exampleLayout;
QString ExampleLayoutAnswer(const CFileDialog&)
{
    return g_exampleLayout;
}

TEST_P(ExampleClockTest, ALayoutSavesAndRestoresItWithItsChoices)
{
    CExampleClockFrame* clock = OpenFromMenu();
    ASSERT_NE(clock, nullptr);
    Zone(clock)->SetCurSel(CExampleClockFrame::Utc);
    // A new clock has the seconds off, so a restore that ignored the saved choice would fail
    // below.
    clock->Form()->CheckDlgButton(IdcExampleClockSeconds, BST_CHECKED);

    g_exampleLayout = folder->Path(QStringLiteral("Clock.lyt"));
    CFileDialog::s_answer = ExampleLayoutAnswer;
    ModalScript script;
    // Queued before the command is sent, because the message box has to be answered while the save
    // is still running.
    script.Then([](const Modal& m) { m.End(IDOK); }); // "Layout Clock.lyt saved successfully."
    frame->SendMessage(WM_COMMAND, ID_FILE_SAVE_LAYOUT, 0);
    EXPECT_TRUE(script.Done());
    const QString& layout = g_exampleLayout;
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Base"), QStringLiteral("OpenApps"), QString(), layout), "116");
    // The default of -1 tells a missing key from a stored value. Here 1 is the list position of
    // Utc, and the section is Clock-1 although the open clock used Clock-0.
    EXPECT_EQ(Ini::ReadInt(QStringLiteral("Clock-1"), QStringLiteral("Zone"), -1, layout), 1);
    EXPECT_EQ(Ini::ReadInt(QStringLiteral("Clock-1"), QStringLiteral("Seconds"), -1, layout), 1);
    EXPECT_FALSE(Ini::ReadString(QStringLiteral("Clock-1"), QStringLiteral("WindowPos"), QString(), layout).isEmpty());

    frame->SendMessage(WM_COMMAND, ID_FILE_LOAD_LAYOUT, 0);
    PumpEvents(20);
    ASSERT_EQ(Global().m_allFrames.size(), 1);
    // The frame is fetched again from the list after loading, and the earlier clock pointer is not
    // used past this point. The count of one above shows that loading did not leave a second clock
    // beside the first.
    auto* restored = dynamic_cast<CExampleClockFrame*>(Global().m_allFrames.first());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->m_strSection, "Clock-1");
    EXPECT_EQ(Zone(restored)->GetCurSel(), CExampleClockFrame::Utc);
    EXPECT_EQ(restored->Form()->IsDlgButtonChecked(IdcExampleClockSeconds), BST_CHECKED);
    EXPECT_TRUE(Global().m_desktopRestored);
}

INSTANTIATE_TEST_SUITE_P(Languages, ExampleClockTest, testing::Values(false, true), LanguageCase);

} // namespace
