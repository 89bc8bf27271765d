// The order desk window against orvix-sim: the desk parent orders of the sim's desk accounts are
// listed, a parent is split from the keyboard in three stages of 334/333/333 that the desk file
// keeps, a stage goes through the order checks to the sim, where its fill takes the parent's
// leaves quantity down; each listed futures contract worked from the desk to a fill; and pictures of
// the window in both languages.
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTextStream>
#include <QTime>
#include <gtest/gtest.h>
#include <set>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/SharedPictures.h"
#include "common/SimBroker.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "core/cache/BaseCache.h"
#include "core/cache/DeskStageOrder.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "core/global/StationRights.h"
#include "core/trading/PositionItemEx.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Dialog.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "windows/desk/DeskFamily.h"
#include "windows/desk/DeskFrame.h"
#include "windows/desk/DeskIds.h"
#include "windows/desk/DeskStageIds.h"
#include "windows/desk/DeskOrderView.h"
#include "windows/desk/DeskSendIds.h"
#include "windows/desk/DeskStageView.h"

namespace {

using namespace DeskIds;

class DeskSim : public SimAppTest {
protected:
    void Start(const QStringList& simOptions = {})
    {
        RegisterDeskFamily(app);
        ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DESK1,DESK2", QStringList{"--quote-rate", "0"} + simOptions));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().FindAccount(u"DESK1") != nullptr; }, 10000));
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().Lists().m_orderListComplete[0]; }, 10000));
        ASSERT_TRUE(WaitFor([] { return Global().GetRealDest(QStringLiteral("DESK"), 'E') == "DESK"; }, 10000));
        ASSERT_TRUE(WaitStartedUp());                    // the start-up completes before the window opens
        Global().m_stationCfg.m_features[0] |= 1u << 13; // the station may use the order desk
        Global().GetSettingsStore()->m_OrderConfirm = false;
    }
    static CDeskFrame* Open()
    {
        Global().OpenDesk(false);
        return FirstOpenFrame<CDeskFrame>();
    }
    static int RowOf(CDeskOrderView& v, const QString& acct, const QString& sym)
    {
        for (int row = 1; row <= v.DataRowCount(); ++row)
            if (const COrderUpdateItem* r = v.RecordOfRow(row); r && r->m_Acct == acct && r->m_Sym == sym) return row;
        return -1;
    }
    static QString Cell(CGridCtrl& grid, int row, int col) { return grid.GetItemText(row, col); }
    // The staged orders' lines of the desk file (after its day line).
    static QStringList DeskFileLines()
    {
        QFile file(CBaseCache::DeskFile);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
        QStringList lines;
        QTextStream in(&file);
        while (!in.atEnd())
            if (const QString line = in.readLine(); line.contains(QLatin1String("~10000="))) lines << line;
        return lines;
    }
    // Sends the focused stage: the question, then no other box (the checks pass and nothing is left unsent).
    void SendFocusedStage(CDeskStageView& stage)
    {
        ModalScript script;
        QString asked, box;
        script.ThenAnswer(asked, IDYES);
        script.ThenAnswer(box, IDCANCEL);
        EXPECT_EQ(stage.SendSelected(), 0) << broker.sim.StdErr().constData();
        EXPECT_EQ(asked, "Are you sure you want to send the 1 selected orders?");
        EXPECT_TRUE(box.isEmpty()) << box.toStdString();
    }
    // Splits the focused parent through the Route/Split dialog, answered from the keyboard.
    static void SplitByKeyboard(CDeskFrame* w, const QString& splits)
    {
        ModalScript script;
        script.Then([&](const Modal& m) {
            ASSERT_NE(m.wnd, nullptr);
            CWnd* edit = m.wnd->GetDlgItem(int(IdcDeskSplits));
            ASSERT_NE(edit, nullptr);
            edit->SetWindowText(splits);
            edit->SetFocus();
            KeyTo(edit->GetWidget(), Qt::Key_Return);
        });
        KeyTo(w->OrderView()->Grid().GetWidget(), Qt::Key_Return); // double-click action 1: Route/Split
        EXPECT_TRUE(script.Done());
    }
};

TEST_F(DeskSim, ListsTheDeskParentsSplitsOneAndSendsAStageThroughTheChecks)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    QFile::remove(CBaseCache::DeskFile);
    CDeskFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CDeskOrderView& orders = *w->OrderView();
    CDeskStageView& stage = *w->StageView();

    // Four desk parents for each desk account, all open.
    ASSERT_EQ(orders.DataRowCount(), 8) << broker.sim.StdErr().constData();
    EXPECT_EQ(orders.ShownRecords().size(), 8u);
    for (const COrderUpdateItem* r : orders.ShownRecords()) EXPECT_EQ(r->m_Dest, "DESK");
    const int ibm = RowOf(orders, QStringLiteral("DESK1"), QStringLiteral("IBM"));
    ASSERT_GT(ibm, 0);
    const int qtyCol = orders.GetColumnIndex(CDeskOrderView::Col::ColQty);
    const int lvsCol = orders.GetColumnIndex(CDeskOrderView::Col::ColLvsQty);
    EXPECT_EQ(Cell(orders.Grid(), ibm, qtyCol), "1000");
    EXPECT_EQ(Cell(orders.Grid(), ibm, orders.GetColumnIndex(CDeskOrderView::Col::ColSide)), "BUY");

    // Route/Split of 1000 in 3: 334, 333 and 333, staged and kept in the desk file.
    stage.Staging().m_defaults.dest = QStringLiteral("NSDQ");
    orders.Grid().SetFocusCell(ibm, 0);
    orders.Grid().GetWidget()->setFocus();
    SplitByKeyboard(w, QStringLiteral("3"));
    stage.RefreshNow();
    ASSERT_EQ(stage.RowCount(), 3);
    const int stageQty = stage.GetColumnIndex(CDeskStageView::Col::ColQty);
    QStringList qtys;
    for (int row = 1; row <= 3; ++row) qtys << Cell(stage.Grid(), row, stageQty);
    qtys.sort();
    EXPECT_EQ(qtys, (QStringList{"333", "333", "334"}));
    EXPECT_EQ(DeskFileLines().size(), 3);
    EXPECT_EQ(Cell(orders.Grid(), ibm, orders.GetColumnIndex(CDeskOrderView::Col::ColStagedQty)), "1000");
    EXPECT_EQ(orders.m_splits, 3);

    // The 334 stage goes through the order checks to the sim, where it fills: the child order
    // takes its row, the parent's leaves quantity goes down and the desk file keeps the rest.
    int row334 = -1;
    for (int row = 1; row <= 3; ++row)
        if (Cell(stage.Grid(), row, stageQty) == "334") row334 = row;
    stage.Grid().SetFocusCell(row334, 0);
    // The list subscribed its parents' quotes; the checks price the child against the quote.
    ASSERT_TRUE(WaitFor([] {
        const CQuoteInfo* q = Global().GetCache().FindQuoteInfoByKey(u"IBM");
        return q && q->m_AskPrice > 0;
    }, 10000));
    SendFocusedStage(stage);
    EXPECT_EQ(DeskFileLines().size(), 2);
    CBaseCache& cache = Global().GetCache();
    const qint32 parentId = orders.RecordOfRow(ibm)->m_RecordId;
    ASSERT_TRUE(WaitFor([&] {
        const COrderUpdateItem* parent = cache.FindOrder(parentId);
        return parent && parent->m_LvsQty == 666;
    }, 15000)) << broker.sim.StdErr().constData();
    PumpEvents(50);
    const int parentRow = orders.FindRow(parentId);
    EXPECT_EQ(Cell(orders.Grid(), parentRow, lvsCol), "666");
    bool childShown = false;
    for (int row = 1; row <= stage.RowCount(); ++row)
        if (const auto* r = stage.RowAt(row); r && r->child && r->child->m_ParentRecordId == parentId) {
            childShown = true;
            EXPECT_EQ(r->child->m_Qty, 334);
            // A filled child's status in the order colours' filled green.
            EXPECT_EQ(stage.Grid().GetItemFgColour(row, stage.GetColumnIndex(CDeskStageView::Col::ColStatus)),
                      COLORREF(0x40FF40));
            EXPECT_TRUE(r->child->m_OrderFlags & CDeskStageOrder::FlagDeskChild);
            // A child order has its history and can be cancelled from the list, even when filled.
            stage.Grid().SetFocusCell(row, 0);
            EXPECT_TRUE(stage.CanRun(DeskSendIds::IdcDeskStageHistory));
            EXPECT_TRUE(stage.CanRun(IdcDeskCancelSelected));
        }
    EXPECT_TRUE(childShown);

    // "Closed" off hides the filled child order.
    stage.SetShown(true, true, false);
    EXPECT_EQ(stage.Rows().VisibleTotals().buy, 666);

    // A 333 stage repriced in place far below the market rests at the sim; "Cancel Selected"
    // cancels it there.
    int staged = -1;
    for (int row = 1; row <= stage.RowCount(); ++row)
        if (const auto* r = stage.RowAt(row); r && r->staged) staged = row;
    ASSERT_GT(staged, 0);
    const int priceCol = stage.GetColumnIndex(CDeskStageView::Col::ColPrice);
    stage.Grid().EditCellText(staged, priceCol, QStringLiteral("100"));
    stage.RefreshNow();
    EXPECT_EQ(stage.RowAt(staged)->staged->m_PriceText, "100");
    EXPECT_EQ(stage.Grid().GetItemBkColour(staged, priceCol), COLORREF(0x004040)) << "an edited cell is marked";
    EXPECT_TRUE(DeskFileLines().join(QString()).contains(QLatin1String("10003=100~")));
    stage.Grid().SetFocusCell(staged, 0);
    {
        ModalScript confirm;
        confirm.Then([](const Modal& m) { m.End(IDYES); });
        EXPECT_EQ(stage.SendSelected(), 0) << broker.sim.StdErr().constData();
    }
    auto restingChild = [&]() -> const COrderUpdateItem* {
        stage.RefreshNow();
        for (int row = 1; row <= stage.RowCount(); ++row)
            if (const auto* r = stage.RowAt(row); r && r->child && r->child->m_Qty == 333 && r->child->m_LvsQty == 333)
                return r->child;
        return nullptr;
    };
    ASSERT_TRUE(WaitFor([&] { return restingChild() != nullptr; }, 15000)) << broker.sim.StdErr().constData();
    const COrderUpdateItem* child = restingChild();
    EXPECT_EQ(child->m_LmtPrice, 100.0);
    for (int row = 1; row <= stage.RowCount(); ++row)
        if (stage.RowAt(row)->child == child) stage.Grid().SetFocusCell(row, 0);
    QString asked;
    {
        ModalScript script;
        script.ThenAnswer(asked, IDYES);
        EXPECT_EQ(stage.CancelSelected(), 1);
    }
    EXPECT_EQ(asked, "Are you sure you want to cancel the 1 selected orders?");
    ASSERT_TRUE(WaitFor([&] { return child->m_LvsQty == 0; }, 15000)) << broker.sim.StdErr().constData();
    w->CloseWithoutSaving();
    PumpEvents(20);
}

// The staged-order grid offers the price types in the language and sends each picked as its type: a
// Chinese desk's stop, stop limit and "none" go out as an English desk's.
TEST_F(DeskSim, AStagedPriceTypePickedInEitherLanguageGoesOutAsItsType)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const ScopeExit english([] { LoadTestLanguage(false); });
    QFile::remove(CBaseCache::DeskFile);
    CDeskFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CDeskOrderView& orders = *w->OrderView();
    CDeskStageView& stage = *w->StageView();
    ASSERT_EQ(orders.DataRowCount(), 8) << broker.sim.StdErr().constData();
    const int ibm = RowOf(orders, QStringLiteral("DESK1"), QStringLiteral("IBM"));
    ASSERT_GT(ibm, 0);
    stage.Staging().m_defaults.dest = QStringLiteral("NSDQ");
    orders.Grid().SetFocusCell(ibm, 0);
    orders.Grid().GetWidget()->setFocus();
    SplitByKeyboard(w, QStringLiteral("6"));
    stage.RefreshNow();
    ASSERT_EQ(stage.RowCount(), 6);
    ASSERT_TRUE(WaitFor([] {
        const CQuoteInfo* q = Global().GetCache().FindQuoteInfoByKey(u"IBM");
        return q && q->m_AskPrice > 0;
    }, 10000));
    const int priceCol = stage.GetColumnIndex(CDeskStageView::Col::ColPrice);
    const int typeCol = stage.GetColumnIndex(CDeskStageView::Col::ColPriceType);
    const int stopCol = stage.GetColumnIndex(CDeskStageView::Col::ColStpLmtPrice);
    const struct {
        unsigned word;
        const char* code;
        int priceType;
        double stop, limit;
    } cases[] = {{IDS_WORD_STP, "STP", 7, 100, 0}, {IDS_PRICE_STP_LMT, "STP LMT", 8, 100, 99},
                 {IDS_WORD_NONE, "NONE", 5, 0, 100}};
    std::set<qint32> known;
    for (bool chinese : {false, true}) {
        ASSERT_TRUE(LoadTestLanguage(chinese));
        stage.RefreshNow();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(chinese ? "Chinese, " : "English, ") + c.code);
            int row = -1;
            for (int r = 1; r <= stage.RowCount(); ++r)
                if (stage.RowAt(r) && stage.RowAt(r)->staged) row = r;
            ASSERT_GT(row, 0);
            stage.Grid().SetFocusCell(row, priceCol);
            stage.Grid().EditCellText(row, priceCol, QStringLiteral("100"));
            stage.RefreshNow();
            const QString word = LoadResString(c.word);
            const QStringList offered = stage.Grid().GetOptions(row, typeCol);
            EXPECT_TRUE(offered.contains(word)) << offered.join(u'|').toStdString();
            if (chinese) {
                for (const char* code : {"STP", "STP LMT", "CLO", "NONE"})
                    EXPECT_FALSE(offered.contains(QLatin1String(code))) << code;
            }
            stage.Grid().EditCellText(row, typeCol, word);
            stage.RefreshNow();
            EXPECT_EQ(Cell(stage.Grid(), row, typeCol), c.priceType == 5 ? QString() : word);
            if (c.limit > 0 && c.priceType == 8) {
                EXPECT_FALSE(stage.Grid().IsItemReadOnly(row, stopCol));
                stage.Grid().EditCellText(row, stopCol, QStringLiteral("99"));
                stage.RefreshNow();
            }
            CDeskStageOrder* staged = stage.RowAt(row)->staged;
            ASSERT_NE(staged, nullptr);
            EXPECT_EQ(staged->m_PriceTypeText, c.priceType == 5 ? QString() : QLatin1String(c.code));
            for (int r = 1; r <= stage.RowCount(); ++r)
                if (const auto* shown = stage.RowAt(r); shown && shown->child) known.insert(shown->childId);
            stage.Grid().SetFocusCell(row, 0);
            {
                ModalScript confirm;
                confirm.Then([](const Modal& m) { m.End(IDYES); });
                EXPECT_EQ(stage.SendSelected(), 0) << broker.sim.StdErr().constData();
            }
            const COrderUpdateItem* sent = nullptr;
            ASSERT_TRUE(WaitFor([&] {
                stage.RefreshNow();
                for (int r = 1; r <= stage.RowCount(); ++r)
                    if (const auto* shown = stage.RowAt(r); shown && shown->child && !known.count(shown->childId))
                        sent = shown->child;
                return sent != nullptr;
            }, 15000)) << broker.sim.StdErr().constData();
            EXPECT_EQ(sent->m_PriceType, c.priceType);
            EXPECT_DOUBLE_EQ(sent->m_StpPrice, c.stop);
            EXPECT_DOUBLE_EQ(sent->m_LmtPrice, c.limit);
        }
    }
    w->CloseWithoutSaving();
    PumpEvents(20);
}

// The desk file follows the staged orders whichever desk window stages them: a second window
// after the first closed, and after a reconnection has loaded the day's file again.
TEST_F(DeskSim, ASecondWindowAndAReconnectionKeepTheDeskFile)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    QFile::remove(CBaseCache::DeskFile);
    auto splitIbm = [&](CDeskFrame* w, const QString& splits) {
        CDeskOrderView& orders = *w->OrderView();
        const int ibm = RowOf(orders, QStringLiteral("DESK1"), QStringLiteral("IBM"));
        ASSERT_GT(ibm, 0);
        w->StageView()->Staging().m_defaults.dest = QStringLiteral("NSDQ");
        orders.Grid().SetFocusCell(ibm, 0);
        orders.Grid().GetWidget()->setFocus();
        SplitByKeyboard(w, splits);
    };
    CDeskFrame* first = Open();
    ASSERT_NE(first, nullptr);
    ASSERT_NO_FATAL_FAILURE(splitIbm(first, QStringLiteral("2")));
    EXPECT_EQ(DeskFileLines().size(), 2);
    first->CloseWithoutSaving();
    PumpEvents(20);

    CDeskFrame* second = Open();
    ASSERT_NE(second, nullptr);
    second->StageView()->RefreshNow();
    EXPECT_EQ(second->StageView()->RowCount(), 2) << "the staged orders outlive the window";
    // Staged in full already: a further split of the parent stages nothing, so one is deleted first.
    CBaseCache& cache = Global().GetCache();
    ASSERT_EQ(cache.DeskStageOrders().size(), 2u);
    cache.DeleteDeskStageOrder(cache.DeskStageOrders().front());
    EXPECT_EQ(DeskFileLines().size(), 1);
    cache.LoadDeskFile(); // what the identification after a reconnection runs
    ASSERT_EQ(cache.DeskStageOrders().size(), 1u) << "the deleted order does not come back";
    cache.DeleteDeskStageOrder(cache.DeskStageOrders().front());
    EXPECT_TRUE(DeskFileLines().isEmpty());
    ASSERT_NO_FATAL_FAILURE(splitIbm(second, QStringLiteral("3")));
    EXPECT_EQ(DeskFileLines().size(), 3);
    second->CloseWithoutSaving();
    PumpEvents(20);
}

#if ORVIX_PICTURES
TEST_F(DeskSim, Screenshots)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    InEachLanguage([&](bool chinese, const QString& lang) {
        CDeskFrame* w = Open();
        ASSERT_NE(w, nullptr);
        CDeskOrderView& orders = *w->OrderView();
        const int ibm = RowOf(orders, QStringLiteral("DESK1"), QStringLiteral("IBM"));
        ASSERT_GT(ibm, 0);
        orders.Grid().SetFocusCell(ibm, 0);
        if (!chinese) SplitByKeyboard(w, QStringLiteral("3"));
        // The order list filtered by its "Sym" cell: the heading shows the filtered mark.
        orders.AddReplaceFilter(RowOf(orders, QStringLiteral("DESK1"), QStringLiteral("IBM")),
                                orders.GetColumnIndex(CDeskOrderView::Col::ColSym));
        w->StageView()->RefreshNow();
        PumpEvents(100);
        SavePicture(w->GetMainWindow(), QStringLiteral("desk_") + lang);
        // The staging list with its "Batch ID" and "Status" columns shown (hidden by default),
        // scrolled to them.
        CDeskStageView& stage = *w->StageView();
        DeskList::Columns columns = stage.GetColumns();
        for (CJuxColumn& c : columns)
            if (c.m_nId == CDeskStageView::Col::ColStatus || c.m_nId == CDeskStageView::Col::ColBatchId) c.m_nWidth = 110;
        stage.SetupColumns(columns);
        stage.RefreshNow();
        stage.Grid().EnsureVisible(1, stage.GetColumnIndex(CDeskStageView::Col::ColStatus));
        PumpEvents(50);
        SavePicture(w->GetMainWindow(), QStringLiteral("desk_staged_") + lang);
        w->CloseWithoutSaving();
        PumpEvents(20);
    });
}
#endif

} // namespace

namespace {

using namespace DeskIds;

// The sent children at the sim: a resting child's quantity edited in its row goes out as a
// replace; "Select Batch ID" selects its batch, hidden rows included; "Cancel All Visible" with
// "CxlAllByTrader" cancels only the station's own orders; the parent is marked worked and a Quick
// Fill books an execution against it.
TEST_F(DeskSim, ReplacesSentChildrenSelectsABatchAndCancelsTheStationsOwn)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    QFile::remove(CBaseCache::DeskFile);
    Global().m_stationCfg.m_features[3] |= 1u << 30; // the station may change orders
    CDeskFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CDeskOrderView& orders = *w->OrderView();
    CDeskStageView& stage = *w->StageView();
    const int ibm = RowOf(orders, QStringLiteral("DESK1"), QStringLiteral("IBM"));
    ASSERT_GT(ibm, 0);
    const qint32 parentId = orders.RecordOfRow(ibm)->m_RecordId;
    stage.Staging().m_defaults.dest = QStringLiteral("NSDQ");
    stage.Staging().m_defaults.price = QStringLiteral("100");
    orders.Grid().SetFocusCell(ibm, 0);
    orders.Grid().GetWidget()->setFocus();
    SplitByKeyboard(w, QStringLiteral("2"));
    stage.RefreshNow();
    ASSERT_EQ(stage.RowCount(), 2);
    const QString batch = stage.RowAt(1)->staged->m_BatchId;
    ASSERT_FALSE(batch.isEmpty());

    // Both stages, priced far below the market, rest at the sim.
    stage.SelectAll();
    {
        // The send's question, then, with the quote in, the checks ask about a price this far
        // from the market: Yes to each.
        ModalScript warnings;
        for (int i = 0; i < 3; ++i)
            warnings.Then([](const Modal& m) { m.End(IDYES); });
        EXPECT_EQ(stage.SendSelected(), 0) << broker.sim.StdErr().constData();
    }
    auto children = [&] {
        stage.RefreshNow();
        std::vector<const COrderUpdateItem*> out;
        for (int row = 1; row <= stage.RowCount(); ++row)
            if (const auto* r = stage.RowAt(row); r && r->child && r->child->m_ParentRecordId == parentId &&
                                                 r->child->m_LvsQty > 0)
                out.push_back(r->child);
        return out;
    };
    ASSERT_TRUE(WaitFor([&] { return children().size() == 2; }, 15000)) << broker.sim.StdErr().constData();
    auto rowOf = [&](const COrderUpdateItem* child) {
        for (int row = 1; row <= stage.RowCount(); ++row)
            if (stage.RowAt(row)->child == child) return row;
        return -1;
    };

    // The 500 child edited to 450 in place, marked, then sent from the keyboard as a replace.
    const COrderUpdateItem* first = children()[0];
    const qint32 firstId = first->m_RecordId, firstQty = first->m_Qty;
    const int qtyCol = stage.GetColumnIndex(CDeskStageView::Col::ColQty);
    int row = rowOf(first);
    ASSERT_FALSE(stage.Grid().IsItemReadOnly(row, qtyCol));
    EXPECT_TRUE(stage.Grid().IsItemReadOnly(row, stage.GetColumnIndex(CDeskStageView::Col::ColAcct)));
    stage.Grid().EditCellText(row, qtyCol, QString::number(firstQty - 50));
    stage.RefreshNow();
    row = rowOf(first);
    EXPECT_EQ(Cell(stage.Grid(), row, qtyCol), QString::number(firstQty - 50));
    EXPECT_EQ(stage.Grid().GetItemBkColour(row, qtyCol), COLORREF(0x004040)) << "an edited cell is marked";
    stage.Grid().SetFocusCell(row, 0);
    stage.Grid().GetWidget()->setFocus();
    {
        ModalScript warnings;
        for (int i = 0; i < 2; ++i) // the send's question, then the checks' price question
            warnings.Then([](const Modal& m) { m.End(IDYES); });
        w->SendMessage(WM_COMMAND, IdcDeskSendSelected, 0);
    }
    CBaseCache& cache = Global().GetCache();
    ASSERT_TRUE(WaitFor([&] {
        const COrderUpdateItem* o = cache.FindOrder(firstId);
        return o && o->m_Qty == firstQty - 50;
    }, 15000)) << broker.sim.StdErr().constData();
    stage.RefreshNow();
    EXPECT_EQ(Cell(stage.Grid(), rowOf(cache.FindOrder(firstId)), qtyCol), QString::number(firstQty - 50));

    // "Select Batch ID" from the Batch ID cell selects both children, the hidden one too.
    stage.SetShown(true, true, true);
    const int batchCol = stage.GetColumnIndex(CDeskStageView::Col::ColBatchId);
    ASSERT_GE(batchCol, 0);
    stage.Grid().SetFocusCell(1, batchCol);
    EXPECT_EQ(stage.FocusedBatchId(), batch);
    w->SendMessage(WM_COMMAND, DeskStageIds::IdcDeskSelectBatch, 0);
    int selected = 0;
    for (int r = 1; r <= stage.RowCount(); ++r)
        if (stage.Grid().IsCellSelected(r, 0)) {
            ++selected;
            EXPECT_EQ(CDeskStageRows::RowCellText(*stage.RowAt(r), CDeskStageView::Col::ColBatchId), batch);
        }
    EXPECT_EQ(selected, 2);

    // "CxlAllByTrader": a child of another station is left alone.
    const qint32 secondId = children()[1]->m_RecordId == firstId ? children()[0]->m_RecordId : children()[1]->m_RecordId;
    cache.FindOrder(secondId)->m_Station = QStringLiteral("OTHER");
    CSettingsStore& settings = *Global().GetSettingsStore();
    PumpEvents(1100); // one action per order and second: the replace was this second's
    settings.m_CxlAllByTrader = true;
    settings.m_MultiCxlConfirm = false;
    EXPECT_EQ(stage.CancelAllVisible(CDeskStageView::CancelGroup::Orders), 1);
    ASSERT_TRUE(WaitFor([&] { return cache.FindOrder(firstId)->m_LvsQty == 0; }, 15000)) << broker.sim.StdErr().constData();
    EXPECT_GT(cache.FindOrder(secondId)->m_LvsQty, 0);
    settings.m_CxlAllByTrader = false;
    EXPECT_EQ(stage.CancelAllVisible(CDeskStageView::CancelGroup::Orders), 1);
    ASSERT_TRUE(WaitFor([&] { return cache.FindOrder(secondId)->m_LvsQty == 0; }, 15000));

    // The parent marked worked at the sim, and a fill away from the system booked against it.
    const COrderUpdateItem* parent = cache.FindOrder(parentId);
    ASSERT_NE(parent, nullptr);
    EXPECT_TRUE(stage.Staging().MarkWorked(*parent));
    ASSERT_TRUE(WaitFor([&] { return (cache.FindOrder(parentId)->m_OrderFlags & CDeskStaging::FlagWorked) != 0; }, 15000))
        << broker.sim.StdErr().constData();
    CDeskStaging::ManualFill fill;
    fill.qty = 100;
    fill.price = 99.5;
    fill.dest = QStringLiteral("NSDQ");
    fill.tradeTime = QTime::currentTime().toString(QStringLiteral("HHmmss"));
    EXPECT_TRUE(stage.Staging().SendManualFill(*cache.FindOrder(parentId), fill));
    auto fillBooked = [&] {
        if (const CBaseCache::CTradeMap* trades = cache.GetTradeMap('E'))
            for (const auto& [id, t] : *trades)
                if (t && t->m_OrderRecordId == parentId && t->m_Qty == 100) return true;
        return false;
    };
    ASSERT_TRUE(WaitFor(fillBooked, 15000)) << broker.sim.StdErr().constData();
    w->CloseWithoutSaving();
    PumpEvents(20);
}

// Each live futures contract of 29 December 2026 (the index's March and June, crude's February and
// March) reaches the desk as a buy of 2 limited at its held ask; split in two from the keyboard, one
// stage goes to Globex and fills there as a contract: the child's row shows it filled, the parent's
// row its fill at the ask per contract, and the station holds one contract.
TEST_F(DeskSim, EachListedFuturesContractTradesFromTheDesk)
{
    const ScopedCalendar calendar(QDate(2026, 12, 29));
    ASSERT_NO_FATAL_FAILURE(Start(calendar.SimOptions()));
    if (IsSkipped()) return;
    QFile::remove(CBaseCache::DeskFile);
    CBaseCache& cache = Global().GetCache();
    ASSERT_TRUE(WaitFor([&] { return !cache.m_futuresSymbols.empty(); }, 10000)) << broker.sim.StdErr().constData();
    CDeskFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CDeskOrderView& orders = *w->OrderView();
    CDeskStageView& stage = *w->StageView();
    {
        // Globex picked as the desk's default destination in its Settings, among every instrument's.
        ModalScript script;
        script.Then([&](const Modal& m) {
            ASSERT_NE(m.wnd, nullptr);
            auto* dest = m.wnd->GetDlgItemAs<CComboBox>(int(IdcDeskDefDest));
            ASSERT_NE(dest, nullptr);
            const int glbx = dest->FindStringExact(-1, QStringLiteral("GLBX"));
            ASSERT_GE(glbx, 0);
            EXPECT_GE(dest->FindStringExact(-1, QStringLiteral("NSDQ")), 0);
            dest->SetCurSel(glbx);
            KeyTo(m.wnd->GetDlgItem(IDOK)->GetWidget(), Qt::Key_Space);
        });
        w->SendMessage(WM_COMMAND, IdcDeskSettings, 0);
        ASSERT_TRUE(script.Done());
    }
    EXPECT_EQ(stage.Staging().m_defaults.dest, "GLBX");
    // By hand: one contract bought at the ask costs ask x point value (the index 50, crude 1,000).
    const struct {
        const char* sym;
        double bid, ask, pointValue;
    } contracts[] = {{"ESH7", 77.25, 77.50, 50},
                     {"ESM7", 78.00, 78.25, 50},
                     {"CLG7", 70.00, 70.05, 1000},
                     {"CLH7", 70.50, 70.60, 1000}};
    for (const auto& c : contracts) {
        SCOPED_TRACE(c.sym);
        const QString sym = QLatin1String(c.sym);
        const QByteArray ask = QByteArray::number(c.ask, 'f', 2);
        ASSERT_TRUE(broker.sim.Command(QByteArray("quote ") + c.sym + ' ' + QByteArray::number(c.bid, 'f', 2) + ' ' +
                                       ask + ' ' + ask));
        // The parent, as a customer's order routed to the desk reaches it.
        COrderMsg parent;
        parent.AddMsgReason(MsgReasons::Create);
        parent.m_Acct = QStringLiteral("DESK1");
        parent.m_Sym = sym;
        parent.m_Side = 'B';
        parent.m_Qty = 2;
        parent.m_PriceType = PriceTypes::Lmt;
        parent.m_LmtPrice = c.ask;
        parent.m_Tif = 'D';
        parent.m_Dest = QStringLiteral("DESK");
        parent.m_Instrument = 'F';
        {
            QStringList asked;
            ModalScript script;
            script.ThenAnswer(asked, IDYES);
            script.ThenAnswer(asked, IDYES);
            EXPECT_FALSE(Global().m_pWindowManager->SendOrder(parent, w, nullptr).isEmpty());
            // Sent without a quote, it is asked about once, as any order would be.
            ASSERT_EQ(asked.size(), 1) << asked.join(u'|').toStdString();
            EXPECT_TRUE(asked[0].startsWith(QLatin1String("Quote unavailable"))) << asked[0].toStdString();
        }
        ASSERT_TRUE(WaitFor([&] { return RowOf(orders, QStringLiteral("DESK1"), sym) > 0; }, 10000))
            << broker.sim.StdErr().constData();
        const int row = RowOf(orders, QStringLiteral("DESK1"), sym);
        const qint32 parentId = orders.RecordOfRow(row)->m_RecordId;
        EXPECT_EQ(orders.RecordOfRow(row)->m_Instrument, 'F');
        EXPECT_EQ(Cell(orders.Grid(), row, orders.GetColumnIndex(CDeskOrderView::Col::ColQty)), "2");

        // Split in two; the first stage of the contract goes out.
        orders.Grid().SetFocusCell(row, 0);
        orders.Grid().GetWidget()->setFocus();
        SplitByKeyboard(w, QStringLiteral("2"));
        stage.RefreshNow();
        int staged = -1;
        for (int r = 1; r <= stage.RowCount(); ++r)
            if (const auto* s = stage.RowAt(r); s && s->staged && s->staged->m_ParentRecordId == parentId)
                staged = r;
        ASSERT_GT(staged, 0);
        EXPECT_EQ(stage.RowAt(staged)->staged->m_Instrument, 'F');
        EXPECT_EQ(stage.RowAt(staged)->staged->m_Qty, 1);
        stage.Grid().SetFocusCell(staged, 0);
        SendFocusedStage(stage);
        ASSERT_TRUE(WaitFor([&] {
            const COrderUpdateItem* p = cache.FindOrder(parentId);
            return p && p->m_LvsQty == 1;
        }, 15000)) << broker.sim.StdErr().constData();
        EXPECT_TRUE(WaitFor([&] { return cache.GetPositionQty(u"DESK1", sym, 'F', false) == 1; }, 10000));
        // Valued by the fill's position update itself: the sim streams no tick here and no
        // rebuild of the totals comes first.
        const CPositionItemEx* position = cache.FindPosition(u"DESK1", sym, 'F');
        ASSERT_NE(position, nullptr);
        EXPECT_NEAR(position->AvgPrice(), c.ask, 1e-9) << "the average is per contract";
        EXPECT_NEAR(position->m_PositionCost, -c.ask * c.pointValue, 1e-6);
        EXPECT_NEAR(position->m_DollarsBot, c.ask * c.pointValue, 1e-6);
        PumpEvents(50);
        const int parentRow = orders.FindRow(parentId);
        ASSERT_GT(parentRow, 0);
        EXPECT_EQ(Cell(orders.Grid(), parentRow, orders.GetColumnIndex(CDeskOrderView::Col::ColLvsQty)), "1");
        EXPECT_EQ(Cell(orders.Grid(), parentRow, orders.GetColumnIndex(CDeskOrderView::Col::ColExeQty)), "1");
        EXPECT_EQ(Cell(orders.Grid(), parentRow, orders.GetColumnIndex(CDeskOrderView::Col::ColAvgExePrc)),
                  QString::number(c.ask, 'f', 4));
        // The child's own row follows its fill from the futures order updates.
        const COrderUpdateItem* child = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            stage.RefreshNow();
            for (int r = 1; r <= stage.RowCount(); ++r)
                if (const auto* s = stage.RowAt(r); s && s->child && s->child->m_ParentRecordId == parentId &&
                                                    s->child->m_CumExecQty == 1)
                    child = s->child;
            return child != nullptr;
        }, 10000));
        EXPECT_EQ(child->m_Instrument, 'F');
        EXPECT_EQ(child->m_Dest, "GLBX");
        for (int r = 1; r <= stage.RowCount(); ++r)
            if (stage.RowAt(r)->child == child) {
                EXPECT_EQ(Cell(stage.Grid(), r, stage.GetColumnIndex(CDeskStageView::Col::ColExeQty)), "1");
                EXPECT_EQ(stage.Grid().GetItemFgColour(r, stage.GetColumnIndex(CDeskStageView::Col::ColStatus)),
                          COLORREF(0x40FF40));
            }
    }
    // A refill lists the futures parents and children again.
    orders.RefillList();
    stage.RefillList();
    for (const auto& c : contracts) EXPECT_GT(RowOf(orders, QStringLiteral("DESK1"), QLatin1String(c.sym)), 0) << c.sym;
    int children = 0;
    for (int r = 1; r <= stage.RowCount(); ++r)
        if (const auto* s = stage.RowAt(r); s && s->child && s->child->m_Instrument == 'F') ++children;
    EXPECT_EQ(children, 4);
    w->CloseWithoutSaving();
    PumpEvents(20);
}


} // namespace
