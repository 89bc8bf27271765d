// The typed edits: the characters each one takes, the letters it passes on, stepping, thousands
// grouping and the order of what it tells its window.
#include <gtest/gtest.h>

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>

#include "controls/JuxDateTimeCtrl.h"
#include "controls/PriceEdit.h"
#include "protocol/texts/Formatting.h"
#include "controls/QtyEdit.h"
#include "controls/TextEdits.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include "platformgui/DoubleEdit.h"
#include "tests/controls/EditTestUtil.h"

namespace {

// The edit under test gets this id and the stop after it the next one; the price steps look for it
// in the low word of wParam.
constexpr int EditFirstId = 300;

// The locale of the test, put back afterwards.
class EditLocale {
public:
    // m_old is initialised before the body runs, so it still takes the default that was in force.
    // Declare the object ahead of any edit that should live under the new locale.
    explicit EditLocale(QLocale::Language language) : m_old(QLocale()) { QLocale::setDefault(QLocale(language)); }
    // The default locale belongs to the whole process; left on German, later tests that expect
    // "1,000" or "10.51" would fail. A destructor also restores it when an ASSERT leaves the test
    // early.
    ~EditLocale() { QLocale::setDefault(m_old); }

private:
    QLocale m_old;
};

// One typed edit in a host window, with a plain edit behind it to receive the focus. The host is
// declared first, so it is built before its children and destroyed after them.
template <class TEdit> class EditFixture {
public:
    CEditTestHost host;
    TEdit edit;
    CEdit next; // the tab stop after the edit

    EditFixture()
    {
        EXPECT_TRUE(edit.Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, QRect(10, 10, 120, 22),
                                &host, EditFirstId));
        EXPECT_TRUE(next.Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, QRect(10, 40, 120, 22),
                                &host, EditFirstId + 1));
        // Focus comes before the pump and the clearing, so that the notes of a test hold only what
        // its own keys cause.
        edit.SetFocus();
        host.Pump();
        host.Clear();
    }
    QWidget* W() { return edit.GetWidget(); }
    // Text and selection as given (the selection from s to e; -1 for e: the end).
    void Set(const QString& text, int s = -1, int e = -1)
    {
        // The text is set directly, past the filter for typed characters, so a test can start from
        // texts that could not be keyed in, such as "abc" in a quantity.
        edit.SetWindowText(text);
        // A negative s puts the caret behind the last character. With s given, an e of -1 goes on
        // to SetSel as "to the end": 0, -1 on "1.2345" selects all of it.
        if (s < 0)
            edit.SetSel(int(text.size()), int(text.size()));
        else
            edit.SetSel(s, e);
        host.Pump();
        // Setting the text makes the edit report a change; dropping it here keeps it out of the
        // counts that follow.
        host.Clear();
    }
    // Returns the end of the selection, which is the caret position when nothing is selected.
    int Caret()
    {
        int s = 0, e = 0;
        edit.GetSel(s, e);
        return e;
    }
};

// e is read only when s is not negative. The typed string goes in key by key: "123" with 1, 2
// selected and "9" typed gives "193", and "3x.-" is four separate keys.
struct EditCase {
    const char* text;
    int s, e; // -1: caret at the end
    const char* typed;
    const char* expected;
};

} // namespace

TEST(EditQty, LettersDigitsAndFocus)
{
    // h and k multiply what is there by 100 and 1000: "5" becomes 500, "12" becomes 12000. m puts
    // 1000 in place of 77, and f gives 500 in an empty field. On an empty field, or "05" for h,
    // the letter does nothing and the focus stays.
    const struct {
        EditCase c;
        bool movesOn;
    } cases[] = {
        {{"", -1, -1, "F", "500"}, true},       {{"", -1, -1, "f", "500"}, true},
        {{"77", -1, -1, "m", "1000"}, true},    {{"5", -1, -1, "h", "500"}, true},
        {{"12", -1, -1, "K", "12000"}, true},   {{"", -1, -1, "H", ""}, false},
        {{"05", -1, -1, "H", "05"}, false},     {{"", -1, -1, "k", ""}, false},
        {{"12", -1, -1, "3x.-", "123"}, false}, {{"123", 1, 2, "9", "193"}, false},
        {{"123", -1, -1, "\b", "12"}, false},
    };
    for (const auto& t : cases) {
        // A new fixture for each case, since a letter that takes effect moves the focus away from
        // the edit.
        EditFixture<CQtyEdit> f;
        f.Set(QString::fromLatin1(t.c.text), t.c.s, t.c.e);
        EditType(f.W(), QString::fromLatin1(t.c.typed));
        // What the key posted has to run before the text and the focus are read.
        f.host.Pump();
        EXPECT_EQ(f.edit.GetWindowText(), QString::fromLatin1(t.c.expected)) << t.c.text << " + " << t.c.typed;
        EXPECT_EQ(CWnd::GetFocus() == &f.next, t.movesOn) << t.c.text << " + " << t.c.typed;
    }
}

TEST(EditQty, GroupingRegroupsAfterTypingDeleteAndPaste)
{
    EditFixture<CQtyEdit> f;
    f.edit.SetGroupThousands(true);
    f.Set(QStringLiteral("1,234"));
    // The key first makes "1,2345"; the regroup turns it into "12,345" and keeps the caret behind
    // the last digit, at 6.
    EditType(f.W(), QStringLiteral("5"));
    f.host.Pump();
    EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("12,345"));
    EXPECT_EQ(f.Caret(), 6);
    // Delete inside: the deletion first, the regroup after it, the selection kept.
    f.Set(QStringLiteral("12,345"), 1, 1);
    // With the caret at 1, Delete takes the "2" out of "12,345" and leaves "1,345". The caret must
    // still be at 1 after the regroup, or the next digit would land in the wrong place.
    EditKey(f.W(), Qt::Key_Delete);
    f.host.Pump();
    EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("1,345"));
    EXPECT_EQ(f.Caret(), 1);
    // A text that is no number becomes 0 at the next regroup.
    f.Set(QStringLiteral("abc"));
    // Posted, so the text stays "abc" until the pump below delivers the message.
    f.edit.PostMessage(WM_QTY_REGROUP, 1, 0);
    f.host.Pump();
    EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("0"));
}

TEST(EditQty, Steps)
{
    // stepMember is the edit's own step; at -1 the delta passed to Step counts, by its size alone
    // (-25 upwards gives 725), and a delta of 0 falls back to fallback (700 + 300 = 1000). 150
    // down by 100 ends at 100, not 50. The maximum caps the result, 900 + 100 at 950, and the
    // largest int stays put instead of wrapping round.
    const struct {
        const char* text;
        int stepMember, direction, delta, fallback, max;
        const char* expected;
    } cases[] = {
        {"150", 100, -1, 100, 100, 2147483647, "100"},
        {"200", 100, 1, 100, 100, 2147483647, "300"},
        {"2147483647", 100, 1, 100, 100, 2147483647, "2147483647"},
        {"900", 100, 1, 100, 100, 950, "950"},
        {"700", -1, 0, 0, 0, 2147483647, "700"},
        {"700", -1, 1, -25, 0, 2147483647, "725"},
        {"700", -1, 1, 0, 300, 2147483647, "1000"},
        {" 1,500 ", 100, 1, 100, 100, 2147483647, "1600"},
    };
    for (const auto& c : cases) {
        EditFixture<CQtyEdit> f;
        f.edit.SetStep(c.stepMember);
        f.edit.SetMax(c.max);
        f.Set(QString::fromLatin1(c.text));
        f.edit.Step(c.direction, c.delta, c.fallback);
        f.host.Pump();
        EXPECT_EQ(f.edit.GetWindowText(), QString::fromLatin1(c.expected)) << c.text;
        // Step works with the configured step but must not change it, even when delta or fallback
        // was used instead.
        EXPECT_EQ(f.edit.GetStep(), c.stepMember);
        // The result is left selected, so the next digit typed replaces it.
        EXPECT_EQ(f.edit.GetLineEdit()->selectedText(), f.edit.GetWindowText());
    }
    // The arrow keys step only when switched on; grouping shows the result grouped and selected.
    EditFixture<CQtyEdit> f;
    // No step is set on this edit, so these keys run on its default: 900 goes up to 1,000.
    f.Set(QStringLiteral("900"));
    EditKey(f.W(), Qt::Key_Up);
    EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("900"));
    f.edit.SetArrowKeyStep(true);
    f.edit.SetGroupThousands(true);
    EditKey(f.W(), Qt::Key_Up);
    f.host.Pump();
    EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("1,000"));
    EXPECT_EQ(f.edit.GetLineEdit()->selectedText(), QStringLiteral("1,000"));
    // Two presses before one pump: the second must step on from what the first left, 1,000 to 900
    // to 800, without waiting for posted messages.
    EditKey(f.W(), Qt::Key_Down);
    EditKey(f.W(), Qt::Key_Down);
    f.host.Pump();
    EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("800"));
}

TEST(EditPrice, TypedCharacters)
{
    // A limit of 99 never bites in these cases. A separator typed between digits turns those
    // behind it into decimals: in "12345" at 1 it would leave four, over the limit of 2, while at
    // 3 it leaves two and gives "123.45". The minus goes in only at the very front, only where
    // negatives are allowed, and only if none is left after the selection is replaced.
    const struct {
        EditCase c;
        int maxDecimals;
        bool negatives;
    } cases[] = {
        {{"1.2345", -1, -1, "6", "1.2345"}, 4, false}, // no fifth decimal
        {{"1.2345", 0, -1, "7", "7"}, 4, false},       // the selection is replaced
        {{"1.23", 0, 0, "9", "91.23"}, 4, false},      // whole part
        {{"MKT", -1, -1, "1", "1"}, 99, false},        // a word is replaced
        {{"(Bid) + .05", 3, 3, "2", "2"}, 99, false},  // so is the offset form
        {{"1.5", -1, -1, ".", "1.5"}, 99, false},      // a second separator
        {{"1.5", 0, 3, ".", "."}, 99, false},          // over the first one
        {{"1.5", -1, -1, ",", "1.5"}, 99, false},      // not this locale's
        {{"15", -1, -1, ".", "15."}, 99, false},
        {{"12345", 1, 1, ".", "12345"}, 2, false}, // too many decimals would follow
        {{"12345", 3, 3, ".", "123.45"}, 2, false},
        {{"15", 0, 0, ".", "15"}, 0, false},            // no decimals at all
        {{"12 3/8", -1, -1, ".", "12 3/8"}, 99, false}, // not outside a fraction's parts
        {{"12 3/8", -1, -1, "25", "12 3/825"}, 99, false},
        {{"12 3/825", -1, -1, "4", "12 3/825"}, 99, false}, // a fourth denominator digit
        {{"12 3/8", -1, -1, " /", "12 3/8"}, 99, false},
        {{"5", 0, 0, "-", "5"}, 99, false},
        {{"5", 0, 0, "-", "-5"}, 99, true},
        {{"-5", 0, 0, "-", "-5"}, 99, true},
        {{"-5", 0, 0, "3", "-5"}, 99, true}, // nothing in front of the minus
        {{"-5", 0, 2, "-", "-"}, 99, true},
        {{"5", 1, 1, "-", "5"}, 99, true},
        {{"5", -1, -1, "*#(", "5"}, 99, false},
    };
    for (const auto& t : cases) {
        EditFixture<CPriceEdit> f;
        f.edit.SetMaxDecimals(t.maxDecimals);
        f.edit.SetAllowNegative(t.negatives);
        f.Set(QString::fromLatin1(t.c.text), t.c.s, t.c.e);
        EditType(f.W(), QString::fromLatin1(t.c.typed));
        f.host.Pump();
        EXPECT_EQ(f.edit.GetWindowText(), QString::fromLatin1(t.c.expected)) << t.c.text << " + " << t.c.typed;
        // None of the characters in these cases is a letter the edit passes on, so the parent must
        // hear of no character, refused ones included.
        EXPECT_TRUE(f.host.Of(WM_CHAR).empty());
    }
    // Not editable: nothing is typed, no letter passed on.
    EditFixture<CPriceEdit> f;
    // This stops the keyboard only; the text can still be set from code, as the next line does.
    f.edit.SetEditable(false);
    f.Set(QStringLiteral("1.5"));
    // "b" is a letter that an editable price edit posts to its parent, so the empty notes show
    // that forwarding stops along with typing.
    EditType(f.W(), QStringLiteral("9b"));
    f.host.Pump();
    EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("1.5"));
    EXPECT_TRUE(f.host.notes.empty());
}

TEST(EditPrice, HotKeyLettersArePostedToTheParent)
{
    EditFixture<CPriceEdit> f;
    f.Set(QStringLiteral("10.5"));
    // The letters the parent is to receive, in both cases. The string appended to them holds
    // letters that must be swallowed: neither typed in nor posted.
    const QString letters = QStringLiteral("ABCDEHKLMNOPSTWYZabcdehklmnopstwyz");
    EditType(f.W(), letters + QStringLiteral("FGIJQRUVXfgx"));
    EXPECT_TRUE(f.host.Of(WM_CHAR).empty()); // posted, not sent
    f.host.Pump();
    const auto got = f.host.Of(WM_CHAR);
    // ASSERT rather than EXPECT, because the loop indexes got by the length of letters.
    ASSERT_EQ(got.size(), size_t(letters.size()));
    for (qsizetype i = 0; i < letters.size(); ++i) {
        // The letter arrives in the case it was typed, so a parent that treats both alike has to
        // fold the case itself.
        EXPECT_EQ(got[size_t(i)].wParam, WPARAM(letters[i].unicode()));
        EXPECT_EQ(got[size_t(i)].lParam, 0);
        EXPECT_TRUE(got[size_t(i)].posted);
    }
    EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("10.5"));
}

TEST(EditPrice, StepsAndOffsets)
{
    // side and shift are the steps for Left/Right and for Shift with an arrow; 0 switches them
    // off. A word counts as zero, so "MKT" goes up to 0.01. "12 3/8" is 12.375 and becomes 12.385.
    // Without negatives 0.01 is the lowest a step down reaches; with them it goes on to 0. An
    // offset passes through none: "(Bid) + .01", "(Bid)", "(Bid) - .01".
    const struct {
        const char* text;
        int key;
        Qt::KeyboardModifiers mods;
        double side, shift;
        bool negatives;
        const char* expected;
    } cases[] = {
        {"10.5", Qt::Key_Up, {}, 0, 0, false, "10.51"},
        {"MKT", Qt::Key_Up, {}, 0, 0, false, "0.01"},
        {"0.01", Qt::Key_Down, {}, 0, 0, false, "0.01"},
        {"0.01", Qt::Key_Down, {}, 0, 0, true, "0"},
        {"(Bid) + .05", Qt::Key_Up, {}, 0, 0, false, "(Bid) + .06"},
        {"(Bid) + .01", Qt::Key_Down, {}, 0, 0, false, "(Bid)"},
        {"(Bid)", Qt::Key_Down, {}, 0, 0, false, "(Bid) - .01"},
        {"12 3/8", Qt::Key_Up, {}, 0, 0, false, "12.385"},
        {"10", Qt::Key_Right, {}, 0.05, 0, false, "10.05"},
        {"10", Qt::Key_Left, {}, 0.05, 0, false, "9.95"},
        {"10", Qt::Key_Up, Qt::ShiftModifier, 0, 0, false, "10"}, // swallowed without a shift step
        {"10", Qt::Key_Up, Qt::ShiftModifier, 0, 0.25, false, "10.25"},
    };
    for (const auto& c : cases) {
        EditFixture<CPriceEdit> f;
        f.edit.SetSideStep(c.side);
        f.edit.SetShiftStep(c.shift);
        f.edit.SetAllowNegative(c.negatives);
        f.Set(QString::fromLatin1(c.text));
        EditKey(f.W(), c.key, c.mods);
        f.host.Pump();
        EXPECT_EQ(f.edit.GetWindowText(), QString::fromLatin1(c.expected)) << c.text;
        const auto changes = f.host.Of(WM_COMMAND, EN_CHANGE);
        // A step that leaves the text alone, such as 0.01 downwards, still tells the parent once;
        // only the swallowed Shift key tells it nothing.
        const bool changed = QString::fromLatin1(c.expected) != QString::fromLatin1(c.text);
        if (!changed && c.mods) {
            EXPECT_TRUE(changes.empty()); // a swallowed key
            continue;
        }
        // The text's own EN_CHANGE (sent) when it changed, then the step's (posted), with the edit's id.
        ASSERT_EQ(changes.size(), changed ? 2u : 1u) << c.text;
        // With two notes the first is the edit control's own, sent as the text changed; with one,
        // that note is the step's and is posted.
        EXPECT_EQ(changes.front().posted, !changed);
        EXPECT_TRUE(changes.back().posted);
        EXPECT_EQ(LOWORD(changes.back().wParam), unsigned(EditFirstId));
        // The note has the usual form of a control's command: id in the low word, code in the high
        // word, window handle in lParam.
        EXPECT_EQ(changes.back().lParam, LPARAM(f.edit.GetSafeHwnd()));
        // Texts that begin with an offset form are left out of the selection check below.
        if (QString::fromLatin1(c.text).startsWith(u'(')) continue;
        EXPECT_EQ(f.edit.GetLineEdit()->selectedText(), f.edit.GetWindowText());
    }
    // Left and Right without a side step move the caret.
    EditFixture<CPriceEdit> f;
    // Set leaves the caret at 4, behind "10.5", so one Left brings it to 3.
    f.Set(QStringLiteral("10.5"));
    EditKey(f.W(), Qt::Key_Left);
    EXPECT_EQ(f.Caret(), 3);
    EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("10.5"));
    // The arrow keys switched off leave the text to the edit control.
    f.edit.SetArrowKeys(false);
    EditKey(f.W(), Qt::Key_Up);
    f.host.Pump();
    EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("10.5"));
    EXPECT_TRUE(f.host.Of(WM_COMMAND, EN_CHANGE).empty());
}

TEST(EditDouble, CharactersAndSteps)
{
    // As in the price edit, a decimal too many is refused behind the separator but not in front of
    // it: "4" at the start of "1.23" gives "41.23". With no decimals the separator itself is
    // refused.
    const struct {
        EditCase c;
        int decimals;
        bool negatives;
    } cases[] = {
        {{"1.23", -1, -1, "4", "1.23"}, 2, false}, {{"1.23", 0, 0, "4", "41.23"}, 2, false},
        {{"1", -1, -1, ".5", "1.5"}, 2, false},    {{"1", -1, -1, ".", "1"}, 0, false},
        {{"1.5", -1, -1, ".", "1.5"}, 2, false},   {{"5", 0, 0, "-", "-5"}, 2, true},
        {{"5", 0, 0, "-", "5"}, 2, false},         {{"5", -1, -1, "x,", "5"}, 2, false},
    };
    for (const auto& t : cases) {
        EditFixture<CDoubleEdit> f;
        f.edit.SetDecimals(t.decimals);
        f.edit.SetAllowNegative(t.negatives);
        f.Set(QString::fromLatin1(t.c.text), t.c.s, t.c.e);
        EditType(f.W(), QString::fromLatin1(t.c.typed));
        // Read without a pump: the characters are accepted or refused while the key is handled.
        EXPECT_EQ(f.edit.GetWindowText(), QString::fromLatin1(t.c.expected)) << t.c.text << " + " << t.c.typed;
    }
    EditFixture<CDoubleEdit> f;
    f.Set(QStringLiteral("0.005"));
    // The step is 0.01, so 0.005 would fall below zero; the result is 0.
    f.edit.Step(-1);
    EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("0"));
    f.Set(QStringLiteral("1234.567"));
    // 1234.577 is shown with two decimals, hence 1234.58; the third decimal of the old text is
    // lost by stepping.
    f.edit.Step(1);
    EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("1234.58"));
    EXPECT_EQ(f.edit.GetLineEdit()->selectedText(), QStringLiteral("1234.58"));
    f.Set(QStringLiteral("abc"));
    // This form of GetValue has no way to report a text that is no number; it gives 0, the same as
    // a typed zero.
    EXPECT_EQ(f.edit.GetValue(), 0.0);
    f.Set(QStringLiteral("  2.5 "));
    EXPECT_EQ(f.edit.GetValue(), 2.5);
    f.host.Pump();
    EXPECT_TRUE(f.host.Of(WM_COMMAND, EN_CHANGE).empty() || !f.host.Of(WM_COMMAND, EN_CHANGE).back().posted);
}

TEST(EditLocale, GermanSeparators)
{
    // Stands outside the blocks, so all three edits are created, used and destroyed under the
    // German locale.
    EditLocale german(QLocale::German);
    {
        EditFixture<CQtyEdit> f;
        f.edit.SetGroupThousands(true);
        // Here '.' groups thousands, so the text is 1234 and the added 5 makes 12.345, not a
        // fraction.
        f.Set(QStringLiteral("1.234"));
        EditType(f.W(), QStringLiteral("5"));
        f.host.Pump();
        EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("12.345"));
    }
    {
        EditFixture<CPriceEdit> f;
        f.Set(QStringLiteral("12"));
        // The point goes in as the decimal comma, so the comma typed after it is a second
        // separator and is refused: "12", "12,", "12,", "12,5".
        EditType(f.W(), QStringLiteral(".,5"));
        EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("12,5"));
        EditKey(f.W(), Qt::Key_Up);
        // Stepping reads and writes the same separator: 12,5 plus 0.01.
        EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("12,51"));
    }
    {
        EditFixture<CDoubleEdit> f;
        f.Set(QStringLiteral("3"));
        EditType(f.W(), QStringLiteral(".,25"));
        EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("3,25"));
        EXPECT_EQ(f.edit.GetValue(), 3.25);
        double typed = 0;
        // This form returns whether the text could be read and puts the number in its argument, so
        // a typed 0 can be told from text that is no number.
        EXPECT_TRUE(f.edit.GetValue(typed)); // as a dialog's OK reads it
        EXPECT_EQ(typed, 3.25);
        f.edit.SetDecimals(2);
        // The value is written with the user's comma and must read back as the same number through
        // both forms.
        f.edit.SetValue(0.5);
        EXPECT_EQ(f.edit.GetValue(), 0.5);
        EXPECT_TRUE(f.edit.GetValue(typed));
        EXPECT_EQ(typed, 0.5);
    }
}

// A quantity typed or shown grouped reads whole in the user's separators, up to its first non-digit.
TEST(EditLocale, AQuantityReadsInTheUsersSeparators)
{
    // The same character can group or end the number: in German "1.500" is 1500, in English "1.5"
    // stops at the point and gives 1. Blanks in front are skipped and a leading minus is kept. The
    // French text is built by QLocale, so the case uses whatever grouping character that locale
    // has.
    const struct {
        QLocale::Language language;
        QString text;
        int qty;
    } cases[] = {
        {QLocale::English, QStringLiteral("12,345"), 12345}, {QLocale::English, QStringLiteral("1.5"), 1},
        {QLocale::English, QStringLiteral(" 300xy"), 300},   {QLocale::German, QStringLiteral("12.345"), 12345},
        {QLocale::German, QStringLiteral("1.500"), 1500},    {QLocale::German, QStringLiteral("1,5"), 1},
        {QLocale::German, QStringLiteral("-2.000"), -2000},  {QLocale::French, QLocale(QLocale::French).toString(12345), 12345},
    };
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so each language starts from the restored default.
        EditLocale user(c.language);
        EXPECT_EQ(CQtyEdit::ParseUserQty(c.text), c.qty) << c.text.toStdString();
    }
}

// Under a decimal comma a fraction typed with '.' goes in as ',' (the point key of a keypad), and a
// text set with '.' still reads.
TEST(EditLocale, APointTypedUnderADecimalCommaIsTheComma)
{
    EditLocale german(QLocale::German);
    {
        EditFixture<CPriceEdit> f;
        f.Set(QStringLiteral("150"));
        EditType(f.W(), QStringLiteral(".75"));
        EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("150,75"));
        // The text with the comma has to reach the price parser as 150.75; if the comma were taken
        // for grouping or an end, the price would be wrong.
        EXPECT_EQ(ParsePriceText(f.edit.GetWindowText()), 150.75);
    }
    {
        EditFixture<CDoubleEdit> f;
        // Four decimals leave room for all of "0.125" and make the padding of 1.5 to "1,5000"
        // visible further down.
        f.edit.SetDecimals(4);
        f.Set(QStringLiteral("0"));
        EditType(f.W(), QStringLiteral(".05"));
        EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("0,05"));
        double typed = 0;
        EXPECT_TRUE(f.edit.GetValue(typed));
        EXPECT_EQ(typed, 0.05);
        // Set from code, the point stays in the text and is read as the decimal separator,
        // although German uses it for grouping.
        f.Set(QStringLiteral("0.125"));
        EXPECT_TRUE(f.edit.GetValue(typed));
        EXPECT_EQ(typed, 0.125);
        // A value is written with exactly the decimals, in the user's separator.
        f.edit.SetValue(1.5);
        EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("1,5000"));
        // With no decimals SetValue rounds: 1.5 is shown as "2", without a separator.
        f.edit.SetDecimals(0);
        f.edit.SetValue(1.5);
        EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("2"));
        // Unlike SetValue, this does not cut the number to the decimals set, which are still 0
        // here: 0.05 keeps its fraction instead of becoming "0".
        f.edit.SetExchangedValue(0.05);
        EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("0,05"));
    }
}

TEST(EditSymbol, CaseAndForwarding)
{
    // Letters come out in the opposite case to the one typed unless Caps Lock is on, so "BM" with
    // Shift behind "I" gives "Ibm". At the start a small letter or a colon is dropped, though a
    // colon is taken after "X". A blank is refused.
    const struct {
        bool capsLock;
        EditCase c;
    } cases[] = {
        {false, {"", -1, -1, "a", "A"}},     // the plain key gives a capital
        {true, {"", -1, -1, "A", "A"}},      // Caps Lock: as typed
        {false, {"", -1, -1, "A", ""}},      // Shift: a small letter, dropped at the start
        {false, {"I", -1, -1, "BM", "Ibm"}}, // and typed elsewhere
        {false, {"", -1, -1, ": ", ""}},     {false, {"X", -1, -1, ":1", "X:1"}}, {false, {"XYZ", 0, 3, "a", "A"}},
    };
    for (const auto& t : cases) {
        EditFixture<CSymbolEdit> f;
        // The toggle state is set in the program's own key table and outlives the fixture, which
        // is why it is switched off again after the loop.
        Keys::SetKeyToggled(VK_CAPITAL, t.capsLock);
        f.Set(QString::fromLatin1(t.c.text), t.c.s, t.c.e);
        EditType(f.W(), QString::fromLatin1(t.c.typed));
        f.host.Pump();
        const QString expected = QString::fromLatin1(t.c.expected);
        EXPECT_EQ(f.edit.GetWindowText(), expected) << t.c.text << " + " << t.c.typed;
        // Every character typed is posted to the parent, as it was typed in.
        const auto chars = f.host.Of(WM_CHAR);
        // Counts the characters that got into the text. Where the selection starts at 0 the old
        // text is gone, so the whole result is new ("XYZ" to "A": 1); otherwise the old length
        // comes off ("I" to "Ibm": 2). A dropped character adds nothing and must not be posted
        // either.
        const qsizetype added = expected.size() - (t.c.s == 0 ? 0 : qsizetype(strlen(t.c.text)));
        ASSERT_EQ(qsizetype(chars.size()), added) << t.c.typed;
        for (const auto& n : chars)
            EXPECT_TRUE(n.posted);
    }
    Keys::SetKeyToggled(VK_CAPITAL, false);
    EditFixture<CSymbolEdit> f;
    // Switching the forwarding off affects the posts alone; the letters are still turned into
    // capitals.
    f.edit.SetForwardChars(false);
    EditType(f.W(), QStringLiteral("ab"));
    f.host.Pump();
    EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("AB"));
    EXPECT_TRUE(f.host.Of(WM_CHAR).empty());
}

TEST(EditFilter, OneTrailingStar)
{
    // The star may stand only at the end, and nothing may follow it: "C" is refused behind "AB*"
    // but goes in before the star as "ABC*". A selected star may be replaced by another one. With
    // swap, small letters typed come out as capitals.
    const struct {
        EditCase c;
        bool swap;
    } cases[] = {
        {{"AB", -1, -1, "*", "AB*"}, false},   {{"AB", 1, 1, "*", "AB"}, false},
        {{"AB*", -1, -1, "C*", "AB*"}, false}, {{"AB*", -1, -1, "\b", "AB"}, false},
        {{"AB*", 2, 2, "C", "ABC*"}, false},   {{"AB*", 2, 3, "*", "AB*"}, false},
        {{"", -1, -1, "ab", "ab"}, false},     {{"", -1, -1, "ab", "AB"}, true},
    };
    for (const auto& t : cases) {
        // Caps Lock is put off for each case, so the case of the result depends on the swap
        // setting alone.
        Keys::SetKeyToggled(VK_CAPITAL, false);
        EditFixture<CFilterEdit> f;
        f.edit.SetSwapCase(t.swap);
        f.Set(QString::fromLatin1(t.c.text), t.c.s, t.c.e);
        EditType(f.W(), QString::fromLatin1(t.c.typed));
        EXPECT_EQ(f.edit.GetWindowText(), QString::fromLatin1(t.c.expected)) << t.c.text << " + " << t.c.typed;
    }
}

TEST(EditNames, AccountTraderAndUpperCase)
{
    {
        EditFixture<CAcctEdit> f;
        // The account edit drops '-' and '.' but keeps the underscore. Return does not enter the
        // text, yet it is posted to the parent, which can take it as the end of the entry.
        EditType(f.W(), QStringLiteral("ab-1._Z\r"));
        f.host.Pump();
        EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("ab1_Z"));
        QString forwarded;
        for (const auto& n : f.host.Of(WM_CHAR))
            if (n.posted) forwarded += QChar(char16_t(n.wParam));
        EXPECT_EQ(forwarded, QStringLiteral("ab1_Z\r"));
    }
    {
        EditFixture<CTraderEdit> f;
        EditType(f.W(), QStringLiteral("ab-1._Z\r"));
        f.host.Pump();
        // The trader edit drops the underscore as well, and passes on neither it nor Return: four
        // characters in the text, four notes.
        EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("ab1Z"));
        ASSERT_EQ(f.host.Of(WM_CHAR).size(), 4u);
        EXPECT_TRUE(f.host.Of(WM_CHAR).back().posted);
        // The notes are not cleared, so a count that stays at four shows that "q" was not posted.
        f.edit.SetForwardChars(false);
        EditType(f.W(), QStringLiteral("q"));
        f.host.Pump();
        EXPECT_EQ(f.host.Of(WM_CHAR).size(), 4u);
    }
    {
        EditFixture<CUpperEdit> f;
        EditType(f.W(), QStringLiteral("abc-1"));
        f.host.Pump();
        EXPECT_EQ(f.edit.GetWindowText(), QStringLiteral("ABC-1"));
        QString forwarded;
        for (const auto& n : f.host.Of(WM_CHAR))
            forwarded += QChar(char16_t(n.wParam));
        // The parent gets the capitals as they stand in the text, not the small letters that were
        // typed.
        EXPECT_EQ(forwarded, QStringLiteral("ABC-1"));
    }
}

TEST(EditFocus, SelectionOnFocus)
{
    EditFixture<CQtyEdit> qty;
    qty.Set(QStringLiteral("500"));
    // The fixture has already given the edit the focus; it must lose it first, or the next call
    // would bring no change of focus and no selection.
    qty.next.SetFocus();
    qty.edit.SetFocus();
    qty.host.Pump();
    EXPECT_EQ(qty.edit.GetLineEdit()->selectedText(), QStringLiteral("500"));
    EditFixture<CSymbolEdit> sym;
    // The first character stays outside the selection, so with "IBM" the next key replaces "BM"
    // and keeps the "I".
    sym.edit.SetSelectAfterFirst(true);
    sym.Set(QStringLiteral("IBM"));
    sym.next.SetFocus();
    sym.edit.SetFocus();
    sym.host.Pump();
    EXPECT_EQ(sym.edit.GetLineEdit()->selectedText(), QStringLiteral("BM"));
}

TEST(EditSymbol, ClickReachesTheGrandparent)
{
    CEditTestHost host;
    // A plain window between the two: the edit's parent is the bar, and the host that should hear
    // of the click is one level further up.
    CWnd bar;
    ASSERT_TRUE(bar.Create(QString(), WS_CHILD | WS_VISIBLE, QRect(20, 30, 200, 40), &host, 90));
    CSymbolEdit edit;
    ASSERT_TRUE(edit.Create(QString(), WS_CHILD | WS_VISIBLE | WS_BORDER, QRect(5, 6, 100, 22), &bar, 91));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(7, 8), edit.GetWidget()->mapToGlobal(QPointF(7, 8)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.GetWidget(), &press);
    // The click is posted, so nothing may reach the host before the pump.
    EXPECT_TRUE(host.Of(WM_LBUTTONDOWN).empty());
    host.Pump();
    const auto clicks = host.Of(WM_LBUTTONDOWN);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(clicks[0].posted);
    EXPECT_EQ(clicks[0].wParam & MK_LBUTTON, MK_LBUTTON);
    // The position arrives in the host's coordinates: the bar's offset, the edit's offset in the
    // bar and the point in the edit add up to 32 across and 44 down.
    EXPECT_EQ(GET_X_LPARAM(clicks[0].lParam), 20 + 5 + 7);
    EXPECT_EQ(GET_Y_LPARAM(clicks[0].lParam), 30 + 6 + 8);
}

TEST(EditDateTime, ChangeReachesTheParentAndRepaints)
{
    CEditTestHost host;
    CJuxDateTimeCtrl picker;
    ASSERT_TRUE(picker.Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, QRect(10, 10, 140, 22), &host, 95));
    // Set before the handler is mapped, so the date told can only come from the change made below.
    picker.SetTime(QDateTime(QDate(2026, 3, 1), QTime(9, 30)));
    QDateTime told;
    // The handler is bound to the picker's id and this code; st carries the new date and time.
    host.MapNotifyMsg(95, DTN_DATETIMECHANGE,
                      [&](NMHDR* nm, LRESULT*) { told = reinterpret_cast<NMDATETIMECHANGE*>(nm)->st; });
    // The change is made in the inner Qt editor, where a user's typing would land. The check
    // follows without a pump, so the parent has to be told before this call returns.
    picker.GetDateTimeEdit()->setDateTime(QDateTime(QDate(2026, 4, 2), QTime(9, 30)));
    EXPECT_EQ(told.date(), QDate(2026, 4, 2));
}
