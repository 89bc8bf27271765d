// The window base: snapping, link groups in the title, the common keys of a window's section,
// the Focus Window and the Link Target.
#include <QMainWindow>
#include <gtest/gtest.h>

#include "common/BuildVariant.h"
#include "common/FrameTestUtil.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"

namespace {
// A parent at (100, 100), 200 x 150: its edges are left 100, right 300, top 100, bottom 250.
const QRect kParent(100, 100, 200, 150);
} // namespace

TEST(SnapRules, SideByDistanceAndOverlap)
{
    const struct {
        QRect window;
        int side;
        const char* what;
    } cases[] = {
        {QRect(-16, 120, 100, 80), CBaseFrame::SnapLeft, "right edge 16 from the left edge"},
        {QRect(-17, 120, 100, 80), 0, "right edge 17 away"},
        {QRect(16, 120, 100, 80), CBaseFrame::SnapLeft, "overlapping by 16"},
        {QRect(-10, 300, 100, 80), 0, "right edge near, vertical spans apart"},
        {QRect(-10, 250, 100, 80), CBaseFrame::SnapLeft, "vertical spans meet at one end"},
        {QRect(310, 90, 100, 80), CBaseFrame::SnapRight, "left edge 10 from the right edge"},
        {QRect(120, 10, 100, 80), CBaseFrame::SnapAbove, "bottom edge 10 above the top"},
        {QRect(120, 266, 100, 80), CBaseFrame::SnapBelow, "top edge 16 below the bottom"},
        {QRect(120, 267, 100, 80), 0, "top edge 17 below the bottom"},
        {QRect(500, 500, 100, 80), 0, "far away"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CBaseFrame::SnapSideFor(c.window, kParent), c.side) << c.what;
}

// Free space for a new window of 300 x 200 on a 1000 x 800 screen: row by row from the top left,
// next to the windows there; none when every place covers one.
TEST(PlacementRules, FreeSpaceFirstFromTheTopLeft)
{
    const QRect area(0, 0, 1000, 800);
    const struct {
        QList<QRect> windows;
        std::optional<QPoint> place;
        const char* what;
    } cases[] = {
        {{}, QPoint(0, 0), "an empty screen: its corner"},
        {{QRect(0, 0, 640, 120)}, QPoint(640, 0), "right of the main window, where it fits"},
        {{QRect(0, 0, 800, 120)}, QPoint(0, 120), "below it, where the right does not fit"},
        {{QRect(0, 0, 800, 120), QRect(0, 120, 300, 200)}, QPoint(300, 120), "beside the first new window"},
        {{QRect(0, 0, 1000, 700)}, std::nullopt, "no room left: the cascade"},
        {{QRect(-50, -50, 100, 100)}, QPoint(50, 0), "a window reaching off the screen"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CBaseFrame::FreePlace(area, QSize(300, 200), c.windows), c.place) << c.what;
}

TEST(SnapRules, PositionsAgainstTheParent)
{
    EXPECT_EQ(CBaseFrame::SnapPosition(CBaseFrame::SnapAbove, kParent, 100, 80), QPoint(100, 100 - 80 + 2));
    EXPECT_EQ(CBaseFrame::SnapPosition(CBaseFrame::SnapLeft, kParent, 100, 80), QPoint(100 - 100 - 1, 100));
    EXPECT_EQ(CBaseFrame::SnapPosition(CBaseFrame::SnapRight, kParent, 100, 80), QPoint(301, 100));
    EXPECT_EQ(CBaseFrame::SnapPosition(CBaseFrame::SnapBelow, kParent, 100, 80), QPoint(100, 248));
}

using BaseFrameTest = WindowFixture;

TEST_F(BaseFrameTest, DroppedNextToASnapParentSnapsAndFollowsIt)
{
    CTestFrame* parent = Open(104, QStringLiteral("StockWatch"), kParent);
    parent->ToggleSnapParent();
    ASSERT_TRUE(parent->m_bSnapParent);
    EXPECT_EQ(parent->m_nSnapGroup, 1);

    CTestFrame* child = Open(105, QStringLiteral("TimeAndSales"), QRect(-16, 130, 100, 80));
    child->SendMessage(WM_EXITSIZEMOVE_FRAME);
    EXPECT_EQ(child->m_nSnapSide, CBaseFrame::SnapLeft);
    EXPECT_EQ(child->m_nSnapGroup, 1);
    EXPECT_EQ(child->GetWindowRect().topLeft(), QPoint(-1, 100));

    // Not near enough: it stays where it was dropped, without group or side.
    CTestFrame* other = Open(105, QStringLiteral("TimeAndSales"), QRect(100, 267, 100, 80));
    other->SendMessage(WM_EXITSIZEMOVE_FRAME);
    EXPECT_EQ(other->m_nSnapSide, 0);
    EXPECT_EQ(other->GetWindowRect().topLeft(), QPoint(100, 267));

    // The parent moves: its group follows.
    parent->MoveWindow(QRect(400, 300, 200, 150));
    PumpEvents(30);
    EXPECT_EQ(child->GetWindowRect().topLeft(), QPoint(400 - 100 - 1, 300));
    EXPECT_EQ(other->GetWindowRect().topLeft(), QPoint(100, 267));

    // Dragged away and dropped far from any parent: no group, no side.
    child->MoveWindow(QRect(1000, 900, 100, 80));
    child->SendMessage(WM_EXITSIZEMOVE_FRAME);
    EXPECT_EQ(child->m_nSnapGroup, 0);
    EXPECT_EQ(child->m_nSnapSide, 0);
    parent->MoveWindow(QRect(420, 300, 200, 150));
    PumpEvents(30);
    EXPECT_EQ(child->GetWindowRect().topLeft(), QPoint(1000, 900));
}

TEST_F(BaseFrameTest, SnapParentTakesTheFirstFreeGroupAndNoneWhenAllAreTaken)
{
    CTestFrame* first = Open(104, QStringLiteral("StockWatch"));
    first->m_nSnapGroup = 1;
    CTestFrame* window = Open(105, QStringLiteral("TimeAndSales"));
    window->ToggleSnapParent();
    EXPECT_EQ(window->m_nSnapGroup, 2);
    window->ToggleSnapParent();
    EXPECT_FALSE(window->m_bSnapParent);
    EXPECT_EQ(window->m_nSnapGroup, 0);

    // 999 windows hold the groups 1..999 (windows not yet created stand for them).
    std::vector<std::unique_ptr<CTestFrame>> holders;
    for (int group = 1; group <= 999; ++group) {
        holders.push_back(std::make_unique<CTestFrame>(104, QStringLiteral("StockWatch")));
        holders.back()->m_nSnapGroup = group;
        manager->RegisterFrame(holders.back().get());
    }
    window->ToggleSnapParent();
    EXPECT_TRUE(window->m_bSnapParent);
    EXPECT_EQ(window->m_nSnapGroup, 0);
    for (auto& holder : holders)
        Global().m_allFrames.removeAll(holder.get());
}

TEST_F(BaseFrameTest, TitleCarriesTheLinkGroup)
{
    CTestFrame* window = Open(105, QStringLiteral("TimeAndSales"));
    window->SetFrameTitle(QStringLiteral("Time and Sales - IBM"));
    window->SetLinkGroup(7);
    EXPECT_EQ(window->GetWindowText(), QStringLiteral("Time and Sales - IBM - (7)"));
    window->SetLinkGroup(0);
    EXPECT_EQ(window->GetWindowText(), QStringLiteral("Time and Sales - IBM"));
    window->SetLinkGroup(12);
    EXPECT_EQ(window->GetWindowText(), QStringLiteral("Time and Sales - IBM - (12)"));

    CBaseFrame::s_bDelayedData = true;
    manager->RefreshAllTitles();
    EXPECT_EQ(window->GetWindowText(), QStringLiteral("Market Data Delayed - Time and Sales - IBM - (12)"));
    CBaseFrame::s_bDelayedData = false;
    manager->RefreshAllTitles();
    EXPECT_EQ(window->GetWindowText(), QStringLiteral("Time and Sales - IBM - (12)"));
}

TEST_F(BaseFrameTest, CommonKeysRoundTripButNeverInATemplateSection)
{
    const QString file = Global().m_desktopFile;
    CTestFrame* window = Open(101, QStringLiteral("OrderEntry"));
    window->SetLinkGroup(4);
    window->m_bTabStop = true;
    window->m_bSnapParent = true;
    window->m_nSnapGroup = 9;
    window->m_bFocusWindow = true;
    window->SaveState(1);
    EXPECT_EQ(window->m_strSection, QStringLiteral("OrderEntry-1"));
    EXPECT_EQ(Ini::ReadString("OrderEntry-1", "LinkGroup", "", file), QStringLiteral("4"));
    EXPECT_EQ(Ini::ReadString("OrderEntry-1", "Tabstop", "", file), QStringLiteral("1"));
    EXPECT_EQ(Ini::ReadString("OrderEntry-1", "FocusWnd", "", file), QStringLiteral("1"));
    EXPECT_EQ(Ini::ReadString("OrderEntry-1", "WindowPos", "", file), QStringLiteral("50 50 250 200"));

    // A new window from the template section: never linked, snapped, topmost or a tab stop.
    Ini::WriteSection("OrderEntry-0",
                      {{"LinkGroup", "5"}, {"Topmost", "1"}, {"SnapParent", "1"}, {"SnapGroup", "3"},
                       {"Tabstop", "1"}, {"WindowPos", "10 20 310 220"}},
                      file);
    CTestFrame* fresh = Open(101, QStringLiteral("OrderEntry"));
    fresh->m_strSection = QStringLiteral("OrderEntry-0");
    fresh->ReadSection();
    EXPECT_EQ(fresh->GetLinkGroup(), 0);
    EXPECT_FALSE(fresh->m_bTopmost || fresh->m_bSnapParent || fresh->m_bTabStop);
    QRect place;
    ASSERT_TRUE(fresh->ReadWindowPos(file, place));
    EXPECT_EQ(place, QRect(0, 0, 300, 200)); // the template's size, not its place
    fresh->m_bPlaceFromTemplate = true;
    ASSERT_TRUE(fresh->ReadWindowPos(file, place));
    EXPECT_EQ(place, QRect(10, 20, 300, 200));

    // A restored window reads its own section.
    CTestFrame* restored = Open(101, QStringLiteral("OrderEntry"));
    restored->m_strSection = QStringLiteral("OrderEntry-1");
    restored->ReadSection();
    EXPECT_EQ(restored->GetLinkGroup(), 4);
    EXPECT_TRUE(restored->m_bTabStop && restored->m_bSnapParent && restored->m_bFocusWindow);
    EXPECT_EQ(restored->m_nSnapGroup, 9);
}

// A restored window keeps its saved size; a new one (no place of its own) is its default size
// inside its frame, and its first save writes the size with the frame, which it comes back with.
TEST_F(BaseFrameTest, ThePlaceKeepsItsSizeOverRestarts)
{
    // A window is framed by then, so the place of the next one includes a frame.
    Open(104, QStringLiteral("StockWatch"));
    const QString file = Global().m_desktopFile;
    for (const char* saved : {"30 40 330 240", ""}) {
        QString pos = QLatin1String(saved);
        QSize outer(300, 200);
        for (int run = 0; run < 3; ++run) {
            if (!pos.isEmpty()) Ini::WriteString("TimeAndSales-1", "WindowPos", pos, file);
            auto* frame = new CTestFrame(105, QStringLiteral("TimeAndSales"));
            ASSERT_TRUE(frame->Create(QStringLiteral("TimeAndSales"), WS_OVERLAPPEDWINDOW, QRect()));
            frame->m_strSection = QStringLiteral("TimeAndSales-1");
            frame->PlaceFromSection(QSize(460, 200));
            frame->ShowWindow(SW_SHOWNOACTIVATE);
            PumpEvents(20);
            if (pos.isEmpty()) {
                EXPECT_EQ(frame->GetMainWindow()->size(), QSize(460, 200));
                outer = frame->GetWindowRect().size();
            }
            EXPECT_EQ(frame->GetWindowRect().size(), outer) << saved << " run " << run;
            const QString before = pos;
            pos = frame->WindowPosText();
            const QStringList n = pos.split(u' ');
            ASSERT_EQ(n.size(), 4);
            EXPECT_EQ(QSize(n[2].toInt() - n[0].toInt(), n[3].toInt() - n[1].toInt()), outer) << saved << run;
            if (!before.isEmpty()) {
                EXPECT_EQ(pos, before) << saved << " run " << run;
            }
            frame->DestroyWindow();
            PumpEvents(5);
        }
        Ini::DeleteKey(QStringLiteral("TimeAndSales-1"), QStringLiteral("WindowPos"), file);
    }
}

// The standard build adds the frame's size deltas to the saved right and bottom edges; the unskinned
// build writes the rectangle as it is, so a frame comes back exactly where it was. Nor does it set an
// icon of its own on its frames.
TEST_F(BaseFrameTest, TheUnskinnedBuildSavesTheExactRectangleAndSetsNoIcon)
{
    for (bool unskinned : {false, true}) {
        SCOPED_TRACE(unskinned);
        ScopedBuild build(unskinned);
        auto* frame = new CTestFrame(104, QStringLiteral("StockWatch"));
        ASSERT_TRUE(frame->Create(QStringLiteral("StockWatch"), WS_OVERLAPPEDWINDOW, QRect(40, 50, 300, 200)));
        frame->m_strSection = QStringLiteral("StockWatch-1");
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        PumpEvents(20);
        const QRect r = frame->GetWindowRect();
        frame->SetRequestedSize(r.width() + 7, r.height() + 5);
        frame->TakeSizeDeltas();
        const int dw = unskinned ? 0 : 7, dh = unskinned ? 0 : 5;
        EXPECT_EQ(frame->WindowPosText(), QStringLiteral("%1 %2 %3 %4")
                                              .arg(r.left())
                                              .arg(r.top())
                                              .arg(r.left() + r.width() + dw)
                                              .arg(r.top() + r.height() + dh));
        EXPECT_TRUE(!unskinned || !frame->GetWidget()->testAttribute(Qt::WA_SetWindowIcon));
        frame->DestroyWindow();
        PumpEvents(5);
    }
}

TEST_F(BaseFrameTest, FocusWindowAndLinkTargetAreOneEach)
{
    CTestFrame* a = Open(101, QStringLiteral("OrderEntry"));
    CTestFrame* b = Open(104, QStringLiteral("StockWatch"));
    a->SendMessage(WM_COMMAND, ID_WINDOW_FOCUS);
    EXPECT_TRUE(a->m_bFocusWindow);
    b->SendMessage(WM_COMMAND, ID_WINDOW_FOCUS);
    EXPECT_TRUE(b->m_bFocusWindow);
    EXPECT_FALSE(a->m_bFocusWindow);

    main->m_bLinkTarget = true;
    a->SendMessage(WM_COMMAND, ID_WINDOW_LINK_TARGET);
    EXPECT_TRUE(a->m_bLinkTarget);
    EXPECT_FALSE(main->m_bLinkTarget);
    EXPECT_EQ(manager->LinkTarget(), a);
    a->SendMessage(WM_COMMAND, ID_WINDOW_LINK_TARGET);
    EXPECT_EQ(manager->LinkTarget(), nullptr);
}

TEST_F(BaseFrameTest, LinkWindowsModeGivesTheStarterAFreeGroup)
{
    CTestFrame* a = Open(102, QStringLiteral("LevelTwo"));
    CTestFrame* b = Open(105, QStringLiteral("TimeAndSales"));
    b->SetLinkGroup(1);
    a->m_bPendingLink = true;
    manager->StartLinkWindows(QStringLiteral("IBM"), QStringLiteral("x"));
    EXPECT_TRUE(manager->IsLinkWindowsOn());
    EXPECT_EQ(a->GetLinkGroup(), 2);
    EXPECT_EQ(b->GetLinkGroup(), 1);
    CancelLinkWindows();
    EXPECT_FALSE(manager->IsLinkWindowsOn());
    EXPECT_FALSE(a->m_bPendingLink);
}

// "Title Bar" takes the window system's title bar away and gives it back; the window stays where it
// is and shown, and the menu's tick follows.
TEST_F(BaseFrameTest, TheTitleBarCommandTakesTheTitleBarAwayAndBack)
{
    CTestFrame* frame = Open(104, QStringLiteral("StockWatch"), QRect(60, 70, 300, 200));
    QWidget* w = frame->GetWidget();
    ASSERT_TRUE(w->windowFlags().testFlag(Qt::WindowTitleHint));
    const QPoint at = w->pos();
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        frame->SendMessage(WM_COMMAND, ID_WINDOW_TITLE_BAR);
        PumpEvents(10);
        EXPECT_EQ(w->windowFlags().testFlag(Qt::WindowTitleHint), shown);
        EXPECT_FALSE(w->windowFlags().testFlag(Qt::FramelessWindowHint)); // the border stays
        EXPECT_EQ((frame->GetStyle() & WS_CAPTION) != 0, shown);
        EXPECT_EQ(frame->m_bShowTitleBar, shown);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->pos(), at);
    }
    // A frame that takes its caption away as it is made (a saved "ControlBars" of 0) has none.
    auto* bare = new CTestFrame(105, QStringLiteral("TimeAndSales"));
    ASSERT_TRUE(bare->Create(QStringLiteral("TimeAndSales"), WS_OVERLAPPEDWINDOW, QRect(40, 50, 300, 200)));
    bare->ModifyStyle(WS_CAPTION, 0);
    bare->ShowWindow(SW_SHOWNOACTIVATE);
    PumpEvents(10);
    EXPECT_FALSE(bare->GetWidget()->windowFlags().testFlag(Qt::WindowTitleHint));
    bare->DestroyWindow();
    PumpEvents(5);
}
