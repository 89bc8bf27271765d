// The Stock Watch window opened from the Windows menu: symbols typed by keyboard alone, rows
// inserted, moved and deleted with keys, a header click sorts with the blank rows kept, the list
// saved to and reloaded from ./Stocks, the limit message, a layout that reopens the window with its
// list, rows painted in pieces as in one paint, and pictures of the window in both languages.
#include <QStyle>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/BuildVariant.h"
#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "common/Pictures.h"
#include "controls/SwMiscPg.h"
#include "controls/SwGeneralPg.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/FileDialog.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "windows/quotes/QuotesFamily.h"
#include "windows/quotes/StockWatchFrame.h"
#include "windows/quotes/StockWatchList.h"
#include "app/settings/SettingsStore.h"
#include "common/TestHooks.h"
#include "common/WindowFrames.h"
#include "platformgui/QtColour.h"
#include "tests/windows/TestWindows.h"

namespace {

QString g_swAnswer;

class StockWatchFrameTest : public MenuWindowsTest {
protected:
    StockWatchFrameTest() { RegisterQuotesFamily(app); }
    void TearDown() override
    {
        // Windows closed with a changed list ask to save it: nobody answers here.
        CFileDialog::s_answer = [](const CFileDialog&) { return QString(); };
        SetUnattendedMessageBoxes([](const QString&, const QString&) {});
        MenuWindowsTest::TearDown();
        SetUnattendedMessageBoxes({});
        CFileDialog::s_answer = nullptr;
    }
    CStockWatchFrame* OpenFromMenu()
    {
        frame->SendMessage(WM_COMMAND, ID_WND_STOCK_WATCH, 0);
        return FirstOpenFrame<CStockWatchFrame>();
    }
    // ./Stocks/big.stk: a list of five symbols, S0 to S4 (the folder there already).
    static void WriteFiveSymbolList()
    {
        QStringList lines;
        for (int i = 0; i < 5; ++i)
            lines << QStringLiteral("S%1").arg(i);
        CStockWatchRows big;
        bool truncated = false;
        big.LoadLines(lines, 10, truncated);
        QFile file(QStringLiteral("./Stocks/big.stk"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(big.EncodeList());
    }
    static void Type(CStockWatchFrame* sw, const QString& text)
    {
        QWidget* target = sw->EditControl();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
        }
    }
    static QStringList Shown(CStockWatchFrame* sw)
    {
        QStringList out;
        for (int i = 0; i < sw->List()->GetItemCount(); ++i)
            out << sw->List()->GetItemText(i, 0);
        return out;
    }
    static void Select(CStockWatchFrame* sw, int row)
    {
        for (int i = 0; i < sw->List()->GetItemCount(); ++i)
            sw->List()->SetItemState(i, i == row ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
    }

    CBaseApp app;
    CQuoteInfo quote; // a record bound to a row by hand, outliving the window
};

TEST_F(StockWatchFrameTest, SymbolsAreTypedAndRowsArrangedByKeyboardAlone)
{
    CStockWatchFrame* sw = OpenFromMenu();
    ASSERT_NE(sw, nullptr);
    QWidget* window = sw->GetWidget()->window();
    sw->List()->GetWidget()->setFocus();

    // Enter with no row starts the entry; each Enter takes a symbol and opens the next row.
    KeyTo(window, Qt::Key_Return);
    ASSERT_TRUE(sw->IsEditing());
    Type(sw, QStringLiteral("msft"));
    KeyTo(sw->EditControl(), Qt::Key_Return);
    ASSERT_TRUE(sw->IsEditing()) << "the entry goes on in a new row";
    Type(sw, QStringLiteral("ibm"));
    KeyTo(sw->EditControl(), Qt::Key_Return);
    Type(sw, QStringLiteral("aapl"));
    KeyTo(sw->EditControl(), Qt::Key_Return);
    KeyTo(sw->EditControl(), Qt::Key_Escape); // an empty row left: it goes
    EXPECT_FALSE(sw->IsEditing());
    EXPECT_EQ(Shown(sw), (QStringList{"MSFT", "IBM", "AAPL"}));
    EXPECT_EQ(sw->QuoteSymbols(), (QStringList{"MSFT", "IBM", "AAPL"}));

    // Insert puts a blank row above the selected one; Delete removes the selected row.
    Select(sw, 1);
    KeyTo(window, Qt::Key_Insert);
    EXPECT_EQ(Shown(sw), (QStringList{"MSFT", "", "IBM", "AAPL"}));
    Select(sw, 3);
    KeyTo(window, Qt::Key_Delete);
    EXPECT_EQ(Shown(sw), (QStringList{"MSFT", "", "IBM"}));

    // Enter on a row edits its symbol.
    Select(sw, 2);
    KeyTo(window, Qt::Key_Return);
    ASSERT_TRUE(sw->IsEditing());
    EXPECT_EQ(sw->EditControl()->text(), "IBM");
    sw->EditControl()->clear();
    Type(sw, QStringLiteral("orcl"));
    KeyTo(sw->EditControl(), Qt::Key_Return);
    EXPECT_EQ(Shown(sw), (QStringList{"MSFT", "", "ORCL"}));
    EXPECT_EQ(sw->QuoteSymbols(), (QStringList{"MSFT", "", "ORCL"}));
    EXPECT_TRUE(sw->IsModified());

    // A blank row whose edit ends empty goes away.
    Select(sw, 1);
    KeyTo(window, Qt::Key_Return);
    ASSERT_TRUE(sw->IsEditing());
    KeyTo(sw->EditControl(), Qt::Key_Escape);
    EXPECT_EQ(Shown(sw), (QStringList{"MSFT", "ORCL"}));
}

TEST_F(StockWatchFrameTest, AHeaderClickSortsAndKeepsTheBlankRows)
{
    CStockWatchFrame* sw = OpenFromMenu();
    ASSERT_NE(sw, nullptr);
    for (const char* s : {"ZZ", "", "AA", "MM"}) {
        if (*s)
            sw->EnterSymbol(-1, QLatin1String(s));
        else
            sw->InsertBlankRow(-1);
    }
    auto* header = qobject_cast<QHeaderView*>(sw->List()->GetHeaderCtrl()->GetWidget());
    ASSERT_NE(header, nullptr);
    emit header->sectionClicked(0);
    EXPECT_EQ(Shown(sw), (QStringList{"AA", "MM", "ZZ", ""}));
    emit header->sectionClicked(0);
    EXPECT_EQ(Shown(sw), (QStringList{"ZZ", "MM", "AA", ""}));
    EXPECT_EQ(sw->QuoteSymbols(), (QStringList{"ZZ", "MM", "AA", ""}));
}

TEST_F(StockWatchFrameTest, AListIsSavedToStocksAndLoadedBackUpToTheLimit)
{
    Ini::WriteString(QStringLiteral("SpecialValues"), QStringLiteral("MaxStocks"), QStringLiteral("3"),
                     Global().m_valuesFile);
    CStockWatchFrame* sw = OpenFromMenu();
    ASSERT_NE(sw, nullptr);
    sw->Rows().InsertTitle(-1, QStringLiteral("Tech"));
    for (const char* s : {"IBM", "MSFT", "IBM", "AAPL"})
        EXPECT_TRUE(sw->EnterSymbol(-1, QLatin1String(s)));
    sw->InsertBlankRow(-1);

    // A fourth symbol is refused with the limit message.
    ModalScript script;
    QString text;
    script.ThenAnswer(text, IDOK);
    EXPECT_FALSE(sw->EnterSymbol(-1, QStringLiteral("ORCL")));
    EXPECT_TRUE(text.startsWith("The maximum number of symbols are now being monitored.")) << text.toStdString();

    // Save As takes the chosen name into the Stocks folder, whatever folder the dialog named.
    g_swAnswer = QStringLiteral("/tmp/elsewhere/tech.stk");
    CFileDialog::s_answer = [](const CFileDialog&) { return g_swAnswer; };
    ASSERT_TRUE(sw->SaveListAs());
    EXPECT_EQ(sw->ListFile(), "./Stocks/tech.stk");
    EXPECT_FALSE(sw->IsModified());
    QFile saved(QStringLiteral("./Stocks/tech.stk"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(CStockWatchRows::DecodeLines(saved.readAll()),
              (QStringList{"*Tech", "IBM", "MSFT", "IBM", "AAPL", "~~~"}));
    saved.close();

    // A longer list is cut at the limit with its message.
    ASSERT_NO_FATAL_FAILURE(WriteFiveSymbolList());
    text.clear();
    script.ThenAnswer(text, IDOK);
    ASSERT_TRUE(sw->LoadList(QStringLiteral("./Stocks/big.stk")));
    EXPECT_EQ(text, "Unable to load entire symbol list.  Number of symbols in list exceeds maximum allowable.");
    EXPECT_EQ(Shown(sw), (QStringList{"S0", "S1", "S2"}));

    // Reading a list, every symbol line counts, a repeated one too: the fourth of tech.stk stops it.
    text.clear();
    script.ThenAnswer(text, IDOK);
    ASSERT_TRUE(sw->LoadList(QStringLiteral("./Stocks/tech.stk")));
    EXPECT_EQ(text, "Unable to load entire symbol list.  Number of symbols in list exceeds maximum allowable.");
    EXPECT_EQ(Shown(sw), (QStringList{"Tech", "IBM", "MSFT", "IBM"}));
    Ini::WriteString(QStringLiteral("SpecialValues"), QStringLiteral("MaxStocks"), QStringLiteral("4"),
                     Global().m_valuesFile);
    ASSERT_TRUE(sw->LoadList(QStringLiteral("./Stocks/tech.stk")));
    EXPECT_EQ(Shown(sw), (QStringList{"Tech", "IBM", "MSFT", "IBM", "AAPL", ""}));
    EXPECT_TRUE(sw->Rows().Row(0)->IsTitle());
}

// SIGTERM while the restored window says that its list is over the limit: the question ends,
// the window's start-up and the restore finish, and only then do the windows go.
TEST_F(StockWatchFrameTest, AShutdownDuringTheRestoresLimitQuestionWaitsForTheStartUp)
{
    Ini::WriteString(QStringLiteral("SpecialValues"), QStringLiteral("MaxStocks"), QStringLiteral("3"),
                     Global().m_valuesFile);
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("./Stocks")));
    ASSERT_NO_FATAL_FAILURE(WriteFiveSymbolList());
    const QString desktop = Global().m_desktopFile;
    Ini::WriteString(QStringLiteral("StockWatch-1"), QStringLiteral("StockFile"), QStringLiteral("big.stk"), desktop);
    Ini::WriteString(QStringLiteral("Base"), QStringLiteral("OpenApps"), QStringLiteral("104"), desktop);
    const QString question = ShutDownDuringStartupQuestion([] {
        Global().m_desktopRestored = false;
        Global().RestoreDesktop();
    });
    EXPECT_TRUE(question.contains(QLatin1String("Unable to load entire symbol list."))) << question.toStdString();
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Base"), QStringLiteral("OpenApps"), {}, desktop), "104");
}

TEST_F(StockWatchFrameTest, ACancelledSaveAsDoesNotCountAsSaved)
{
    CStockWatchFrame* sw = OpenFromMenu();
    ASSERT_NE(sw, nullptr);
    sw->EnterSymbol(-1, QStringLiteral("IBM"));
    CFileDialog::s_answer = [](const CFileDialog&) { return QString(); };
    ModalScript script;
    script.Then([](const Modal& m) { m.End(IDYES); });
    EXPECT_FALSE(sw->SaveListIfModified(true, true)) << "the list would be lost";
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(sw->IsModified());
}

TEST_F(StockWatchFrameTest, ALayoutReopensTheWindowWithItsList)
{
    CStockWatchFrame* sw = OpenFromMenu();
    ASSERT_NE(sw, nullptr);
    ASSERT_TRUE(sw->SaveList(QStringLiteral("./Stocks/mine.stk")));
    sw->EnterSymbol(-1, QStringLiteral("IBM"));
    sw->EnterSymbol(-1, QStringLiteral("MSFT"));
    sw->SetColumnWidth(10, 55);

    const QString layout = folder->Path(QStringLiteral("Watch.lyt"));
    EXPECT_TRUE(SaveLayoutTo(frame, layout)); // the layout's "saved" notice
    EXPECT_FALSE(sw->IsModified()) << "the desktop save writes the list";

    CStockWatchFrame* restored = nullptr;
    ASSERT_NO_FATAL_FAILURE(LoadLayoutOfOne(frame, layout, restored));
    EXPECT_EQ(restored->m_strSection, "StockWatch-1");
    EXPECT_EQ(Shown(restored), (QStringList{"IBM", "MSFT"}));
    EXPECT_EQ(restored->ColumnWidth(10), 55);
    EXPECT_EQ(restored->QuoteSymbols(), (QStringList{"IBM", "MSFT"}));
}

// A trader clicks the empty list and types: the typed symbol starts the entry; a click elsewhere
// ends an edit keeping what was typed.
TEST_F(StockWatchFrameTest, ASymbolTypedOnTheListIsTaken)
{
    CStockWatchFrame* sw = OpenFromMenu();
    ASSERT_NE(sw, nullptr);
    QWidget* list = sw->List()->GetWidget();
    QWidget* viewport = sw->List()->GetScrollArea()->viewport();
    // The default columns fit their widest values and headings.
    const QFontMetrics metrics(list->font());
    EXPECT_GE(sw->List()->GetColumnWidth(1), metrics.horizontalAdvance("+ 99999.99") + 12);
    EXPECT_GE(sw->List()->GetColumnWidth(14),
              metrics.horizontalAdvance(sw->List()->GetHeaderCtrl()->GetItemText(14)) + 12);
    const auto click = [viewport] {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, QPointF(30, 8), viewport->mapToGlobal(QPointF(30, 8)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &e);
        }
    };
    const auto typeOn = [](QWidget* target, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QWidget* focus = target->window()->focusWidget();
            QApplication::sendEvent(focus ? focus : target, &press);
        }
    };
    list->window()->activateWindow(); // focus moves by clicks only in the active window
    PumpEvents(5);
    list->setFocus();
    click();
    typeOn(list, QStringLiteral("aapl"));
    ASSERT_TRUE(sw->IsEditing()) << "the first letter starts the entry";
    EXPECT_EQ(sw->EditControl()->text(), "aapl");
    KeyTo(sw->EditControl(), Qt::Key_Return);
    EXPECT_EQ(Shown(sw), (QStringList{"AAPL", ""})) << "entry goes on in a new row";
    list->setFocus(Qt::MouseFocusReason); // a click on the list: the empty new row's edit ends and the row goes
    EXPECT_FALSE(sw->IsEditing());
    EXPECT_EQ(Shown(sw), QStringList{"AAPL"});

    // The same again: typed on the list, the symbol goes in a new row.
    list->setFocus();
    typeOn(list, QStringLiteral("ibm"));
    KeyTo(sw->EditControl(), Qt::Key_Return);
    typeOn(list, QStringLiteral("ms"));
    list->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(sw->IsEditing());
    EXPECT_EQ(Shown(sw), (QStringList{"AAPL", "IBM", "MS"}));
    EXPECT_EQ(sw->QuoteSymbols(), (QStringList{"AAPL", "IBM", "MS"}));

    // A selected blank row takes the typed symbol in its place.
    sw->InsertBlankRow(1);
    Select(sw, 1);
    list->setFocus();
    typeOn(list, QStringLiteral("t"));
    KeyTo(sw->EditControl(), Qt::Key_Return);
    EXPECT_EQ(Shown(sw), (QStringList{"AAPL", "T", "IBM", "MS"}));
}

// The tick only asks for the changed cells' repaint (it makes the changed row's texts to know which):
// they are painted in the list's next paint, after the tick has returned.
TEST_F(StockWatchFrameTest, AQuoteIsPaintedAfterTheTickNotInIt)
{
    CStockWatchFrame* sw = OpenFromMenu();
    ASSERT_NE(sw, nullptr);
    auto* list = dynamic_cast<CStockWatchList*>(sw->List());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(sw->EnterSymbol(-1, QStringLiteral("IBM")));
    quote.m_Symbol = QStringLiteral("IBM");
    quote.m_LastPrice = 100;
    sw->Rows().BindQuote(0, &quote, sw->Settings());
    sw->MarkRowDirty(0);
    sw->OnTick250ms();
    ASSERT_TRUE(WaitFor([&] { return list->TextsMade() > 0; }, 5000)) << "the row is painted";
    PumpEvents(5);
    const quint64 made = list->TextsMade();

    quote.m_LastPrice = 101.25;
    CStockWatchRows::QuoteChange trade;
    trade.bits = CStockWatchRows::LastChanged;
    ASSERT_TRUE(sw->Rows().ApplyQuote(0, trade, sw->Settings()));
    sw->MarkRowDirty(0);
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } count;
    QWidget* viewport = list->GetScrollArea()->viewport();
    viewport->installEventFilter(&count);
    sw->OnTick250ms();
    EXPECT_EQ(count.paints, 0) << "the tick paints nothing itself";
    EXPECT_GT(list->TextsMade(), made) << "the changed row's texts are made";
    ASSERT_TRUE(WaitFor([&] { return count.paints > 0; }, 5000)) << "the list's next paint shows the row";
    viewport->removeEventFilter(&count);
    EXPECT_TRUE(sw->List()->GetItemText(0, 1).endsWith(QStringLiteral("101.25")))
        << sw->List()->GetItemText(0, 1).toStdString();
}

QString SwKey(const QString& section, const char* key)
{
    return Ini::ReadString(section, QLatin1String(key), QStringLiteral("<none>"), Global().m_desktopFile);
}

// Every key the window writes at the exit, in its own section and in the template copy the first
// stock watch leaves; the desktop then comes back twice, the window in its place with its list,
// its columns and its look.
TEST_F(StockWatchFrameTest, TheExitWritesEveryKeyAndTheDesktopComesBackTwice)
{
    const bool restored = Global().m_desktopRestored;
    const QString pid = Global().m_cmdInfo.m_strPid;
    Global().m_cmdInfo.m_strPid = QStringLiteral("DEMO");
    CStockWatchFrame* sw = OpenFromMenu();
    ASSERT_NE(sw, nullptr);
    for (const char* symbol : {"IBM", "MSFT", "AAPL"})
        ASSERT_TRUE(sw->EnterSymbol(-1, QLatin1String(symbol)));
    sw->InsertBlankRow(2);
    sw->SetColumnWidth(10, 55);
    std::vector<int> order = sw->List()->GetHeaderCtrl()->GetOrderArray();
    std::swap(order[0], order[1]);
    sw->List()->GetHeaderCtrl()->SetOrderArray(order);
    sw->MoveWindow(123, 145, 700, 280, false);
    PumpEvents(5);
    const QRect place = sw->GetWindowRect();

    // The new list has no file: the exit asks, and Save As names it.
    ModalScript script;
    QString question;
    script.ThenAnswer(question, IDYES);
    CFileDialog::s_answer = [](const CFileDialog&) { return QStringLiteral("trial.stk"); };
    manager->SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(question, "Do you want to save the current stock list?");
    ASSERT_TRUE(Global().m_allFrames.isEmpty());

    const char* windowKeys[] = {"LinkGroup", "Topmost", "Tabstop", "SnapParent", "SnapGroup", "SnapSide"};
    const char* lookKeys[] = {"SkinTheme",     "SkinFirstColor",   "SkinSecondColor", "SkinGridColor",  "SkinTextColor",
                              "SkinPosColor",  "SkinNegColor",     "SkinHighColor",   "SkinLowColor",   "SkinGridLines",
                              "ControlBars",   "ColumnsConverted", "HiliteSymbol",    "HiliteLast",     "HiliteBidAsk",
                              "HiliteHiLow",   "FiniteHilite",     "HiliteAll",       "HiliteDuration", "HiliteType",
                              "Hilite",        "BasedOn",          "SortInterval",    "StockFile",      "LocalPrec",
                              "DoubleClkAct",  "HiliteAlerts",     "AlertDuration",   "AlertColorBg",   "AlertColorTxt",
                              "BuyColor",      "SellColor",        "DayBuyColor",     "DaySellColor",   "OpenBuyColor",
                              "OpenSellColor", "OpgIndColor",      "HiliteBuy",       "HiliteSell",     "HiliteOpgInd",
                              "HiliteBuyDay",  "HiliteSellDay",    "HiliteOpenBuy",   "HiliteOpenSell", "OpgBidAsk",
                              "ColDblClk",     "HiliteSyms",       "WindowPos",       "Columns",        "ColWidths"};
    for (const char* name : {"StockWatch-1", "StockWatch-0"}) {
        const QString section = QLatin1String(name);
        for (const char* key : lookKeys)
            EXPECT_NE(SwKey(section, key), "<none>") << section.toStdString() << " " << key;
        for (const char* key : windowKeys)
            EXPECT_EQ(SwKey(section, key) == "<none>", section.endsWith("-0")) << section.toStdString() << " " << key;
        EXPECT_EQ(SwKey(section, "ColumnsConverted"), "1");
        EXPECT_EQ(SwKey(section, "ControlBars"), "1,1,0,0,1");
        EXPECT_EQ(SwKey(section, "StockFile"), "./Stocks/trial.stk");
        EXPECT_TRUE(SwKey(section, "Columns").startsWith("1 0 2 3 4 5 6 7 8 9 "))
            << SwKey(section, "Columns").toStdString();
        EXPECT_EQ(SwKey(section, "ColWidths").split(' ').value(10), "55");
        EXPECT_EQ(SwKey(section, "WindowPos"), QStringLiteral("%1 %2 %3 %4")
                                                   .arg(place.left())
                                                   .arg(place.top())
                                                   .arg(place.right() + 1)
                                                   .arg(place.bottom() + 1));
        for (const char* old : {"ShowTitle", "ShowMenu", "ShowStatus"})
            EXPECT_EQ(SwKey(section, old), "<none>");
    }

    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        CStockWatchFrame* back = nullptr;
        ASSERT_NO_FATAL_FAILURE(RestoreOneWindow(back));
        EXPECT_EQ(back->m_strSection, "StockWatch-1");
        EXPECT_EQ(back->GetWindowRect(), place) << "in its place to the pixel";
        EXPECT_EQ(Shown(back), (QStringList{"IBM", "MSFT", "", "AAPL"}));
        EXPECT_EQ(back->QuoteSymbols(), (QStringList{"IBM", "MSFT", "", "AAPL"}));
        EXPECT_EQ(back->ColumnWidth(10), 55);
        EXPECT_EQ(back->ColumnOrder()[0], 1);
        EXPECT_EQ(back->ColumnOrder()[1], 0);
        EXPECT_EQ(back->GetWidget()->window()->windowTitle(), "DEMO - [trial.stk] ");
        EXPECT_FALSE(back->IsModified());
        manager->SaveDesktopAndCloseAll(Global()); // nothing to ask: the list is saved
        PumpEvents(20);
        ASSERT_TRUE(Global().m_allFrames.isEmpty());
    }
    Global().m_cmdInfo.m_strPid = pid;
    Global().ResetInstanceCounters(); // the exits numbered the window
    Global().m_desktopRestored = restored;
}

TEST_F(StockWatchFrameTest, TheMarketWatchKindOpensAStockWatch)
{
    Global().OpenStockWatch(true);
    ASSERT_EQ(Global().m_allFrames.size(), 1);
    auto* sw = dynamic_cast<CStockWatchFrame*>(Global().m_allFrames.first());
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->m_strSection, "MarketWatch-0");
}

} // namespace

namespace {

// The rows of the pictures: a title, four quoted symbols (up, down, up, down) and a blank row.
void FillPictureRows(CStockWatchFrame* sw, std::vector<std::unique_ptr<CQuoteInfo>>& records)
{
    struct Line {
        const char* symbol;
        double last, change, bid, ask;
        char tick;
    };
    const Line lines[] = {{"*Tech", 0, 0, 0, 0, 0},
                          {"IBM", 182.35, 1.25, 182.34, 182.36, 'U'},
                          {"MSFT", 412.10, -2.40, 412.08, 412.12, 'D'},
                          {"", 0, 0, 0, 0, 0},
                          {"AAPL", 228.72, 0.18, 228.71, 228.73, 'U'},
                          {"ORCL", 141.05, -0.35, 141.04, 141.06, 'D'}};
    CStockWatchLook look;
    for (const Line& l : lines) {
        const QString text = QLatin1String(l.symbol);
        if (text.isEmpty()) {
            sw->Rows().InsertBlank(-1);
            continue;
        }
        if (text.startsWith(QLatin1Char('*'))) {
            sw->Rows().InsertTitle(-1, text.mid(1));
            continue;
        }
        auto q = std::make_unique<CQuoteInfo>();
        q->m_Symbol = text;
        q->m_LastPrice = l.last;
        q->m_change = l.change;
        q->m_changePct = l.change / (l.last - l.change) * 100;
        q->m_BidPrice = l.bid;
        q->m_AskPrice = l.ask;
        q->m_BidSize = 300;
        q->m_AskSize = 1200;
        q->m_HighPrice = l.last + 1;
        q->m_LowPrice = l.last - 2;
        q->m_CumVolume = 1234567;
        q->m_LastTick = l.tick;
        q->m_BidTick = l.tick;
        const int at = sw->Rows().InsertSymbol(-1, text);
        sw->Rows().BindQuote(at, q.get(), look);
        CStockWatchRows::QuoteChange change;
        change.bits = CStockWatchRows::LastChanged | CStockWatchRows::BidChanged;
        change.tick = l.tick;
        sw->Rows().ApplyQuote(at, change, look);
        records.push_back(std::move(q));
    }
    sw->List()->SetItemCount(sw->Rows().Count());
}

// A paint asked for part of the rows draws only the cells it reaches: painted in three pieces (split
// at the left edge of the cell a too-wide "Last" runs on into, and inside a cell), the rows come out
// as one paint of the whole draws them.
TEST_F(StockWatchFrameTest, RowsPaintedInPiecesAreThoseOfOneWholePaint)
{
    CStockWatchFrame* sw = OpenFromMenu();
    ASSERT_NE(sw, nullptr);
    std::vector<std::unique_ptr<CQuoteInfo>> records;
    FillPictureRows(sw, records);
    sw->SetColumnWidth(1, 24); // "Last" wider than its cell
    PumpEvents(5);
    CListCtrl* list = sw->List();
    CHeaderView* h = list->GetHeaderCtrl()->GetHeaderView();
    const QSize size(list->GetScrollArea()->viewport()->width(), list->GetRowHeight() * sw->Rows().Count());
    const auto paint = [&](const std::vector<QRect>& pieces) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        for (const QRect& piece : pieces) {
            QPainter p(&image);
            p.setClipRect(piece);
            list->PaintRows(p, piece);
        }
        return image;
    };
    const int chg = h->sectionViewportPosition(2);
    const int bidMiddle = h->sectionViewportPosition(4) + h->sectionSize(4) / 2;
    ASSERT_GT(bidMiddle, chg);
    const QImage whole = paint({QRect(QPoint(0, 0), size)});
    const QImage pieces = paint({QRect(0, 0, chg, size.height()), QRect(chg, 0, bidMiddle - chg, size.height()),
                                 QRect(bidMiddle, 0, size.width() - bidMiddle, size.height())});
    EXPECT_EQ(pieces, whole);
}

// A row's change repaints only its cells that look different from what was painted (a new text, a new
// colour), and the list then shows what one whole paint of it shows: a price that rises turns its cells
// green and changes their texts; the symbol and the sizes are left as painted.
TEST_F(StockWatchFrameTest, AChangedRowRepaintsOnlyItsChangedCells)
{
    CStockWatchFrame* sw = OpenFromMenu();
    ASSERT_NE(sw, nullptr);
    std::vector<std::unique_ptr<CQuoteInfo>> records;
    FillPictureRows(sw, records);
    CListCtrl* list = sw->List();
    QWidget* viewport = list->GetScrollArea()->viewport();
    PumpEvents(50);
    QImage before(viewport->size(), QImage::Format_RGB32);
    viewport->render(&before);

    struct RegionOfPaints : QObject {
        QRegion region;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } paints;
    viewport->installEventFilter(&paints);
    CQuoteInfo& ibm = *records[0];
    ASSERT_EQ(ibm.m_Symbol, QStringLiteral("IBM"));
    ibm.m_LastPrice = 183.10;
    ibm.m_change = 2.00;
    CStockWatchRows::QuoteChange trade;
    trade.bits = CStockWatchRows::LastChanged;
    ASSERT_TRUE(sw->Rows().ApplyQuote(1, trade, sw->Settings()));
    sw->MarkRowDirty(1);
    sw->OnTick250ms();
    ASSERT_TRUE(WaitFor([&] { return !paints.region.isEmpty(); }));
    viewport->removeEventFilter(&paints);

    CHeaderView* h = list->GetHeaderCtrl()->GetHeaderView();
    const QRect row = list->GetItemRect(1);
    const auto cell = [&](int column) {
        return QRect(h->sectionViewportPosition(column), row.top(), h->sectionSize(column), row.height());
    };
    EXPECT_TRUE(QRegion(row).contains(paints.region.boundingRect())) << "the changed row only";
    EXPECT_TRUE(paints.region.intersects(cell(1))) << "Last";
    EXPECT_FALSE(paints.region.intersects(cell(0))) << "the symbol";
    EXPECT_FALSE(paints.region.intersects(cell(6))) << "the sizes";

    // The part repainted over the earlier picture is the whole picture of now (a region renders with its
    // bounding rectangle's corner at the offset).
    viewport->render(&before, paints.region.boundingRect().topLeft(), paints.region);
    QImage now(viewport->size(), QImage::Format_RGB32);
    viewport->render(&now);
    EXPECT_EQ(before, now);
    EXPECT_TRUE(list->GetItemText(1, 1).endsWith(QStringLiteral("183.10"))) << list->GetItemText(1, 1).toStdString();
    sw->Rows().Clear();
    sw->List()->SetItemCount(0);
}

// The window at its real size in English and Chinese, with quotes, a title, a blank row and highlights.
using StockWatchPictureTest = InParamLanguage<StockWatchFrameTest>;

TEST_P(StockWatchPictureTest, TheWindowIsDrawnWithItsQuotes)
{
    CStockWatchFrame* sw = OpenFromMenu();
    ASSERT_NE(sw, nullptr);
    std::vector<std::unique_ptr<CQuoteInfo>> records;
    FillPictureRows(sw, records);
    sw->List()->SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    PumpEvents(50);
    EXPECT_EQ(sw->List()->GetItemText(1, 1), "+ 182.35");
    EXPECT_EQ(sw->List()->GetItemText(2, 6), "3x12");
    const QImage shot = sw->GetWidget()->window()->grab().toImage();
    EXPECT_GE(shot.width(), 600);
    QByteArray dir = PictureDir().toLocal8Bit();
    if (!dir.isEmpty())
        shot.save(
            QDir(QString::fromLocal8Bit(dir))
                .filePath(GetParam() ? QStringLiteral("stock-watch-chi.png") : QStringLiteral("stock-watch-eng.png")));
    sw->Rows().Clear();
    sw->List()->SetItemCount(0);
}

// The "Border" style draws its borders, green around an up-tick's Last and Bid, red around a
// down-tick's; with [General] "RowHilite" 1 the selected row is outlined twice, not filled.
TEST_P(StockWatchPictureTest, TheBorderStyleAndAnOutlinedSelectionAreDrawn)
{
    CStockWatchFrame* sw = OpenFromMenu();
    ASSERT_NE(sw, nullptr);
    CSettingsStore* store = Global().GetSettingsStore();
    ASSERT_NE(store, nullptr);
    const int rowHilite = store->m_RowHilite;
    ScopeExit restore([store, rowHilite] { store->m_RowHilite = rowHilite; });
    store->m_RowHilite = 1;
    CStockWatchSettings& s = sw->Settings();
    s.hilite = 1;
    s.hiliteType = 3;
    s.hiliteLast = true;
    s.hiliteBidAsk = true;
    s.finiteHilite = false;
    std::vector<std::unique_ptr<CQuoteInfo>> records;
    FillPictureRows(sw, records);
    sw->List()->SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    PumpEvents(50);
    CListCtrl* list = sw->List();
    QWidget* viewport = list->GetScrollArea()->viewport();
    const QImage shot = viewport->grab().toImage();
    CHeaderView* h = list->GetHeaderCtrl()->GetHeaderView();
    const QRect ibm = list->GetItemRect(1), msft = list->GetItemRect(2);
    const int last = h->sectionViewportPosition(1), bid = h->sectionViewportPosition(4);
    EXPECT_EQ(shot.pixelColor(last + 5, ibm.top()), QColor(0, 255, 0)) << "IBM's Last";
    EXPECT_EQ(shot.pixelColor(bid + 5, ibm.bottom()), QColor(0, 255, 0)) << "IBM's Bid";
    EXPECT_EQ(shot.pixelColor(bid, msft.center().y()), QColor(255, 0, 0)) << "MSFT's Bid, under the outline";
    // The selected row: two outlines in the highlight colour, its cells on the row's own background.
    const QColor selection(0x00, 0x72, 0xC6);
    EXPECT_EQ(shot.pixelColor(2, msft.center().y()), selection);
    EXPECT_EQ(shot.pixelColor(3, msft.center().y()), selection);
    EXPECT_NE(shot.pixelColor(h->sectionViewportPosition(7) + 4, msft.center().y()), selection) << "not filled";
    QByteArray dir = PictureDir().toLocal8Bit();
    if (!dir.isEmpty())
        sw->GetWidget()->window()->grab().save(QDir(QString::fromLocal8Bit(dir))
                                                   .filePath(GetParam() ? QStringLiteral("stock-watch-border-chi.png")
                                                                        : QStringLiteral("stock-watch-border-eng.png")));
    sw->Rows().Clear();
    sw->List()->SetItemCount(0);
}

INSTANTIATE_TEST_SUITE_P(Languages, StockWatchPictureTest, testing::Bool(), LanguageCase);

// The unskinned build's stock watch: the Night colours with no stored settings, on the platform's
// palette, and its settings page with "Night" chosen; pictured in both languages.
TEST_P(StockWatchPictureTest, TheUnskinnedWindowShowsTheNightColours)
{
    ScopedBuild unskinned(true);
    const QPalette saved = QApplication::palette();
    QApplication::setPalette(QApplication::style()->standardPalette());
    CStockWatchFrame* sw = OpenFromMenu();
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->Settings().theme, 9);
    EXPECT_EQ(sw->Settings().colours[CStockWatchSettings::First], RGB(0, 0, 64));
    EXPECT_FALSE(sw->Settings().gridLines);
    CSwGeneralPg general;
    CSwMiscPg misc;
    sw->Settings().ToPages(general, misc);
    EXPECT_EQ(general.m_nTheme, 9);
    auto q = std::make_unique<CQuoteInfo>();
    q->m_Symbol = QStringLiteral("IBM");
    q->m_LastPrice = 182.35;
    q->m_change = 1.25;
    q->m_BidPrice = 182.34;
    q->m_AskPrice = 182.36;
    q->m_LastTick = 'U';
    for (const char* symbol : {"IBM", "MSFT", "AAPL"}) {
        const int at = sw->Rows().InsertSymbol(-1, QLatin1String(symbol));
        sw->Rows().BindQuote(at, q.get(), sw->Look());
    }
    sw->List()->SetItemCount(sw->Rows().Count());
    PumpEvents(50);
    const QImage shot = sw->GetWidget()->window()->grab().toImage();
    const QByteArray dir = PictureDir().toLocal8Bit();
    if (!dir.isEmpty())
        shot.save(QDir(QString::fromLocal8Bit(dir))
                      .filePath(GetParam() ? QStringLiteral("stock-watch-unskinned-chi.png")
                                           : QStringLiteral("stock-watch-unskinned-eng.png")));
    sw->Rows().Clear();
    sw->List()->SetItemCount(0);
    QApplication::setPalette(saved);
}

} // namespace

namespace {

TEST_F(StockWatchFrameTest, TheAutomaticSortRunsOnItsTickAndKeepsBlankRows)
{
    CStockWatchFrame* sw = OpenFromMenu();
    ASSERT_NE(sw, nullptr);
    for (const char* s : {"ZZ", "", "AA"}) {
        if (*s)
            sw->EnterSymbol(-1, QLatin1String(s));
        else
            sw->InsertBlankRow(-1);
    }
    sw->ApplySortInterval(-1);
    EXPECT_EQ(sw->m_nTimerFlags, 0x3);
    sw->SortByColumn(0);
    sw->EnterSymbol(-1, QStringLiteral("MM"));
    sw->ApplySortInterval(1); // every 5 seconds: sorts at once and sets its tick
    EXPECT_EQ(sw->m_nTimerFlags, 0x3 | CBaseFrame::Tick5s);
    EXPECT_EQ(Shown(sw), (QStringList{"AA", "MM", "ZZ", ""}));
    sw->EnterSymbol(-1, QStringLiteral("BB"));
    sw->RunSlowTicks(CBaseFrame::Tick5s);
    EXPECT_EQ(Shown(sw), (QStringList{"AA", "BB", "MM", "ZZ", ""}));
}

} // namespace

namespace {

TEST_F(StockWatchFrameTest, ClosingAsksToSaveAChangedList)
{
    CStockWatchFrame* sw = OpenFromMenu();
    ASSERT_NE(sw, nullptr);
    ASSERT_TRUE(sw->SaveList(QStringLiteral("./Stocks/close.stk")));
    sw->EnterSymbol(-1, QStringLiteral("IBM"));
    ModalScript script;
    QString text;
    script.ThenAnswer(text, IDYES);
    sw->SendMessage(WM_CLOSE, 0, 0);
    PumpEvents(20);
    EXPECT_EQ(text, "Do you want to save the changes you made to close.stk?");
    QFile file(QStringLiteral("./Stocks/close.stk"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(CStockWatchRows::DecodeLines(file.readAll()), QStringList{"IBM"});
}

} // namespace

namespace {

// The column header is the window's caption: a right-button drag moves the window, and its menu holds
// the menu bar's popups, the window commands and the exits.
TEST_F(StockWatchFrameTest, TheHeaderRightDragMovesTheWindowAndItsClickOffersTheCaptionMenu)
{
    CStockWatchFrame* sw = OpenFromMenu();
    ASSERT_NE(sw, nullptr);
    sw->GetMainWindow()->move(100, 100);
    QApplication::processEvents();
    auto* header = qobject_cast<QHeaderView*>(sw->List()->GetHeaderCtrl()->GetWidget());
    ASSERT_NE(header, nullptr);
    QWidget* port = header->viewport();
    const QPoint global = port->mapToGlobal(QPoint(20, 5));
    const QPoint start = sw->GetMainWindow()->pos();
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, port->mapFromGlobal(at), at, Qt::RightButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(port, &e);
    };
    send(QEvent::MouseButtonPress, global, Qt::RightButton);
    send(QEvent::MouseMove, global + QPoint(30, 15), Qt::RightButton);
    send(QEvent::MouseButtonRelease, global + QPoint(30, 15), Qt::NoButton);
    EXPECT_EQ(sw->GetMainWindow()->pos(), start + QPoint(30, 15));

    CMenu popup, system;
    sw->BuildCaptionMenu(popup, system);
    ASSERT_EQ(popup.GetMenuItemCount(), 7);
    EXPECT_EQ(popup.GetMenuString(0, MF_BYPOSITION), "&Actions");
    EXPECT_EQ(popup.GetMenuString(1, MF_BYPOSITION), "&Symbols");
    EXPECT_EQ(popup.GetMenuString(2, MF_BYPOSITION), "&View");
    EXPECT_EQ(popup.GetMenuString(3, MF_BYPOSITION), "System");
    EXPECT_EQ(popup.GetMenuItemID(5), UINT(ID_WINDOW_EXIT));
    EXPECT_EQ(popup.GetMenuItemID(6), UINT(ID_APP_EXIT));
}

// A row moved with Alt held: the drop line follows the pointer (10 pixels lower, as the row will
// land), in the text colour flipped, over the row or under the last; the row lands above the
// marked row, or at the end; Esc cancels a move.
TEST_F(StockWatchFrameTest, AMovedRowShowsWhereItWillLandAndLandsThere)
{
    CStockWatchFrame* sw = OpenFromMenu();
    ASSERT_NE(sw, nullptr);
    QWidget* window = sw->GetWidget()->window();
    sw->List()->GetWidget()->setFocus();
    KeyTo(window, Qt::Key_Return);
    for (const char* sym : {"msft", "ibm", "aapl", "orcl"}) {
        Type(sw, QLatin1String(sym));
        KeyTo(sw->EditControl(), Qt::Key_Return);
    }
    KeyTo(sw->EditControl(), Qt::Key_Escape);
    ASSERT_EQ(Shown(sw), (QStringList{"MSFT", "IBM", "AAPL", "ORCL"}));
    auto* list = static_cast<CStockWatchList*>(sw->List());
    QWidget* viewport = list->GetScrollArea()->viewport();
    const auto mouse = [viewport](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::AltModifier);
        QApplication::sendEvent(viewport, &e);
    };
    const auto top = [list](int row) { return list->GetItemRect(row).top(); };
    // MSFT taken with Alt and held over the upper part of AAPL's row: AAPL carries the mark.
    const QPoint start(30, top(0) + 3);
    mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
    mouse(QEvent::MouseMove, start + QPoint(0, 30), Qt::LeftButton);
    ASSERT_TRUE(sw->IsRowDragging());
    mouse(QEvent::MouseMove, QPoint(30, top(2) - 6), Qt::LeftButton);
    EXPECT_EQ(list->DropMarkRow(), 2);
    EXPECT_FALSE(list->DropMarkAtBottom());
    const QColor line = QColorFromRef(sw->Settings().colours[CStockWatchSettings::Text] ^ 0xFF0000);
    QImage shot = viewport->grab().toImage();
    EXPECT_EQ(shot.pixelColor(40, top(2)), line) << "the line over the marked row";
    EXPECT_NE(shot.pixelColor(40, top(1)), line);
    // Below the last row: the mark goes under it.
    mouse(QEvent::MouseMove, QPoint(30, list->GetItemRect(3).bottom() + 20), Qt::LeftButton);
    EXPECT_EQ(list->DropMarkRow(), 3);
    EXPECT_TRUE(list->DropMarkAtBottom());
    shot = viewport->grab().toImage();
    EXPECT_EQ(shot.pixelColor(40, list->GetItemRect(3).bottom()), line) << "the line under the last row";
    EXPECT_NE(shot.pixelColor(40, top(2)), line) << "the old mark is gone";
    // Released over AAPL: MSFT lands above it.
    mouse(QEvent::MouseButtonRelease, QPoint(30, top(2) - 6), Qt::NoButton);
    EXPECT_FALSE(sw->IsRowDragging());
    EXPECT_EQ(list->DropMarkRow(), -1);
    EXPECT_EQ(Shown(sw), (QStringList{"IBM", "MSFT", "AAPL", "ORCL"}));
    // Released below the last row: the row goes to the end.
    const QPoint again(30, top(0) + 3);
    mouse(QEvent::MouseButtonPress, again, Qt::LeftButton);
    mouse(QEvent::MouseMove, again + QPoint(0, 30), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, QPoint(30, list->GetItemRect(3).bottom() + 20), Qt::NoButton);
    EXPECT_EQ(Shown(sw), (QStringList{"MSFT", "AAPL", "ORCL", "IBM"}));
    // Esc ends a move without moving anything.
    mouse(QEvent::MouseButtonPress, again, Qt::LeftButton);
    mouse(QEvent::MouseMove, again + QPoint(0, 30), Qt::LeftButton);
    ASSERT_TRUE(sw->IsRowDragging());
    KeyTo(window, Qt::Key_Escape);
    EXPECT_FALSE(sw->IsRowDragging());
    EXPECT_EQ(list->DropMarkRow(), -1);
    mouse(QEvent::MouseButtonRelease, QPoint(30, top(3)), Qt::NoButton);
    EXPECT_EQ(Shown(sw), (QStringList{"MSFT", "AAPL", "ORCL", "IBM"}));
}

// Opened from the menu and activated, the window takes the keyboard: a symbol typed goes into the
// entry field, which lies over the first row, and Enter takes it.
TEST_F(StockWatchFrameTest, OpenedFromTheMenuTheListTakesWhatIsTyped)
{
    CStockWatchFrame* sw = OpenFromMenu();
    ASSERT_NE(sw, nullptr);
    QWidget* window = sw->GetWidget()->window();
    window->show();
    window->activateWindow();
    sw->SendMessage(WM_ACTIVATE, 1, 0);
    PumpEvents(20);
    const auto focus = [window] {
        QWidget* now = QApplication::focusWidget();
        return now ? now : window;
    };
    EXPECT_EQ(focus(), sw->List()->GetWidget()->focusProxy() ? sw->List()->GetWidget()->focusProxy()
                                                              : sw->List()->GetWidget());
    for (const QChar c : QStringLiteral("ibm")) {
        const int key = Qt::Key_A + (c.unicode() - u'a');
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(focus(), &press);
    }
    ASSERT_TRUE(sw->IsEditing());
    EXPECT_EQ(sw->EditControl()->text(), "ibm");
    QWidget* viewport = sw->List()->GetScrollArea()->viewport();
    EXPECT_EQ(sw->EditControl()->mapToGlobal(QPoint(0, 0)),
              viewport->mapToGlobal(sw->List()->GetItemRect(0).topLeft()))
        << "over the first row, not over the heading";
    KeyTo(focus(), Qt::Key_Return);
    EXPECT_EQ(Shown(sw), (QStringList{"IBM", ""})) << "entry goes on in a new row";
    KeyTo(focus(), Qt::Key_Escape);
    EXPECT_EQ(Shown(sw), QStringList{"IBM"});
}

// A selected row is marked only while the window is active; activated while Link Windows runs, the
// window takes the group on offer.
TEST_F(StockWatchFrameTest, TheSelectionIsMarkedWhileActiveAndActivationJoinsTheLink)
{
    CStockWatchFrame* sw = OpenFromMenu();
    ASSERT_NE(sw, nullptr);
    CSettingsStore* store = Global().GetSettingsStore();
    ASSERT_NE(store, nullptr);
    const int rowHilite = store->m_RowHilite;
    ScopeExit restore([&] {
        store->m_RowHilite = rowHilite;
        if (CWindowManager* manager = CWindowManager::Get()) manager->StopLinkWindows();
        sw->Rows().Clear();
        sw->List()->SetItemCount(0);
    });
    store->m_RowHilite = 0;
    std::vector<std::unique_ptr<CQuoteInfo>> records;
    FillPictureRows(sw, records);
    Select(sw, 2);
    CListCtrl* list = sw->List();
    QWidget* viewport = list->GetScrollArea()->viewport();
    const QColor selection(0x00, 0x72, 0xC6);
    const auto rowColour = [&] {
        PumpEvents(20);
        const QImage shot = viewport->grab().toImage();
        const QRect msft = list->GetItemRect(2);
        return shot.pixelColor(list->GetHeaderCtrl()->GetHeaderView()->sectionViewportPosition(7) + 4,
                               msft.center().y());
    };
    sw->SendMessage(WM_ACTIVATE, 1, 0);
    EXPECT_EQ(rowColour(), selection) << "active: filled";
    sw->SendMessage(WM_ACTIVATE, 0, 0);
    EXPECT_NE(rowColour(), selection) << "inactive: looks unselected";
    EXPECT_EQ(sw->SelectedRow(), 2) << "still selected";
    CWindowManager* manager = CWindowManager::Get();
    ASSERT_NE(manager, nullptr);
    manager->StartLinkWindows(QStringLiteral("IBM"), QString());
    ASSERT_TRUE(manager->IsLinkWindowsOn());
    ASSERT_GT(manager->LinkWindowsGroup(), 0);
    ASSERT_NE(sw->GetLinkGroup(), manager->LinkWindowsGroup());
    sw->SendMessage(WM_ACTIVATE, 2, 0);
    EXPECT_EQ(sw->GetLinkGroup(), manager->LinkWindowsGroup());
    EXPECT_EQ(rowColour(), selection);
}

} // namespace
