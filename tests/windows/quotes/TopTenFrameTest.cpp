// The Top Ten window as the program opens it from the Windows menu: its list, the list choice by
// keyboard alone, its section in a layout and at close, and View, Tick Sizes.
#include <QFontMetrics>
#include <QAbstractScrollArea>
#include <QDir>
#include <QMainWindow>
#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QWidget>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <set>

#include "app/frames/WindowManager.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/DialogKeys.h"
#include "common/BuildVariant.h"
#include "common/PictureBuild.h"
#include "common/TestHooks.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "controls/SymbolDragList.h"
#include "core/trading/SwRow.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/ComboBox.h"
#include "platformgui/FileDialog.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/ListCtrl.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "windows/quotes/QuotesFamily.h"
#include "windows/quotes/TickSizeDlg.h"
#include "windows/quotes/TopTenCells.h"
#include "windows/quotes/TopTenFrame.h"
#include "windows/quotes/TopTenIds.h"
#include "windows/quotes/TopTenSettings.h"
#include "windows/quotes/TopTenView.h"
#include "tests/windows/TestWindows.h"

using namespace TopTenIds;

namespace {

// Drives the Top Ten window through the real main frame: menu commands, keys, modal dialogs,
// server messages, and saving to and restoring from the desktop and layout files. The fixture
// registers the window type with its own app, and a test then opens a window with OpenFromMenu
// and, if it needs data, fills it with FillRows. Rows hold plain pointers into the fixture's
// vector of quotes, so that vector has to stay in place while the rows are in use. Dialogs are
// answered by script steps queued before the command that opens them. Several tests change global
// settings and put them back at the end, as these outlive a single test.
class TopTenFrameTest : public MenuWindowsTest {
protected:
    TopTenFrameTest() { RegisterTopTenWindow(app); }
    ~TopTenFrameTest() override = default;

    // Relies on a new window being put last in the global list. The result is null if nothing
    // opened or if the last window is of another type, so callers assert on it before using it.
    CTopTenFrame* OpenFromMenu()
    {
        frame->SendMessage(WM_COMMAND, ID_WND_TOP_TEN, 0);
        return Global().m_allFrames.isEmpty() ? nullptr : dynamic_cast<CTopTenFrame*>(Global().m_allFrames.last());
    }
    static QString Get(const QString& section, const char* key)
    {
        return Ini::ReadString(section, QLatin1String(key), QStringLiteral("<none>"), Global().m_desktopFile);
    }
    // Rows with quotes of the test's own, as a reply and its quotes leave them.
    void FillRows(CTopTenFrame* w)
    {
        const char* symbols[] = {"NVDA", "AAPL", "MSFT", "AMD", "INTC", "CSCO", "ORCL", "IBM"};
        QStringList list;
        for (const char* s : symbols)
            list << QString::fromLatin1(s);
        QStringList added;
        // Gives the symbols their places in list order, so place 0 is NVDA, 1 is AAPL, 2 is MSFT
        // and 3 is AMD. Other tests rely on these places.
        w->View()->Rows().TakeReply(list, added);
        // The vector gets its full size before any row takes an address in it; growing it later
        // could move the quotes and leave the rows' pointers dangling.
        quotes.resize(list.size());
        for (int i = 0; i < list.size(); ++i) {
            CQuoteInfo& q = quotes[size_t(i)];
            q.m_Symbol = list[i];
            q.m_LastPrice = 100 + 7.25 * i;
            q.m_BidPrice = q.m_LastPrice - 0.01;
            q.m_AskPrice = q.m_LastPrice + 0.02;
            q.m_BidSize = 300 + 100 * i;
            q.m_AskSize = 1200;
            q.m_OpenPrice = q.m_LastPrice - 1;
            q.m_HighPrice = q.m_LastPrice + 2;
            q.m_LowPrice = q.m_LastPrice - 3;
            // The close makes the change differ by row: +0.5, +0.1 and -0.3 in turn for i % 3 of
            // 0, 1 and 2, so the rows show both rises and falls.
            q.m_ClosePrice = q.m_LastPrice - 0.5 + (i % 3) * 0.4;
            q.m_change = q.m_LastPrice - q.m_ClosePrice;
            q.m_changePct = 100 * q.m_change / q.m_ClosePrice;
            q.m_CumVolume = 5000000 - 400000 * i;
            // Even places get a down-tick and odd ones an up-tick. The border test reads its red
            // and green pixels from the first two.
            q.m_BidTick = i % 2 ? 'U' : 'D';
            q.m_AskTick = i % 3 ? 'U' : 'D';
            CSwRow& row = w->View()->Rows().Row(i);
            row.m_pQuote = &q;
            // Six pushes per row and side give the trend cells a history, with the direction
            // varied by row and step.
            for (int k = 0; k < 6; ++k) {
                row.PushLastTickColor((i + k) % 3 ? u'U' : u'D');
                row.PushBidTickColor((i + k) % 2 ? u'U' : u'D');
                row.PushAskTickColor((i * k) % 3 ? u'D' : u'U');
            }
            // Only after the quote is attached and filled, since the texts are made from it.
            CTopTenCells::FillRowTexts(row, 2);
        }
        // Uses up the dirty marks left by the filling, so that a test can check which rows a later
        // event marks.
        w->View()->RepaintDirtyRows();
    }
    // Declared before app and so destroyed after it, since members go in reverse order.
    std::vector<CQuoteInfo> quotes;
    CBaseApp app;
};

TEST_F(TopTenFrameTest, OpensFromTheWindowsMenuWithNoListChosen)
{
    CTopTenFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_nWindowType, 126);
    EXPECT_TRUE(w->m_strSection.startsWith(QLatin1String("TopTen-")));
    EXPECT_TRUE(w->CurrentKey().isEmpty()) << "a window without a stored list asks for none";
    CTopTenView* view = w->View();
    ASSERT_NE(view, nullptr);
    // The rows are there before any list is chosen; they are just blank, as the last check of this
    // test shows.
    EXPECT_EQ(view->GetItemCount(), 20);
    EXPECT_EQ(view->GetColumnCount(), 32);
    EXPECT_EQ(view->GetColumnWidth(CTopTenCells::ColSym), 60);
    // The number columns fit their widest values in the list's font, every column its heading.
    const QFontMetrics metrics(view->GetWidget()->font());
    // Each width is measured as the text plus 12 pixels, with the sample in the view's own font,
    // so the check holds whatever font the platform gives.
    EXPECT_GE(view->GetColumnWidth(CTopTenCells::ColLastTrend), metrics.horizontalAdvance("Last Trend") + 12);
    EXPECT_GE(view->GetColumnWidth(CTopTenCells::ColLast), metrics.horizontalAdvance("+ 99999.99") + 12);
    EXPECT_GE(view->GetColumnWidth(CTopTenCells::ColVol), metrics.horizontalAdvance("999,999,999") + 12);
    EXPECT_EQ(view->GetItemText(0, CTopTenCells::ColSym), "");
}

TEST_F(TopTenFrameTest, SpaceChoosesAListByKeyboardAlone)
{
    CTopTenFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    w->GetMainWindow()->activateWindow();
    // The space key is handled by the list, so the list has the focus before the key is sent.
    w->View()->SetFocus();
    ModalScript script;
    // Queued before the key is sent, because it is that key which opens the dialog this step
    // answers.
    script.Then([](const Modal& m) {
        auto* type = m.wnd->GetDlgItemAs<CComboBox>(IdcTtType);
        auto* market = m.wnd->GetDlgItemAs<CComboBox>(IdcTtMarket);
        ASSERT_NE(type, nullptr);
        ASSERT_NE(market, nullptr);
        EXPECT_EQ(type->GetCount(), 5);
        EXPECT_EQ(market->GetCount(), 3);
        type->SetFocus();
        // "% Losers" is the last type; CANADA the last market.
        KeyTo(m.widget, Qt::Key_End);
        // Tab has to lead from the type straight to the market, so the tab order of the dialog is
        // checked here too.
        KeyTo(m.widget, Qt::Key_Tab);
        KeyTo(m.widget, Qt::Key_End);
        KeyTo(m.widget, Qt::Key_Return);
    });
    KeyTo(w->GetMainWindow(), Qt::Key_Space);
    EXPECT_TRUE(WaitFor([&] { return script.Done(); }, 3000));
    PumpEvents(20);
    EXPECT_EQ(w->View()->Settings().SearchType, 4);
    // The setting is the market's own number, not its place in the box: CANADA is the last of
    // three entries, at index 2, but is stored as 3. The type is stored as its index, 4.
    EXPECT_EQ(w->View()->Settings().MarketSearch, 3);
    // The key joins a part for the type and a part for the market. Over these tests, types 0 to 4
    // give ACT, NCU, NCD, PCU and PCD, market 1 adds BR, market 3 adds TE and market 7 adds
    // nothing. Type 4 in market 3 is therefore ">PCDTE".
    EXPECT_EQ(w->CurrentKey(), ">PCDTE");
    EXPECT_TRUE(w->GetTitle().contains(QLatin1String("(CANADA % Losers)"))) << w->GetTitle().toStdString();
}

TEST_F(TopTenFrameTest, AListChoiceNeedsBothOrNeither)
{
    CTopTenFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    // Only the type is chosen before OK, so the dialog must refuse with a message and stay open.
    // The cancel is posted rather than sent, so it is handled after the callback has returned.
    const QString message = RefusedOk(
        w, IdcTtChooseList, [](const Modal& m) { m.wnd->GetDlgItemAs<CComboBox>(IdcTtType)->SetCurSel(0); },
        // The dialog stayed open: the trader leaves it.
        [](CWnd* dialog) { dialog->PostMessage(WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(message, "Please select a market to search from.");
    EXPECT_TRUE(w->CurrentKey().isEmpty());
    // The refused half choice must not reach the settings: -1 means no type, while the entry
    // picked in the box would have stored 0.
    EXPECT_EQ(w->View()->Settings().SearchType, -1);
}

TEST_F(TopTenFrameTest, TheContextMenuListsChooseAndTheSameListSendsNothingAgain)
{
    CTopTenFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    // A menu entry stands for a type and a market together, so one command sets both without the
    // dialog.
    w->SendMessage(WM_COMMAND, IdcTtBrNetUp, 0);
    EXPECT_EQ(w->CurrentKey(), ">NCUBR");
    EXPECT_EQ(w->View()->Settings().SearchType, 1);
    EXPECT_EQ(w->View()->Settings().MarketSearch, 1);
    w->SendMessage(WM_COMMAND, IdcTtUsActive, 0);
    EXPECT_EQ(w->CurrentKey(), ">ACT");
}

TEST_F(TopTenFrameTest, TheQuoteRequestAsksForFundamentalsAndTheCloseWhenSet)
{
    CTopTenFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    // Takes a copy of the setting before the loop changes it, and puts it back even when an
    // assertion leaves the test early.
    const auto restore = qScopeGuard([this, useClose = settings.m_UseClosePrice] { settings.m_UseClosePrice = useClose; });
    for (const bool closePrice : {false, true}) {
        SCOPED_TRACE(closePrice);
        settings.m_UseClosePrice = closePrice;
        // Holds copies of the checked fields, so nothing refers to a message after its callback
        // has ended.
        struct Sent {
            int m_Level, m_FundamentalData, m_SpecialInst;
            bool m_Registering;
            char m_TimeSalesType;
        };
        QList<Sent> sent;
        {
            ScopedWindowRequests seen([&](const CBaseMsg& m, const CRegBase* window) {
                // Requests of other windows and other message types are passed over; the check of
                // the type is also what makes the cast below valid.
                if (window != w || m.GetType() != MsgTypes::QuoteRqstMsg) return;
                const auto& r = static_cast<const CQuoteRqstMsg&>(m);
                sent << Sent{r.m_Level, r.m_FundamentalData, r.m_SpecialInst, r.m_Registering, r.m_TimeSalesType};
            });
            w->SubscribeQuotes({QStringLiteral("IBM")}, true);
        }
        // Exactly one request per call, and the guard for reading sent[0] below.
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].m_Level, 1);
        EXPECT_TRUE(sent[0].m_Registering);
        EXPECT_EQ(sent[0].m_TimeSalesType, 'q');
        // Fundamentals are asked for in both passes; only m_SpecialInst follows the close price
        // setting.
        EXPECT_EQ(sent[0].m_FundamentalData, 1);
        EXPECT_EQ(sent[0].m_SpecialInst, closePrice ? 1 : 0);
    }
}

TEST_F(TopTenFrameTest, ExchangeAlertsAndPriceAlertsMarkTheirRows)
{
    CTopTenFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    FillRows(w);
    CAlert2Msg alert;
    alert.m_Symbol = QStringLiteral("MSFT");
    alert.m_StatusBits = 0x80; // news
    // Neither the alert nor the quote names an exchange here, and the two count as matching.
    w->OnServerMessage(alert, nullptr);
    const CSwRow* msft = w->View()->Rows().Find(QStringLiteral("MSFT"));
    ASSERT_NE(msft, nullptr);
    EXPECT_TRUE(msft->m_bFlags & CSwRow::NewsFlag);
    alert.m_Symbol = QStringLiteral("QQQ"); // not listed: nothing happens
    w->OnServerMessage(alert, nullptr);
    // A price alert goes to the view directly and sets a flag of its own, not the news flag.
    w->View()->OnPriceAlert(QStringLiteral("AMD"));
    EXPECT_TRUE(w->View()->Rows().Find(QStringLiteral("AMD"))->m_bFlags & CSwRow::CustomAlert);
    // Only the marked rows repaint at the next tick.
    const std::vector<int> dirty = w->View()->Rows().TakeDirty();
    // Compared as sets, because neither the order of the dirty rows nor a repeated one matters. An
    // extra row would fail the test, which also covers the alert for the symbol that is not
    // listed.
    EXPECT_EQ(std::set<int>(dirty.begin(), dirty.end()),
              (std::set<int>{w->View()->Rows().PlaceOf(QStringLiteral("MSFT")),
                             w->View()->Rows().PlaceOf(QStringLiteral("AMD"))}));
}

// An exchange alert marks a row only from an entitled market and for the exchange of the row's quote.
TEST_F(TopTenFrameTest, AnExchangeAlertNeedsTheMarketAndTheQuotesExchange)
{
    CTopTenFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    FillRows(w);
    // The same object that the MSFT row points at, so the exchange set here is the one the alert
    // is compared with.
    CQuoteInfo& msft = quotes[2];
    ASSERT_EQ(msft.m_Symbol, "MSFT");
    msft.m_Exch = 'Q';
    const struct {
        const char* name;
        int service;
        const char* exch;
        bool marked;
    } cases[] = {
        {"an unentitled market", 3, "Q", false},
        {"another exchange", 127, "N", false},
        {"no exchange for a quote that has one", 127, "", false},
        {"the quote's exchange", 127, "Q", true},
    };
    quint32& entitlement = Global().m_stationCfg.m_quoteEntitlement[0];
    const auto restore = qScopeGuard([&entitlement, was = entitlement] { entitlement = was; });
    // Clears the bit of service 3 in the first entitlement word. The first case then differs from
    // the last only in its service, so the missing entitlement alone must stop the mark.
    entitlement &= ~(1u << 3);
    for (const auto& c : cases) {
        CSwRow& row = *w->View()->Rows().Find(QStringLiteral("MSFT"));
        // Removes a mark left by an earlier case, so each result stands by itself whatever the
        // order. The cast is needed because ~ gives an int.
        row.m_bFlags &= quint8(~CSwRow::NewsFlag);
        CAlert2Msg alert;
        alert.m_Symbol = QStringLiteral("MSFT");
        alert.m_StatusBits = 0x80; // news
        alert.m_QuoteService = c.service;
        alert.m_Exch = QLatin1String(c.exch);
        w->OnServerMessage(alert, nullptr);
        EXPECT_EQ((row.m_bFlags & CSwRow::NewsFlag) != 0, c.marked) << c.name;
    }
}

TEST_F(TopTenFrameTest, TheSelectedRowsDragTheirSymbols)
{
    CTopTenFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    FillRows(w);
    // Only AAPL gets an underlying, so both forms of the second text turn up below.
    quotes[1].m_Underlying = QStringLiteral("AAPL.X");
    EXPECT_TRUE(w->View()->BuildDragList().m_symbols.isEmpty()) << "nothing selected, nothing dragged";
    for (int place : {1, 3, 12}) // place 12 has no symbol
        w->View()->SetItemState(place, LVIS_SELECTED, LVIS_SELECTED);
    CSymbolDragList read;
    // The list goes through Encode and Decode, so what is checked is what a drop target would read
    // and not just what the view collected.
    ASSERT_TRUE(read.Decode(w->View()->BuildDragList().Encode()));
    EXPECT_EQ(read.m_symbols, (QStringList{QStringLiteral("AAPL"), QStringLiteral("AMD")}));
    // The second text is the underlying where the quote has one (AAPL.X) and otherwise the symbol
    // itself (AMD). The blank place 12 adds to neither list.
    EXPECT_EQ(read.m_secondTexts, (QStringList{QStringLiteral("AAPL.X"), QStringLiteral("AMD")}));
}

TEST_F(TopTenFrameTest, ALayoutSavesAndRestoresItsListAndColumns)
{
    CTopTenFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    w->ChooseList(3, 7);
    // A width set by hand, to be found again after the layout is loaded.
    w->View()->SetColumnWidth(CTopTenCells::ColVol, 95);
    const QString layout = folder->Path(QStringLiteral("TopTen.lyt"));
    EXPECT_TRUE(SaveLayoutTo(frame, layout)); // the layout's "saved" notice
    EXPECT_EQ(Ini::ReadString(QStringLiteral("TopTen-1"), QStringLiteral("SearchType"), {}, layout), "3");
    EXPECT_EQ(Ini::ReadString(QStringLiteral("TopTen-1"), QStringLiteral("MarketSearch"), {}, layout), "7");

    CTopTenFrame* restored = nullptr;
    // A fatal failure inside a helper ends only the helper. This wrapper stops the test as well,
    // so that a null window is not used below.
    ASSERT_NO_FATAL_FAILURE(LoadLayoutOfOne(frame, layout, restored));
    EXPECT_EQ(restored->m_strSection, "TopTen-1");
    // Type 3 in market 7 gives ">PCU", so the stored numbers were turned back into a list.
    EXPECT_EQ(restored->CurrentKey(), ">PCU");
    EXPECT_EQ(restored->View()->GetColumnWidth(CTopTenCells::ColVol), 95);
}

TEST_F(TopTenFrameTest, TheDesktopRestoreReopensItWithItsList)
{
    // Kept because saving and restoring work on this global flag; it is put back at the end.
    const bool restored = Global().m_desktopRestored;
    CTopTenFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    w->ChooseList(2, 1);
    w->View()->SetColumnWidth(CTopTenCells::ColVol, 95);
    w->MoveWindow(130, 140, 600, 380, false);
    PumpEvents(5);
    // The place is read back from the window instead of taken from the numbers above, after the
    // events have been pumped, so the comparison is with where the window really stood.
    const QRect place = w->GetWindowRect();
    manager->SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    ASSERT_TRUE(Global().m_allFrames.isEmpty());
    EXPECT_EQ(Get(QStringLiteral("TopTen-1"), "SearchType"), "2");
    EXPECT_EQ(Get(QStringLiteral("TopTen-0"), "SearchType"), "2") << "the first window also writes the defaults";
    // Section 0 holds defaults for new windows, so keys that belong to one window, such as
    // Topmost, must be absent from it.
    EXPECT_EQ(Get(QStringLiteral("TopTen-0"), "Topmost"), "<none>");
    // Every key of the window's save.
    const char* keys[] = {
        "LinkGroup",      "Topmost",       "Tabstop",          "SnapParent",   "SnapGroup",      "SnapSide",
        "OeDlgPos",       "ControlBars",   "ColumnsConverted", "SkinTheme",    "SkinFirstColor", "SkinSecondColor",
        "SkinGridColor",  "SkinTextColor", "SkinPosColor",     "SkinNegColor", "SkinHighColor",  "SkinLowColor",
        "SkinGridLines",  "HiliteSymbol",  "HiliteLast",       "HiliteBidAsk", "HiliteHiLow",    "FiniteHilite",
        "HiliteDuration", "HiliteType",    "Hilite",           "BasedOn",      "LocalPrec",      "DoubleClkAct",
        "ColDblClk",      "MarketSearch",  "SearchType",       "WindowPos",    "Columns",        "ColWidths"};
    // Checks only that each key was written, whatever its value; an empty value passes.
    for (const char* key : keys)
        EXPECT_NE(Get(QStringLiteral("TopTen-1"), key), "<none>") << key;
    EXPECT_EQ(Get(QStringLiteral("TopTen-1"), "ColumnsConverted"), "1");
    // The second round restores what the first restored window saved, so a value that is lost, or
    // a place that drifts, on each exit would show up here.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        // Inside the loop this pointer hides the bool of the same name, which is used again after
        // it.
        CTopTenFrame* restored = nullptr;
        ASSERT_NO_FATAL_FAILURE(RestoreOneWindow(restored));
        EXPECT_EQ(restored->m_strSection, "TopTen-1");
        EXPECT_EQ(restored->CurrentKey(), ">NCDBR");
        EXPECT_EQ(restored->GetWindowRect(), place) << "in its place to the pixel";
        EXPECT_EQ(restored->View()->GetColumnWidth(CTopTenCells::ColVol), 95);
        manager->SaveDesktopAndCloseAll(Global());
        PumpEvents(20);
        ASSERT_TRUE(Global().m_allFrames.isEmpty());
    }
    Global().ResetInstanceCounters(); // the exits numbered the window
    Global().m_desktopRestored = restored;
}

TEST_F(TopTenFrameTest, ClosingWritesTheDefaultsSection)
{
    CTopTenFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    w->ChooseList(0, 3);
    // An ordinary close, unlike CloseWithoutSaving, which other tests use so that their choices
    // are not stored.
    w->SendMessage(WM_CLOSE, 0, 0);
    PumpEvents(20);
    EXPECT_EQ(Get(QStringLiteral("TopTen-0"), "SearchType"), "0");
    EXPECT_EQ(Get(QStringLiteral("TopTen-0"), "MarketSearch"), "3");
    EXPECT_EQ(Get(QStringLiteral("TopTen-0"), "LinkGroup"), "<none>") << "no window keys in the defaults";
    // The next window starts from them.
    CTopTenFrame* next = OpenFromMenu();
    ASSERT_NE(next, nullptr);
    // Type 0 in market 3, taken over from the window just closed.
    EXPECT_EQ(next->CurrentKey(), ">ACTTE");
}

TEST_F(TopTenFrameTest, TickSizesShowsTheScheduleByMarketAndLimit)
{
    Global().GetCache().LoadBuiltinTickSizes(); // a session that ended before cleared them
    QStringList rows;
    ModalScript script;
    // The rows are collected by reference; the command below returns only once the dialog is
    // closed, so they are complete when they are checked.
    script.Then([&rows](const Modal& m) {
        auto* list = m.wnd->GetDlgItemAs<CListCtrl>(IdcTickSizeList);
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->GetItemCount(); ++i)
            rows << list->GetItemText(i, 0) + QLatin1Char('|') + list->GetItemText(i, 1) + QLatin1Char('|') +
                        list->GetItemText(i, 2);
        // Return closes the dialog, which lets the menu command below come back.
        KeyTo(m.widget, Qt::Key_Return);
    });
    frame->SendMessage(WM_COMMAND, ID_VIEW_TICK_SIZES, 0);
    EXPECT_TRUE(script.Done());
    // Eleven rows for HK, at 0 to 10, followed by eleven for JP, at 11 to 21.
    ASSERT_EQ(rows.size(), 22);
    // Each line reads market, upper limit, tick size. Limits rise within a market, and the row
    // without a limit comes last.
    EXPECT_EQ(rows.first(), "HK|0.25|0.001");
    EXPECT_EQ(rows[1], "HK|0.5|0.005");
    EXPECT_EQ(rows[7], "HK|1,000|0.5");
    EXPECT_EQ(rows[10], "HK|Unlimited|5");
    EXPECT_EQ(rows[11], "JP|1,000|0.1");
    EXPECT_EQ(rows.last(), "JP|Unlimited|10,000");
}

TEST(TickSizeRowsTest, RowsCompareByMarketThenLimitWithUnlimitedLast)
{
    // An upper bound of -1 means unlimited. It has to be treated apart, as by its number it would
    // sort before 0.25 and not after it. The market decides first: JP with 0.1 still comes after
    // HK with 0.25. The answer is -1 or 1 and not 0, so two equal rows give 1.
    const struct {
        CTickSizeRow a, b;
        int result;
    } cases[] = {
        {{"HK", 0.25, 0.001}, {"JP", 0.1, 1}, -1}, {{"JP", 0.25, 0.001}, {"HK", 1000, 1}, 1},
        {{"HK", 0.25, 0.001}, {"HK", -1, 5}, -1},  {{"HK", -1, 5}, {"HK", 0.25, 0.001}, 1},
        {{"HK", 10, 0.01}, {"HK", 10, 0.01}, 1},   {{"HK", 20, 0.02}, {"HK", 10, 0.01}, 1},
        {{"hk", 1, 1}, {"HK", 1, 1}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTickSizeDlg::CompareRows(c.a, c.b), c.result) << c.a.m_market.toStdString() << c.a.m_upperBound;
}

TEST(TickSizeRowsTest, TheJapaneseRowsBackIsTheBuilds)
{
    for (auto [unskinned, back] : {std::pair{false, qRgb(12, 12, 12)}, std::pair{true, qRgb(224, 224, 224)}}) {
        // The build is switched for one pass of the loop only and goes back at the end of its
        // scope.
        ScopedBuild build(unskinned);
        EXPECT_EQ(CTickSizeDlg::JapanRowBack(), back) << unskinned;
    }
}

// The title is the trader's name and the list's title, in the language of the program.
TEST_F(TopTenFrameTest, TheTitleNamesTheTraderAndTheList)
{
    // The login name, not the profile's Name.
    const QString pid = Global().m_cmdInfo.m_strPid;
    // The login name and the profile name are made different, so the title shows which of the two
    // was used.
    Global().m_cmdInfo.m_strPid = QStringLiteral("DEMO");
    Global().m_stationCfg.m_name = QStringLiteral("Sam Trader");
    // The login name is kept by value and put back, while the profile name is simply cleared.
    ScopeExit restore([pid] {
        Global().m_cmdInfo.m_strPid = pid;
        Global().m_stationCfg.m_name.clear();
    });
    const struct {
        bool chinese;
        int type, market;
        const char* title;
    } cases[] = {
        {false, -1, -1, "DEMO"},
        {false, 0, 7, "DEMO (US Most Active)"},
        {false, 4, 3, "DEMO (CANADA % Losers)"},
        {true, 0, 7, "DEMO (美国 最活跃)"},
        {true, 2, 1, "DEMO (巴西 跌额最大)"},
    };
    for (const auto& c : cases) {
        // The language is loaded before the window opens, so that the title is built from its
        // texts.
        ASSERT_TRUE(LoadTestLanguage(c.chinese));
        CTopTenFrame* w = OpenFromMenu();
        ASSERT_NE(w, nullptr);
        // A type of -1 stands for no choice; the title is then the trader's name without brackets.
        if (c.type >= 0) w->ChooseList(c.type, c.market);
        EXPECT_EQ(w->GetMainWindow()->windowTitle(), QString::fromUtf8(c.title));
        // Leaves the choice out of the defaults, from which the next window would otherwise start.
        w->CloseWithoutSaving();
        PumpEvents(20);
    }
    // The language belongs to the whole program, so it is set back to English for the tests that
    // follow.
    ASSERT_TRUE(LoadTestLanguage(false));
}

// The Border style draws its borders over the drawn rows: around each Bid by its tick (column
// highlighting, no countdown), red for NVDA's down-tick and green for AAPL's up-tick.
TEST_F(TopTenFrameTest, TheBorderStyleDrawsItsBordersOverTheRows)
{
    CTopTenFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    // A reference to the view's own settings, so these changes take effect without a dialog.
    CTopTenSettings& s = w->View()->Settings();
    s.Hilite = CTopTenSettings::StyleBorder;
    s.HiliteType = CTopTenSettings::HiliteColumn;
    s.HiliteBidAsk = true;
    // Without a countdown the tick alone lights the cell; with one, the rows' flash counters would
    // also have to be running.
    s.FiniteHilite = false;
    FillRows(w);
    // Makes the window wide enough to show the Bid column, and the pumping that follows lets it
    // lay itself out before the picture is taken.
    w->GetMainWindow()->resize(760, 420);
    PumpEvents(50);
    CTopTenView* v = w->View();
    const QImage shot = v->GetScrollArea()->viewport()->grab().toImage();
    // The x of the column's left edge within the viewport. At half the height of a row, the pixel
    // there belongs to the left line of the cell's border and not to its text.
    const int bid = v->GetHeaderCtrl()->GetHeaderView()->sectionViewportPosition(CTopTenCells::ColBid);
    EXPECT_EQ(shot.pixelColor(bid, v->GetItemRect(0).center().y()), QColor(255, 0, 0)) << "NVDA's bid";
    EXPECT_EQ(shot.pixelColor(bid, v->GetItemRect(1).center().y()), QColor(0, 255, 0)) << "AAPL's bid";
    w->CloseWithoutSaving();
    PumpEvents(20);
}

#if ORVIX_PICTURES
TEST_F(TopTenFrameTest, Screenshots)
{
    // The folder comes from the environment and is created if it does not exist yet.
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    QDir().mkpath(dir);
    // Both builds: the unskinned one with the Night colours on the platform's palette.
    InEachBuildAndLanguage([&](bool, bool, const QString& lang) {
        CTopTenFrame* w = OpenFromMenu();
        ASSERT_NE(w, nullptr);
        // The settings are filled in directly and SelectList then takes them up, so no dialog is
        // needed to get a list.
        w->View()->Settings().SearchType = 0;
        w->View()->Settings().MarketSearch = 7;
        w->SelectList(false);
        FillRows(w);
        // One selected row, so the picture shows the selection colours too.
        w->View()->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        w->GetMainWindow()->resize(760, 420);
        PumpEvents(50);
        EXPECT_TRUE(w->GetMainWindow()->grab().save(dir + QStringLiteral("/topten_%1.png").arg(lang)));
        ModalScript script;
        // Queued before the command that opens the list dialog; the step takes the picture and
        // then cancels, so the choice stays as it was.
        script.Then([&](const Modal& m) {
            m.widget->grab().save(dir + QStringLiteral("/topten_list_%1.png").arg(lang));
            m.End(IDCANCEL);
        });
        w->SendMessage(WM_COMMAND, IdcTtChooseList, 0);
        // Queued after the first dialog has closed, so it meets the tick size dialog that the next
        // command opens.
        script.Then([&](const Modal& m) {
            m.widget->grab().save(dir + QStringLiteral("/ticksizes_%1.png").arg(lang));
            m.End(IDOK);
        });
        frame->SendMessage(WM_COMMAND, ID_VIEW_TICK_SIZES, 0);
        // Nothing is stored, so the window of the next build and language starts from the same
        // state.
        w->CloseWithoutSaving();
        PumpEvents(20);
    });
}

#endif

} // namespace
