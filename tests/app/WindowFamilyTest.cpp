// A window kind needs only its frame class and its template: registered on the kind's template
// (here the clock's, 238), it opens through the template's factory beside the main window,
// takes the title of its document string, registers with the window manager and closes cleanly.
// With ORVIX_SCREENSHOT_DIR set, the main window and the small window are written as pictures.
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "app/frames/BaseFrame.h"
#include "app/frames/DocTemplates.h"
#include "app/frames/WindowManager.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "core/global/Global.h"
#include "platform/WallClock.h"
#include "platformgui/WndHost.h"

namespace {
// The whole of a small window kind: its class.
class CSampleClockFrame : public CBaseFrame {
public:
    CSampleClockFrame() { m_nWindowType = 116; }
    QString KindName() const override { return QStringLiteral("Clock"); }
    void InitFrame() override
    {
        SetFrameTitle(GetWindowText());
        auto* label = new QLabel(WallClock::Now().toString(QStringLiteral("HH:mm:ss")));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("font-size: 28px; color: #e6e6e6; background: #2d2d2d;"));
        if (auto* window = qobject_cast<QMainWindow*>(GetWidget())) window->setCentralWidget(label);
        m_nTimerFlags = Tick1s;
    }
};

class WindowFamilyTest : public testing::TestWithParam<bool> {};

TEST_P(WindowFamilyTest, AKindIsAClassAndATemplate)
{
    ASSERT_TRUE(LoadTestLanguage(GetParam()));
    TestFolder folder;
    CWindowManager manager(Global());
    CSettingsStore settings;
    auto* main = new CMainFrame(&settings);
    main->SetQuitOnDestroy(false);
    ASSERT_TRUE(main->CreateMainWindow());
    main->ShowWindow(SW_SHOW);
    main->SetFrameTitle(QString());
    EXPECT_EQ(manager.MainWindow(), main);

    CDocTemplates templates;
    ASSERT_TRUE(templates.RegisterWindowKind(238, [] { return new CSampleClockFrame; }));
    const CDocTemplate* t = templates.Find(238);
    ASSERT_TRUE(t && t->m_create);

    // What the opening operation does with any kind: make, create from the template, register, initialise.
    CBaseFrame* clock = t->m_create();
    clock->m_strSection = clock->KindName() + QStringLiteral("-0");
    ASSERT_TRUE(clock->LoadFrame(t->m_resourceId));
    clock->SetWindowText(CDocTemplates::DocString(*t));
    clock->MoveWindow(QRect(40, 40, 220, 110));
    manager.RegisterFrame(clock);
    clock->InitFrame();
    clock->ShowWindow(SW_SHOW);
    EXPECT_EQ(manager.Frames(), QList<CBaseFrame*>{clock});
    EXPECT_EQ(clock->GetTitle(), CDocTemplates::DocString(*t));
    EXPECT_EQ(CBaseFrame::IconIdForType(clock->m_nWindowType), 238u);
    PumpEvents(50);

#if ORVIX_PICTURES
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        const QString lang = GetParam() ? QStringLiteral("chi") : QStringLiteral("eng");
        EXPECT_TRUE(main->GetWidget()->grab().save(dir + QStringLiteral("/family-main-") + lang + ".png"));
        EXPECT_TRUE(clock->GetWidget()->grab().save(dir + QStringLiteral("/family-clock-") + lang + ".png"));
    }
#endif

    clock->DestroyWindow();
    EXPECT_TRUE(manager.Frames().isEmpty());
    main->DestroyWindow();
    PumpEvents(10);
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowFamilyTest, testing::Values(false, true), LanguageCase);

} // namespace
