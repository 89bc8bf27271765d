// The colour button and its popup: the messages to the parent in order, choosing by keyboard,
// the popup's layout and its chosen marks, "More Colors...", cancelling, and pictures.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <gtest/gtest.h>

#include "common/TestWait.h"
#include "platform/KeyState.h"
#include "platform/Resources.h"
#include "platformgui/ColourButton.h"

namespace {

// A dialog stand-in that records the button's messages.
class CColourParent : public CWnd {
public:
    // One message as the parent received it. The defaulted comparison lets a test check a whole
    // sequence, order included, in a single expectation.
    struct Heard {
        UINT message;
        COLORREF colour;
        int id;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    int clicks = 0;
    CColourParent()
    {
        // 1234 is the button's id. A click on the colour button must not arrive as a command, so
        // the tests expect this count to stay 0.
        MapCommand(1234, [this] { ++clicks; });
    }

protected:
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // Takes the colour notifications by their range of numbers: wParam carries the colour and
        // lParam the button's id. They are marked as handled, and all other messages go on to the
        // base class.
        if (message >= CPN_SELCHANGE && message <= CPN_SELENDCANCEL) {
            heard.push_back({message, COLORREF(wParam), int(lParam)});
            *pResult = 0;
            return true;
        }
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
};

class ColourPickerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, QStringLiteral("dialog"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, QRect(100, 100, 300, 200),
                                    nullptr, 0));
        ASSERT_TRUE(button.Create({}, WS_CHILD | WS_VISIBLE | WS_TABSTOP, QRect(20, 20, 60, 22), &parent, Id));
    }
    // The hook is static and would outlive the test, while the lambda put there refers to the
    // test's local variables; it must not stay set for the next test.
    void TearDown() override { CColourPopup::s_colourDialog = nullptr; }
    // Clicks the inner button, as a user would. The popup belongs to the button and is gone once a
    // choice or a cancel closes it, so the pointer must not be used after that.
    CColourPopup* Open()
    {
        button.GetButton()->click();
        return button.GetPopup();
    }
    // Sends a press and a release to the popup. Return, Space or Escape may close it on the press
    // already, so the widget is watched by a QPointer and the release is sent only if it still
    // exists. At the end the recorded key state is cleared so that the next key starts afresh.
    static void Key(CColourPopup* popup, int key)
    {
        QPointer<QWidget> window = popup->GetWidget();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(window, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        if (window) QApplication::sendEvent(window, &release); // a choice closes it
        Keys::ReleaseAllKeys();
    }
    using H = CColourParent::Heard;
    static constexpr int Id = 1234;
    CColourParent parent;
    CColourButton button;
};

TEST_F(ColourPickerTest, DefaultsAndTheTable)
{
    EXPECT_EQ(button.GetColour(), CLR_AUTOMATIC);
    EXPECT_EQ(button.GetDefaultColour(), COLORREF(0x2D2D2D));
    EXPECT_EQ(button.GetDefaultText(), QStringLiteral("Automatic"));
    EXPECT_EQ(button.GetCustomText(), QStringLiteral("More Colors..."));
    // The table has 40 entries in five rows of eight, so index 9 is the second cell of the second
    // row and 39 is the last one.
    const CColourPopup::Entry* t = CColourPopup::Table();
    EXPECT_EQ(t[0].colour, COLORREF(0x000000));
    EXPECT_STREQ(t[9].name, "Orange");
    EXPECT_EQ(t[9].colour, COLORREF(0x2068FF));
    // The blank at the end is part of the name in the table, and the comparison includes it.
    EXPECT_STREQ(t[35].name, "Pale green ");
    EXPECT_EQ(t[39].colour, COLORREF(0xFFFFFF));
    // Loading and saving through the data exchange.
    COLORREF c = RGB(1, 2, 3);
    // With false the variable is written to the button, with true the button's colour is read back
    // into the variable.
    ExchangeColourButton(false, &parent, Id, c);
    EXPECT_EQ(button.GetColour(), RGB(1, 2, 3));
    button.SetColour(RGB(4, 5, 6));
    ExchangeColourButton(true, &parent, Id, c);
    EXPECT_EQ(c, RGB(4, 5, 6));
}

TEST_F(ColourPickerTest, ChoosingByKeyboardSendsTheMessagesInOrder)
{
    // Black is the first entry of the table, so the popup must open with cell 0 marked as chosen.
    button.SetColour(0x000000); // cell 0
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(button.IsActive());
    EXPECT_EQ(popup->GetChosen(), 0);
    EXPECT_EQ(parent.clicks, 0); // the parent does not hear the click
    Key(popup, Qt::Key_Right); // cell 0 is not current yet: the first arrow takes cell 0
    Key(popup, Qt::Key_Right); // 1 Brown
    Key(popup, Qt::Key_Down);  // 9 Orange
    EXPECT_EQ(popup->GetCurrent(), 9);
    Key(popup, Qt::Key_Return);
    EXPECT_EQ(button.GetPopup(), nullptr);
    EXPECT_FALSE(button.IsActive());
    EXPECT_EQ(button.GetColour(), COLORREF(0x2068FF));
    // Each of the three arrow keys reports the cell it reaches: 0, 1 and 9. Return then closes the
    // popup, reports the choice and, last, the button's changed colour. A parent that relies on
    // this order sees CPN_CLOSEUP before it learns whether the choice was taken.
    EXPECT_EQ(parent.heard, (std::vector<H>{{CPN_DROPDOWN, 0x000000, Id},
                                            {CPN_SELCHANGE, 0x000000, Id},
                                            {CPN_SELCHANGE, 0x002AA5, Id},
                                            {CPN_SELCHANGE, 0x2068FF, Id},
                                            {CPN_CLOSEUP, 0x2068FF, Id},
                                            {CPN_SELENDOK, 0x2068FF, Id},
                                            {CPN_SELCHANGE, 0x2068FF, Id}}));
    EXPECT_EQ(parent.clicks, 0);
}

TEST_F(ColourPickerTest, ArrowKeysAroundTheGridAndTheTextChoices)
{
    // A starting choice, the key pressed there and the choice that must be current afterwards.
    struct Case {
        int from;
        int key;
        int to;
    };
    // Left and Right walk a ring: Automatic, cells 0 to 39, custom and back to Automatic, passing
    // the row ends as from 8 to 7. Up and Down move by a row of eight, 12 to 4, and leave the grid
    // at its edges: 3 goes up to Automatic and 36 down to custom.
    const Case cases[] = {
        {39, Qt::Key_Right, CColourPopup::Custom},    {CColourPopup::Custom, Qt::Key_Down, CColourPopup::Automatic},
        {0, Qt::Key_Left, CColourPopup::Automatic},   {3, Qt::Key_Up, CColourPopup::Automatic},
        {8, Qt::Key_Left, 7},                         {7, Qt::Key_Right, 8},
        {12, Qt::Key_Up, 4},                          {36, Qt::Key_Down, CColourPopup::Custom},
        {CColourPopup::Automatic, Qt::Key_Right, 0},  {CColourPopup::Automatic, Qt::Key_Left, CColourPopup::Custom},
        {CColourPopup::Custom, Qt::Key_Left, 39},     {CColourPopup::Custom, Qt::Key_Up, 39},
        {CColourPopup::Custom, Qt::Key_Right, CColourPopup::Automatic},
    };
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Brings the popup to a given choice from wherever the last case left it, using keys only.
    auto goTo = [&](int target) {
        // Automatic is one Up from cell 0; custom one Right from the last cell.
        Key(popup, Qt::Key_Right);
        // The ring has 42 places, so repeated Right presses are sure to reach cell 0.
        while (popup->GetCurrent() != 0)
            Key(popup, Qt::Key_Right);
        if (target == CColourPopup::Automatic) Key(popup, Qt::Key_Up);
        else if (target == CColourPopup::Custom) Key(popup, Qt::Key_Left), Key(popup, Qt::Key_Left);
        else
            for (int i = 0; i < target; ++i)
                Key(popup, Qt::Key_Right);
    };
    for (const Case& c : cases) {
        goTo(c.from);
        // Makes sure the starting point was reached; otherwise the result of the key under test
        // would say nothing.
        ASSERT_EQ(popup->GetCurrent(), c.from);
        Key(popup, c.key);
        EXPECT_EQ(popup->GetCurrent(), c.to) << c.from << " key " << c.key;
    }
    Key(popup, Qt::Key_Escape);
}

TEST_F(ColourPickerTest, WithoutTextChoicesTheGridWraps)
{
    // An empty text takes the choice out of the popup, which leaves the grid alone.
    button.SetDefaultText(QString());
    button.SetCustomText(QString());
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Eight columns and five rows of 18 pixels with a margin of 2 on each side: 148 by 94.
    EXPECT_EQ(popup->GetWidget()->size(), QSize(2 * 2 + 8 * 18, 2 * 2 + 5 * 18));
    Key(popup, Qt::Key_Right);
    EXPECT_EQ(popup->GetCurrent(), 0);
    // With no text choices in between, the ring closes from cell 0 straight to cell 39 and back.
    Key(popup, Qt::Key_Left);
    EXPECT_EQ(popup->GetCurrent(), 39);
    Key(popup, Qt::Key_Right);
    EXPECT_EQ(popup->GetCurrent(), 0);
    Key(popup, Qt::Key_Escape);
}

TEST_F(ColourPickerTest, EscapeAfterMovesGivesTheInitialColourBack)
{
    button.SetColour(RGB(1, 2, 3)); // not in the table
    // With tracking on, the button takes the colour of every cell passed over, so a cancel has
    // something to undo.
    button.SetTrackSelection(true);
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // A colour that no cell has counts as a custom one.
    EXPECT_EQ(popup->GetChosen(), CColourPopup::Custom);
    Key(popup, Qt::Key_Right);
    Key(popup, Qt::Key_Right);
    EXPECT_EQ(button.GetColour(), COLORREF(0x002AA5)); // tracking
    Key(popup, Qt::Key_Escape);
    EXPECT_EQ(button.GetColour(), RGB(1, 2, 3));
    // Both closing messages carry the initial colour and not the last one tracked, and no
    // CPN_SELCHANGE follows the cancel. A parent that applied the tracked colours must go back to
    // the initial one on CPN_SELENDCANCEL.
    const std::vector<H> expected{{CPN_DROPDOWN, RGB(1, 2, 3), Id},  {CPN_SELCHANGE, 0x000000, Id},
                                  {CPN_SELCHANGE, 0x002AA5, Id},     {CPN_CLOSEUP, RGB(1, 2, 3), Id},
                                  {CPN_SELENDCANCEL, RGB(1, 2, 3), Id}};
    EXPECT_EQ(parent.heard, expected);
}

TEST_F(ColourPickerTest, AutomaticGivesTheDefaultColour)
{
    button.SetColour(RGB(9, 9, 9));
    button.SetDefaultColour(RGB(7, 7, 7));
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    Key(popup, Qt::Key_Right);
    Key(popup, Qt::Key_Up); // automatic
    EXPECT_EQ(popup->GetCurrent(), CColourPopup::Automatic);
    // Space chooses the current entry just as Return does.
    Key(popup, Qt::Key_Space);
    EXPECT_EQ(button.GetColour(), RGB(7, 7, 7));
    // Only the last three messages matter here; those before them come from opening and moving.
    // The closing messages still say CLR_AUTOMATIC, while the final CPN_SELCHANGE and GetColour
    // give the default colour it stands for.
    const std::vector<H> tail(parent.heard.end() - 3, parent.heard.end());
    EXPECT_EQ(tail, (std::vector<H>{{CPN_CLOSEUP, CLR_AUTOMATIC, Id}, {CPN_SELENDOK, CLR_AUTOMATIC, Id},
                                    {CPN_SELCHANGE, RGB(7, 7, 7), Id}}));
    // Opened on automatic, the automatic choice is the chosen one.
    button.SetColour(CLR_AUTOMATIC);
    popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetChosen(), CColourPopup::Automatic);
    popup->OnActivateApp(false); // another program comes forward: a cancel
    EXPECT_EQ(button.GetPopup(), nullptr);
    EXPECT_EQ(parent.heard.back(), (H{CPN_SELENDCANCEL, CLR_AUTOMATIC, Id}));
}

TEST_F(ColourPickerTest, MoreColoursRunsTheColourDialog)
{
    // One round with the dialog accepted and one with it cancelled, each starting with an empty
    // record and a white button.
    for (bool ok : {true, false}) {
        parent.heard.clear();
        button.SetColour(0xFFFFFF);
        COLORREF offered = 0;
        // Replaces the real colour dialog, which would wait for a user. It sets a chosen colour
        // even when it returns false, so the second round shows that the colour of a cancelled
        // dialog is ignored.
        CColourPopup::s_colourDialog = [&](COLORREF initial, COLORREF& chosen) {
            offered = initial;
            chosen = RGB(10, 20, 30);
            return ok;
        };
        CColourPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        // Right takes cell 0 although white, cell 39, is the chosen one: the moves start from the
        // current entry, and none is current yet. Two Lefts then lead over Automatic to custom.
        Key(popup, Qt::Key_Right);
        Key(popup, Qt::Key_Left);
        Key(popup, Qt::Key_Left); // custom
        Key(popup, Qt::Key_Return);
        // The dialog must start from the button's present colour.
        EXPECT_EQ(offered, COLORREF(0xFFFFFF));
        EXPECT_EQ(button.GetColour(), ok ? RGB(10, 20, 30) : COLORREF(0xFFFFFF));
        EXPECT_EQ(parent.heard.back().message, ok ? CPN_SELCHANGE : CPN_SELENDCANCEL);
    }
}

TEST_F(ColourPickerTest, MouseAndLayout)
{
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    const QRect r = button.GetWindowRect();
    // In Qt the bottom of a rectangle is its last row of pixels, so one pixel further down is the
    // first row below the button.
    EXPECT_EQ(popup->GetWidget()->geometry().topLeft(), r.bottomLeft() + QPoint(0, 1));
    // Hit testing is checked at the centre of each kind of area, and then the order from top to
    // bottom: default text, grid, custom text.
    EXPECT_EQ(popup->HitTest(popup->CellRect(10).center()), 10);
    EXPECT_EQ(popup->HitTest(popup->DefaultRect().center()), CColourPopup::Automatic);
    EXPECT_EQ(popup->HitTest(popup->CustomRect().center()), CColourPopup::Custom);
    EXPECT_GT(popup->CellRect(0).top(), popup->DefaultRect().bottom());
    EXPECT_GT(popup->CustomRect().top(), popup->CellRect(39).bottom());
    // A release outside the popup cancels.
    popup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(unsigned(-5) & 0xFFFF, 5));
    // The release came at x = -5, packed into 16 bits as 0xFFFB; it counts as outside only if the
    // popup reads the coordinate back as signed.
    EXPECT_EQ(button.GetPopup(), nullptr);
    EXPECT_EQ(parent.heard.back().message, CPN_SELENDCANCEL);
}

#if ORVIX_PICTURES
TEST_F(ColourPickerTest, Pictures)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    QDir().mkpath(dir);
    for (const char* lang : {"ENG", "CHI"}) {
        // Loaded before the button is created, so that the popup's texts come in the language of
        // this round, and unloaded at its end to make room for the next.
        ASSERT_TRUE(LoadResourceLibrary(FindResourceLibrary(QStringLiteral("OrvixRes_%1").arg(QLatin1String(lang)))));
        CColourButton b;
        // Takes the next id because the fixture's button already uses Id on the same parent.
        ASSERT_TRUE(b.Create({}, WS_CHILD | WS_VISIBLE | WS_TABSTOP, QRect(20, 60, 60, 22), &parent, Id + 1));
        b.SetColour(0x2068FF);
        b.GetButton()->click();
        CColourPopup* popup = b.GetPopup();
        ASSERT_NE(popup, nullptr);
        Key(popup, Qt::Key_Down);
        Key(popup, Qt::Key_Right);
        EXPECT_TRUE(popup->GetWidget()->grab().save(dir + QStringLiteral("/ColourPopup_%1.png").arg(QLatin1String(lang))));
        // Closes the popup before the button itself is pictured and then destroyed at the end of
        // the round.
        Key(popup, Qt::Key_Escape);
        EXPECT_TRUE(b.GetWidget()->grab().save(dir + QStringLiteral("/ColourButton_%1.png").arg(QLatin1String(lang))));
        UnloadResourceLibrary();
    }
}
#endif

TEST_F(ColourPickerTest, NearTheBottomOfTheScreenItOpensAboveTheButton)
{
    const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
    // Leaves the popup too little room both ways: the parent's top is 80 pixels above the screen's
    // bottom, while the grid alone is 90 high, and its left is 100 pixels from the right edge,
    // while the grid is 144 wide.
    parent.GetWidget()->move(screen.right() - 100, screen.bottom() - 80);
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    const QRect popupRect = popup->GetWidget()->geometry();
    // The popup must lie wholly above the button and not cover it, and it must also be moved left
    // to stay on the screen.
    EXPECT_LT(popupRect.bottom(), button.GetWindowRect().top());
    EXPECT_LE(popupRect.right(), screen.right());
    Key(popup, Qt::Key_Escape);
}

} // namespace
