// The classic algo window against orvix-sim: a parent order created in three splits from the
// keyboard is staged and kept in the stage file, sent, followed in the order pane to its fills;
// an open FBCO VWAP order has its Max%Vol changed and is cancelled at the sim; a strategy the sim
// rejects comes back to the stage checked, a row the checks refuse stays; desk drops; the stage
// and the window's section across a restart; and pictures in both languages.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QTextStream>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/ScopedLocale.h"
#include "common/SharedPictures.h"
#include "common/SimBroker.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "common/WidgetKeys.h"
#include "common/WindowFrames.h"
#include "tests/windows/TestWindows.h"
#include "controls/PriceSpinCombo.h"
#include "controls/StageDrag.h"
#include "core/cache/BaseCache.h"
#include "core/cache/DeskStageOrder.h"
#include "core/global/Global.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/WallClock.h"
#include "platformgui/ResImages.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Dialog.h"
#include "platformgui/FileDialog.h"
#include "platformgui/Menu.h"
#include "platformgui/QtColour.h"
#include "platformgui/PropertyPage.h"
#include "platformgui/PropertySheet.h"
#include "platformgui/Static.h"
#include "platformgui/StatusBar.h"
#include "windows/algo/ClassicImportIds.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/algo/AlgoFamily.h"
#include "windows/algo/ClassicFrame.h"
#include "windows/algo/ClassicIds.h"
#include "windows/algo/ClassicOrderView.h"
#include "windows/algo/ClassicStageView.h"

namespace {

using namespace ClassicIds;

class ClassicWindowSim : public ClosingTestWindows<SimAppTest> {
protected:
    void Start()
    {
        RegisterAlgoFamily(app);
        ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=AOE1", {"--quote-rate", "0", "--reject-strategy", "TWAP"}));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().FindAccount(u"AOE1") != nullptr; }, 10000));
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().Lists().m_orderListComplete[0]; }, 10000));
        ASSERT_TRUE(WaitFor([] { return CAoePane::DestinationChoices().contains(QStringLiteral("FBCO")); }, 10000));
        ASSERT_TRUE(WaitStartedUp());                    // the start-up completes before the window opens
        Global().m_stationCfg.m_features[3] |= 1u << 30; // the station may change orders
        Global().GetSettingsStore()->m_OrderConfirm = false;
    }
    static int CountWindows() { return OpenFrameCount<CAoeFrame>(); }
    static CAoeFrame* Open()
    {
        Global().OpenClassicAlgoOrderEntry(false);
        return FirstOpenFrame<CAoeFrame>();
    }
    // Start(), then the window opened: null when the start was skipped or a step failed, the failure recorded.
    CAoeFrame* StartAndOpenClassic() { return StartAndOpen([&] { Start(); }, [&] { return Open(); }); }
    static QStringList StagedLines()
    {
        QFile file(CAoeStagedView::StagedFile);
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList lines;
        QTextStream in(&file);
        in.setEncoding(QStringConverter::Utf16LE);
        while (!in.atEnd())
            if (const QString line = in.readLine(); line.contains(QLatin1String("17="))) lines << line;
        return lines;
    }
    static void Defaults(CAoeStagedView& stage, const QString& strategy, const QString& price)
    {
        CAoeOrderDefaults& d = stage.m_settings.defaults;
        d.dest = QStringLiteral("FBCO");
        d.strategy = strategy;
        d.acct = QStringLiteral("AOE1");
        d.price = price;
        d.maxVol = QStringLiteral("10");
    }
    // The window on an empty stage (the stage file gone), its defaults FBCO, the strategy, AOE1 and
    // the price; null (the test failed) when no window opens.
    static CAoeFrame* OpenOnEmptyStage(const QString& strategy, const QString& price)
    {
        QFile::remove(CAoeStagedView::StagedFile);
        CAoeFrame* w = Open();
        if (!w) return ADD_FAILURE() << "no window", nullptr;
        Defaults(*w->StageView(), strategy, price);
        return w;
    }
    // Start(), then the window on an empty stage (OpenOnEmptyStage): null when the start was skipped or a
    // step failed, the failure recorded.
    CAoeFrame* StartOnEmptyStage(const QString& strategy, const QString& price)
    {
        return StartAndOpen([&] { Start(); }, [&] { return OpenOnEmptyStage(strategy, price); });
    }
    // The Create Order dialog answered from the keyboard.
    static void CreateByKeyboard(CAoeStagedView& stage, const QString& sym, const QString& qty, const QString& splits)
    {
        ModalScript script;
        script.Then([&](const Modal& m) {
            ASSERT_NE(m.wnd, nullptr);
            auto* side = m.wnd->GetDlgItemAs<CComboBox>(int(IdcAoeCrSide));
            ASSERT_NE(side, nullptr);
            side->SetCurSel(0);
            m.wnd->GetDlgItem(int(IdcAoeCrSym))->SetWindowText(sym);
            m.wnd->GetDlgItem(int(IdcAoeCrQty))->SetWindowText(qty);
            CWnd* count = m.wnd->GetDlgItem(int(IdcAoeCrCount));
            count->SetWindowText(splits);
            count->SetFocus();
            KeyTo(count->GetWidget(), Qt::Key_Return);
        });
        stage.SendMessage(WM_COMMAND, IdcAoeCreate, 0);
        EXPECT_TRUE(script.Done());
    }
    // Send Selected, every question answered Yes; the box texts seen.
    static QStringList SendAll(CAoePane& pane, UINT command)
    {
        QStringList texts;
        ModalScript script;
        for (int i = 0; i < 6; ++i)
            script.ThenAnswer(texts, IDYES);
        pane.SendMessage(WM_COMMAND, command, 0);
        PumpEvents(50);
        return texts;
    }
    static COrderUpdateItem* OrderOf(CAoeOrderView& v, int row) { return v.Tag(row) ? v.Tag(row)->order : nullptr; }
    // Sends every staged row and waits for the order pane's first order not there before (null when none comes).
    const COrderUpdateItem* SendStageAndWaitForTheOrder(CAoeStagedView& stage, CAoeOrderView& orders)
    {
        std::set<qint32> before;
        for (int row = 1; row <= orders.RowCount(); ++row)
            if (const COrderUpdateItem* o = OrderOf(orders, row)) before.insert(o->m_RecordId);
        stage.SelectAll();
        const QStringList asked = SendAll(stage, IdcAoeSend);
        const COrderUpdateItem* sent = nullptr;
        const bool came = WaitFor(
            [&] {
                for (int row = 1; row <= orders.RowCount(); ++row)
                    if (const COrderUpdateItem* o = OrderOf(orders, row); o && !before.count(o->m_RecordId)) {
                        sent = o;
                        return true;
                    }
                return false;
            },
            15000);
        EXPECT_TRUE(came) << asked.join(u'|').toStdString() << broker.sim.StdErr().constData();
        return sent;
    }
};

TEST_F(ClassicWindowSim, StagesSendsFollowsChangesCancelsAndTakesRejectsBack)
{
    CAoeFrame* w = StartOnEmptyStage(QStringLiteral("VWAP"), QStringLiteral("MKT"));
    if (!w) return;
    Open();
    EXPECT_EQ(CountWindows(), 1) << "a second open brings the first forward";
    CAoeStagedView& stage = *w->StageView();
    CAoeOrderView& orders = *w->OrderView();

    // 1000 IBM in 3 splits: 334, 333, 333, kept in the stage file at once.
    CreateByKeyboard(stage, QStringLiteral("IBM"), QStringLiteral("1000"), QStringLiteral("3"));
    ASSERT_EQ(stage.RowCount(), 3);
    QStringList qtys;
    for (int row = 1; row <= 3; ++row) {
        qtys << stage.Text(row, QStringLiteral("Qty"));
        EXPECT_EQ(stage.Text(row, QStringLiteral("Strategy")), "VWAP");
        EXPECT_TRUE(stage.Editable(row, QStringLiteral("Max%Vol")));
        EXPECT_FALSE(stage.Editable(row, QStringLiteral("Duration"))) << "FBCO VWAP takes no duration";
    }
    qtys.sort();
    EXPECT_EQ(qtys, (QStringList{"333", "333", "334"}));
    EXPECT_EQ(StagedLines().size(), 3);

    // Sent: the rows leave the stage and the orders, marked 0x4000, fill in the order pane.
    stage.SelectAll();
    const QStringList asked = SendAll(stage, IdcAoeSend);
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.front(), "Are you sure you want to send the 3 selected orders?");
    EXPECT_EQ(stage.RowCount(), 0);
    EXPECT_TRUE(StagedLines().isEmpty());
    ASSERT_TRUE(WaitFor(
        [&] {
            if (orders.RowCount() != 3) return false;
            for (int row = 1; row <= 3; ++row)
                if (!OrderOf(orders, row) || OrderOf(orders, row)->m_LvsQty != 0) return false;
            return true;
        },
        15000))
        << broker.sim.StdErr().constData();
    for (int row = 1; row <= 3; ++row) {
        EXPECT_TRUE(OrderOf(orders, row)->m_OrderFlags & 0x4000);
        EXPECT_EQ(orders.Text(row, QStringLiteral("Strategy")), "VWAP");
        EXPECT_EQ(orders.Text(row, QStringLiteral("Lvs Qty")), "0");
    }
    EXPECT_EQ(orders.GetDlgItem(int(IdcAoeOrderBuy))->GetWindowText(), "1,000");
    EXPECT_EQ(orders.GetDlgItem(int(IdcAoeOrderSell))->GetWindowText(), "0");
    // "Open" hides the filled ones.
    orders.SendMessage(WM_COMMAND, IdcAoeOpen, 0);
    EXPECT_EQ(orders.RowCount(), 0);
    orders.SendMessage(WM_COMMAND, IdcAoeAll, 0);
    EXPECT_EQ(orders.RowCount(), 3);

    // A resting FBCO VWAP order: Max%Vol edited in place is marked and checks its row; Change
    // replaces it at the sim; Cancel cancels it there.
    Defaults(stage, QStringLiteral("VWAP"), QStringLiteral("50"));
    stage.StageSplits(QStringLiteral("BUY"), QStringLiteral("IBM"), 500, 1);
    stage.SelectAll();
    SendAll(stage, IdcAoeSend);
    auto resting = [&] {
        for (int row = 1; row <= orders.RowCount(); ++row)
            if (const COrderUpdateItem* o = OrderOf(orders, row); o && o->m_LvsQty == 500) return row;
        return -1;
    };
    ASSERT_TRUE(WaitFor([&] { return resting() > 0; }, 15000)) << broker.sim.StdErr().constData();
    int row = resting();
    const qint32 recordId = OrderOf(orders, row)->m_RecordId;
    ASSERT_TRUE(orders.Editable(row, QStringLiteral("Max%Vol")));
    EXPECT_FALSE(orders.Editable(row, QStringLiteral("Account"))) << "a sent order keeps its account";
    const int maxCol = orders.Col(QStringLiteral("Max%Vol"));
    orders.Grid().EditCellText(row, maxCol, QStringLiteral("25"));
    EXPECT_EQ(orders.Grid().GetItemBkColour(row, maxCol), COLORREF(0x004040));
    EXPECT_TRUE(orders.Checked(row));
    SendAll(orders, IdcAoeSend);
    CBaseCache& cache = Global().GetCache();
    ASSERT_TRUE(
        WaitFor([&] { return cache.FindOrder(recordId) && cache.FindOrder(recordId)->m_MaxPctVolume == 25; }, 15000))
        << broker.sim.StdErr().constData();
    row = orders.FindRow(cache.FindOrder(recordId));
    ASSERT_GT(row, 0);
    EXPECT_EQ(orders.Text(row, QStringLiteral("Max%Vol")), "25");
    EXPECT_NE(orders.Grid().GetItemBkColour(row, maxCol), COLORREF(0x004040)) << "the update clears the mark";
    EXPECT_EQ(orders.GetDlgItem(int(IdcAoeOrderBuy))->GetWindowText(), "1,500") << "updates of a row keep the totals";
    PumpEvents(1100); // one action per order and second
    orders.SetChecked(row, true);
    const QStringList cancelAsk = SendAll(orders, IdcAoeCancelSelected);
    ASSERT_FALSE(cancelAsk.isEmpty());
    EXPECT_EQ(cancelAsk.front(), "Are you sure you want to cancel the 1 selected orders?");
    ASSERT_TRUE(WaitFor([&] { return cache.FindOrder(recordId)->m_LvsQty == 0; }, 15000))
        << broker.sim.StdErr().constData();

    // A strategy the sim rejects comes back checked; a row without a strategy stays, with its reason.
    Defaults(stage, QStringLiteral("TWAP"), QStringLiteral("MKT"));
    stage.StageSplits(QStringLiteral("BUY"), QStringLiteral("IBM"), 200, 1);
    Defaults(stage, QString(), QStringLiteral("MKT"));
    stage.StageSplits(QStringLiteral("SELL"), QStringLiteral("IBM"), 100, 1);
    stage.SelectAll();
    const QStringList boxes = SendAll(stage, IdcAoeSend);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1], "1 order(s) were not able to be sent for the following reasons:\n\n- Strategy required.\n");
    ASSERT_TRUE(WaitFor([&] { return stage.RowCount() == 2; }, 15000)) << broker.sim.StdErr().constData();
    const int back = stage.Text(1, QStringLiteral("Strategy")) == QLatin1String("TWAP") ? 1 : 2;
    EXPECT_EQ(stage.Text(3 - back, QStringLiteral("Side")), "SELL") << "the refused row stayed";
    EXPECT_TRUE(stage.Checked(back));
    EXPECT_EQ(stage.Text(back, QStringLiteral("Qty")), "200");
    EXPECT_EQ(StagedLines().size(), 2) << "the rejected order is kept in the file";
}

// The price words are shown in the language in both panes and their combo lists, and sent as
// their codes; the stage file keeps the codes.
TEST_F(ClassicWindowSim, MarketPriceIsShownInTheLanguageAndSentAsItsCode)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ScopeExit english([] { LoadTestLanguage(false); });
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        ASSERT_TRUE(LoadTestLanguage(chinese));
        const QString mkt = chinese ? QStringLiteral("市价") : QStringLiteral("MKT");
        CAoeFrame* w = OpenOnEmptyStage(QStringLiteral("VWAP"), QStringLiteral("MKT"));
        ASSERT_NE(w, nullptr);
        CAoeStagedView& stage = *w->StageView();
        CAoeOrderView& orders = *w->OrderView();
        // The default price on the settings sheet: shown in the language, kept as the code.
        {
            QString shown;
            ModalScript script;
            script.Then([&](const Modal& m) {
                auto* sheet = dynamic_cast<CPropertySheet*>(m.wnd);
                ASSERT_NE(sheet, nullptr);
                CPriceCombo* price = CPriceSpinCombo::ComboAt(sheet->GetActivePage(), int(ClassicImportIds::IdcAoeDfPrice));
                ASSERT_NE(price, nullptr);
                shown = price->GetWindowText();
                QTimer::singleShot(0, sheet->GetWidget(), [widget = sheet->GetWidget()] { KeyTo(widget, Qt::Key_Return); });
            });
            w->SendMessage(WM_COMMAND, IdcAoeSettings, 0);
            EXPECT_TRUE(script.Done());
            EXPECT_EQ(shown, mkt);
            EXPECT_EQ(stage.m_settings.defaults.price, "MKT");
        }
        CreateByKeyboard(stage, QStringLiteral("IBM"), QStringLiteral("100"), QStringLiteral("1"));
        ASSERT_EQ(stage.RowCount(), 1);
        EXPECT_EQ(stage.Text(1, QStringLiteral("Price")), mkt);
        const int priceCol = stage.Col(QStringLiteral("Price"));
        EXPECT_TRUE(stage.Grid().GetOptions(1, priceCol).contains(mkt));
        ASSERT_EQ(StagedLines().size(), 1);
        EXPECT_FALSE(StagedLines().front().contains(QStringLiteral("市价"))) << "the file keeps the code";
        std::set<qint32> before;
        for (int row = 1; row <= orders.RowCount(); ++row)
            if (const COrderUpdateItem* o = OrderOf(orders, row)) before.insert(o->m_RecordId);
        stage.SelectAll();
        SendAll(stage, IdcAoeSend);
        const COrderUpdateItem* sent = nullptr;
        ASSERT_TRUE(WaitFor(
            [&] {
                for (int row = 1; row <= orders.RowCount(); ++row)
                    if (const COrderUpdateItem* o = OrderOf(orders, row); o && !before.count(o->m_RecordId)) {
                        sent = o;
                        return true;
                    }
                return false;
            },
            15000))
            << broker.sim.StdErr().constData();
        EXPECT_EQ(sent->m_PriceType, 1) << "sent as a market order";
        EXPECT_EQ(orders.Text(orders.FindRow(sent), QStringLiteral("Price")), mkt);
        w->CloseWithoutSaving();
        PumpEvents(20);
    }
}

// The price types are offered in the language and kept as their codes; "NONE" picked in a Chinese
// window sends a plain limit as from an English one.
TEST_F(ClassicWindowSim, PriceTypesAreOfferedInTheLanguageKeptAsCodesAndSentAsPicked)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ScopeExit english([] { LoadTestLanguage(false); });
    const struct {
        unsigned word;
        const char* code;
        int priceType; // 0: not sent
    } cases[] = {{IDS_WORD_NONE, "NONE", 5}, {IDS_PRICE_CLO, "CLO", 0}};
    for (bool chinese : {false, true}) {
        ASSERT_TRUE(LoadTestLanguage(chinese));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(chinese ? "Chinese, " : "English, ") + c.code);
            CAoeFrame* w = OpenOnEmptyStage(QStringLiteral("VWAP"), QStringLiteral("MKT"));
            ASSERT_NE(w, nullptr);
            CAoeStagedView& stage = *w->StageView();
            CAoeOrderView& orders = *w->OrderView();
            CreateByKeyboard(stage, QStringLiteral("IBM"), QStringLiteral("100"), QStringLiteral("1"));
            ASSERT_EQ(stage.RowCount(), 1);
            stage.Grid().EditCellText(1, stage.Col(QStringLiteral("Price")), QStringLiteral("100"));
            const int typeCol = stage.Col(QStringLiteral("Price Type"));
            ASSERT_GE(typeCol, 0);
            const QString word = LoadResString(c.word);
            const QStringList offered = stage.Grid().GetOptions(1, typeCol);
            EXPECT_TRUE(offered.contains(word)) << offered.join(u'|').toStdString();
            if (chinese) {
                EXPECT_FALSE(offered.contains(QStringLiteral("CLO")));
                EXPECT_FALSE(offered.contains(QStringLiteral("NONE")));
            }
            stage.Grid().EditCellText(1, typeCol, word);
            EXPECT_EQ(stage.Text(1, QStringLiteral("Price Type")), word);
            ASSERT_EQ(StagedLines().size(), 1);
            EXPECT_TRUE(StagedLines().front().contains(QLatin1String(c.code))) << "the file keeps the code";
            if (chinese) {
                EXPECT_FALSE(StagedLines().front().contains(word));
            }
            if (c.priceType == 0) {
                w->CloseWithoutSaving();
                PumpEvents(20);
                continue;
            }
            const COrderUpdateItem* sent = SendStageAndWaitForTheOrder(stage, orders);
            ASSERT_NE(sent, nullptr);
            EXPECT_EQ(sent->m_PriceType, c.priceType);
            EXPECT_DOUBLE_EQ(sent->m_LmtPrice, 100);
            w->CloseWithoutSaving();
            PumpEvents(20);
        }
    }
}

// A quantity the trader types in the stage grid is read in the user's grouping: "1,000" (or
// "1.000" under a decimal comma) is a thousand shares, not one.
TEST_F(ClassicWindowSim, AStagedQuantityTypedInTheUsersGroupingIsSentWhole)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const struct {
        QLocale locale;
        const char* typed;
    } cases[] = {{QLocale(QLocale::English, QLocale::UnitedStates), "1,000"},
                 {QLocale(QLocale::German, QLocale::Germany), "1.000"},
                 {QLocale(QLocale::English, QLocale::UnitedStates), "1000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const ScopedDisplayLocale locale(c.locale);
        CAoeFrame* w = OpenOnEmptyStage(QStringLiteral("VWAP"), QStringLiteral("MKT"));
        ASSERT_NE(w, nullptr);
        CAoeStagedView& stage = *w->StageView();
        CAoeOrderView& orders = *w->OrderView();
        CreateByKeyboard(stage, QStringLiteral("IBM"), QStringLiteral("100"), QStringLiteral("1"));
        ASSERT_EQ(stage.RowCount(), 1);
        stage.Grid().EditCellText(1, stage.Col(QStringLiteral("Qty")), QString::fromLatin1(c.typed));
        const COrderUpdateItem* sent = SendStageAndWaitForTheOrder(stage, orders);
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->m_Qty, 1000);
        w->CloseWithoutSaving();
        PumpEvents(20);
    }
}

// Side words: an import's codes, names and shown words, and a stage file read back after a
// restart, are shown in the language, kept in the file as names and sent as their codes.
TEST_F(ClassicWindowSim, SideWordsAreShownInTheLanguageKeptAsNamesAndSentAsCodes)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ScopeExit english([] { LoadTestLanguage(false); });
    const QString file = QDir::current().absoluteFilePath(QStringLiteral("aoe-sides.csv"));
    ScopeExit removeFile([&] { QFile::remove(file); });
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        ASSERT_TRUE(LoadTestLanguage(chinese));
        const QString buy = chinese ? QStringLiteral("买入") : QStringLiteral("BUY");
        const QString sell = chinese ? QStringLiteral("卖出") : QStringLiteral("SELL");
        const QString day = chinese ? QStringLiteral("当日") : QStringLiteral("DAY");
        QFile::remove(CAoeStagedView::StagedFile);
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // A name, a code and the word shown in the language.
            f.write(QByteArray("\xEF\xBB\xBF") + "BUY,IBM,100\nb,MSFT,200\n" + sell.toUtf8() + ",AAPL,300\n");
        }
        CAoeFrame* w = Open();
        ASSERT_NE(w, nullptr);
        {
            CAoeStagedView& stage = *w->StageView();
            Defaults(stage, QStringLiteral("VWAP"), QStringLiteral("MKT"));
            stage.m_settings.extraFields = false;
            stage.m_importDefaults = stage.m_settings.defaults;
            ASSERT_TRUE(stage.ImportLines(file, false));
            ASSERT_EQ(stage.RowCount(), 3);
        }
        const QStringList lines = StagedLines();
        ASSERT_EQ(lines.size(), 3);
        for (const QString& line : lines) {
            EXPECT_TRUE(line.contains(QLatin1String("16=BUY~")) || line.contains(QLatin1String("16=SELL~")))
                << "the file keeps the name: " << line.toStdString();
        }
        // A restart reads the file back.
        w->CloseWithoutSaving();
        PumpEvents(20);
        w = Open();
        ASSERT_NE(w, nullptr);
        CAoeStagedView& stage = *w->StageView();
        CAoeOrderView& orders = *w->OrderView();
        ASSERT_EQ(stage.RowCount(), 3);
        std::map<QString, QString> shown;
        for (int row = 1; row <= 3; ++row)
            shown[stage.Text(row, QStringLiteral("Sym"))] = stage.Text(row, QStringLiteral("Side"));
        EXPECT_EQ(shown, (std::map<QString, QString>{{"AAPL", sell}, {"IBM", buy}, {"MSFT", buy}}));
        // The time in force likewise: its word shown, its code kept.
        for (int row = 1; row <= 3; ++row)
            EXPECT_EQ(stage.Text(row, QStringLiteral("Tif")), day) << row;
        for (const QString& line : StagedLines())
            EXPECT_FALSE(line.contains(day) && chinese) << "the file keeps the code: " << line.toStdString();
        std::set<qint32> before;
        for (int row = 1; row <= orders.RowCount(); ++row)
            if (const COrderUpdateItem* o = OrderOf(orders, row)) before.insert(o->m_RecordId);
        stage.SelectAll();
        SendAll(stage, IdcAoeSend);
        std::map<QString, char> sides;
        ASSERT_TRUE(WaitFor(
            [&] {
                sides.clear();
                for (int row = 1; row <= orders.RowCount(); ++row)
                    if (const COrderUpdateItem* o = OrderOf(orders, row); o && !before.count(o->m_RecordId))
                        sides[o->m_Sym] = o->m_Side;
                return sides.size() == 3;
            },
            15000))
            << broker.sim.StdErr().constData();
        EXPECT_EQ(sides, (std::map<QString, char>{{"AAPL", 'S'}, {"IBM", 'B'}, {"MSFT", 'B'}}));
        PumpEvents(50);
        EXPECT_EQ(stage.RowCount(), 0) << "nothing came back refused";
        for (int row = 1; row <= orders.RowCount(); ++row) {
            const COrderUpdateItem* o = OrderOf(orders, row);
            if (o && !before.count(o->m_RecordId)) {
                EXPECT_EQ(orders.Text(row, QStringLiteral("Side")), o->m_Side == 'S' ? sell : buy);
                EXPECT_EQ(o->m_Tif, 'D');
                EXPECT_EQ(orders.Text(row, QStringLiteral("Tif")), day);
            }
        }
        w->CloseWithoutSaving();
        PumpEvents(20);
    }
}

// Drops: desk lines marked by this program's desk stage and tell the desk exactly their ids;
// the same text without the mark stages too but takes nothing from the desk; an order of another
// price type refuses the whole drop.
TEST_F(ClassicWindowSim, DropsDeskLinesAndTellsTheDeskOnlyOfItsOwnDrag)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    std::vector<int> removed;
    int calls = 0;
    StageDrag::SetDeskRemover([&](const std::vector<int>& ids) {
        removed = ids;
        ++calls;
    });
    CAoeFrame* w = OpenOnEmptyStage(QStringLiteral("VWAP"), QStringLiteral("MKT"));
    ASSERT_NE(w, nullptr);
    CAoeStagedView& stage = *w->StageView();
    CDeskStageOrder desk;
    desk.m_Side = 'B';
    desk.m_Sym = QStringLiteral("IBM");
    desk.m_Qty = 300;
    desk.m_Acct = QStringLiteral("AOE1");
    desk.m_PriceType = 5;
    desk.m_LmtPrice = 99;
    desk.m_StageId = 7;
    const QString line = desk.FileLine();

    QMimeData own;
    own.setText(line + u'\n');
    StageDrag::MarkDeskDrag(own, {7});
    EXPECT_TRUE(stage.DropData(own));
    EXPECT_EQ(stage.RowCount(), 1);
    EXPECT_EQ(stage.Text(1, QStringLiteral("Qty")), "300");
    EXPECT_EQ(stage.Text(1, QStringLiteral("Destination")), "FBCO") << "the drop takes the defaults";
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(removed, std::vector<int>{7});

    QMimeData foreign;
    foreign.setText(line);
    EXPECT_TRUE(stage.DropData(foreign));
    EXPECT_EQ(stage.RowCount(), 2);
    EXPECT_EQ(calls, 1) << "text from elsewhere takes nothing from the desk";

    desk.m_PriceType = 3;
    desk.ForgetFileLine();
    QMimeData bad;
    bad.setText(line + u'\n' + desk.FileLine());
    {
        QString box;
        ModalScript script;
        script.ThenAnswer(box, IDOK);
        EXPECT_FALSE(stage.DropData(bad));
    }
    EXPECT_EQ(stage.RowCount(), 2);
    EXPECT_EQ(StagedLines().size(), 2);
    StageDrag::SetDeskRemover({});
}

// The window's section and the stage come back after a close and a new start; yesterday's stage
// only when it is kept overnight; the keyboard edits a cell and the file follows.
TEST_F(ClassicWindowSim, KeepsItsSectionAndStageAcrossARestart)
{
    CAoeFrame* w = StartOnEmptyStage(QStringLiteral("VWAP"), QStringLiteral("MKT"));
    if (!w) return;
    CAoeStagedView& stage = *w->StageView();
    stage.StageSplits(QStringLiteral("BUY"), QStringLiteral("IBM"), 1000, 2);
    ASSERT_EQ(stage.RowCount(), 2);

    // F2 opens the Qty cell, Enter commits: the file follows.
    CGridCtrl& grid = stage.Grid();
    grid.SetFocusCell(1, stage.Col(QStringLiteral("Qty")));
    grid.GetWidget()->setFocus();
    KeyTo(grid.GetWidget(), Qt::Key_F2);
    ASSERT_TRUE(grid.IsEditing());
    if (QWidget* editor = grid.GetEditWidget()) {
        KeyTo(editor, Qt::Key_Backspace);
        for (int i = 0; i < 3; ++i) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
            QApplication::sendEvent(editor, &press);
        }
        KeyTo(editor, Qt::Key_Return);
    }
    EXPECT_FALSE(grid.IsEditing());
    const QString edited = stage.Text(1, QStringLiteral("Qty"));
    EXPECT_EQ(edited, "777");
    EXPECT_TRUE(StagedLines().join(u' ').contains(QStringLiteral("~2=%1~").arg(edited)))
        << StagedLines().join(u'\n').toStdString();
    w->SendMessage(WM_CLOSE, 0, 0);
    PumpEvents(50);
    EXPECT_EQ(CountWindows(), 0);
    const QString file = Global().m_desktopFile;
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Aoe-0"), QStringLiteral("DefDest"), {}, file), "FBCO");
    EXPECT_FALSE(Ini::ReadString(QStringLiteral("Aoe-0"), QStringLiteral("WindowPos"), {}, file).isEmpty());

    CAoeFrame* again = Open();
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->StageView()->RowCount(), 2);
    EXPECT_EQ(again->StageView()->m_settings.defaults.dest, "FBCO");
    QStringList qtys{again->StageView()->Text(1, QStringLiteral("Qty")),
                     again->StageView()->Text(2, QStringLiteral("Qty"))};
    EXPECT_TRUE(qtys.contains(edited));
    again->CloseWithoutSaving();
    PumpEvents(20);

    // A file of another day restores nothing unless the stage is kept overnight.
    QFile f(CAoeStagedView::StagedFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    QString text = ClassicStaged::DecodeFileText(bytes);
    text.replace(WallClock::Today().toString(QStringLiteral("yyyyMMdd")), QStringLiteral("20000101"));
    QFile out(CAoeStagedView::StagedFile);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    out.close();
    CAoeFrame* stale = Open();
    ASSERT_NE(stale, nullptr);
    EXPECT_EQ(stale->StageView()->RowCount(), 0);
}

// A template saved from rows of 300, 200 and 500 carries their shares; applied to 1001 through
// Create it stages 300, 200 and 501. Short and long import files stage their rows; a line that
// does not parse is reported with its number and the rows before it stay.
TEST_F(ClassicWindowSim, SavesAndAppliesTemplatesAndImportsFiles)
{
    CAoeFrame* w = StartOnEmptyStage(QStringLiteral("VWAP"), QStringLiteral("MKT"));
    if (!w) return;
    CAoeStagedView& stage = *w->StageView();
    for (const qint32 qty : {300, 200, 500})
        stage.StageSplits(QStringLiteral("BUY"), QStringLiteral("IBM"), qty, 1);
    const QString templ = QDir::current().absoluteFilePath(QStringLiteral("aoe-template.txt"));
    static QString s_path;
    s_path = templ;
    CFileDialog::s_answer = [](const CFileDialog&) { return s_path; };
    stage.SendMessage(WM_COMMAND, IdcAoeSaveTemplate, 0);
    QString text;
    ASSERT_TRUE(ClassicStaged::ReadTextFile(templ, text));
    for (const char* share : {"32=30.0000~", "32=20.0000~", "32=50.0000~"})
        EXPECT_TRUE(text.contains(QLatin1String(share))) << share << text.toStdString();
    EXPECT_EQ(stage.m_settings.templatePath, templ);

    stage.DeleteAllRows();
    stage.m_settings.splitType = 1;
    {
        ModalScript script;
        script.Then([&](const Modal& m) {
            auto* side = m.wnd->GetDlgItemAs<CComboBox>(int(IdcAoeCrSide));
            side->SetCurSel(1);
            m.wnd->GetDlgItem(int(IdcAoeCrSym))->SetWindowText(QStringLiteral("MSFT"));
            m.wnd->GetDlgItem(int(IdcAoeCrQty))->SetWindowText(QStringLiteral("1001"));
            m.wnd->SendMessage(WM_COMMAND, IDOK, 0);
        });
        stage.SendMessage(WM_COMMAND, IdcAoeCreate, 0);
    }
    ASSERT_EQ(stage.RowCount(), 3);
    QStringList qtys;
    for (int row = 1; row <= 3; ++row) {
        qtys << stage.Text(row, QStringLiteral("Qty"));
        EXPECT_EQ(stage.Text(row, QStringLiteral("Sym")), "MSFT");
        EXPECT_EQ(stage.Text(row, QStringLiteral("Side")), "SELL");
    }
    qtys.sort();
    EXPECT_EQ(qtys, (QStringList{"200", "300", "501"}));

    // Imports: the short form with the import defaults, the long form with its own fields.
    stage.DeleteAllRows();
    auto write = [](const QString& name, const QByteArray& bytes) {
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return QDir::current().absoluteFilePath(name);
    };
    const QString shortFile =
        write(QStringLiteral("aoe-short.csv"), QByteArray("\xEF\xBB\xBF") + "B,IBM,500\nS,MSFT,300\n");
    stage.m_settings.extraFields = false;
    stage.m_importDefaults = stage.m_settings.defaults;
    const qint64 before = WallClock::NowSecs();
    EXPECT_TRUE(stage.ImportLines(shortFile, false));
    const qint64 after = WallClock::NowSecs();
    ASSERT_EQ(stage.RowCount(), 2);
    for (int row = 1; row <= 2; ++row) {
        const qint64 locate = stage.Time(row, QStringLiteral("Locate time"));
        EXPECT_TRUE(locate >= before && locate <= after) << "an imported row's locate time is now: " << locate;
    }
    const QString longFile =
        write(QStringLiteral("aoe-long.csv"), QByteArray("\xEF\xBB\xBF") + "BUY,AAPL,400,25.5,BOFA,TWAP\nS,IBM\n");
    stage.m_settings.extraFields = true;
    QString box;
    {
        ModalScript script;
        script.ThenAnswer(box, IDOK);
        EXPECT_FALSE(stage.ImportLines(longFile, false));
    }
    EXPECT_EQ(box, "Error parsing import file. Line 2");
    ASSERT_EQ(stage.RowCount(), 3) << "the line before the failing one stays";
    bool aapl = false;
    for (int row = 1; row <= 3; ++row)
        if (stage.Text(row, QStringLiteral("Sym")) == QLatin1String("AAPL")) {
            aapl = true;
            EXPECT_EQ(stage.Text(row, QStringLiteral("Destination")), "BOFA");
            EXPECT_EQ(stage.Text(row, QStringLiteral("Strategy")), "TWAP");
            EXPECT_EQ(stage.Text(row, QStringLiteral("Price")), "25.5");
        }
    EXPECT_TRUE(aapl);
    EXPECT_EQ(StagedLines().size(), 3);
    CFileDialog::s_answer = nullptr;
}

// A row of Create's splits and one of an import line: "0" in the counters that start at zero, the
// defaults' numbers only where the defaults give one, every other number empty.
TEST_F(ClassicWindowSim, NewRowsShowZeroOnlyInTheCountersTheyStartAt)
{
    CAoeFrame* w = StartOnEmptyStage(QStringLiteral("VWAP"), QStringLiteral("MKT"));
    if (!w) return;
    CAoeStagedView& stage = *w->StageView();
    stage.m_settings.defaults.display.clear();
    stage.m_settings.defaults.duration = QStringLiteral("30");
    stage.StageSplits(QStringLiteral("BUY"), QStringLiteral("IBM"), 500, 1);
    QFile file(QStringLiteral("aoe-new.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("\xEF\xBB\xBFS,MSFT,300\n");
    file.close();
    stage.m_settings.extraFields = false;
    stage.m_importDefaults = stage.m_settings.defaults;
    ASSERT_TRUE(stage.ImportLines(QDir::current().absoluteFilePath(file.fileName()), false));
    ASSERT_EQ(stage.RowCount(), 2);
    const struct {
        const char* column;
        const char* text;
    } cells[] = {{"Refresh Int", "0"}, {"Ping Int", "0"},  {"Premium", "0"},      {"Cash Comp", "0"},
                 {"Locate Qty", "0"},  {"Min Qty", "0"},   {"Duration", "30"},    {"Display", ""},
                 {"Price Tol", ""},    {"Tilt", ""},       {"Order Comp", ""},    {"Auction", ""},
                 {"Size Low", ""},     {"Target Price", ""}, {"Exec Price Lmt", ""}, {"Peg Diff", ""}};
    for (int row = 1; row <= 2; ++row)
        for (const auto& c : cells)
            if (stage.Col(QLatin1String(c.column)) >= 0) {
                EXPECT_EQ(stage.Text(row, QLatin1String(c.column)), QLatin1String(c.text))
                    << stage.Text(row, QStringLiteral("Sym")).toStdString() << " " << c.column;
            }
}

// The settings sheet from the keyboard: a General page that fails its checks stays with the
// reason; the values taken with Enter reach the stage's defaults and the window's section.
TEST_F(ClassicWindowSim, SettingsSheetChecksAndTakesTheDefaults)
{
    CAoeFrame* w = StartAndOpenClassic();
    if (!w) return;
    CAoeStagedView& stage = *w->StageView();
    Defaults(stage, QStringLiteral("VWAP"), QStringLiteral("MKT"));
    QString refused;
    {
        // A refusal's box is a loop of its own: each Enter goes once the step before it is over.
        ModalScript script;
        CPropertySheet* sheet = nullptr;
        auto enter = [&](const QString& slices) {
            CPropertyPage* page = sheet->GetActivePage();
            ASSERT_NE(page, nullptr);
            CWnd* edit = page->GetDlgItem(int(ClassicImportIds::IdcAoeDfSlices));
            ASSERT_NE(edit, nullptr);
            edit->SetWindowText(slices);
            QTimer::singleShot(0, sheet->GetWidget(), [widget = sheet->GetWidget()] { KeyTo(widget, Qt::Key_Return); });
        };
        script.Then([&](const Modal& m) {
            sheet = dynamic_cast<CPropertySheet*>(m.wnd);
            ASSERT_NE(sheet, nullptr);
            enter(QStringLiteral("150"));
        });
        script.Then([&](const Modal& m) {
            refused = m.BoxText();
            m.End(IDOK);
            QTimer::singleShot(0, sheet->GetWidget(), [&] { enter(QStringLiteral("5")); });
        });
        w->SendMessage(WM_COMMAND, IdcAoeSettings, 0);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(refused, "Percent per slice must be between 0 and 100.");
    EXPECT_EQ(stage.m_settings.defaults.slices, "5");
    EXPECT_EQ(stage.m_settings.defaults.dest, "FBCO");
    w->SendMessage(WM_CLOSE, 0, 0);
    PumpEvents(50);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Aoe-0"), QStringLiteral("DefSlices"), {}, Global().m_desktopFile), "5");
}

// Edit Order: the dialog of the row's template shows its fields only; Save writes them into the
// row, Send sends it (a staged row leaves the stage; a working order is replaced at the sim); a
// destination without a template shows no dialog.
TEST_F(ClassicWindowSim, EditOrderSavesAndSends)
{
    CAoeFrame* w = StartOnEmptyStage(QStringLiteral("VWAP"), QStringLiteral("50"));
    if (!w) return;
    CAoeStagedView& stage = *w->StageView();
    CAoeOrderView& orders = *w->OrderView();
    stage.StageSplits(QStringLiteral("BUY"), QStringLiteral("IBM"), 400, 1);
    ASSERT_EQ(stage.RowCount(), 1);
    stage.Grid().SetFocusCell(1, stage.Col(QStringLiteral("Qty")));
    auto edit = [&](CAoePane& pane, UINT button, const QString& maxVol, bool* durationShown, const QString& qty = {}) {
        ModalScript script;
        script.Then([&, button, maxVol, qty](const Modal& m) {
            if (durationShown)
                *durationShown = m.wnd->GetDlgItem(int(ClassicImportIds::IdcAoeEdDuration))->GetWidget()->isVisible();
            m.wnd->GetDlgItem(int(ClassicImportIds::IdcAoeEdMaxVol))->SetWindowText(maxVol);
            if (!qty.isEmpty()) m.wnd->GetDlgItem(int(ClassicImportIds::IdcAoeEdQty))->SetWindowText(qty);
            m.wnd->SendMessage(WM_COMMAND, button, 0);
        });
        pane.SendMessage(WM_COMMAND, IdcAoeEditOrder, 0);
        EXPECT_TRUE(script.Done());
    };
    bool duration = true;
    EXPECT_EQ(stage.GetDlgItem(int(IdcAoeStageBuy))->GetWindowText(), "400");
    edit(stage, ClassicImportIds::IdcAoeEdSave, QStringLiteral("15"), &duration, QStringLiteral("450"));
    EXPECT_FALSE(duration) << "FBCO VWAP's template has no duration";
    EXPECT_EQ(stage.Text(1, QStringLiteral("Max%Vol")), "15");
    EXPECT_EQ(stage.Text(1, QStringLiteral("Qty")), "450");
    EXPECT_EQ(stage.GetDlgItem(int(IdcAoeStageBuy))->GetWindowText(), "450") << "the totals follow a saved quantity";
    EXPECT_EQ(StagedLines().size(), 1);
    edit(stage, ClassicImportIds::IdcAoeEdSend, QStringLiteral("20"), nullptr);
    EXPECT_EQ(stage.RowCount(), 0);
    auto working = [&] {
        for (int row = 1; row <= orders.RowCount(); ++row)
            if (const COrderUpdateItem* o = OrderOf(orders, row); o && o->m_LvsQty > 0) return row;
        return -1;
    };
    ASSERT_TRUE(WaitFor([&] { return working() > 0; }, 15000)) << broker.sim.StdErr().constData();
    CBaseCache& cache = Global().GetCache();
    const qint32 id = OrderOf(orders, working())->m_RecordId;
    EXPECT_EQ(cache.FindOrder(id)->m_MaxPctVolume, 20);
    PumpEvents(1100); // one action per order and second
    orders.Grid().SetFocusCell(working(), orders.Col(QStringLiteral("Qty")));
    edit(orders, ClassicImportIds::IdcAoeEdSend, QStringLiteral("35"), nullptr);
    ASSERT_TRUE(WaitFor([&] { return cache.FindOrder(id)->m_MaxPctVolume == 35; }, 15000))
        << broker.sim.StdErr().constData();

    // BAML VWAP: no template, no dialog.
    Defaults(stage, QStringLiteral("VWAP"), QStringLiteral("50"));
    stage.m_settings.defaults.dest = QStringLiteral("BAML");
    stage.StageSplits(QStringLiteral("BUY"), QStringLiteral("IBM"), 100, 1);
    stage.Grid().SetFocusCell(1, 0);
    EXPECT_EQ(w->EditOrderRow(1, stage, nullptr), 0);
}

// A cell's editor takes what its column holds, typed key by key: Qty the digits and the quantity
// letters ("5" then K is 5000), a whole-number cell digits only, a locate broker in capitals; the Y/N
// cells are centred and the totals wear the side colours.
TEST_F(ClassicWindowSim, StageCellsTakeWhatTheirColumnHolds)
{
    CAoeFrame* w = StartOnEmptyStage(QStringLiteral("VWAP"), QStringLiteral("MKT"));
    if (!w) return;
    CAoeStagedView& stage = *w->StageView();
    stage.StageSplits(QStringLiteral("BUY"), QStringLiteral("IBM"), 400, 1);
    ASSERT_EQ(stage.RowCount(), 1);
    ASSERT_TRUE(stage.Editable(1, QStringLiteral("Max%Vol")));
    CGridCtrl& grid = stage.Grid();
    const struct {
        const char* column;
        const char* typed;
        const char* held;
    } cases[] = {{"Qty", "5kx", "5000"}, {"Qty", "1a2", "12"}, {"Max%Vol", "2a5-", "25"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const int col = stage.Col(QString::fromLatin1(c.column));
        ASSERT_TRUE(grid.EditCell(1, col, GRID_EDIT_CLICK));
        auto* line = qobject_cast<QLineEdit*>(grid.GetEditWidget());
        ASSERT_NE(line, nullptr);
        line->selectAll();
        for (const char ch : std::string(c.typed)) {
            const QChar qc = QChar::fromLatin1(ch);
            KeyOnWidget(line, ch == '-' ? int(Qt::Key_Minus) : int(qc.toUpper().unicode()), Qt::NoModifier, QString(qc));
        }
        KeyOnWidget(line, Qt::Key_Return);
        EXPECT_TRUE(WaitFor([&] { return !grid.IsEditing(); }, 5000));
        EXPECT_EQ(stage.Text(1, QString::fromLatin1(c.column)), QString::fromLatin1(c.held));
    }
    // A locate broker typed goes in in capitals.
    stage.SetEditable(1, QStringLiteral("Locate Brkr"), true);
    const int locate = stage.Col(QStringLiteral("Locate Brkr"));
    ASSERT_TRUE(grid.EditCell(1, locate, GRID_EDIT_CLICK));
    QWidget* editor = grid.GetEditWidget();
    ASSERT_NE(editor, nullptr);
    auto* field = qobject_cast<QLineEdit*>(editor) ? qobject_cast<QLineEdit*>(editor) : editor->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->selectAll();
    for (const char ch : std::string("gs1"))
        KeyOnWidget(field, int(QChar::fromLatin1(ch).toUpper().unicode()), Qt::NoModifier, QString(QChar::fromLatin1(ch)));
    KeyOnWidget(field, Qt::Key_Return);
    EXPECT_TRUE(WaitFor([&] { return !grid.IsEditing(); }, 5000));
    EXPECT_EQ(stage.Text(1, QStringLiteral("Locate Brkr")), "GS1");
    // The totals in the side colours.
    for (CAoePane* pane : {static_cast<CAoePane*>(&stage), static_cast<CAoePane*>(w->OrderView())})
        for (const auto& [id, colour] :
             {std::pair{pane == &stage ? IdcAoeStageBuy : IdcAoeOrderBuy, COLORREF(GridPane::BuyColour)},
              std::pair{pane == &stage ? IdcAoeStageSell : IdcAoeOrderSell, COLORREF(GridPane::SellColour)}}) {
            CWnd* total = pane->GetDlgItem(int(id));
            ASSERT_NE(total, nullptr);
            total->ApplyCtlColor();
            EXPECT_EQ(total->GetWidget()->palette().color(QPalette::WindowText), QColorFromRef(colour)) << id;
        }
    for (const char* yesNo : {"MOO", "MOC", "Opp Trade", "Take Liq"})
        EXPECT_TRUE(grid.GetItemFormat(1, stage.Col(QString::fromLatin1(yesNo))) & DT_CENTER) << yesNo;
    EXPECT_FALSE(grid.GetItemFormat(1, stage.Col(QStringLiteral("Sym"))) & DT_CENTER);
}

// The headings by the left button: a click sorts on that column (again: the other way), a heading
// dragged onto another moves its column there (before it when dropped to the right) and every row
// keeps its cells, its check and its tag.
TEST_F(ClassicWindowSim, AHeadingClickedSortsAndAHeadingDraggedMovesItsColumn)
{
    CAoeFrame* w = StartOnEmptyStage(QStringLiteral("VWAP"), QStringLiteral("MKT"));
    if (!w) return;
    CAoeStagedView& stage = *w->StageView();
    stage.StageSplits(QStringLiteral("BUY"), QStringLiteral("IBM"), 300, 1);
    stage.StageSplits(QStringLiteral("SELL"), QStringLiteral("AAPL"), 200, 1);
    ASSERT_EQ(stage.RowCount(), 2);
    CGridCtrl& grid = stage.Grid();
    QWidget* view = grid.GetViewport();
    ASSERT_NE(view, nullptr);
    const auto heading = [&](int col) { return QPointF(grid.GetCellRect(0, col).center()); };
    const auto syms = [&] { return QStringList{stage.Text(1, QStringLiteral("Sym")), stage.Text(2, QStringLiteral("Sym"))}; };
    LeftClickAt(view, heading(stage.Col(QStringLiteral("Sym"))));
    EXPECT_EQ(syms(), (QStringList{"AAPL", "IBM"}));
    LeftClickAt(view, heading(stage.Col(QStringLiteral("Sym"))));
    EXPECT_EQ(syms(), (QStringList{"IBM", "AAPL"}));
    const int ibm = 1;
    stage.SetChecked(ibm, true);
    stage.Tag(ibm)->batchId = QStringLiteral("B7");
    const auto drag = [&](int from, int to) {
        const QPointF a = heading(from), b = heading(to);
        QMouseEvent press(QEvent::MouseButtonPress, a, view->mapToGlobal(a), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        QMouseEvent move(QEvent::MouseMove, b, view->mapToGlobal(b), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, b, view->mapToGlobal(b), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(view, &release);
    };
    const auto symAt = [&](int col) { return WaitFor([&] { return stage.Col(QStringLiteral("Sym")) == col; }, 5000); };
    ASSERT_EQ(stage.Col(QStringLiteral("Sym")), 2);
    const QString qty = stage.Text(ibm, QStringLiteral("Qty"));
    drag(2, 5);
    EXPECT_TRUE(symAt(4));
    EXPECT_EQ(grid.GetItemText(0, 4), "Sym");
    EXPECT_EQ(syms(), (QStringList{"IBM", "AAPL"})) << "the sort is kept";
    EXPECT_EQ(stage.Text(ibm, QStringLiteral("Qty")), qty);
    EXPECT_EQ(stage.Text(ibm, QStringLiteral("Side")), "BUY");
    EXPECT_TRUE(stage.Checked(ibm));
    ASSERT_NE(stage.Tag(ibm), nullptr);
    EXPECT_EQ(stage.Tag(ibm)->batchId, "B7");
    drag(4, 2);
    EXPECT_TRUE(symAt(2));
    EXPECT_EQ(stage.Text(2, QStringLiteral("Sym")), "AAPL");
}

// A rejected order comes back to the stage with its price and price type as it went: a market on
// close keeps "MKT CLO", a limit on close its price and "CLO", in the user's decimal separator; its
// peg letter T is "Best".
TEST_F(ClassicWindowSim, ARejectedOrderComesBackWithItsPriceAndPriceType)
{
    CAoeFrame* w = StartOnEmptyStage(QStringLiteral("VWAP"), QStringLiteral("MKT"));
    if (!w) return;
    CAoeStagedView& stage = *w->StageView();
    const struct {
        int priceType;
        double lmt;
        bool german;
        const char* price;
        const char* type;
    } cases[] = {{1, 0, false, "MKT", ""},        {2, 0, false, "MKT CLO", ""}, {5, 12.25, false, "12.25", ""},
                 {6, 50.5, false, "50.5", "CLO"}, {6, 50.5, true, "50,5", "CLO"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        std::optional<ScopedDisplayLocale> locale;
        if (c.german) locale.emplace(QLocale(QLocale::German, QLocale::Germany));
        COrderMsg order;
        order.m_Side = 'B';
        order.m_Sym = QStringLiteral("IBM");
        order.m_Qty = 100;
        order.m_Acct = QStringLiteral("AOE1");
        order.m_Dest = QStringLiteral("FBCO");
        order.m_Strategy = QStringLiteral("VWAP");
        order.m_PriceType = c.priceType;
        order.m_LmtPrice = c.lmt;
        order.m_ExecInst = QStringLiteral("T");
        order.AddRejectReason(1);
        stage.OnOrderReply(order);
        const int row = stage.RowCount();
        ASSERT_GE(row, 1);
        EXPECT_EQ(stage.Text(row, QStringLiteral("Price")), QString::fromLatin1(c.price));
        EXPECT_EQ(stage.Text(row, QStringLiteral("Price Type")), QString::fromLatin1(c.type));
        EXPECT_EQ(stage.Text(row, QStringLiteral("PEG")), "Best") << "the peg letter T";
        EXPECT_TRUE(stage.Checked(row));
    }
    EXPECT_EQ(stage.RowCount(), 5);
}

// "No orders are currently selected." and the Delete All question wear the program's title.
TEST_F(ClassicWindowSim, TheNoSelectionBoxAndTheDeleteAllQuestionWearTheProgramsTitle)
{
    CAoeFrame* w = StartOnEmptyStage(QStringLiteral("VWAP"), QStringLiteral("MKT"));
    if (!w) return;
    CAoeStagedView& stage = *w->StageView();
    stage.StageSplits(QStringLiteral("BUY"), QStringLiteral("IBM"), 100, 1);
    stage.ClearAll();
    const auto captionOf = [](const std::function<void()>& run) {
        QString caption, text;
        ModalScript script;
        script.Then([&](const Modal& m) {
            caption = m.widget->windowTitle();
            text = m.BoxText();
            m.End(IDNO);
        });
        run();
        EXPECT_TRUE(script.Done());
        return QStringList{text, caption};
    };
    const QString title = LoadResString(IDS_PRODUCT_TITLE);
    ASSERT_FALSE(title.isEmpty());
    EXPECT_EQ(captionOf([&] { stage.SendSelected(); }), (QStringList{"No orders are currently selected.", title}));
    EXPECT_EQ(captionOf([&] { w->OrderView()->CancelSelected(); }),
              (QStringList{"No orders are currently selected.", title}));
    EXPECT_EQ(captionOf([&] { stage.DeleteAll(); }),
              (QStringList{"Are you sure you want to delete all of the stage entries?", title}));
    EXPECT_EQ(stage.RowCount(), 1) << "No keeps the rows";
}

// The window wears the algo icon of the window-kind table. The right button on a pane's own area
// moves the window: a drag past the press point's square moves it and opens nothing, a release
// inside the square opens the window's menu; on a grid row it starts no move.
TEST_F(ClassicWindowSim, WearsItsIconAndMovesByItsPanes)
{
    CAoeFrame* w = StartAndOpenClassic();
    if (!w) return;
    const QPixmap icon = LoadResPixmap(ResTypes::Icon, CBaseFrame::IconIdForType(CAoeFrame::WindowType));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(w->GetMainWindow()->windowIcon().pixmap(32).toImage(), icon.toImage());
    w->GetMainWindow()->move(120, 110);
    PumpEvents(50);
    CAoeStagedView& stage = *w->StageView();
    CWnd* label = nullptr;
    for (CWnd* child : stage.GetChildren())
        if (dynamic_cast<CStatic*>(child)) label = child;
    ASSERT_NE(label, nullptr) << "the stage pane's caption or totals";

    struct Case {
        const char* what;
        CWnd* target;
        QPoint press; // in the target
        QPoint move;
        bool moves;
        bool menu;
    };
    const QPoint first = stage.Grid().GetCellRect(0, 1).center() + QPoint(0, 40);
    const Case cases[] = {
        {"form, dragged", &stage, QPoint(2, 2), QPoint(25, 15), true, false},
        {"label, nudged inside the square", label, QPoint(2, 2), QPoint(2, 1), true, true},
        {"order form, clicked", w->OrderView(), QPoint(2, 2), QPoint(0, 0), false, true},
        {"grid, dragged", &stage.Grid(), first, QPoint(25, 15), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint start = w->GetWindowRect().topLeft();
        QStringList menu;
        QObject watch; // a case that opens no menu leaves no watch for the next one
        OnNextPopupMenu(
            [&menu](QMenu* popup) {
                for (QAction* a : popup->actions())
                    menu << a->text().remove(u'&');
                popup->close();
            },
            &watch);
        MSG msg;
        msg.hwnd = c.target->GetSafeHwnd();
        msg.pt = c.target->GetWidget()->mapToGlobal(c.press);
        msg.message = WM_RBUTTONDOWN;
        EXPECT_EQ(w->PreTranslateMessage(&msg), c.moves || c.menu);
        msg.message = WM_MOUSEMOVE;
        msg.pt += c.move;
        w->PreTranslateMessage(&msg);
        msg.message = WM_RBUTTONUP;
        w->PreTranslateMessage(&msg);
        EXPECT_EQ(w->GetWindowRect().topLeft(), c.moves ? start + c.move : start);
        if (c.menu)
            EXPECT_EQ(menu, (QStringList{QStringLiteral("Actions"), QString(), QStringLiteral("View"), QString(),
                                         QStringLiteral("System"), QString(), QStringLiteral("Exit"),
                                         QStringLiteral("Exit All")}));
        else
            EXPECT_TRUE(menu.isEmpty()) << menu.join(u',').toStdString();
    }
}

// The stage menu opened by the menu key and walked by the arrow keys: each command with a prompt
// shows it in the status line (the window has none of its own, so the main window's) while it is
// highlighted, the others a blank line, in either language; the line's own text comes back after.
TEST_F(ClassicWindowSim, StageMenuPromptsInTheStatusLine)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ScopeExit english([] { LoadTestLanguage(false); });
    CStatusBar* line = frame->GetStatusBar();
    ASSERT_NE(line, nullptr);
    struct Language {
        bool chinese;
        std::map<QString, QString> prompts; // item text: the prompt shown while it is highlighted
    };
    const Language languages[] = {
        {false,
         {{QStringLiteral("Select All"), QStringLiteral("Select all of the entries")},
          {QStringLiteral("Clear All"), QStringLiteral("Clear all of the entries")},
          {QStringLiteral("Create..."), QStringLiteral("Create strategies based on the current information")},
          {QStringLiteral("Edit Order..."), QString()},
          {QStringLiteral("Delete Selected"), QStringLiteral("Delete the currently selected entries")},
          {QStringLiteral("Delete All"), QStringLiteral("Delete all of the stage entries")},
          {QStringLiteral("Send Selected"), QStringLiteral("Send the currently selected orders")},
          {QStringLiteral("Import File..."), QString()},
          {QStringLiteral("Save as Template..."), QString()}}},
        {true,
         {{QStringLiteral("全选"), QStringLiteral("选择全部条目")},
          {QStringLiteral("全部清除"), QStringLiteral("清除全部条目的选择")},
          {QStringLiteral("新建..."), QStringLiteral("根据当前信息新建策略")},
          {QStringLiteral("编辑委托..."), QString()},
          {QStringLiteral("删除所选"), QStringLiteral("删除当前所选的条目")},
          {QStringLiteral("全部删除"), QStringLiteral("删除全部待发条目")},
          {QStringLiteral("发送所选"), QStringLiteral("发送当前所选的委托")},
          {QStringLiteral("导入文件..."), QString()},
          {QStringLiteral("另存为模板..."), QString()}}},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.chinese ? "Chinese" : "English");
        ASSERT_TRUE(LoadTestLanguage(language.chinese));
        CAoeFrame* w = OpenOnEmptyStage(QStringLiteral("VWAP"), QStringLiteral("MKT"));
        ASSERT_NE(w, nullptr);
        CAoeStagedView& stage = *w->StageView();
        stage.StageSplits(QStringLiteral("BUY"), QStringLiteral("IBM"), 100, 1);
        stage.SelectAll(); // every stage command enabled, so the keys stop on each
        stage.Grid().SetFocusCell(1, 2);
        line->SetPaneText(0, QStringLiteral("before the menu"));
        std::map<QString, QString> shown;
        bool opened = false;
        OnNextPopupMenu([&](QMenu* popup) {
            opened = true;
            for (int i = 0; i < 2 * int(popup->actions().size()); ++i) {
                KeyOnWidget(popup, Qt::Key_Down);
                if (QAction* at = popup->activeAction()) shown[at->text()] = line->GetPaneText(0);
            }
            KeyOnWidget(popup, Qt::Key_Escape);
        });
        KeyOnWidget(stage.Grid().GetWidget(), Qt::Key_Menu);
        EXPECT_TRUE(opened);
        EXPECT_EQ(shown, language.prompts);
        EXPECT_EQ(line->GetPaneText(0), QStringLiteral("before the menu")) << "the menu closed";
        line->SetPaneText(0, QString());
        w->CloseWithoutSaving();
        PumpEvents(20);
    }
}

// The Display page from end to end: a hidden column checked and a shown one unchecked, OK: the
// panes show the choice; Clear All on the order list keeps its S; a restart keeps the columns.
TEST_F(ClassicWindowSim, DisplayPageChoosesTheColumnsARestartKeeps)
{
    CAoeFrame* w = StartAndOpenClassic();
    if (!w) return;
    auto width = [](CAoePane& pane, const char* column) {
        const int col = pane.Col(QString::fromLatin1(column));
        return col >= 0 ? pane.Grid().GetColumnWidth(col) : -1;
    };
    // A fresh section: the built-in widths.
    ASSERT_EQ(width(*w->StageView(), "Max%Vol"), 0);
    ASSERT_EQ(width(*w->StageView(), "Price"), 70);
    ASSERT_EQ(width(*w->StageView(), "Qty"), 60);
    auto check = [](CPropertyPage* page, UINT list, int id, int state) {
        auto* box = page->GetDlgItemAs<CCheckListBox>(int(list));
        ASSERT_NE(box, nullptr);
        for (int i = 0; i < box->GetCount(); ++i)
            if (int(box->GetItemData(i)) == id) return box->SetCheck(i, state);
        ADD_FAILURE() << "no item for column " << id;
    };
    const int maxVol = w->StageView()->GetColumnType(w->StageView()->Col(QStringLiteral("Max%Vol")));
    const int price = w->StageView()->GetColumnType(w->StageView()->Col(QStringLiteral("Price")));
    QStringList orderChecks;
    {
        ModalScript script;
        script.Then([&](const Modal& m) {
            auto* sheet = dynamic_cast<CPropertySheet*>(m.wnd);
            ASSERT_NE(sheet, nullptr);
            sheet->SetActivePage(1);
            PumpEvents(20);
            CPropertyPage* page = sheet->GetActivePage();
            ASSERT_NE(page, nullptr);
            check(page, ClassicImportIds::IdcAoeDpStageList, maxVol, 1);
            check(page, ClassicImportIds::IdcAoeDpStageList, price, 0);
            page->SendMessage(WM_COMMAND, ClassicImportIds::IdcAoeDpOrderNone, 0);
            PumpEvents(20);
            auto* orders = page->GetDlgItemAs<CCheckListBox>(int(ClassicImportIds::IdcAoeDpOrderList));
            for (int i = 0; i < orders->GetCount(); ++i)
                if (orders->GetCheck(i)) orderChecks << orders->GetText(i);
            QTimer::singleShot(0, sheet->GetWidget(), [widget = sheet->GetWidget()] { KeyTo(widget, Qt::Key_Return); });
        });
        w->SendMessage(WM_COMMAND, IdcAoeSettings, 0);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(orderChecks, QStringList{QStringLiteral("S")});
    auto expectChosen = [&](CAoeFrame* f) {
        EXPECT_EQ(width(*f->StageView(), "Max%Vol"), 60);
        EXPECT_EQ(width(*f->StageView(), "Price"), 0);
        EXPECT_EQ(width(*f->StageView(), "Qty"), 60);
        EXPECT_EQ(width(*f->OrderView(), "S"), 24);
        EXPECT_EQ(width(*f->OrderView(), "Qty"), 0);
        EXPECT_EQ(width(*f->OrderView(), "Strategy"), 0);
    };
    expectChosen(w);
    w->SendMessage(WM_CLOSE, 0, 0);
    PumpEvents(50);
    ASSERT_EQ(CountWindows(), 0);
    CAoeFrame* again = Open();
    ASSERT_NE(again, nullptr);
    expectChosen(again);
}

#if ORVIX_PICTURES
TEST_F(ClassicWindowSim, Pictures)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // The dialog the command opens, pictured once drawn and cancelled.
    const auto pictureOf = [](CWnd& target, UINT command, const QString& name) {
        ModalScript script;
        script.Then([&](const Modal& m) {
            PumpEvents(50);
            SavePicture(m.widget, name);
            m.End(IDCANCEL);
        });
        target.SendMessage(WM_COMMAND, command, 0);
    };
    InEachLanguage([&](bool, const QString& lang) {
        CAoeFrame* w = OpenOnEmptyStage(QStringLiteral("VWAP"), QStringLiteral("MKT"));
        ASSERT_NE(w, nullptr);
        CAoeStagedView& stage = *w->StageView();
        {
            ModalScript script;
            script.Then([&](const Modal& m) {
                auto* side = m.wnd->GetDlgItemAs<CComboBox>(int(IdcAoeCrSide));
                side->SetFocus();
                KeyTo(side->GetWidget(), Qt::Key_Down); // the trader's choice colours the list
                m.wnd->GetDlgItem(int(IdcAoeCrSym))->SetWindowText(QStringLiteral("IBM"));
                m.wnd->GetDlgItem(int(IdcAoeCrQty))->SetWindowText(QStringLiteral("1000"));
                m.wnd->GetDlgItem(int(IdcAoeCrCount))->SetWindowText(QStringLiteral("3"));
                PumpEvents(50);
                SavePicture(m.widget, QStringLiteral("classic_create_") + lang);
                m.wnd->SendMessage(WM_COMMAND, IDOK, 0);
            });
            stage.SendMessage(WM_COMMAND, IdcAoeCreate, 0);
        }
        stage.SetChecked(1, true);
        pictureOf(stage, IdcAoeImport, QStringLiteral("classic_import_") + lang);
        {
            ModalScript script;
            script.Then([&](const Modal& m) {
                auto* sheet = static_cast<CPropertySheet*>(m.wnd);
                PumpEvents(50);
                SavePicture(m.widget, QStringLiteral("classic_settings_general_") + lang);
                sheet->SetActivePage(1);
                PumpEvents(50);
                SavePicture(m.widget, QStringLiteral("classic_settings_display_") + lang);
                m.End(IDCANCEL);
            });
            w->SendMessage(WM_COMMAND, IdcAoeSettings, 0);
        }
        stage.Grid().SetFocusCell(1, 0);
        pictureOf(stage, IdcAoeEditOrder, QStringLiteral("classic_edit_") + lang);
        // Two of the rows sent: the order pane lists them with their state.
        const int before = w->OrderView()->RowCount();
        stage.ClearAll();
        stage.SetChecked(2, true);
        stage.SetChecked(3, true);
        SendAll(stage, IdcAoeSend);
        EXPECT_TRUE(WaitFor([&] { return w->OrderView()->RowCount() >= before + 2; }, 15000));
        // The parameters shown, beside the built-in columns.
        GridPane::Columns columns = stage.GetColumns();
        for (CJuxColumn& c : columns)
            if (c.m_nWidth == 0) c.m_nWidth = 70;
        stage.BuildColumns(columns);
        w->OrderView()->BuildColumns(w->OrderView()->GetColumns());
        PumpEvents(100);
        SavePicture(w->GetMainWindow(), QStringLiteral("classic_") + lang);
        // The stage menu's Send Selected highlighted: its prompt in the main window's status line.
        OnNextPopupMenu([&](QMenu* popup) {
            for (QAction* a : popup->actions())
                if (CMenu::ItemID(a) == IdcAoeSend) popup->setActiveAction(a);
            PumpEvents(50);
            SavePicture(frame->GetMainWindow(), QStringLiteral("classic_prompt_main_") + lang);
            KeyOnWidget(popup, Qt::Key_Escape);
        });
        stage.SetChecked(1, true);
        KeyOnWidget(stage.Grid().GetWidget(), Qt::Key_Menu);
        w->CloseWithoutSaving();
        PumpEvents(20);
    });
}
#endif

} // namespace
