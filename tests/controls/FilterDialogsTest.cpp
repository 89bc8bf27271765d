// The column filter dialogs, driven by keyboard: which ways each offers for a column, what it
// shows for each way, the condition it gives back, and its refusals.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/DialogKeys.h"
#include "common/WidgetKeys.h"
#include "controls/EditCombos.h"
#include "controls/JuxDateTimeCtrl.h"
#include "controls/TextEdits.h"
#include "controls/FilterColSymDlg.h"
#include "controls/FilterColumnDlg.h"
#include "controls/TmFilterColumnDlg.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DateTimeCtrl.h"
#include "platformgui/IdleUpdate.h"
#include "platformgui/ListBox.h"
#include "platformgui/ModalLoop.h"
#include "protocol/accounts/AcctMsgs.h"

namespace {
// Each test fills a dialog's public members, queues steps on the fixture's script and calls
// DoModal, which blocks until a step closes the dialog; the result code and m_filter are checked
// afterwards. Steps run in the order queued: first the one that drives the dialog, then one for
// each message box it raises, which runs while the driving step is still inside its key press.
// Keys go to real widgets, so a test has to move the focus before it types. The language, the
// cache and the station's features are global, so the tests that change them restore or clear
// them.
class FilterDialogsTest : public testing::Test {
protected:
    // English is loaded for every test, because titles, hints and box texts are compared with
    // English literals.
    void SetUp() override { ASSERT_TRUE(LoadTestLanguage(false)); }
    // A test that turns to Chinese is back in English when it ends, however it ends.
    void TearDown() override
    {
        // GoogleTest calls TearDown even after a fatal failure in the test body, so this is where
        // the language is put back.
        if (chinese) LoadTestLanguage(false);
    }
    // An ASSERT in a helper leaves only the helper, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void InChinese()
    {
        // Set before the load, so that TearDown restores English even when the load fails.
        chinese = true;
        ASSERT_TRUE(LoadTestLanguage(true));
    }

    // Tab until the control has the focus, once the idle update has enabled the buttons.
    static void TabTo(const Modal& m, int id)
    {
        // Waits a little longer than the shortest idle interval, so that an idle update can run; a
        // button that is still disabled would be skipped by Tab.
        PumpEvents(IdleMinIntervalMs + 20);
        ::TabTo(m, id);
    }
    // Sends the text one character at a time to whatever has the focus, so the field's own
    // filtering of characters is exercised, which setting the text directly would not show.
    static void Type(const Modal& m, const QString& text)
    {
        for (QChar c : text) {
            // Looked up again for each character, since a key press may move the focus.
            QWidget* target = m.widget->focusWidget();
            // The key code is 0 and the character travels only as the event's text, so its case is
            // exactly that of the string.
            KeyOnWidget(target, 0, Qt::NoModifier, QString(c));
        }
    }
    // The id has to be one the dialog has, since the control is used at once. A control that is
    // hidden still exists and gives false.
    static bool Visible(const Modal& m, int id) { return m.wnd->GetDlgItem(id)->IsWindowVisible(); }
    static bool Enabled(const Modal& m, int id) { return m.wnd->GetDlgItem(id)->IsWindowEnabled(); }
    // Answers the next message box, keeping its text.
    void AnswerBox(int result)
    {
        // Must be called before DoModal and after the step that drives the dialog, in the order
        // the boxes will appear.
        script.ThenAnswer(boxes, result);
    }

    ModalScript script;
    // The texts of the boxes answered so far, in order. Comparing the whole list also proves that
    // no further box was answered.
    QStringList boxes;
    bool chinese = false;
};

CFilterItem FreshFilter(int kind)
{
    // All but the kind keeps its default, so a test sets only the fields it is about.
    CFilterItem f;
    f.Kind = kind;
    return f;
}

// The dialog for a column of the kind, with a new condition of that kind.
void ColumnOfKind(CTmFilterColumnDlg& dlg, int kind)
{
    dlg.m_nKind = kind;
    // Replaces the whole condition, so values, text and operator have to be set after this call or
    // they are lost.
    dlg.m_filter = FreshFilter(kind);
}

// The dialog for the time-in-force column: a set of values from the TIF list.
void TifColumn(CTmFilterColumnDlg& dlg)
{
    ColumnOfKind(dlg, CFilterItem::KindValueSet);
    dlg.m_nList = CTmFilterColumnDlg::ListTifs;
}

TEST_F(FilterDialogsTest, NumberColumnOffersOnlyAValueCondition)
{
    CTmFilterColumnDlg dlg;
    ColumnOfKind(dlg, CFilterItem::KindNumber);
    dlg.m_strTitle = QStringLiteral("Price");
    // The three ways are told apart by the enabled state of their buttons, and the fields by
    // visibility: a way the column cannot use stays on show but disabled, while the fields of the
    // other ways are hidden.
    script.Then([](const Modal& m) {
        EXPECT_EQ(m.widget->windowTitle(), QStringLiteral("Add/Edit Filter - Price"));
        EXPECT_TRUE(Enabled(m, CTmFilterColumnDlg::IdByValue));
        EXPECT_FALSE(Enabled(m, CTmFilterColumnDlg::IdByText));
        EXPECT_FALSE(Enabled(m, CTmFilterColumnDlg::IdByList));
        EXPECT_TRUE(Visible(m, CTmFilterColumnDlg::IdOperator));
        EXPECT_TRUE(Visible(m, CTmFilterColumnDlg::IdNumber));
        EXPECT_FALSE(Visible(m, CTmFilterColumnDlg::IdText));
        EXPECT_FALSE(Visible(m, CTmFilterColumnDlg::IdValues));
        EXPECT_FALSE(Visible(m, CTmFilterColumnDlg::IdDate));
        EXPECT_EQ(m.wnd->GetDlgItemText(CTmFilterColumnDlg::IdGroup), QStringLiteral("Condition to filter by"));
        TabTo(m, CTmFilterColumnDlg::IdOperator);
        KeyTo(m.widget, Qt::Key_Down); // "=" -> "<"
        KeyTo(m.widget, Qt::Key_Down); // ">"
        KeyTo(m.widget, Qt::Key_Down); // "<="
        TabTo(m, CTmFilterColumnDlg::IdNumber);
        // Selects and deletes whatever the field shows for the condition's number, so that the
        // next Return meets an empty field.
        KeyTo(m.widget, Qt::Key_A, Qt::ControlModifier);
        KeyTo(m.widget, Qt::Key_Delete);
        KeyTo(m.widget, Qt::Key_Return); // no number: the dialog stays, on the number
        // No answer is queued in this test, so the refusal is expected to come without a message
        // box, and only the loop still running shows it.
        EXPECT_FALSE(m.loop->HasExited());
        TabTo(m, CTmFilterColumnDlg::IdOperator);
        TabTo(m, CTmFilterColumnDlg::IdNumber);
        Type(m, QStringLiteral("-12.5"));
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_filter.Kind, CFilterItem::KindNumber);
    // Three steps down from "=" pass "<" and ">" and end on "<=".
    EXPECT_EQ(dlg.m_filter.Operator, CFilterItem::OpLessOrEqual);
    // The value -12.5 has an exact binary form, so a plain comparison of doubles is enough here.
    EXPECT_EQ(dlg.m_filter.Number, -12.5);
}

TEST_F(FilterDialogsTest, ValueSetColumnChecksTheConditionsValues)
{
    CTmFilterColumnDlg dlg;
    TifColumn(dlg);
    dlg.m_strTitle = QStringLiteral("TIF (GTC)");
    // GTC is the second entry of the TIF list, so row 1 must open checked and row 0 unchecked.
    dlg.m_filter.AddValue(QStringLiteral("GTC"));
    script.Then([](const Modal& m) {
        EXPECT_FALSE(Enabled(m, CTmFilterColumnDlg::IdByValue));
        EXPECT_TRUE(Enabled(m, CTmFilterColumnDlg::IdByText));
        EXPECT_TRUE(Enabled(m, CTmFilterColumnDlg::IdByList));
        EXPECT_EQ(m.wnd->GetDlgItemText(CTmFilterColumnDlg::IdGroup), QStringLiteral("Items to filter by"));
        EXPECT_FALSE(Visible(m, CTmFilterColumnDlg::IdHint));
        auto* values = m.wnd->GetDlgItemAs<CCheckListBox>(CTmFilterColumnDlg::IdValues);
        // An ASSERT, because the rows are read by index below.
        ASSERT_EQ(values->GetCount(), 8);
        EXPECT_EQ(values->GetText(0), QStringLiteral("DAY"));
        EXPECT_EQ(values->GetCheck(1), 1);
        EXPECT_EQ(values->GetCheck(0), 0);
        // Clear All, then Filter: refused, the focus on the list.
        TabTo(m, CTmFilterColumnDlg::IdClearAll);
        KeyTo(m.widget, Qt::Key_Space);
        EXPECT_EQ(values->GetCheck(1), 0);
        // The focus leaves Clear All first, because Return on a focused push button would press
        // that button again.
        TabTo(m, CTmFilterColumnDlg::IdByList);
        KeyTo(m.widget, Qt::Key_Return);
        // The message box has already been answered when the key press returns, so the focus seen
        // here is the one the refusal left behind.
        EXPECT_EQ(FocusedId(m), CTmFilterColumnDlg::IdValues);
        // Select All, then uncheck all but the first two by keyboard.
        TabTo(m, CTmFilterColumnDlg::IdSelectAll);
        KeyTo(m.widget, Qt::Key_Space);
        TabTo(m, CTmFilterColumnDlg::IdValues);
        // Select All checked all eight rows. Starting on row 2, the loop presses Space and Down
        // for rows 2 to 7, six times in all, which leaves only rows 0 and 1 checked: DAY and GTC.
        values->SetCurSel(2);
        for (int i = 2; i < 8; ++i) {
            KeyTo(m.widget, Qt::Key_Space);
            KeyTo(m.widget, Qt::Key_Down);
        }
        KeyTo(m.widget, Qt::Key_Return);
    });
    // Queued after the dialog's step but used in the middle of it, when Return on the empty
    // selection raises the box.
    AnswerBox(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // A single text shows that only the first Return was refused; the second, with two rows
    // checked, went through.
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Please select one or more items from the list to filter by.")});
    EXPECT_EQ(dlg.m_filter.Kind, CFilterItem::KindValueSet);
    EXPECT_EQ(dlg.m_filter.Values(), (QStringList{QStringLiteral("DAY"), QStringLiteral("GTC")}));
}

// In Chinese the TIF list shows the day word and the condition keeps the day code.
TEST_F(FilterDialogsTest, TheTifListShowsTheDayWordAndKeepsTheCode)
{
    ASSERT_NO_FATAL_FAILURE(InChinese());
    CTmFilterColumnDlg dlg;
    TifColumn(dlg);
    // The condition holds the code while row 0 shows the Chinese word, so the row can open checked
    // only if it is matched by its code.
    dlg.m_filter.AddValue(QStringLiteral("DAY"));
    script.Then([](const Modal& m) {
        auto* values = m.wnd->GetDlgItemAs<CCheckListBox>(CTmFilterColumnDlg::IdValues);
        ASSERT_EQ(values->GetCount(), 8);
        EXPECT_EQ(values->GetText(0), QString::fromUtf16(u"当日"));
        EXPECT_EQ(values->GetText(1), QStringLiteral("GTC"));
        EXPECT_EQ(values->GetCheck(0), 1);
        values->SetCheck(1, 1);
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Both rows come back as codes. DAY in particular must not come back as the word shown, or a
    // condition made in Chinese would differ from one made in English.
    EXPECT_EQ(dlg.m_filter.Values(), (QStringList{QStringLiteral("DAY"), QStringLiteral("GTC")}));
}

// In Chinese a price column's text shows the market word and the condition keeps the code.
TEST_F(FilterDialogsTest, ThePriceTextShowsTheMarketWordAndKeepsTheCode)
{
    ASSERT_NO_FATAL_FAILURE(InChinese());
    CTmFilterColumnDlg dlg;
    ColumnOfKind(dlg, CFilterItem::KindContains);
    dlg.m_filter.Text = QStringLiteral("MKT");
    script.Then([](const Modal& m) {
        // The way in: the stored code MKT is turned into the word for the field.
        EXPECT_EQ(m.wnd->GetDlgItemText(CTmFilterColumnDlg::IdText), QString::fromUtf16(u"市价"));
        // The way out, with a word that ends in the one for MKT. The longer word has to be matched
        // as a whole: swapping only the part it contains would leave a mix of Chinese and code in
        // place of "MKT CLO".
        m.wnd->SetDlgItemText(CTmFilterColumnDlg::IdText, QString::fromUtf16(u"收盘市价"));
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_filter.Kind, CFilterItem::KindContains);
    EXPECT_EQ(dlg.m_filter.Text, "MKT CLO");
}

TEST_F(FilterDialogsTest, ValueSetColumnSavedAsText)
{
    CTmFilterColumnDlg dlg;
    TifColumn(dlg);
    script.Then([](const Modal& m) {
        // The column's kind is a value set, but it may also be filtered by text; Space on the
        // button switches the way and with it the fields, the group title and the hint.
        TabTo(m, CTmFilterColumnDlg::IdByText);
        KeyTo(m.widget, Qt::Key_Space);
        EXPECT_EQ(m.wnd->IsDlgButtonChecked(CTmFilterColumnDlg::IdByText), 1);
        EXPECT_TRUE(Visible(m, CTmFilterColumnDlg::IdText));
        EXPECT_FALSE(Visible(m, CTmFilterColumnDlg::IdValues));
        EXPECT_EQ(m.wnd->GetDlgItemText(CTmFilterColumnDlg::IdGroup), QStringLiteral("Text to filter by"));
        EXPECT_EQ(m.wnd->GetDlgItemText(CTmFilterColumnDlg::IdHint),
                  QStringLiteral("The filter is case-insensitive.\n\nYou may use an asterisk (*) at the end of the "
                                 "filter as a wildcard."));
        TabTo(m, CTmFilterColumnDlg::IdText);
        // The field turns the small letters into capitals and takes nothing after the star, so it
        // holds " GT*"; OK then drops the leading blank.
        Type(m, QStringLiteral(" gt* "));
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The way chosen in the dialog decides the kind given back, not the kind the condition came in
    // with.
    EXPECT_EQ(dlg.m_filter.Kind, CFilterItem::KindText);
    EXPECT_EQ(dlg.m_filter.Text, QStringLiteral("GT*")); // upper case, trimmed
}

TEST_F(FilterDialogsTest, ContainsColumnAsksForItsSubstring)
{
    CTmFilterColumnDlg dlg;
    ColumnOfKind(dlg, CFilterItem::KindContains);
    script.Then([](const Modal& m) {
        EXPECT_FALSE(Enabled(m, CTmFilterColumnDlg::IdByValue));
        EXPECT_FALSE(Enabled(m, CTmFilterColumnDlg::IdByList));
        EXPECT_EQ(m.wnd->GetDlgItemText(CTmFilterColumnDlg::IdGroup), QStringLiteral("Substring to filter by"));
        // Return on the empty field is refused with a box, and the focus goes to the text, which
        // is why the letters below can be typed without tabbing there.
        KeyTo(m.widget, Qt::Key_Return);
        EXPECT_EQ(FocusedId(m), CTmFilterColumnDlg::IdText);
        Type(m, QStringLiteral("abc"));
        KeyTo(m.widget, Qt::Key_Return);
    });
    AnswerBox(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Please enter filter text.")});
    EXPECT_EQ(dlg.m_filter.Kind, CFilterItem::KindContains);
    // Typed as "abc"; plain letters become capitals in this field.
    EXPECT_EQ(dlg.m_filter.Text, QStringLiteral("ABC"));
}

TEST_F(FilterDialogsTest, YesNoColumnAlwaysFiltersWithEqual)
{
    CTmFilterColumnDlg dlg;
    ColumnOfKind(dlg, CFilterItem::KindYesNo);
    dlg.m_filter.YesNo = 1;
    // An operator that makes no sense for yes or no, given on purpose: the dialog has to show "="
    // and give back OpEqual in its place.
    dlg.m_filter.Operator = CFilterItem::OpGreater;
    script.Then([](const Modal& m) {
        EXPECT_FALSE(Enabled(m, CTmFilterColumnDlg::IdOperator));
        EXPECT_EQ(m.wnd->GetDlgItemText(CTmFilterColumnDlg::IdOperator), QStringLiteral("="));
        EXPECT_TRUE(Visible(m, CTmFilterColumnDlg::IdYesNo));
        EXPECT_FALSE(Visible(m, CTmFilterColumnDlg::IdNumber));
        EXPECT_EQ(m.wnd->GetDlgItemText(CTmFilterColumnDlg::IdYesNo), QStringLiteral("Yes"));
        TabTo(m, CTmFilterColumnDlg::IdYesNo);
        // Yes stands above No in the list, so one step down turns 1 into 0.
        KeyTo(m.widget, Qt::Key_Down);
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_filter.Kind, CFilterItem::KindYesNo);
    EXPECT_EQ(dlg.m_filter.Operator, CFilterItem::OpEqual);
    EXPECT_EQ(dlg.m_filter.YesNo, 0);
}

TEST_F(FilterDialogsTest, DateAndTimeColumnShowsBothPickers)
{
    CTmFilterColumnDlg dlg;
    ColumnOfKind(dlg, CFilterItem::KindDateTime);
    dlg.m_filter.Operator = CFilterItem::OpGreaterOrEqual;
    dlg.m_filter.Date = QStringLiteral("20240315");
    dlg.m_filter.Time = QStringLiteral("093000");
    script.Then([](const Modal& m) {
        EXPECT_TRUE(Visible(m, CTmFilterColumnDlg::IdDate));
        EXPECT_TRUE(Visible(m, CTmFilterColumnDlg::IdTime));
        EXPECT_FALSE(Visible(m, CTmFilterColumnDlg::IdSecondRow));
        // Geometry is relative to the parent widget, so the two rectangles can be compared because
        // the pickers are siblings.
        const QRect date = m.wnd->GetDlgItem(CTmFilterColumnDlg::IdDate)->GetWidget()->geometry();
        const QRect time = m.wnd->GetDlgItem(CTmFilterColumnDlg::IdTime)->GetWidget()->geometry();
        EXPECT_GE(time.top(), date.bottom()); // on the second row
        EXPECT_EQ(m.wnd->GetDlgItemText(CTmFilterColumnDlg::IdOperator), QStringLiteral(">="));
        // Accepted without a change, so the checks below show that operator, date and time survive
        // the trip through the controls and back to strings.
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_filter.Kind, CFilterItem::KindDateTime);
    EXPECT_EQ(dlg.m_filter.Operator, CFilterItem::OpGreaterOrEqual);
    EXPECT_EQ(dlg.m_filter.Date, QStringLiteral("20240315"));
    EXPECT_EQ(dlg.m_filter.Time, QStringLiteral("093000"));
}

TEST_F(FilterDialogsTest, ValueListsFollowTheCacheAndTheStation)
{
    // The lists are built from the global cache, so this test fills it directly and needs no
    // dialog and no login.
    CBaseCache& cache = Global().GetCache();
    // The lists hold only what this test puts in (an earlier login may have left its own).
    cache.m_accounts.clear();
    cache.m_destProperties.clear();
    // ACC2 goes in before ACC1, so the expected order shows that accounts come out sorted. ACC1
    // has no group and the other two share G1, so the group list must skip the empty name and give
    // G1 once.
    for (const auto& [name, group] : {std::pair{"ACC2", "G1"}, std::pair{"ACC1", ""}, std::pair{"ACC3", "G1"}}) {
        auto account = std::make_unique<CAcctItem>();
        account->m_GroupId = QString::fromLatin1(group);
        cache.m_accounts[QString::fromLatin1(name)] = std::move(account);
    }
    // A reference into the live station settings: each write below takes effect at once, and the
    // old value has to be put back.
    quint32& features = Global().m_stationCfg.m_features[0];
    const quint32 saved = features;
    // With this bit off, the group and liquidity lists must be empty even though the cache has
    // groups; the accounts do not depend on it.
    features &= ~0x1000000u;
    EXPECT_EQ(CTmFilterColumnDlg::ListValues(CTmFilterColumnDlg::ListAccounts),
              (QStringList{QStringLiteral("ACC1"), QStringLiteral("ACC2"), QStringLiteral("ACC3")}));
    EXPECT_TRUE(CTmFilterColumnDlg::ListValues(CTmFilterColumnDlg::ListGroups).isEmpty());
    EXPECT_TRUE(CTmFilterColumnDlg::ListValues(CTmFilterColumnDlg::ListLiquidity).isEmpty());
    features |= 0x1000000u;
    EXPECT_EQ(CTmFilterColumnDlg::ListValues(CTmFilterColumnDlg::ListGroups), QStringList{QStringLiteral("G1")});
    EXPECT_EQ(CTmFilterColumnDlg::ListValues(CTmFilterColumnDlg::ListLiquidity).size(), 5);
    // Between saving and restoring there are only EXPECT checks, which do not leave the test, so
    // this line is reached even when one of them fails. An ASSERT placed above it could leave the
    // bit changed for later tests.
    features = saved;
    const QStringList commissions = CTmFilterColumnDlg::ListValues(CTmFilterColumnDlg::ListCommissions);
    ASSERT_FALSE(commissions.isEmpty());
    // The list is not empty, but its first entry is the empty string, so a row without text is a
    // valid choice here.
    EXPECT_EQ(commissions.first(), QString());
    EXPECT_EQ(CTmFilterColumnDlg::ListValues(CTmFilterColumnDlg::ListSides).size(), 12);
    EXPECT_EQ(CTmFilterColumnDlg::ListValues(CTmFilterColumnDlg::ListStatuses).size(), 21);
    EXPECT_EQ(CTmFilterColumnDlg::ListValues(CTmFilterColumnDlg::ListStopTypes),
              (QStringList{QStringLiteral("STP"), QStringLiteral("STP LMT"), QStringLiteral("CLO"), QStringLiteral("NONE")}));
    // A number that names no list gives an empty result and not an error.
    EXPECT_TRUE(CTmFilterColumnDlg::ListValues(99).isEmpty());
    cache.m_accounts.clear();
    // Destinations: not "*", not those left out of the trader's lists, each once.
    for (const auto& [code, selected] : {std::pair{"*", true}, std::pair{"ARCA", true}, std::pair{"NSDQ", false},
                                         std::pair{"EDGX", true}, std::pair{"ARCA", true}}) {
        auto item = std::make_unique<CPropDestItemEx>();
        item->m_Dest = QString::fromLatin1(code);
        item->m_Selected = selected;
        // Ownership passes from the unique pointer to the cache entry, which carries its own
        // deleter, so clearing the cache frees the item.
        cache.m_destProperties.emplace_back(item.release(), [](CPropDestItemEx* p) { delete p; });
    }
    // Of the five entries, "*" and the unselected NSDQ drop out and the second ARCA is merged with
    // the first, which leaves two.
    EXPECT_EQ(CTmFilterColumnDlg::ListValues(CTmFilterColumnDlg::ListDestinations),
              (QStringList{QStringLiteral("ARCA"), QStringLiteral("EDGX")}));
    cache.m_destProperties.clear();
}

TEST_F(FilterDialogsTest, ColumnDialogModesAndItsTextAsTyped)
{
    // The ways each mode is expected to enable. Only the list mode offers two, since a column with
    // a list can also be filtered by text.
    const struct {
        int mode;
        bool value, text, list;
    } modes[] = {{CFilterColumnDlg::ModeNumber, true, false, false},
                 {CFilterColumnDlg::ModeText, false, true, false},
                 {CFilterColumnDlg::ModeList, false, true, true}};
    for (const auto& c : modes) {
        CFilterColumnDlg dlg;
        dlg.m_nMode = c.mode;
        dlg.m_nListSource = CFilterColumnDlg::SourceInstruments;
        // A text condition makes the dialog open on its text field in all three modes, even in the
        // number mode, where the text button itself is disabled. That lets one script serve every
        // row of the table.
        dlg.m_filter = FreshFilter(CFilterItem::KindText);
        script.Then([c](const Modal& m) {
            EXPECT_EQ(Enabled(m, CFilterColumnDlg::IdByValue), c.value) << c.mode;
            EXPECT_EQ(Enabled(m, CFilterColumnDlg::IdByText), c.text) << c.mode;
            EXPECT_EQ(Enabled(m, CFilterColumnDlg::IdByList), c.list) << c.mode;
            // The instrument source is set for each mode, but only the list mode fills the list
            // from it.
            const int entries = m.wnd->GetDlgItemAs<CCheckListBox>(CFilterColumnDlg::IdValues)->GetCount();
            EXPECT_EQ(entries, c.list ? 4 : 0) << c.mode;
            // The text is the condition's as typed (no capitals, no trimming); the filter text
            // takes nothing after its star.
            TabTo(m, CFilterColumnDlg::IdText);
            Type(m, QStringLiteral(" ab* "));
            KeyTo(m.widget, Qt::Key_Return);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_filter.Kind, CFilterItem::KindText);
        // The last blank was typed after the star, so the field did not take it; the leading blank
        // stays, as this dialog does not trim.
        EXPECT_EQ(dlg.m_filter.Text, QStringLiteral(" ab*"));
    }
}

TEST_F(FilterDialogsTest, ColumnDialogListOfInstruments)
{
    CFilterColumnDlg dlg;
    dlg.m_nMode = CFilterColumnDlg::ModeList;
    dlg.m_nListSource = CFilterColumnDlg::SourceInstruments;
    dlg.m_filter = FreshFilter(CFilterItem::KindValueSet);
    dlg.m_filter.AddValue(QStringLiteral("Options"));
    script.Then([](const Modal& m) {
        auto* values = m.wnd->GetDlgItemAs<CCheckListBox>(CFilterColumnDlg::IdValues);
        ASSERT_EQ(values->GetCount(), 4);
        // Options is row 2 of the four instruments, so the value in the condition has to check
        // exactly that row.
        EXPECT_EQ(values->GetCheck(2), 1);
        TabTo(m, CFilterColumnDlg::IdValues);
        values->SetCurSel(0);
        KeyTo(m.widget, Qt::Key_Space);
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_filter.Kind, CFilterItem::KindValueSet);
    // The values follow the rows of the list and not the order of checking: Options was in the
    // condition first, yet Equity, row 0, comes out ahead of it.
    EXPECT_EQ(dlg.m_filter.Values(), (QStringList{QStringLiteral("Equity"), QStringLiteral("Options")}));
}

TEST_F(FilterDialogsTest, SymbolDialogEditsItsList)
{
    CFilterColSymDlg dlg;
    dlg.m_nMode = CFilterColSymDlg::ModeList;
    dlg.m_strColumn = QStringLiteral("Symbol");
    dlg.m_filter = FreshFilter(CFilterItem::KindValueSet);
    dlg.m_filter.AddValue(QStringLiteral("IBM"));
    dlg.m_filter.AddValue(QStringLiteral("AAPL"));
    script.Then([](const Modal& m) {
        EXPECT_EQ(m.widget->windowTitle(), QStringLiteral("Add/Edit Filter - Symbol"));
        auto* symbols = m.wnd->GetDlgItemAs<CListBox>(CFilterColSymDlg::IdSymbols);
        EXPECT_EQ(symbols->GetCount(), 2);
        EXPECT_TRUE(Visible(m, CFilterColSymDlg::IdAdd));
        EXPECT_FALSE(Visible(m, CFilterColSymDlg::IdHint));
        TabTo(m, CFilterColSymDlg::IdText);
        // Adding trims the blanks at both ends and the field makes capitals, so the new entry
        // reads "MSFT". It goes to the end of the list, and the field is emptied for the next
        // symbol.
        Type(m, QStringLiteral(" msft "));
        TabTo(m, CFilterColSymDlg::IdAdd);
        KeyTo(m.widget, Qt::Key_Space);
        EXPECT_EQ(symbols->GetCount(), 3);
        EXPECT_EQ(symbols->GetText(2), QStringLiteral("MSFT"));
        EXPECT_TRUE(m.wnd->GetDlgItemText(CFilterColSymDlg::IdText).isEmpty());
        // A symbol already there (the search ignores case) is refused.
        TabTo(m, CFilterColSymDlg::IdText);
        Type(m, QStringLiteral("ibm"));
        TabTo(m, CFilterColSymDlg::IdAdd);
        KeyTo(m.widget, Qt::Key_Space);
        EXPECT_EQ(symbols->GetCount(), 3);
        EXPECT_EQ(FocusedId(m), CFilterColSymDlg::IdText);
        // The Delete key removes the selected symbol.
        TabTo(m, CFilterColSymDlg::IdSymbols);
        // Row 0 is IBM, because the list keeps the order in which the condition's values were
        // added and does not sort them. Deleting it leaves AAPL and MSFT.
        symbols->SetCurSel(0);
        KeyTo(m.widget, Qt::Key_Delete);
        EXPECT_EQ(symbols->GetCount(), 2);
        KeyTo(m.widget, Qt::Key_Return);
    });
    AnswerBox(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Symbol is already in list.")});
    EXPECT_EQ(dlg.m_filter.Kind, CFilterItem::KindValueSet);
    EXPECT_EQ(dlg.m_filter.Values(), (QStringList{QStringLiteral("AAPL"), QStringLiteral("MSFT")}));
    // The refused duplicate was left in the field, as "IBM", and OK stores the field's text in the
    // condition as well, even though the kind is a value set.
    EXPECT_EQ(dlg.m_filter.Text, QStringLiteral("IBM"));
}

TEST_F(FilterDialogsTest, SymbolDialogDeleteAllAsksFirst)
{
    CFilterColSymDlg dlg;
    dlg.m_nMode = CFilterColSymDlg::ModeList;
    dlg.m_filter = FreshFilter(CFilterItem::KindValueSet);
    dlg.m_filter.AddValue(QStringLiteral("IBM"));
    script.Then([](const Modal& m) {
        auto* symbols = m.wnd->GetDlgItemAs<CListBox>(CFilterColSymDlg::IdSymbols);
        TabTo(m, CFilterColSymDlg::IdDeleteAll);
        KeyTo(m.widget, Qt::Key_Space); // No
        EXPECT_EQ(symbols->GetCount(), 1);
        TabTo(m, CFilterColSymDlg::IdDeleteAll);
        KeyTo(m.widget, Qt::Key_Space); // Yes
        EXPECT_EQ(symbols->GetCount(), 0);
        TabTo(m, CFilterColSymDlg::IdText);
        // The list is now empty, so Return is refused with the third box and the focus goes to the
        // text field.
        KeyTo(m.widget, Qt::Key_Return);
        EXPECT_EQ(FocusedId(m), CFilterColSymDlg::IdText);
        // The refusal left the dialog open, so the step has to cancel it or DoModal would not
        // return.
        KeyTo(m.widget, Qt::Key_Escape);
    });
    // The answers must stand in this order: No keeps the symbol, Yes removes it, and OK closes the
    // refusal of the empty list.
    AnswerBox(IDNO);
    AnswerBox(IDYES);
    AnswerBox(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("Are you sure you want to delete all of the symbols?"),
                                  QStringLiteral("Are you sure you want to delete all of the symbols?"),
                                  QStringLiteral("Please add one or more items to the list to filter by.")}));
}

TEST_F(FilterDialogsTest, SymbolDialogTextModes)
{
    const struct {
        int mode;
        bool text, list;
    } modes[] = {{CFilterColSymDlg::ModeNumber, false, false}, {CFilterColSymDlg::ModeText, true, false}};
    // The list is offered in neither mode. Typing works in the number mode too, because the
    // condition's kind, text, decides which field the dialog opens on.
    for (const auto& c : modes) {
        CFilterColSymDlg dlg;
        dlg.m_nMode = c.mode;
        dlg.m_filter = FreshFilter(CFilterItem::KindText);
        // Neither the operator nor the number belongs to a text condition; they are set to values
        // that would show it if the dialog wrote over them.
        dlg.m_filter.Operator = CFilterItem::OpGreater;
        dlg.m_filter.Number = 4;
        script.Then([c](const Modal& m) {
            EXPECT_TRUE(Enabled(m, CFilterColSymDlg::IdByValue));
            EXPECT_EQ(Enabled(m, CFilterColSymDlg::IdByText), c.text);
            EXPECT_EQ(Enabled(m, CFilterColSymDlg::IdByList), c.list);
            EXPECT_FALSE(Visible(m, CFilterColSymDlg::IdSymbols));
            // The symbol dialog's hint says case-sensitive, where the monitor's dialog says
            // case-insensitive.
            EXPECT_EQ(m.wnd->GetDlgItemText(CFilterColSymDlg::IdHint),
                      QStringLiteral("The filter is case-sensitive.\n\nYou may use an asterisk (*) at the end of the "
                                     "filter as a wildcard."));
            TabTo(m, CFilterColSymDlg::IdText);
            Type(m, QStringLiteral("ab*"));
            KeyTo(m.widget, Qt::Key_Return);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_filter.Kind, CFilterItem::KindText);
        EXPECT_EQ(dlg.m_filter.Text, QStringLiteral("AB*"));
        EXPECT_EQ(dlg.m_filter.Operator, CFilterItem::OpGreater); // left as it came
        EXPECT_EQ(dlg.m_filter.Number, 4);
    }
}

TEST_F(FilterDialogsTest, TheTextFieldsSwapTheCaseOfTypedLettersAndEndAtTheStar)
{
    // Without Caps Lock a plain letter comes out as a capital and a shifted one small; nothing
    // follows the star. The column dialog takes its letters as typed.
    const struct {
        int which; // 0 the monitor's dialog, 1 the column dialog, 2 the symbol dialog
        // Traced for the first case: "G" counts as shifted and turns small, "t" turns into a
        // capital, the star is kept and "x" is dropped, which gives "gT*". The column dialog drops
        // the "x" as well but leaves the letters alone.
        const char* typed;
        const char* text;
    } cases[] = {{0, "Gt*x", "gT*"}, {1, "Gt*x", "Gt*"}, {2, "Ms*t", "mS*"}};
    for (const auto& c : cases) {
        // All three are set up on each pass, but only the one picked by the case is run.
        CTmFilterColumnDlg tm;
        CFilterColumnDlg column;
        CFilterColSymDlg sym;
        ColumnOfKind(tm, CFilterItem::KindText);
        column.m_nMode = CFilterColumnDlg::ModeText;
        column.m_filter = FreshFilter(CFilterItem::KindText);
        sym.m_nMode = CFilterColSymDlg::ModeText;
        sym.m_filter = FreshFilter(CFilterItem::KindText);
        // The same step serves all three dialogs through one class's id, so it relies on their
        // text fields sharing the same control number.
        script.Then([c](const Modal& m) {
            EXPECT_NE(m.wnd->GetDlgItemAs<CFilterEdit>(CTmFilterColumnDlg::IdText), nullptr);
            TabTo(m, CTmFilterColumnDlg::IdText);
            Type(m, QString::fromLatin1(c.typed));
            // Read from the live field before the dialog closes, so that nothing OK does to the
            // text can hide what the field itself did.
            EXPECT_EQ(m.wnd->GetDlgItemText(CTmFilterColumnDlg::IdText), QString::fromLatin1(c.text)) << c.which;
            KeyTo(m.widget, Qt::Key_Escape);
        });
        CDialog* dialogs[] = {&tm, &column, &sym};
        EXPECT_EQ(dialogs[c.which]->DoModal(), IDCANCEL);
    }
}

TEST_F(FilterDialogsTest, TheOperatorsAndPickersAreTheProgramsTypedControls)
{
    CTmFilterColumnDlg dlg;
    ColumnOfKind(dlg, CFilterItem::KindDateTime);
    dlg.m_filter.Date = QStringLiteral("20240315");
    dlg.m_filter.Time = QStringLiteral("093000");
    script.Then([](const Modal& m) {
        EXPECT_NE(m.wnd->GetDlgItemAs<CJuxCombo>(CTmFilterColumnDlg::IdOperator), nullptr);
        // The yes/no list can be checked on a date column because controls the column does not use
        // are hidden, not left out.
        EXPECT_NE(m.wnd->GetDlgItemAs<CJuxCombo>(CTmFilterColumnDlg::IdYesNo), nullptr);
        auto* time = m.wnd->GetDlgItemAs<CJuxDateTimeCtrl>(CTmFilterColumnDlg::IdTime);
        ASSERT_NE(time, nullptr);
        ASSERT_NE(m.wnd->GetDlgItemAs<CJuxDateTimeCtrl>(CTmFilterColumnDlg::IdDate), nullptr);
        // The picker's own keys step the time; OK reads it.
        TabTo(m, CTmFilterColumnDlg::IdTime);
        // Up has to change the time and Down has to bring it back. The check does not depend on
        // which part of the time the picker steps, and the condition must still end as "093000".
        const QDateTime before = time->GetTime();
        KeyTo(m.widget, Qt::Key_Up);
        EXPECT_NE(time->GetTime(), before);
        KeyTo(m.widget, Qt::Key_Down);
        EXPECT_EQ(time->GetTime(), before);
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_filter.Time, QStringLiteral("093000"));
}

} // namespace
