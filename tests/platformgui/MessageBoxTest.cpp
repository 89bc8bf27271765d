// The program's message box: its layout from the style, the keys and the close rule, Ctrl+C,
// nested boxes while timers fire, and pictures of it.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/TestWait.h"
#include "common/WidgetKeys.h"
#include "platform/KeyState.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/MessageBox.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/Wnd.h"

namespace {

using CloseRule = CXDialogTemplate::CloseRule;

// Metrics of round numbers: base units 8 x 16, 6 pixels a character, 16 a line.
CXDialogTemplate::Metrics FixedMetrics(QSize icon = {}, int* limitSeen = nullptr)
{
    CXDialogTemplate::Metrics m;
    m.baseX = 8;
    m.baseY = 16;
    m.screenWidth = 1024;
    m.icon = icon;
    m.textWidth = [](const QString& s) { return 6 * int(s.size()); };
    // Text wraps by rounding up: 200 characters are 1200 pixels, so at a limit of 544 the size is
    // 544 x 48, three lines. An empty text measures 0 x 0. The limit is written out through
    // limitSeen, so the caller's variable must outlive the metrics.
    m.measureText = [limitSeen](const QString& s, int limit) {
        if (limitSeen) *limitSeen = limit;
        const int w = 6 * int(s.size());
        return QSize(qMin(w, limit), 16 * ((w + limit - 1) / limit));
    };
    return m;
}

// The pointer goes into the template's own item list, so it is good for as long as the template
// lives. An id that is not there gives nullptr, which the tests use to show that a box has no
// icon.
const CXDialogItem* ItemById(const CXDialogTemplate& t, int id)
{
    for (const CXDialogItem& item : t.Items())
        if (item.id == id) return &item;
    return nullptr;
}

void SendKey(CWnd* box, int key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* window = box->GetWidget();
    // A failed ASSERT returns from this helper alone; the calling step goes on.
    ASSERT_NE(window, nullptr);
    PressKeyIn(window, key, modifiers);
}

// Runs one box; step runs once on the box (the innermost modal window) after it is up.
int RunBox(CWnd* owner, const QString& text, const QString& caption, UINT style, const std::function<void(CWnd*)>& step)
{
    // Remembers the window that step was given to, because the poll goes on every 10 ms while the
    // box is up. A different innermost window would count as a new box and get step too, so a step
    // should not open one.
    QWidget* handled = nullptr;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        CModalLoop* loop = CModalLoop::Innermost();
        // A loop can be innermost before it has a widget; the poll then tries again on its next
        // tick.
        if (!loop || !loop->Widget() || loop->Widget() == handled) return;
        handled = loop->Widget();
        CWnd* box = CWnd::FromWidget(handled);
        // The zero timer lets the poll's handler return before step runs. box is a local of that
        // handler and is copied; step belongs to RunBox's caller, which is still waiting inside
        // ShowMessageBox.
        QTimer::singleShot(0, [box, &step] { step(box); });
    });
    // The timer has to be started first: ShowMessageBox does not return until the box ends, and
    // the timer fires from the event loop that runs inside it.
    poll.start(10);
    return ShowMessageBox(owner, text, caption, style);
}

int FocusedId(CWnd* box)
{
    // QWidget::focusWidget gives the child that holds the window's focus even if the window is not
    // the active one, so the result does not depend on the desktop activating the box. Without a
    // focused CWnd the id is 0.
    CWnd* focus = CWnd::FromWidget(box->GetWidget()->focusWidget());
    return focus ? focus->GetDlgCtrlID() : 0;
}

} // namespace

TEST(MessageBoxLayout, ButtonSetsDefaultsAndCloseRules)
{
    // The lowest hex digit of the style picks the buttons and the third picks the default, counted
    // from zero. 0x124 is Yes/No with default 1, so IDNO; 0x202 has default 2, so IDIGNORE; 0x304
    // asks for a fourth button of two and falls back to the first.
    const struct {
        UINT style;
        std::vector<int> buttons;
        int defaultId;
        // In these cases a set with Cancel lets Escape cancel and a plain OK box lets Escape
        // confirm. Sets with neither have no rule, and nor does 0xC, whose unknown button set
        // still yields a single OK.
        CloseRule rule;
    } cases[] = {
        {0x0, {IDOK}, IDOK, CloseRule::EscapeConfirms},
        {0x4, {IDYES, IDNO}, IDYES, CloseRule::None},
        {0x23, {IDYES, IDNO, IDCANCEL}, IDYES, CloseRule::EscapeCancels},
        {0x124, {IDYES, IDNO}, IDNO, CloseRule::None},
        {0x134, {IDYES, IDNO}, IDNO, CloseRule::None},
        {0x1, {IDOK, IDCANCEL}, IDOK, CloseRule::EscapeCancels},
        {0x201, {IDOK, IDCANCEL}, IDOK, CloseRule::EscapeCancels}, // beyond the row: the first
        {0x304, {IDYES, IDNO}, IDYES, CloseRule::None},
        {0x202, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE, CloseRule::None},
        {0x5, {IDRETRY, IDCANCEL}, IDRETRY, CloseRule::EscapeCancels},
        {0x106, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, IDTRYAGAIN, CloseRule::EscapeCancels},
        {0xC, {IDOK}, IDOK, CloseRule::None},
    };
    for (const auto& c : cases) {
        const CXDialogTemplate t(QStringLiteral("M"), QStringLiteral("T"), c.style, FixedMetrics());
        std::vector<int> buttons;
        for (const CXDialogItem& item : t.Items()) {
            // The icon and the text are items as well. Skipping them leaves the button ids in item
            // order, which is compared with the expected row.
            if (item.classAtom != CXDialogTemplate::ButtonAtom) continue;
            buttons.push_back(item.id);
            // Checked on every button, so the default style has to be on the default button and
            // absent from the others.
            EXPECT_EQ((item.style & BS_DEFPUSHBUTTON) != 0, item.id == c.defaultId) << c.style;
            EXPECT_EQ(item.text, CXDialogTemplate::ButtonCaption(item.id));
        }
        EXPECT_EQ(buttons, c.buttons) << std::hex << c.style;
        EXPECT_EQ(t.DefaultButtonId(), c.defaultId) << std::hex << c.style;
        EXPECT_EQ(t.GetCloseRule(), c.rule) << std::hex << c.style;
    }
}

// A caption longer than the text and the buttons widens the box so that it is not cut; a very
// long one stops at the text's limit.
TEST(MessageBoxLayout, TheCaptionFitsTheBox)
{
    const CXDialogTemplate narrow(QStringLiteral("M"), QStringLiteral("T"), MB_OK, FixedMetrics());
    const QString caption = QString(40, u'C'); // 240 pixels
    const CXDialogTemplate wide(QStringLiteral("M"), caption, MB_OK, FixedMetrics());
    EXPECT_GT(wide.DialogSize().width(), narrow.DialogSize().width());
    // Widths are in dialog units, four to a base width of 8 pixels, so times 8 / 4 turns them back
    // into pixels. The box must be at least 304 pixels, or 152 units, wide.
    EXPECT_GE(wide.DialogSize().width() * 8 / 4, 240 + 64);
    // 400 characters would need 2400 pixels. The text limit is 1024 / 2 + 80 = 592, and with the
    // same 64 added the box may be 656 pixels at most.
    const CXDialogTemplate longest(QStringLiteral("M"), QString(400, u'C'), MB_OK, FixedMetrics());
    EXPECT_LE(longest.DialogSize().width() * 8 / 4, 1024 / 2 + 80 + 64);
}

TEST(MessageBoxLayout, GeometryInDialogUnits)
{
    // A short text: the row of two 76-pixel buttons (38 units at least) decides the width.
    const CXDialogTemplate shortBox(QStringLiteral("M"), QString(), MB_YESNO, FixedMetrics());
    // An empty caption is replaced by a default title.
    EXPECT_EQ(shortBox.Caption(), QStringLiteral("Error"));
    // The sums are in pixels and then scaled, 4 / 8 across and 8 / 16 down: 190 x 86 pixels become
    // 95 x 43 units.
    EXPECT_EQ(shortBox.DialogSize(), QSize((76 * 2 + 6 + 32) * 4 / 8, (16 + 16 + 13 + 5 + 24 + 12) * 8 / 16));
    const CXDialogItem* yes = ItemById(shortBox, IDYES);
    const CXDialogItem* no = ItemById(shortBox, IDNO);
    ASSERT_TRUE(yes && no);
    EXPECT_EQ(QRect(yes->x, yes->y, yes->cx, yes->cy), QRect(16 * 4 / 8, 50 * 8 / 16, 38, 12));
    // The second button starts one button width and a gap of 6 after the first: 98 pixels, 49
    // units.
    EXPECT_EQ(no->x, (16 + 76 + 6) * 4 / 8);
    EXPECT_EQ(ItemById(shortBox, CXDialogTemplate::IconId), nullptr);
    EXPECT_EQ(shortBox.DialogStyle(), WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER);

    // A long text wraps at half the screen plus 80, less the icon and 16 when there is one.
    int limit = 0;
    const QString longText(200, u'x');
    const CXDialogTemplate plain(longText, QStringLiteral("T"), MB_OK, FixedMetrics({}, &limit));
    EXPECT_EQ(limit, 1024 / 2 + 80);
    const CXDialogTemplate withIcon(longText, QStringLiteral("T"), MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL,
                                    FixedMetrics(QSize(32, 32), &limit));
    // The icon takes its 32 pixels and 16 more from the limit, leaving 544, so the 1200 pixels of
    // text need three lines.
    EXPECT_EQ(limit, 1024 / 2 + 80 - 48);
    EXPECT_TRUE(withIcon.DialogStyle() & DS_SYSMODAL);
    const CXDialogItem* icon = ItemById(withIcon, CXDialogTemplate::IconId);
    const CXDialogItem* text = ItemById(withIcon, CXDialogTemplate::TextId);
    ASSERT_TRUE(icon && text);
    // The icon item is 34 pixels square, two more than the icon itself, which makes 17 x 17 units.
    EXPECT_EQ(QRect(icon->x, icon->y, icon->cx, icon->cy), QRect(4, 4, 34 * 4 / 8, 34 * 8 / 16));
    EXPECT_EQ(text->x, (16 + 40) * 4 / 8);
    EXPECT_EQ(text->text, longText);
    // The text is 544 pixels wide and 16 x 3 high; the client ends 8 right of it.
    EXPECT_EQ(withIcon.DialogSize().width(), (40 + 544 + 28 + 8) * 4 / 8);
    const CXDialogItem* ok = ItemById(withIcon, IDOK);
    ASSERT_NE(ok, nullptr);
    // 91 pixels are 45.5 units; the integer division drops the half, so the expected value is 45.
    // Keep the multiplication before the division, or more is lost.
    EXPECT_EQ(ok->y, (48 + 29 + 14) * 8 / 16);
}

TEST(MessageBoxLayout, CopyTextLayout)
{
    const QString rule = QString(27, u'-');
    // The mnemonic ampersands are dropped, and three spaces follow every caption, the last one
    // included.
    EXPECT_EQ(CXDialogTemplate::CopyText(QStringLiteral("T"), QStringLiteral("M"),
                                         {QStringLiteral("&Yes"), QStringLiteral("&No")}),
              rule + "\r\nT\r\n" + rule + "\r\nM\r\n" + rule + "\r\nYes   No   \r\n" + rule + "\r\n");
    // Title, text and captions are cut (1000, 4000, 199), and the whole at 8192.
    const QStringList wide(30, QString(300, u'b'));
    // After the single cuts the parts still add up to more than 8192: the head is 5091 characters
    // and thirty captions of 199 + 3 add 6060. So the cut of the whole is reached too.
    const QString longOne = CXDialogTemplate::CopyText(QString(2000, u't'), QString(9000, u'm'), wide);
    EXPECT_EQ(longOne.size(), 8192);
    const QString head =
        rule + "\r\n" + QString(1000, u't') + "\r\n" + rule + "\r\n" + QString(4000, u'm') + "\r\n" + rule + "\r\n";
    // 203 characters past the head are one cut caption (199), its three spaces and the first
    // letter of the next caption.
    EXPECT_EQ(longOne.left(head.size() + 203), head + QString(199, u'b') + "   b");
}

TEST(MessageBox, CtrlCCopiesTheBox)
{
    const QString rule = QString(27, u'-');
    const struct {
        UINT style;
        const char* buttons;
        int answer;
    } cases[] = {{MB_YESNO | MB_ICONQUESTION, "Yes   No   ", IDYES}, {MB_OK, "OK   ", IDOK}};
    for (const auto& c : cases) {
        // Emptied for each case, so that text left by the case before cannot pass for a fresh
        // copy.
        QGuiApplication::clipboard()->clear();
        QString copied;
        const int r = RunBox(nullptr, QStringLiteral("M"), QStringLiteral("T"), c.style, [&](CWnd* box) {
            SendKey(box, Qt::Key_C, Qt::ControlModifier);
            // Read while the box is still up, which shows that the copy does not wait for the
            // answer. Return then ends the box with its default button.
            copied = QGuiApplication::clipboard()->text();
            SendKey(box, Qt::Key_Return);
        });
        EXPECT_EQ(r, c.answer);
        EXPECT_EQ(copied, rule + "\r\nT\r\n" + rule + "\r\nM\r\n" + rule + "\r\n" + c.buttons + "\r\n" + rule + "\r\n");
    }
}

TEST(MessageBox, KeysAndTheCloseRule)
{
    struct Case {
        UINT style;
        std::vector<int> keys; // the last one ends the box; the ones before leave it open
        int focused;           // the button focused when the box opens
        int answer;
    };
    // Letters answer through the button's mnemonic wherever the focus is: Y gives IDYES although
    // No is focused in 0x134. Return follows the focus, so Tab and then Return in a Yes/No box
    // gives IDNO. Escape does nothing where the set has no close rule.
    const Case cases[] = {
        {MB_YESNO, {Qt::Key_Return}, IDYES, IDYES},
        {0x124, {Qt::Key_Return}, IDNO, IDNO},
        {0x134, {Qt::Key_Y}, IDNO, IDYES},
        {MB_YESNO, {Qt::Key_N}, IDYES, IDNO},
        {MB_YESNO, {Qt::Key_Escape, Qt::Key_N}, IDYES, IDNO},
        {MB_YESNO, {Qt::Key_Tab, Qt::Key_Return}, IDYES, IDNO},
        {MB_OK | MB_ICONWARNING, {Qt::Key_Escape}, IDOK, IDOK},
        {MB_YESNOCANCEL, {Qt::Key_Escape}, IDYES, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON4, {Qt::Key_Return}, IDOK, IDOK},
        {MB_ABORTRETRYIGNORE, {Qt::Key_Escape, Qt::Key_R}, IDABORT, IDRETRY},
        {MB_CANCELTRYCONTINUE, {Qt::Key_C}, IDCANCEL, IDCONTINUE},
    };
    for (const Case& c : cases) {
        int focused = 0;
        bool stayedOpen = true;
        const int r = RunBox(nullptr, QStringLiteral("Text"), QStringLiteral("Keys"), c.style, [&](CWnd* box) {
            focused = FocusedId(box);
            // The handle is taken before any key is sent, so that the check below can look the box
            // up again instead of relying on a pointer to a window that may have gone.
            const HWND h = box->GetSafeHwnd();
            // Written as i + 1 < size because size() is unsigned. A case needs at least one key,
            // as back() is sent after the loop.
            for (size_t i = 0; i + 1 < c.keys.size(); ++i) {
                SendKey(box, c.keys[i]);
                // Lets queued work run first, so that a box closed with a delay is noticed too.
                PumpMessages();
                stayedOpen = stayedOpen && CWnd::FromHandle(h) == box && CModalLoop::Innermost() &&
                             !CModalLoop::Innermost()->HasExited();
            }
            SendKey(box, c.keys.back());
        });
        EXPECT_EQ(r, c.answer) << std::hex << c.style;
        EXPECT_EQ(focused, c.focused) << std::hex << c.style;
        EXPECT_TRUE(stayedOpen) << std::hex << c.style;
    }
    // The close box: ignored in a Yes/No box, OK in an OK box.
    bool closedYesNo = true;
    EXPECT_EQ(RunBox(nullptr, QStringLiteral("Text"), {}, MB_YESNO,
                     [&](CWnd* box) {
                         EXPECT_FALSE(box->GetWidget()->windowFlags() & Qt::WindowCloseButtonHint);
                         // The box offers no close button here, so WM_CLOSE is sent to it
                         // directly. The loop must not have exited afterwards, and Y then gives
                         // the answer.
                         box->SendMessage(WM_CLOSE);
                         closedYesNo = CModalLoop::Innermost()->HasExited();
                         SendKey(box, Qt::Key_Y);
                     }),
              IDYES);
    EXPECT_FALSE(closedYesNo);
    EXPECT_EQ(RunBox(nullptr, QStringLiteral("Text"), {}, MB_OK, [&](CWnd* box) { box->SendMessage(WM_CLOSE); }), IDOK);
}

// The first box blocks in ShowMessageBox; the third or a later tick of timer 1 opens the second
// from inside the handler. Timer 2 then re-enters the same handler, answers the second box with N
// on its third tick there, and ends the first box once the second has returned.
TEST(MessageBox, OwnerIsDisabledAndTimersFireInNestedBoxes)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, QStringLiteral("owner"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, QRect(100, 100, 400, 300),
                               nullptr, 0));
    class CTick : public CWnd {
    public:
        std::function<void(UINT_PTR)> onTick;

    protected:
        void OnTimer(UINT_PTR id) override
        {
            // Calls a copy, so the function being run stays alive even if onTick is replaced
            // meanwhile.
            if (auto fn = onTick) fn(id);
        }
    } ticker;
    ASSERT_TRUE(ticker.CreateEx(0, {}, WS_OVERLAPPEDWINDOW, QRect(0, 0, 10, 10), nullptr, 0));
    int ticks = 0;
    int innerTicks = 0;
    int innerResult = 0;
    bool ownerDisabled = false;
    std::vector<std::string> order;
    // Timer 1 stands for a server message that asks a question while the first box is up; timer 2
    // goes on ticking in both boxes and answers them.
    ticker.onTick = [&](UINT_PTR id) {
        if (id == 1) {
            if (++ticks < 3 || CModalLoop::Depth() != 1) return;
            // Stopped before the second box opens; otherwise a later tick back at depth 1 would
            // open another one.
            ticker.KillTimer(1);
            ownerDisabled = !owner.IsWindowEnabled();
            order.push_back("inner opens");
            innerResult = ShowMessageBox(&owner, QStringLiteral("Inner"), QStringLiteral("Second"), MB_YESNO);
            order.push_back("inner returned");
            return;
        }
        CModalLoop* loop = CModalLoop::Innermost();
        // A loop that has exited can still be innermost until its caller returns, and must not be
        // sent another key.
        if (!loop || loop->HasExited() || !loop->Widget()) return;
        // The depth is tested first, so innerTicks counts ticks in the second box alone, and the
        // key goes out once, at exactly three.
        if (CModalLoop::Depth() == 2 && ++innerTicks == 3) SendKey(CWnd::FromWidget(loop->Widget()), Qt::Key_N);
        if (CModalLoop::Depth() == 1 && !order.empty() && order.back() == "inner returned") {
            // Recorded before the key is sent: the last entry is then no longer "inner returned",
            // so a further tick cannot end the box twice.
            order.push_back("outer ends");
            SendKey(CWnd::FromWidget(loop->Widget()), Qt::Key_Return);
        }
    };
    ticker.SetTimer(1, 10);
    ticker.SetTimer(2, 10);
    const int outer = ShowMessageBox(&owner, QStringLiteral("Outer"), QStringLiteral("First"), MB_OK);
    ticker.KillTimer(2);
    EXPECT_EQ(outer, IDOK);
    EXPECT_EQ(innerResult, IDNO);
    EXPECT_EQ(innerTicks, 3);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(order, (std::vector<std::string>{"inner opens", "inner returned", "outer ends"}));
    EXPECT_EQ(CModalLoop::Depth(), 0);
}

TEST(MessageBox, AnOwnerDestroyedTakesTheBoxWithIt)
{
    auto* owner = new CWnd;
    // The object goes away with its window, so the test neither deletes it nor uses the pointer
    // after the box; it asks by handle instead.
    owner->SetAutoDelete(true);
    ASSERT_TRUE(owner->CreateEx(0, QStringLiteral("owner"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, QRect(100, 100, 300, 200),
                                nullptr, 0));
    const HWND hOwner = owner->GetSafeHwnd();
    const int r = RunBox(owner, QStringLiteral("Text"), QStringLiteral("T"), MB_YESNO, [&](CWnd*) {
        if (CWnd* o = CWnd::FromHandle(hOwner)) o->DestroyWindow();
    });
    // No button was chosen, so the result is -1 and not an id such as IDNO.
    EXPECT_EQ(r, -1);
    EXPECT_EQ(CWnd::FromHandle(hOwner), nullptr);
    EXPECT_EQ(CModalLoop::Depth(), 0);
}

TEST(MessageBox, SystemModalBoxes)
{
    // A system-modal stop or exclamation is the platform's own box; other system-modal boxes are
    // the program's, above every window and modal to the application.
    QString shownAs;
    EXPECT_EQ(RunBox(nullptr, QStringLiteral("Stop"), QStringLiteral("S"), 0x1030,
                     [&](CWnd*) {
                         // The platform's box is a QMessageBox, so it is taken from the loop's
                         // widget and the CWnd argument is left unused.
                         auto* box = qobject_cast<QMessageBox*>(CModalLoop::Innermost()->Widget());
                         ASSERT_NE(box, nullptr);
                         shownAs = box->text();
                         EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
                         box->button(QMessageBox::Ok)->click();
                     }),
              IDOK);
    EXPECT_EQ(shownAs, QStringLiteral("Stop"));
    EXPECT_EQ(RunBox(nullptr, QStringLiteral("Info"), QStringLiteral("I"), 0x1040,
                     [&](CWnd* box) {
                         ASSERT_NE(box, nullptr);
                         EXPECT_EQ(box->GetWidget()->windowModality(), Qt::ApplicationModal);
                         EXPECT_TRUE(box->GetWidget()->windowFlags() & Qt::WindowStaysOnTopHint);
                         EXPECT_EQ(box->GetDlgItemText(CXDialogTemplate::TextId), QStringLiteral("Info"));
                         SendKey(box, Qt::Key_Return);
                     }),
              IDOK);
}

#if ORVIX_PICTURES
TEST(MessageBox, Pictures)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    QDir().mkpath(dir);
    const struct {
        const char* name;
        UINT style;
        QString caption;
        QString text;
    } cases[] = {
        {"none", MB_OK, QStringLiteral("Orvix"), QStringLiteral("The layout was saved.")},
        {"stop", MB_OK | MB_ICONSTOP, QStringLiteral("Orvix"),
         QStringLiteral("The order was rejected:\nBUY 100 IBM 125.50 NSDQ ACCT1\n\tInsufficient buying power.")},
        {"question", MB_YESNOCANCEL | MB_ICONQUESTION, QStringLiteral("Orvix"),
         QStringLiteral("Save the changes to the layout before closing?")},
        {"exclamation", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, QStringLiteral("Orvix"),
         QStringLiteral("The price is more than 10% away from the last sale. Send the order anyway? ") +
             QString(3, u' ') + QStringLiteral("A long line wraps at half the screen so that the box stays readable.")},
        {"information", MB_OK | MB_ICONINFORMATION, QStringLiteral("Orvix"), QStringLiteral("Connected.")},
        {"chinese", MB_YESNO | MB_ICONQUESTION, QStringLiteral("确认"),
         QStringLiteral("您确定要退出交易工作站吗？\n所有窗口将被保存。")},
        {"chinese_stop", MB_OKCANCEL | MB_ICONSTOP, QStringLiteral("错误"), QStringLiteral("订单被拒绝：购买力不足。")},
    };
    for (const auto& c : cases) {
        // The Chinese boxes take their buttons from the Chinese texts, as the program does.
        UnloadResourceLibrary();
        // Matches both Chinese cases by prefix. The library is unloaded before every case, so the
        // others use the default button texts whatever ran before them.
        if (QLatin1String(c.name).startsWith(QLatin1String("chinese"))) {
            ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_CHI")));
        }
        RunBox(nullptr, c.text, c.caption, c.style, [&](CWnd* box) {
            EXPECT_TRUE(
                box->GetWidget()->grab().save(dir + QStringLiteral("/MessageBox_%1.png").arg(QLatin1String(c.name))));
            SendKey(box, Qt::Key_Escape);
            // Escape leaves a Yes/No box open, which would block the run, so a loop that has not
            // exited is ended here. The answer does not matter for a picture.
            if (CModalLoop* loop = CModalLoop::Innermost(); loop && !loop->HasExited()) loop->Exit(IDOK);
        });
    }
    // The last case loads the Chinese texts; unloading them keeps them out of tests that run later
    // in the same process.
    UnloadResourceLibrary();
}
#endif
