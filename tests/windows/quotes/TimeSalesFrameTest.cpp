// The Time and Sales window opened from the Windows menu: prints reach the grid only on the tick,
// the keyboard loads a symbol, the settings dialog changes the filters and columns, the section
// keeps the settings, the symbol and the columns, and the window's pictures in both languages.
#include <QApplication>
#include <QMainWindow>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/SharedPictures.h"
#include "common/TestHooks.h"
#include "tests/windows/quotes/TsTestKeys.h"
#include "controls/GridCtrl.h"
#include "controls/JuxStatusBar.h"
#include "controls/MailStatusBar.h"
#include "core/global/Global.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DialogBar.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/quotes/QuotesFamily.h"
#include "windows/quotes/TimeSalesFrame.h"
#include "windows/quotes/TimeSalesIds.h"
#include "windows/quotes/TsSettingsDlg.h"
#include "tests/windows/quotes/TsPictures.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "tests/windows/TestWindows.h"

using namespace TimeSalesIds;

namespace {

// Opens a real Time and Sales frame by menu command and plays the part of the server and the
// clock. Quote messages go in through OnServerMessage, and a hand-made call to OnTick125ms moves
// what the model has gathered into the grid, where the tests read cells and column widths. Dialogs
// are driven by steps queued in a ModalScript before the call that opens them. Settings are
// checked through ini files and window state that outlive a single call, so tests that switch a
// shared key or flag on also switch it off again.
class TimeSalesFrameTest : public MenuWindowsTest {
protected:
    // The member app is declared further down, yet it is ready here because members are built
    // before the constructor body runs. The family has to be registered before a test sends the
    // menu command.
    TimeSalesFrameTest() { RegisterQuotesFamily(app); }

    // Returns the frame at the end of the global list, where the newly opened window is expected.
    // An empty list, or a last frame of another type, gives nullptr, so callers assert on the
    // result before using it.
    CTimeSalesFrame* OpenFromMenu()
    {
        frame->SendMessage(WM_COMMAND, ID_WND_TAS, 0);
        return Global().m_allFrames.isEmpty() ? nullptr : dynamic_cast<CTimeSalesFrame*>(Global().m_allFrames.last());
    }
    CBaseApp app;

    // The symbol is fixed to IBM, so a test sets the model to IBM before sending the message.
    // Calls that leave out the time all carry the same one, and the order of such prints comes
    // purely from the order of sending.
    static void Print(CQuoteMsg& q, double price, int size, char market, const char* time = "093001")
    {
        q.m_Symbol = QStringLiteral("IBM");
        q.m_LastExch = market;
        q.m_LastPrice = price;
        q.m_LastSize = size;
        q.m_UpdateTime = QString::fromLatin1(time);
        q.m_ValidFlags[0] = 0x01;
    }
    static void Shot(CTimeSalesFrame* ts, const QString& name) { TsShot(ts, name, 50); }
    // Sends five prints and then a single tick, without which the grid would not yet show them.
    // The last one sent, 182.55 for 100 at N, becomes the newest print.
    void Stream(CTimeSalesFrame* ts)
    {
        ts->Model().SetSymbol(QStringLiteral("IBM"));
        const struct { double price; int size; char market; } prints[] = {
            {182.50, 100, 'N'}, {182.52, 300, 'P'}, {182.52, 200, 'Q'}, {182.49, 500, 'Z'}, {182.55, 100, 'N'}};
        for (const auto& p : prints) {
            CQuoteMsg q;
            Print(q, p.price, p.size, p.market);
            ts->OnServerMessage(q, nullptr);
        }
        // One tick is enough for the whole batch, since the prints wait in the model until then.
        ts->OnTick125ms();
    }
};

TEST_F(TimeSalesFrameTest, PrintsReachTheGridOnTheTickOnlyNewestFirst)
{
    CTimeSalesFrame* ts = OpenFromMenu();
    ASSERT_NE(ts, nullptr);
    EXPECT_TRUE(ts->m_strSection.startsWith(QStringLiteral("TimeAndSales-")));
    ts->Model().SetSymbol(QStringLiteral("IBM"));
    ts->OnTick125ms();
    // Taken after a first tick, so that a redisplay owed to the change of symbol is not counted
    // among those of the prints.
    const quint64 before = ts->m_redisplays;
    // Prices run from 100.00 to 103.99 and sizes from 100 to 499, so a cell tells which print it
    // came from.
    for (int i = 0; i < 400; ++i) {
        CQuoteMsg q;
        Print(q, 100 + i * 0.01, 100 + i, 'N');
        ts->OnServerMessage(q, nullptr);
    }
    EXPECT_EQ(ts->m_redisplays, before); // no repaint per print
    ts->OnTick125ms();
    EXPECT_EQ(ts->m_redisplays, before + 1);
    ts->OnTick125ms(); // nothing new: no redisplay
    EXPECT_EQ(ts->m_redisplays, before + 1);
    CGridCtrl* grid = ts->Grid();
    // Row 0 holds the headings, hence the extra one. The 400 prints exceed the limit, so the
    // oldest have been dropped.
    ASSERT_EQ(grid->GetRowCount(), 1 + CTsPrintModel::RowLimit);
    const int price = ts->ColumnOfKind(TsKind::Price), size = ts->ColumnOfKind(TsKind::LastSz);
    // Row 1 is the last print sent: i = 399 gives 100 + 3.99.
    EXPECT_EQ(grid->GetItemText(1, price), QStringLiteral("103.99"));
    // Sizes in round lots ([General] "SizeHundreds" on): an odd lot whole, with its mark.
    EXPECT_EQ(grid->GetItemText(1, size), QStringLiteral("499*"));
    // The last row is the 150th newest print: i = 250, size 350. The prints before it have left
    // the ring. As 350 is not a multiple of 100, it is shown whole with the mark.
    EXPECT_EQ(grid->GetItemText(CTsPrintModel::RowLimit, size), QStringLiteral("350*"));
    EXPECT_EQ(grid->GetItemText(0, ts->ColumnOfKind(TsKind::Time)), QStringLiteral("Time"));
    // Default columns: Time, Price, Last Sz and Mkt; the others hidden.
    for (const auto& [kind, width] : ts->m_columns)
        EXPECT_EQ(width, kind == TsKind::Time ? CTimeSalesFrame::TimeWidth : kind >= TsKind::Price && kind <= TsKind::Mkt ? 60 : 0) << kind;
    // Copy All: hidden Sym at position 0, so each line begins with a tab.
    EXPECT_TRUE(ts->CopyAllText().startsWith(u'\t'));
}

// The sizes follow [General] "SizeHundreds" as the window opens and when the settings change.
TEST_F(TimeSalesFrameTest, SizesFollowSizeHundreds)
{
    // Both starting values are tried, because the setting is read as the window opens and again
    // when it changes. Prints of 250 and then 400 put 400 in row 1 and 250 in row 2.
    for (const bool hundreds : {true, false}) {
        SCOPED_TRACE(hundreds);
        settings.m_SizeHundreds = hundreds;
        CTimeSalesFrame* ts = OpenFromMenu();
        ASSERT_NE(ts, nullptr);
        ts->Model().SetSymbol(QStringLiteral("IBM"));
        for (const int size : {250, 400}) {
            CQuoteMsg q;
            Print(q, 10.00, size, 'N');
            ts->OnServerMessage(q, nullptr);
        }
        ts->OnTick125ms();
        CGridCtrl* grid = ts->Grid();
        const int size = ts->ColumnOfKind(TsKind::LastSz);
        EXPECT_EQ(grid->GetItemText(1, size), hundreds ? QStringLiteral("4") : QStringLiteral("400"));
        EXPECT_EQ(grid->GetItemText(2, size), hundreds ? QStringLiteral("250*") : QStringLiteral("250"));
        // The setting is turned over while the rows are already in the grid. No tick follows, so
        // OnOrderSettingsChanged itself has to rewrite the old rows: 400 goes from "4" to "400",
        // or the other way round.
        settings.m_SizeHundreds = !hundreds;
        ts->OnOrderSettingsChanged(0, QString());
        EXPECT_EQ(grid->GetItemText(1, size), hundreds ? QStringLiteral("400") : QStringLiteral("4"));
        CloseTestWindows();
    }
}

// A new station configuration asks for the window's symbol again.
TEST_F(TimeSalesFrameTest, AStationConfigurationSubscribesTheSymbolAgain)
{
    CTimeSalesFrame* ts = OpenFromMenu();
    ASSERT_NE(ts, nullptr);
    EnterInField(ts->SymbolBox(), QStringLiteral("ibm"), ts->GetMainWindow());
    ASSERT_EQ(ts->Model().Root(), QStringLiteral("IBM"));
    QStringList asked;
    // Starts watching after the symbol has been typed, so the requests made by the typing are left
    // out. The list asked is declared first because the callback writes to it by reference and
    // must not outlive it.
    ScopedWindowRequests seen([&](const CBaseMsg& m, const CRegBase* window) {
        const auto* r = dynamic_cast<const CQuoteRqstMsg*>(&m);
        // Requests of other windows and those that end a subscription are passed over.
        if (window == ts && r && r->m_Registering) asked << r->m_Sym;
    });
    CStationConfigMsg config;
    ts->OnServerMessage(config, nullptr);
    // This check is needed beside the next one, since all_of is true for an empty list.
    EXPECT_FALSE(asked.isEmpty());
    // Comparing the start of the text lets a request for IBM with a suffix pass as well.
    EXPECT_TRUE(std::all_of(asked.begin(), asked.end(), [](const QString& s) { return s.startsWith(u"IBM"); }))
        << asked.join(u',').toStdString();
}

TEST_F(TimeSalesFrameTest, TheKeyboardLoadsASymbolAndTheSectionKeepsIt)
{
    CTimeSalesFrame* ts = OpenFromMenu();
    ASSERT_NE(ts, nullptr);
    CComboBox* box = ts->SymbolBox();
    ASSERT_NE(box, nullptr);
    // The typed text is put in capitals and split at the dot: "msft.q" becomes the root MSFT and
    // the letter Q. Saving joins the two again as "MSFT.Q".
    EnterInField(box, QStringLiteral("msft.q"), ts->GetMainWindow());
    EXPECT_EQ(ts->Model().Root(), QStringLiteral("MSFT"));
    EXPECT_EQ(ts->Model().Letter(), 'Q');
    ts->SaveState(7);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("TimeAndSales-7"), QStringLiteral("Symbol"), QString(), Global().m_desktopFile),
              QStringLiteral("MSFT.Q"));
    // The test chooses no mode, so 2 is the one the window opened with.
    EXPECT_EQ(Ini::ReadString(QStringLiteral("TimeAndSales-7"), QStringLiteral("Mode"), QString(), Global().m_desktopFile),
              QStringLiteral("2"));
}

TEST_F(TimeSalesFrameTest, SettingsRoundTripThroughTheSection)
{
    CTimeSalesFrame* ts = OpenFromMenu();
    ASSERT_NE(ts, nullptr);
    // Works on a copy. The model and the columns change when the whole set is handed to
    // ApplySettings.
    CTsSettings s = ts->Model().m_settings;
    s.mode = 1;
    s.market = 2;
    s.marketList = QStringLiteral("NQZ");
    s.sizeFilter = true;
    s.filterSize = 300;
    s.irregularFilter = true;
    s.useExceptions = true;
    s.exceptions = {12, 53};
    s.newestAtBottom = true;
    s.colourByTick = true;
    s.colours[TsColour::Uptick] = RGB(1, 2, 3);
    ts->ApplySettings(s);
    // "All" shows the quote columns too.
    EXPECT_EQ(ts->m_columns[size_t(ts->ColumnOfKind(TsKind::Bid))].second, CTimeSalesFrame::ShownWidth);
    ts->SaveState(4);
    // A fresh object, so the values that differ from the defaults can only have come from the
    // file.
    CTsSettings read;
    read.Read(QStringLiteral("TimeAndSales-4"), Global().m_desktopFile);
    EXPECT_EQ(read.mode, 1);
    EXPECT_EQ(read.market, 2);
    EXPECT_EQ(read.marketList, QStringLiteral("NQZ"));
    EXPECT_EQ(read.filterSize, 300);
    EXPECT_EQ(read.exceptions, (QList<int>{12, 53}));
    // Bits() packs the on/off options into one number, so a single comparison covers them
    // together, among them the size filter and the irregular filter.
    EXPECT_EQ(read.Bits(), s.Bits());
    EXPECT_EQ(read.colours, s.colours);
    // The raw text is checked too: a comma follows every number, including the last.
    EXPECT_EQ(Ini::ReadString(QStringLiteral("TimeAndSales-4"), QStringLiteral("ExceptionList"), QString(),
                              Global().m_desktopFile),
              QStringLiteral("12,53,"));
    // "Save Current as Default" writes the defaults file, without the symbol list.
    ModalScript script;
    // Has to be queued before SaveAsDefault, which opens a dialog and does not return until it is
    // answered.
    script.Then([](const Modal& m) { m.End(IDOK); });
    ts->SaveAsDefault();
    // The fallback is 0, so reading 1 proves that the key was written to the defaults file.
    EXPECT_EQ(Ini::ReadInt(QStringLiteral("TimeAndSales-0"), QStringLiteral("Mode"), 0, CTimeSalesFrame::DefaultsFile()), 1);
    // Getting the fallback "none" back shows that no symbol list was stored.
    EXPECT_TRUE(Ini::ReadString(QStringLiteral("TimeAndSales-0"), QStringLiteral("SymbolList"), QStringLiteral("none"),
                                CTimeSalesFrame::DefaultsFile()) == QStringLiteral("none"));
}

TEST_F(TimeSalesFrameTest, TheSettingsDialogAndItsSizeCheck)
{
    CTimeSalesFrame* ts = OpenFromMenu();
    ASSERT_NE(ts, nullptr);
    CTsSettingsDlg d(ts->Model().m_settings, ts);
    // Comes before DoModal, so the sheet is filled from the window by the time the first step acts
    // on it.
    ts->FillSettingsSheet(d);
    QString box;
    bool stayed = false;
    ModalScript script;
    // The steps nest rather than follow one another. While this one is running, Return on the size
    // 0 brings up the message box of the second step, and the Markets button later opens the
    // dialog of the third. Each is answered before control comes back here.
    script.Then([&](const Modal& m) {
        // A failing ASSERT returns from this lambda and not from the test, with the dialog still
        // open. The closer is a local object, so its destructor runs on that path too.
        TsCloser closer{m};
        TsActivate(m);
        // A size filter without a size is refused and the sheet stays.
        ASSERT_NO_FATAL_FAILURE(TsPress(m, IdcTsSizeFilter));
        ASSERT_TRUE(TsTabTo(m, IdcTsFilterSize));
        TsRetype(m, QStringLiteral("0"));
        KeyTo(m.widget, Qt::Key_Return);
        TsActivate(m);
        // Recorded here and checked after DoModal, because by then the sheet is gone. The refusal
        // must also leave the focus in the size field, which the next TsRetype relies on.
        stayed = m.widget->isVisible() && TsFocusId() == IdcTsFilterSize;
        // "Quotes only" with a size, and the markets N and Q: taken.
        TsRetype(m, QStringLiteral("200"));
        ASSERT_TRUE(TsRadioTo(m, {IdcTsModeAll, IdcTsModeTrades, IdcTsModeQuotes}, IdcTsModeQuotes));
        ASSERT_TRUE(TsRadioTo(m, {IdcTsMarketSymbol, IdcTsMarketAll, IdcTsMarketList}, IdcTsMarketList));
        ASSERT_NO_FATAL_FAILURE(TsPress(m, IdcTsMarkets));
        KeyTo(m.widget, Qt::Key_Return);
    });
    script.ThenAnswer(box, IDOK);
    script.Then([&](const Modal& m) {
        TsCloser closer{m};
        TsActivate(m);
        ASSERT_TRUE(TsTabTo(m, IdcTsMarketCodes));
        // The count of Down keys depends on the order of the codes in the list: ten steps reach N
        // and two more reach Q. If the list changes, these counts have to change with it.
        for (int i = 0; i < 10; ++i)
            KeyTo(m.widget, Qt::Key_Down); // N
        KeyTo(m.widget, Qt::Key_Space);
        KeyTo(m.widget, Qt::Key_Down);
        KeyTo(m.widget, Qt::Key_Down); // Q
        KeyTo(m.widget, Qt::Key_Space);
        KeyTo(m.widget, Qt::Key_Return);
    });
    // Runs the queued steps and comes back once the sheet is accepted.
    EXPECT_EQ(d.DoModal(), IDOK);
    // Catches a step that was never reached, for example because the message box did not appear.
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(box, QStringLiteral("Please enter a filter size."));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(d.m_settings.mode, 3);
    EXPECT_TRUE(d.m_settings.sizeFilter);
    EXPECT_EQ(d.m_settings.filterSize, 200);
    EXPECT_EQ(d.m_settings.market, 2);
    EXPECT_EQ(d.m_settings.marketList, QStringLiteral("NQ"));
    // DoModal changes the settings in the dialog object; this call carries them over to the
    // window. With quotes only, the Price column shrinks to width 0, which hides it, and Ask
    // becomes visible.
    ts->TakeSettingsSheet(d);
    EXPECT_EQ(ts->m_columns[size_t(ts->ColumnOfKind(TsKind::Price))].second, 0);
    EXPECT_GT(ts->m_columns[size_t(ts->ColumnOfKind(TsKind::Ask))].second, 0);
}

TEST_F(TimeSalesFrameTest, TheTimePickerShowsOnlyWithSolidStateQuotes)
{
    const QString values = SettingsFiles().m_valuesFile;
    // Switching off deletes the key instead of writing 0, so the values file does not keep a trace
    // of the test.
    const auto solidState = [&](bool on) {
        if (on) Ini::WriteString(QStringLiteral("SpecialValues"), QStringLiteral("SolidState"), QStringLiteral("1"), values);
        else Ini::DeleteKey(QStringLiteral("SpecialValues"), QStringLiteral("SolidState"), values);
    };
    // Set before the window opens, so the bar starts in the state without the picker.
    solidState(false);
    CTimeSalesFrame* ts = OpenFromMenu();
    ASSERT_NE(ts, nullptr);
    CDialogBar* bar = ts->SymbolBar();
    const auto shown = [bar] {
        return bar->GetDlgItem(IdcTsTime)->IsWindowVisible() && bar->GetDlgItem(IdcTsHistory)->IsWindowVisible();
    };
    // Not simply the opposite of shown: if one control were visible and the other not, both
    // lambdas would return false and the test would fail either way.
    const auto hidden = [bar] {
        return !bar->GetDlgItem(IdcTsTime)->IsWindowVisible() && !bar->GetDlgItem(IdcTsHistory)->IsWindowVisible();
    };
    EXPECT_TRUE(hidden());
    // The quote server says what it is; the reconnect shows the picker.
    solidState(true);
    // Called directly in place of a reconnect. The key is looked at again here, so changing the
    // file alone would not move the picker.
    ts->RegisterSubscriptions();
    EXPECT_TRUE(shown());
    // History chosen by keyboard: Space on the History box.
    EnterInField(ts->SymbolBox(), QStringLiteral("IBM"), ts->GetMainWindow());
    bar->GetDlgItem(IdcTsHistory)->SetFocus();
    KeyTo(ts->GetMainWindow(), Qt::Key_Space);
    PumpEvents(10);
    ASSERT_EQ(bar->IsDlgButtonChecked(IdcTsHistory), BST_CHECKED);
    EXPECT_TRUE(ts->Model().m_history);
    // Without SolidState the hidden picker is unchecked and the live prints come back.
    solidState(false);
    ts->RegisterSubscriptions();
    EXPECT_TRUE(hidden());
    EXPECT_EQ(bar->IsDlgButtonChecked(IdcTsHistory), BST_UNCHECKED);
    EXPECT_FALSE(ts->Model().m_history);
}

// The mail blink draws only the mail pane, when its state turns; the prints' grid is not drawn
// again between the prints' ticks.
TEST_F(TimeSalesFrameTest, TheMailBlinkDrawsTheMailPaneAndLeavesTheGrid)
{
    CTimeSalesFrame* ts = OpenFromMenu();
    ASSERT_NE(ts, nullptr);
    ts->GetMainWindow()->show();
    Stream(ts);
    // Lets the first paints of the shown window finish before the counting starts.
    PumpEvents(50);
    QWidget* widget = ts->Grid()->GetWidget();
    ASSERT_NE(widget, nullptr);
    // Paints of the grid and of anything inside it.
    struct PaintCount : QObject {
        QWidget* grid = nullptr;
        int paints = 0;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            auto* w = qobject_cast<QWidget*>(o);
            // isAncestorOf does not count the widget itself, so the grid is compared separately.
            // Returning false afterwards lets the event go on to its receiver.
            if (e->type() == QEvent::Paint && w && (w == grid || grid->isAncestorOf(w))) ++paints;
            return false;
        }
    } grid;
    grid.grid = widget;
    // A filter on the application sees the events of every widget, which is how paints of the
    // grid's children are caught as well.
    qApp->installEventFilter(&grid);
    // The filter object lives on the stack and must be removed before it dies. This guard is
    // declared after it and so is destroyed first, even if an ASSERT leaves the test early. The
    // mail flag is static and would otherwise stay set for later tests.
    const ScopeExit restore([&] {
        qApp->removeEventFilter(&grid);
        CBaseFrame::s_bNewMail = false;
    });
    CBaseFrame::s_bNewMail = false;
    // The flag does not change during these blinks, so there is nothing to draw.
    for (int i = 0; i < 4; ++i)
        ts->OnBlink();
    EXPECT_EQ(grid.paints, 0);
    CBaseFrame::s_bNewMail = true;
    // After two blinks with mail waiting the pane reads "M"; one blink after the flag is cleared
    // empties it.
    ts->OnBlink();
    ts->OnBlink();
    EXPECT_EQ(grid.paints, 0);
    EXPECT_EQ(ts->StatusBar()->GetPaneText(MailStatusBar::MailPane), QStringLiteral("M"));
    CBaseFrame::s_bNewMail = false;
    ts->OnBlink();
    EXPECT_EQ(ts->StatusBar()->GetPaneText(MailStatusBar::MailPane), QString());
    EXPECT_EQ(grid.paints, 0);
}

TEST_F(TimeSalesFrameTest, PicturesInEnglishAndChinese)
{
    InEachLanguage([&](bool chinese, const QString& lang) {
        CTimeSalesFrame* ts = OpenFromMenu();
        ASSERT_NE(ts, nullptr);
        // Stream sets the symbol straight in the model, so the box gets its text by hand for the
        // picture.
        ts->SymbolBox()->SetWindowText(QStringLiteral("IBM"));
        Stream(ts);
        Shot(ts, chinese ? QStringLiteral("time-and-sales-chi.png") : QStringLiteral("time-and-sales-eng.png"));
        // With a SolidState quote server the bar has the history picker.
        Ini::WriteString(QStringLiteral("SpecialValues"), QStringLiteral("SolidState"), QStringLiteral("1"),
                         SettingsFiles().m_valuesFile);
        ts->RegisterSubscriptions();
        Shot(ts, chinese ? QStringLiteral("time-and-sales-picker-chi.png") : QStringLiteral("time-and-sales-picker-eng.png"));
        // Removed before the next language runs, whose first picture must again be without the
        // picker.
        Ini::DeleteKey(QStringLiteral("SpecialValues"), QStringLiteral("SolidState"), SettingsFiles().m_valuesFile);
        ts->SendMessage(WM_CLOSE);
        PumpEvents(10);
    });
}

} // namespace
