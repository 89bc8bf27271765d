// The order fields' combo boxes: letters that pick an entry and the reports they post, the
// destination type-ahead, completion and recent values of the edit combos, wheel steps and the
// price combo's change notice.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QWheelEvent>

#include "controls/EditCombos.h"
#include "controls/ListCombos.h"
#include "common/AppTestUtil.h"
#include "common/TestHooks.h"
#include "platform/Resources.h"
#include "tests/controls/EditTestUtil.h"

namespace {

// The neighbour edit takes ComboId + 1, so 411, and the two controls never share an id.
constexpr int ComboId = 410;

// Puts a combo of the given class and a plain edit beside it on a test host that records the
// messages it gets. The tests type into the combo, pump the host so that posted messages arrive,
// and then read Chosen, Commands or Reported.
template <class TCombo>
class ComboFixture {
public:
    // Declared first, so it is built before the two controls and destroyed after them; both use it
    // as their parent.
    CEditTestHost host;
    TCombo combo;
    CEdit next;

    // The default style suits the pick-only lists. Tests of combos with an edit field must pass
    // CBS_DROPDOWN, as they use GetEdit.
    explicit ComboFixture(quint32 kind = CBS_DROPDOWNLIST)
    {
        EXPECT_TRUE(combo.Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | kind,
                                 QRect(10, 10, 140, 200), &host, ComboId));
        EXPECT_TRUE(next.Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, QRect(10, 60, 120, 22),
                                &host, ComboId + 1));
        // Creation and the focus change may leave messages behind. They are pumped through and
        // then cleared, so each test starts with the focus on the combo and an empty record.
        combo.SetFocus();
        host.Pump();
        host.Clear();
    }
    QStringList Entries() const
    {
        QStringList out;
        for (int i = 0; i < combo.GetCount(); ++i)
            out << combo.GetLBText(i);
        return out;
    }
    // Gives an empty string when nothing is selected, because GetCurSel is then negative (CB_ERR).
    // An entry whose own text is empty, like the first currency, would look the same.
    QString Chosen() const { return combo.GetCurSel() < 0 ? QString() : combo.GetLBText(combo.GetCurSel()); }
    // The codes of the WM_COMMAND messages from the combo, in order, with whether each was posted.
    std::vector<std::pair<unsigned, bool>> Commands() const
    {
        std::vector<std::pair<unsigned, bool>> out;
        // The host gets commands from the neighbour edit too, so they are told apart by the
        // control handle in lParam. The notification code is in the high word of wParam.
        for (const auto& n : host.Of(WM_COMMAND))
            if (n.lParam == LPARAM(combo.GetSafeHwnd())) out.push_back({HIWORD(n.wParam), n.posted});
        return out;
    }
    // The characters of the typed-character reports.
    QString Reported() const
    {
        QString out;
        for (const auto& n : host.Of(WM_COMMAND, WM_CHAR)) {
            EXPECT_TRUE(n.posted);
            EXPECT_EQ(n.lParam, LPARAM(combo.GetSafeHwnd()));
            // In these reports WM_CHAR stands where the notification code goes, and the low word,
            // which holds the control id in an ordinary command, carries the character.
            out += QChar(char16_t(LOWORD(n.wParam)));
        }
        return out;
    }
};

using SelectionReport = std::vector<std::pair<unsigned, bool>>;
// Compared as a whole with Commands(), so the order, the posting and the absence of further
// commands are all checked: CBN_SELCHANGE first, then CBN_SELENDOK.
const SelectionReport ComboPostedSelection = {{CBN_SELCHANGE, true}, {CBN_SELENDOK, true}};

} // namespace

// Each Fill call must replace what the list held. The same combo is filled repeatedly, and entries
// left over from the call before would show up in the comparison.
TEST(ComboLists, FillOrders)
{
    ComboFixture<CBuySellCombo> side;
    side.combo.FillSides(false);
    EXPECT_EQ(side.Entries(), QStringList({"BUY", "SELL", "SSHRT"}));
    side.combo.FillSides(true);
    EXPECT_EQ(side.Entries(), QStringList({"BUY", "SELL", "SSHRT", "BUY-", "SELL+", "SSHRT EX", "BUY CVR"}));
    // Filling chooses nothing, so the user has to pick a side.
    EXPECT_EQ(side.combo.GetCurSel(), CB_ERR);
    ComboFixture<CBotSoldCombo> exec;
    exec.combo.FillSides(true);
    EXPECT_EQ(exec.Entries(), QStringList({"BOT", "SLD", "SLD SHRT", "BOT-", "SLD+", "SLD SHRT EX", "BOT CVR"}));
    ComboFixture<CTypeCombo> type;
    type.combo.FillStopTypes(true, false, true, false);
    EXPECT_EQ(type.Entries(), QStringList({"STP", "STP LMT", "S-STP", "S-STP LMT", "T-STP", "CLO", "None"}));
    // The second flag narrows the list to the two S-STP entries whatever the others say. The
    // fourth flag is also set here but has no effect; in the next call, where it is set alone, it
    // leaves just T-STP.
    type.combo.FillStopTypes(true, true, true, true);
    EXPECT_EQ(type.Entries(), QStringList({"S-STP", "S-STP LMT"}));
    type.combo.FillStopTypes(false, false, false, true);
    EXPECT_EQ(type.Entries(), QStringList({"T-STP"}));
    type.combo.FillStopTypes(false, false, false, false);
    EXPECT_EQ(type.Entries(), QStringList({"STP", "STP LMT", "CLO", "None"}));
    ComboFixture<CTifCombo> tif;
    tif.combo.FillTifs();
    EXPECT_EQ(tif.Entries(), QStringList({"DAY", "OPG", "IOC", "GTC", "GTX", "EXT", "NOW", "FOK"}));
    ComboFixture<CCurrencyCombo> currency;
    currency.combo.FillCurrencies();
    // The first entry is an empty string, which lets the user have no currency chosen.
    EXPECT_EQ(currency.Entries(), QStringList({"", "USD", "CAD", "GBP", "GBX", "EUR", "CHF", "SEK", "DKK", "BRL", "JPY",
                                               "HKD", "CNY"}));
    ComboFixture<CPriceCombo> price(CBS_DROPDOWN);
    price.combo.FillPriceList(true);
    EXPECT_EQ(price.Entries(),
              QStringList({"(Last)", "(Bid)", "(Ask)", "MKT", "MKT CLO", "PEG", "(YClo)", "(OpB)", "(OpA)"}));
    // Without the flag the entries in brackets go and the three order words stay, in the same
    // order.
    price.combo.FillPriceList(false);
    EXPECT_EQ(price.Entries(), QStringList({"MKT", "MKT CLO", "PEG"}));
}

// Letters are matched without regard to case and not just by an entry's first letter: T picks
// SSHRT in the side list and V picks S-STP in the type list. M picks BUY- in the long side list
// but nothing in the short one, where that entry is missing.
TEST(ComboLists, LettersPickAnEntryAndPostTheSelectionReport)
{
    const struct {
        const char* combo;
        const char* typed;
        const char* chosen; // empty: nothing chosen, nothing posted
    } cases[] = {
        {"side", "b", "BUY"},     {"side", "S", "SELL"},    {"side", "t", "SSHRT"},  {"side", "M", ""},
        {"side+", "m", "BUY-"},   {"side+", "P", "SELL+"},  {"side+", "e", "SSHRT EX"}, {"side+", "c", "BUY CVR"},
        {"side", "x", ""},        {"exec", "b", "BOT"},     {"exec", "T", "SLD SHRT"}, {"type", "s", "STP"},
        {"type", "v", "S-STP"},   {"type", "L", "STP LMT"}, {"type", "r", "S-STP LMT"}, {"type", " ", "None"},
        {"type", "c", "CLO"},     {"type", "t", "T-STP"},   {"tif", "d", "DAY"},      {"tif", "S", ""},
        {"tif", "x", "GTX"},      {"tif", "f", "FOK"},      {"tif", "n", "NOW"},      {"tif", "o", "OPG"},
    };
    for (const auto& c : cases) {
        const QString kind = QString::fromLatin1(c.combo);
        // A generic lambda, since each combo class gives a different fixture type. The caller must
        // have filled the list first.
        auto run = [&](auto& f) {
            EditType(f.combo.GetWidget(), QString::fromLatin1(c.typed));
            // Checked before pumping: a report that was sent rather than posted would already be
            // in the record here.
            EXPECT_TRUE(f.host.notes.empty()) << c.typed; // nothing sent
            f.host.Pump();
            EXPECT_EQ(f.Chosen(), QString::fromLatin1(c.chosen)) << c.combo << " " << c.typed;
            // The first character of chosen is the terminator when the string is empty, and then
            // no command at all may arrive.
            EXPECT_EQ(f.Commands(), *c.chosen ? ComboPostedSelection : SelectionReport()) << c.combo << c.typed;
        };
        // The prefix covers both "side" and "side+"; the comparison below turns the plus into the
        // flag for the long list.
        if (kind.startsWith(QLatin1String("side"))) {
            ComboFixture<CBuySellCombo> f;
            f.combo.FillSides(kind == QLatin1String("side+"));
            run(f);
        } else if (kind == QLatin1String("exec")) {
            ComboFixture<CBotSoldCombo> f;
            f.combo.FillSides(false);
            run(f);
        } else if (kind == QLatin1String("type")) {
            ComboFixture<CTypeCombo> f;
            // These flags give the longest type list, so that V, R and T have an S-STP, S-STP LMT
            // and T-STP entry to find.
            f.combo.FillStopTypes(true, false, true, false);
            run(f);
        } else {
            ComboFixture<CTifCombo> f;
            f.combo.FillTifs();
            run(f);
        }
    }
}

// The TIF list shows the day word in the language when asked to (the codes otherwise), and D
// picks the day order either way.
TEST(ComboLists, TheTifListsDayWordAndItsLetter)
{
    const struct {
        bool chinese;
        bool shownDay;
        const char* first;
    } cases[] = {{false, false, "DAY"}, {false, true, "DAY"}, {true, false, "DAY"}, {true, true, "当日"}};
    // The language library is shared by the whole process, so its state is noted before the loop
    // changes it.
    const bool loaded = IsResourceLibraryLoaded();
    // Runs on every way out, also when an ASSERT ends the test early. Both branches must have type
    // void for the conditional to compile, hence the cast of the load result.
    const ScopeExit restore([loaded] { loaded ? void(LoadTestLanguage(false)) : UnloadResourceLibrary(); });
    for (const auto& c : cases) {
        // The language has to be in place before the list is filled, as the day entry's text is
        // expected to follow it.
        ASSERT_TRUE(LoadTestLanguage(c.chinese));
        ComboFixture<CTifCombo> f;
        f.combo.FillTifs(c.shownDay);
        const QStringList entries = f.Entries();
        EXPECT_EQ(entries, QStringList({QString::fromUtf8(c.first), "OPG", "IOC", "GTC", "GTX", "EXT", "NOW", "FOK"}))
            << c.chinese << c.shownDay;
        // Another letter is typed first, so D has to work after an earlier choice. The Chinese day
        // entry contains no D, so the letter cannot be found by looking at the entry's text.
        EditType(f.combo.GetWidget(), QStringLiteral("g"));
        f.host.Pump();
        EditType(f.combo.GetWidget(), QStringLiteral("d"));
        f.host.Pump();
        EXPECT_EQ(f.Chosen(), QString::fromUtf8(c.first)) << c.chinese << c.shownDay;
    }
}

TEST(ComboLists, NothingWhileDroppedDownAndFocusNext)
{
    ComboFixture<CBuySellCombo> f;
    f.combo.FillSides(false);
    // With the list open a letter must not choose and report an entry as it does when the list is
    // closed.
    f.combo.ShowDropDown(true);
    ASSERT_TRUE(f.combo.GetDroppedState());
    f.combo.SendMessage(WM_CHAR, 'S', 0);
    f.host.Pump();
    f.combo.ShowDropDown(false);
    EXPECT_EQ(f.combo.GetCurSel(), CB_ERR);
    // Opening and closing the list may bring commands of their own, which are allowed. What must
    // not come is CBN_SELENDOK, the report of a finished choice.
    EXPECT_TRUE(f.Commands().empty() || f.host.Of(WM_COMMAND, CBN_SELENDOK).empty());
    // An order window moves on after each choice.
    f.combo.SetFocus();
    // The neighbour edit is a tab stop created right after the combo, so it is next in the tab
    // order.
    f.combo.FocusNext();
    EXPECT_EQ(CWnd::GetFocus(), &f.next);
}

TEST(ComboLists, DestinationTypeAhead)
{
    ComboFixture<CDestCombo> f;
    for (const char* d : {"ARCA", "NASDAQ", "NYSE", "YBOX"})
        f.combo.AddString(QLatin1String(d));
    // The letters add up to a prefix: N alone would fit NASDAQ first, but NY fits only NYSE.
    EditType(f.combo.GetWidget(), QStringLiteral("ny"));
    f.host.Pump();
    EXPECT_EQ(f.Chosen(), QStringLiteral("NYSE"));
    // Unlike the side and type lists, this one reports nothing to the parent when typing changes
    // the choice.
    EXPECT_TRUE(f.host.notes.empty());
    EditType(f.combo.GetWidget(), QStringLiteral("N")); // "NYN" finds nothing
    EXPECT_EQ(f.Chosen(), QStringLiteral("NYSE"));
    // The condition is never true, so this waits the full 1100 ms, long enough for the typed
    // prefix to be forgotten. Y then starts a new search and finds YBOX; added to the old letters
    // it would find nothing and NYSE would stay.
    PumpUntil([] { return false; }, 1100);
    EditType(f.combo.GetWidget(), QStringLiteral("Y"));
    EXPECT_EQ(f.Chosen(), QStringLiteral("YBOX"));
    f.host.Pump();
    EXPECT_TRUE(f.host.notes.empty());
}

// Follows one text through completion: A becomes ABC1, BD turns it into ABD2, and Backspace leaves
// ABD.
TEST(ComboEdits, AccountCompletesAndReportsEveryCharacter)
{
    ComboFixture<CAcctCombo> f(CBS_DROPDOWN);
    f.combo.AddString(QStringLiteral("ABC1"));
    f.combo.AddString(QStringLiteral("ABD2"));
    QWidget* field = f.combo.GetEdit().GetWidget();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(f.combo.GetEditWnd(), &f.combo.GetEdit());
    EXPECT_TRUE(f.combo.GetEdit().IsInCombo());
    // The field has the keyboard when the combo is given the focus.
    f.next.SetFocus();
    f.combo.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &f.combo.GetEdit());
    f.host.Pump();
    EditType(field, QStringLiteral("A"));
    f.host.Pump();
    EXPECT_EQ(f.combo.GetWindowText(), QStringLiteral("ABC1"));
    // Both entries start with A and the first one wins. The added part is left selected, so the
    // next key typed overwrites it.
    EXPECT_EQ(f.combo.GetEdit().GetLineEdit()->selectedText(), QStringLiteral("BC1"));
    // Only the typed character is reported, not the three that completion added.
    EXPECT_EQ(f.Reported(), QStringLiteral("A"));
    // The next letter replaces the completed part.
    EditType(field, QStringLiteral("BD"));
    f.host.Pump();
    EXPECT_EQ(f.combo.GetWindowText(), QStringLiteral("ABD2"));
    // Backspace is reported but does not complete.
    f.host.Clear();
    // At this point ABD is typed and the completed 2 is selected, so Backspace removes just the 2.
    // Completing again would put it straight back and the user could never delete it.
    EditType(field, QStringLiteral("\b"));
    f.host.Pump();
    EXPECT_EQ(f.combo.GetWindowText(), QStringLiteral("ABD"));
    EXPECT_EQ(f.Reported(), QStringLiteral("\b"));
    // Return passes and is reported once.
    f.host.Clear();
    EditType(field, QStringLiteral("\r"));
    f.host.Pump();
    EXPECT_EQ(f.Reported(), QStringLiteral("\r"));
}

TEST(ComboEdits, UpperCaseCompletes)
{
    ComboFixture<CUpperCombo> f(CBS_DROPDOWN);
    f.combo.AddString(QStringLiteral("XNAS"));
    // The field turns the letters into capitals before they are matched and reported: xn finds
    // XNAS and the parent gets XN.
    EditType(f.combo.GetEdit().GetWidget(), QStringLiteral("xn"));
    f.host.Pump();
    EXPECT_EQ(f.combo.GetWindowText(), QStringLiteral("XNAS"));
    EXPECT_EQ(f.Reported(), QStringLiteral("XN"));
}

TEST(ComboEdits, SymbolCompletionIsOptionalAndNeverOnEnter)
{
    ComboFixture<CSymbolCombo> f(CBS_DROPDOWN);
    f.combo.AddString(QStringLiteral("IBM"));
    QWidget* field = f.combo.GetEdit().GetWidget();
    EditType(field, QStringLiteral("i"));
    f.host.Pump();
    // Completion is off until asked for. IBM would fit, yet the text stays at the one letter,
    // already in capitals.
    EXPECT_EQ(f.combo.GetWindowText(), QStringLiteral("I"));
    EXPECT_EQ(f.Reported(), QStringLiteral("I"));
    f.combo.SetAutoComplete(true);
    EXPECT_TRUE(f.combo.GetAutoComplete());
    f.host.Clear();
    EditType(field, QStringLiteral("b"));
    f.host.Pump();
    EXPECT_EQ(f.combo.GetWindowText(), QStringLiteral("IBM"));
    EXPECT_EQ(f.Reported(), QStringLiteral("B"));
    f.combo.SetWindowText(QStringLiteral("I"));
    f.combo.GetEdit().SetSel(1, 1);
    f.host.Clear();
    // Sent to the combo itself and not to its field; it must still be reported as a typed
    // character.
    f.combo.SendMessage(WM_CHAR, 13, 0);
    f.host.Pump();
    EXPECT_EQ(f.combo.GetWindowText(), QStringLiteral("I"));
    EXPECT_EQ(f.Reported(), QStringLiteral("\r"));
}

TEST(ComboEdits, RecentSymbolsAndTraders)
{
    ComboFixture<CSymbolCombo> f(CBS_DROPDOWN);
    for (const char* s : {"IBM", "MSFT"})
        f.combo.AddString(QLatin1String(s));
    f.combo.SetWindowText(QStringLiteral("aapl"));
    f.combo.AddRecentSymbol();
    // A symbol in letters that the list does not hold is not added.
    EXPECT_EQ(f.Entries(), QStringList({"IBM", "MSFT"}));
    f.combo.SetWindowText(QStringLiteral("9984"));
    f.combo.AddRecentSymbol();
    // 9984 is new as well, but it goes to the top and becomes the selected entry.
    EXPECT_EQ(f.Entries(), QStringList({"9984", "IBM", "MSFT"}));
    EXPECT_EQ(f.combo.GetCurSel(), 0);
    f.combo.SetWindowText(QStringLiteral("Msft"));
    f.combo.AddRecentSymbol();
    // Msft matches the MSFT entry despite the case. The old entry is removed and the new spelling
    // goes on top, so the list stays at three entries.
    EXPECT_EQ(f.Entries(), QStringList({"Msft", "9984", "IBM"}));
    ComboFixture<CTraderCombo> t(CBS_DROPDOWN);
    t.combo.SetWindowText(QStringLiteral("7TRADER"));
    t.combo.AddRecentTrader();
    // The trader name beginning with a digit is not kept, while JOE below is.
    EXPECT_EQ(t.combo.GetCount(), 0);
    t.combo.SetWindowText(QStringLiteral("JOE"));
    t.combo.AddRecentTrader();
    EXPECT_EQ(t.Entries(), QStringList({"JOE"}));
}

TEST(ComboEdits, WheelStepsQuantityAndPrice)
{
    {
        ComboFixture<CQtyCombo> q(CBS_DROPDOWN);
        q.combo.GetEdit().SetStep(-1);
        q.combo.SetWindowText(QStringLiteral("300"));
        // An angle of 120 is one wheel notch in Qt, positive for up. With the step set to -1 one
        // notch takes 300 to 400.
        QWheelEvent up(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(q.combo.GetWidget(), &up);
        q.host.Pump();
        EXPECT_EQ(q.combo.GetWindowText(), QStringLiteral("400"));
    }
    ComboFixture<CPriceCombo> p(CBS_DROPDOWN);
    p.combo.FillPriceList(true);
    p.combo.SetWindowText(QStringLiteral("10.5"));
    // The price combo must not have the focus when the wheel turns: the notch has to step the
    // price and also bring the focus to its field.
    p.next.SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), &p.next);
    QWheelEvent down(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(p.combo.GetWidget(), &down);
    p.host.Pump();
    // One notch down takes 0.01 off: 10.5 becomes 10.49.
    EXPECT_EQ(p.combo.GetWindowText(), QStringLiteral("10.49"));
    EXPECT_EQ(CWnd::GetFocus(), &p.combo.GetEdit());
    // A plain combo box would walk through its list on the wheel; here no entry may become
    // selected.
    EXPECT_EQ(p.combo.GetCurSel(), CB_ERR);
}

TEST(ComboEdits, PriceCombo)
{
    ComboFixture<CPriceCombo> f(CBS_DROPDOWN);
    f.combo.FillPriceList(true);
    QWidget* field = f.combo.GetEdit().GetWidget();
    // Letters of the price edit pick a reference; the change reaches the parent as EN_CHANGE of the combo.
    EditType(field, QStringLiteral("b"));
    f.host.Pump();
    EXPECT_EQ(f.combo.GetWindowText(), QStringLiteral("(Bid)"));
    const auto commands = f.Commands();
    // The choice changes the field's text first: its EN_CHANGE is posted before the selection report.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0], std::make_pair(unsigned(EN_CHANGE), true));
    EXPECT_EQ(commands[1], std::make_pair(unsigned(CBN_SELCHANGE), true));
    EXPECT_EQ(commands[2], std::make_pair(unsigned(CBN_SELENDOK), true));
    // H is no entry of this list; typing digits gives EN_CHANGE, never CBN_EDITCHANGE.
    f.host.Clear();
    EditType(field, QStringLiteral("h"));
    f.host.Pump();
    EXPECT_EQ(f.combo.GetWindowText(), QStringLiteral("(Bid)"));
    EXPECT_TRUE(f.Commands().empty());
    // The digits replace the chosen (Bid) instead of being added to it.
    EditType(field, QStringLiteral("12"));
    f.host.Pump();
    EXPECT_EQ(f.combo.GetWindowText(), QStringLiteral("12"));
    EXPECT_TRUE(f.host.Of(WM_COMMAND, CBN_EDITCHANGE).empty());
    for (const auto& c : f.Commands())
        EXPECT_EQ(c, std::make_pair(unsigned(EN_CHANGE), true));
    // The loop above would also pass with no commands at all, so their presence is checked
    // separately.
    EXPECT_FALSE(f.Commands().empty());
    // The Up key steps the edit field's price.
    EditKey(field, Qt::Key_Up);
    f.host.Pump();
    EXPECT_EQ(f.combo.GetWindowText(), QStringLiteral("12.01"));
}

TEST(ComboEdits, MarginsApplyWhenBothAreSet)
{
    CEditTestHost host;
    CJuxCombo combo;
    // Set before the window and its field exist, so the combo has to keep the values and apply
    // them on creation. The fixture creates its combo at once and cannot be used here.
    combo.SetMargins(3, 5);
    ASSERT_TRUE(combo.Create(QString(), WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, QRect(0, 0, 100, 100), &host, ComboId));
    const QMargins m = combo.GetEdit().GetLineEdit()->textMargins();
    EXPECT_EQ(m.left(), 3);
    EXPECT_EQ(m.right(), 5);
    CDoubleCombo plain;
    // With the right margin at 0 the pair counts as not set, and the left 3 is not applied either.
    plain.SetMargins(3, 0);
    ASSERT_TRUE(plain.Create(QString(), WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, QRect(0, 30, 100, 100), &host, ComboId + 1));
    EXPECT_EQ(plain.GetEdit().GetLineEdit()->textMargins().left(), 0);
}
