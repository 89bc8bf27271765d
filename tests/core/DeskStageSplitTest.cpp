// The order desk's staging: split quantities, children built with the desk's defaults, the
// desk file following every change, and sending a staged child through the order road.
#include <memory>
#include <gtest/gtest.h>

#include <QFile>

#include "common/CoreTestUtil.h"
#include "common/ScopedLocale.h"
#include "common/TestHooks.h"
#include "core/global/Global.h"
#include "core/cache/DeskStageOrder.h"
#include "core/cache/RecordForm.h"
#include "core/global/DeskStageRows.h"
#include "core/global/DeskStaging.h"
#include "platform/Resources.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/DateTexts.h"

namespace {

struct SplitQtyCase {
    qint32 qty, cap;
    double pct;
    bool roundUp;
    qint32 expected;
};

TEST(DeskSplitQty, Table)
{
    const SplitQtyCase cases[] =
        {
            {250, 250, 40, true, 200}, // a round share of an uneven quantity still rises
            {200, 200, 50, true, 100}, {250, 250, 40, false, 100}, {500, 150, 50, true, 150},
            {300, 300, 50, true, 200},   {300, 300, 50, false, 150}, {1000, 300, 50, false, 300},
            {1000, 250, 100, true, 250}, {100, 100, 0, true, 0},     {100, 100, -5, false, 0},
            {333, 333, 100, true, 333}, // raised to 400, cut to the quantity
        };
    for (const SplitQtyCase& c : cases)
        EXPECT_EQ(DeskSplitQty(c.qty, c.cap, c.pct, c.roundUp), c.expected) << c.qty << " " << c.pct;
}

struct PlanCase {
    qint32 qty, lvs;
    int splits;
    double pct;
    bool roundUp;
    std::vector<qint32> expected;
};

TEST(DeskSplitPlan, Table)
{
    const PlanCase cases[] = {
        {1000, 1000, 3, 0, false, {334, 333, 333}},
        {1000, 1000, 3, 0, true, {400, 400, 200}},
        {2, 2, 3, 0, false, {2}},
        {1000, 300, 0, 50, false, {300}}, // of the quantity, never past the leaves
        {1000, 0, 3, 0, false, {}},
        {1000, 0, 0, 50, false, {}},
        {250, 250, 0, 40, true, {200}},
    };
    for (const PlanCase& c : cases) {
        const std::vector<qint32> plan = DeskSplitPlan(c.qty, c.lvs, c.splits, c.pct, c.roundUp);
        EXPECT_EQ(plan, c.expected) << c.lvs << "/" << c.splits;
        qint64 sum = 0;
        for (qint32 q : plan)
            sum += q;
        EXPECT_LE(sum, c.lvs);
    }
}

struct StagingCwd {
    TempCwd cwd;
};

struct DeskStaging : ::testing::Test, StagingCwd, CoreFixture {
    COrderUpdateItem parent;
    CDeskStaging staging{g, cache()};
    std::vector<std::unique_ptr<COrderMsg>> sent;
    bool refuse = false;

    DeskStaging()
    {
        parent.m_RecordId = 501;
        parent.m_Sym = "IBM";
        parent.m_Side = 'B';
        parent.m_Qty = 1000;
        parent.m_LvsQty = 1000;
        parent.m_Acct = "ACC1";
        parent.m_Dest = "NSDQ";
        parent.m_PriceType = 5;
        parent.m_LmtPrice = 10.5;
        parent.m_Tif = '0';
        staging.m_defaults.dest = "ARCA";
        staging.SetSend([this](COrderMsg& order, const CQuoteInfo*) {
            if (refuse) return QString();
            auto copy = std::make_unique<COrderMsg>();
            CGlobal::CopyOrderMsg(copy.get(), &order);
            sent.push_back(std::move(copy));
            return QStringLiteral("T1");
        });
    }
    std::vector<CDeskStageOrder*> Staged()
    {
        std::vector<CDeskStageOrder*> out;
        for (int id = 1; id <= 20; ++id)
            if (CDeskStageOrder* s = cache().FindDeskStageOrder(id)) out.push_back(s);
        return out;
    }
    QStringList FileLines()
    {
        QStringList lines;
        DataFile::ReadLines(CBaseCache::DeskFile, CDeskStageOrder::MaxLine, lines);
        return lines;
    }
};

TEST_F(DeskStaging, RouteSplitOfAThousandInThreeStages)
{
    EXPECT_EQ(staging.SplitParentOrder(parent, 3, 0, false, "B1"), 3);
    const std::vector<CDeskStageOrder*> staged = Staged();
    ASSERT_EQ(staged.size(), 3u);
    EXPECT_EQ(staged[0]->m_Qty, 334);
    EXPECT_EQ(staged[1]->m_Qty, 333);
    EXPECT_EQ(staged[2]->m_Qty, 333);
    for (CDeskStageOrder* s : staged) {
        EXPECT_EQ(s->m_ParentRecordId, 501);
        EXPECT_EQ(s->m_RecordId, 0);
        EXPECT_EQ(s->m_BatchId, "B1");
        EXPECT_EQ(s->m_Dest, "ARCA");
        EXPECT_EQ(s->m_Acct, "ACC1");
        EXPECT_EQ(s->m_PriceText, "10.5");
        EXPECT_EQ(s->m_LocateTime.size(), 6);
        EXPECT_EQ(s->m_SavedOrder.m_Qty, s->m_Qty);
    }
    EXPECT_EQ(cache().SumStagedQty(501), 1000);
    // The file followed the split: the date line and the three children.
    const QStringList lines = FileLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "~" + GetTodayYmd());
}

// A parent routed to the desk gives a child without that route; a price text given to the
// child keeps the child's own (empty) price values.
TEST(DeskStageChild, FromItsParent)
{
    COrderUpdateItem parent;
    parent.m_RecordId = 9;
    parent.m_Dest = "DESKX";
    parent.m_PriceType = 7;
    parent.m_StpPrice = 5;
    const CDeskStageOrder toDesk(parent, 100, "B", 0, "", "", "DESK");
    EXPECT_TRUE(toDesk.m_Dest.isEmpty());
    EXPECT_EQ(toDesk.m_PriceTypeText, "STP");
    EXPECT_EQ(toDesk.m_ParentRecordId, 9);
    const CDeskStageOrder elsewhere(parent, 100, "B", 0, "093000", "(Bid)", "NSDQ");
    EXPECT_EQ(elsewhere.m_Dest, "DESKX");
    EXPECT_TRUE(elsewhere.m_PriceText.isEmpty());
    EXPECT_TRUE(elsewhere.m_PriceTypeText.isEmpty());
    EXPECT_EQ(elsewhere.m_LocateTime, "093000");
}

TEST_F(DeskStaging, DefaultsReplaceTheParentsValues)
{
    staging.m_defaults.account = "ACC9";
    staging.m_defaults.price = "MKT";
    staging.m_defaults.fwdDesk = true;
    ASSERT_EQ(staging.SplitParentOrder(parent, 0, 50, false, ""), 1);
    const CDeskStageOrder* s = Staged().at(0);
    EXPECT_EQ(s->m_Qty, 500);
    EXPECT_EQ(s->m_Acct, "ACC9");
    EXPECT_EQ(s->m_PriceText, "MKT");
    EXPECT_TRUE(s->m_PriceTypeText.isEmpty());
    EXPECT_TRUE(s->m_FwdDesk);
    EXPECT_TRUE(s->m_OrderFlags & CDeskStageOrder::FlagFwdDesk);
}

TEST_F(DeskStaging, SentChildCarriesTheDeskFlagAndLeaves)
{
    staging.SplitParentOrder(parent, 1, 0, false, "");
    CDeskStageOrder* s = Staged().at(0);
    EXPECT_EQ(staging.SendStaged(*s), CDeskStaging::SendResult::Sent);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0]->m_OrderFlags & CDeskStageOrder::FlagDeskChild);
    EXPECT_TRUE(sent[0]->HasReason(3));
    EXPECT_EQ(sent[0]->m_ParentRecordId, 501);
    EXPECT_DOUBLE_EQ(sent[0]->m_LmtPrice, 10.5);
    EXPECT_TRUE(Staged().empty());
    EXPECT_EQ(FileLines().size(), 1);
}

TEST_F(DeskStaging, RefusedSendKeepsTheStagedChild)
{
    staging.SplitParentOrder(parent, 2, 0, false, "");
    refuse = true;
    EXPECT_EQ(staging.SendStaged(Staged()), 2);
    EXPECT_EQ(Staged().size(), 2u);
    EXPECT_EQ(FileLines().size(), 3);
    // A child without an account is not handed to the road at all.
    refuse = false;
    CDeskStageOrder* s = Staged().at(0);
    s->m_Acct = "  ";
    EXPECT_EQ(staging.SendStaged(*s), CDeskStaging::SendResult::NotSendable);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Staged().size(), 2u);
}

TEST_F(DeskStaging, ReturnedCreateIsStagedAgain)
{
    COrderMsg reply;
    reply.SetMsgReason(3);
    reply.m_Sym = "IBM";
    reply.m_Qty = 200;
    reply.m_ParentRecordId = 501;
    reply.m_RecordId = 900;
    reply.m_PriceType = 7;
    reply.m_StpPrice = 9.25;
    CDeskStageOrder* s = staging.OnOrderReply(reply);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->m_ParentRecordId, 501);
    EXPECT_EQ(s->m_RecordId, 0);
    EXPECT_EQ(s->m_PriceTypeText, "STP");
    EXPECT_FALSE(s->HasReason(3));
    reply.SetMsgReason(5);
    EXPECT_FALSE(staging.OnOrderReply(reply));
}

// Every field that the desk file writes reads back, the desk's own ones included.
TEST_F(DeskStaging, FileRoundTripOfEveryField)
{
    staging.SplitParentOrder(parent, 1, 0, false, "BATCH");
    CDeskStageOrder* s = Staged().at(0);
    s->m_PriceText = "(Bid)";
    s->m_PriceTypeText = "STP LMT";
    s->m_StopLimitPrice = 10.75;
    s->m_StageFlag = true;
    s->m_Text = "note";
    s->m_User = "U1";
    s->m_OrderFlags2 = 0x40;
    s->m_RefreshQty = 77;
    s->m_LocateBroker = "LB";
    s->m_LocateQty = 300;
    s->SetFwdDesk(true);
    cache().AnnounceDeskStageChange(s);
    const QString line = FileLines().at(1);

    CDeskStageOrder back;
    ASSERT_TRUE(back.ParseText(line));
    EXPECT_EQ(back.FormatText(), line);
    EXPECT_EQ(back.m_StageId, s->m_StageId);
    EXPECT_TRUE(back.m_StageFlag);
    EXPECT_TRUE(back.m_FwdDesk);
    EXPECT_EQ(back.m_PriceText, "(Bid)");
    EXPECT_EQ(back.m_PriceTypeText, "STP LMT");
    EXPECT_DOUBLE_EQ(back.m_StopLimitPrice, 10.75);
    EXPECT_EQ(back.m_User, "U1");
    EXPECT_EQ(back.m_OrderFlags2, 0x40);
    EXPECT_EQ(back.m_RefreshQty, 77);
    EXPECT_EQ(back.m_LocateQty, 300);
    EXPECT_EQ(back.m_BatchId, "BATCH");
    EXPECT_EQ(back.m_ParentRecordId, 501);
    // The saved copy is the record as read: nothing shows as edited.
    EXPECT_EQ(back.m_SavedPriceText, back.m_PriceText);
    EXPECT_EQ(back.m_SavedOrder.m_Qty, back.m_Qty);
}

// The trader's price text in a decimal-comma locale: the file keeps '.', the stage shows ','.
TEST_F(DeskStaging, ThePriceTextIsKeptLocaleFree)
{
    const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
    staging.SplitParentOrder(parent, 1, 0, false, "BATCH");
    CDeskStageOrder* s = Staged().at(0);
    s->m_PriceText = "10,5";
    cache().AnnounceDeskStageChange(s);
    const QString line = FileLines().at(1);
    const QString field = QString::number(CDeskStageOrder::PriceTextTag) + QStringLiteral("=10.5~");
    EXPECT_TRUE(line.contains(field)) << line.toStdString();
    CDeskStageOrder back;
    ASSERT_TRUE(back.ParseText(line));
    EXPECT_EQ(back.m_PriceText, "10,5");
}

// A crash after a change loses nothing: a new run reads what the last change wrote.
TEST(DeskStageCrash, ANewRunReadsTheLastChange)
{
    TempCwd cwd;
    auto first = std::make_unique<CoreFixture>();
    auto order = std::make_unique<CDeskStageOrder>();
    order->m_Sym = "IBM";
    order->m_Qty = 300;
    order->m_ParentRecordId = 7;
    CDeskStageOrder* s = first->cache().AddDeskStageOrder(std::move(order));
    s->m_Qty = 250;
    first->cache().AnnounceDeskStageChange(s);
    // Read as a second program would while the first still runs (it never exits cleanly).
    CoreFixture second;
    second.cache().LoadDeskFile();
    const CDeskStageOrder* back = second.cache().FindDeskStageOrder(1);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Qty, 250);
    // The rewrite leaves no temporary file beside it.
    EXPECT_EQ(QDir().entryList(QDir::Files), QStringList{CBaseCache::DeskFile});
}

} // namespace

namespace {

// The staging list's rows: the check boxes, the totals, a send that keeps refused rows and
// holds back child orders that arrive meanwhile, and the marks of edited cells.
TEST_F(DeskStaging, StagingListRows)
{
    CDeskStageFilter filter;
    CDeskStageRows rows(filter);
    staging.SplitParentOrder(parent, 3, 0, false, "B1");
    for (CDeskStageOrder* s : Staged())
        rows.AddStagedRow(s);
    COrderUpdateItem open, closed, other, late;
    open.m_RecordId = 11;
    open.m_Side = 'S';
    open.m_Qty = 50;
    open.m_LvsQty = 50;
    open.m_OrderFlags = CDeskStageOrder::FlagDeskChild;
    closed = open;
    closed.m_RecordId = 12;
    closed.m_LvsQty = 0;
    other.m_RecordId = 13; // not a desk child
    late = open;
    late.m_RecordId = 14;
    rows.AddChildOrderRow(&open);
    rows.AddChildOrderRow(&closed);
    rows.AddChildOrderRow(&other);
    ASSERT_EQ(rows.Rows().size(), 5u);
    EXPECT_EQ(rows.VisibleTotals().buy, 1000);
    EXPECT_EQ(rows.VisibleTotals().sell, 100);
    rows.m_showClosed = false;
    rows.ApplyVisibility();
    EXPECT_EQ(rows.VisibleTotals().sell, 50);
    EXPECT_TRUE(rows.BatchIdExists("B1"));
    EXPECT_FALSE(rows.BatchIdExists(""));

    rows.Sort(CDeskStageFilter::ColQty, true);
    EXPECT_EQ(rows.Rows().front().child, &open);

    // An edit marks its cell against the saved copy.
    CDeskStageOrder* first = Staged().at(0);
    EXPECT_FALSE(CDeskStageRows::StagedCellChanged(*first, CDeskStageFilter::ColPrice));
    first->m_PriceText = "10.40";
    EXPECT_TRUE(CDeskStageRows::StagedCellChanged(*first, CDeskStageFilter::ColPrice));
    EXPECT_EQ(CDeskStageRows::StagedCellText(*first, CDeskStageFilter::ColStatus), "[STAGED]");

    // The road refuses the first one it gets; the send goes from the last row up.
    int calls = 0;
    staging.SetSend([&](COrderMsg&, const CQuoteInfo*) {
        if (calls++ == 0) return QString();
        rows.AddChildOrderRow(&late); // child orders arriving during the send
        rows.AddChildOrderRow(&late);
        return QStringLiteral("T");
    });
    std::vector<int> all;
    for (size_t i = 0; i < rows.Rows().size(); ++i)
        if (rows.Rows()[i].staged) all.push_back(int(i));
    EXPECT_EQ(rows.SendRows(all, staging), 1);
    EXPECT_EQ(Staged().size(), 1u);
    int stagedRows = 0, lateRows = 0;
    for (const CDeskStageRows::Row& r : rows.Rows()) {
        stagedRows += r.staged ? 1 : 0;
        lateRows += r.child == &late ? 1 : 0;
    }
    EXPECT_EQ(stagedRows, 1);
    EXPECT_EQ(lateRows, 1); // held back, then one row after the send
    EXPECT_EQ(rows.Rows().size(), 4u);
    EXPECT_FALSE(rows.SendInProgress());
}

} // namespace

namespace {

// An open desk child of parent 501: a buy limit of 100 IBM at 10.50 for the day at ARCA.
COrderUpdateItem DeskChild(qint32 recordId)
{
    COrderUpdateItem child;
    child.m_RecordId = recordId;
    child.m_ParentRecordId = 501;
    child.m_Side = 'B';
    child.m_Sym = "IBM";
    child.m_Acct = "ACC1";
    child.m_Dest = "ARCA";
    child.m_Qty = 100;
    child.m_LvsQty = 100;
    child.m_PriceType = 5;
    child.m_LmtPrice = 10.5;
    child.m_Tif = 'D';
    child.m_OrderFlags = CDeskStageOrder::FlagDeskChild;
    return child;
}

// A sent child's row: its open order takes edits of Qty, Price, TIF, Fwd Desk and Display in
// place, and Send makes a replace of them; the next update of the order drops the edits.
TEST_F(DeskStaging, AChildRowSendsAReplaceOfItsEditedTexts)
{
    CDeskStageFilter filter;
    CDeskStageRows rows(filter);
    COrderUpdateItem child = DeskChild(31);
    child.m_LvsQty = 60;
    child.m_CumExecQty = 40;
    child.m_Tif = '0';
    child.m_BatchId = "B7";
    rows.AddChildOrderRow(&child);
    ASSERT_EQ(rows.Rows().size(), 1u);
    using Col = CDeskStageFilter::Columns;
    EXPECT_FALSE(rows.EditChildCell(0, Col::ColAcct, "ACC2")); // never edited on a child row
    EXPECT_TRUE(rows.EditChildCell(0, Col::ColQty, "80"));
    EXPECT_TRUE(rows.EditChildCell(0, Col::ColPrice, "10.25"));
    EXPECT_TRUE(rows.EditChildCell(0, Col::ColFwdDesk, "True"));
    EXPECT_TRUE(rows.EditChildCell(0, Col::ColDisplay, "Ordr qty"));
    EXPECT_TRUE(CDeskStageRows::ChildCellChanged(rows.Rows()[0], Col::ColQty));
    EXPECT_FALSE(CDeskStageRows::ChildCellChanged(rows.Rows()[0], Col::ColSym));
    EXPECT_EQ(CDeskStageRows::RowCellText(rows.Rows()[0], Col::ColQty), "80");
    EXPECT_EQ(rows.VisibleTotals().buy, 80); // the total counts the quantity the row shows

    // Without the station's right to change orders nothing goes out.
    g.m_stationCfg.m_features[3] &= ~(1u << 30);
    EXPECT_EQ(rows.SendRows({0}, staging), 1);
    EXPECT_TRUE(sent.empty());

    g.m_stationCfg.m_features[3] |= 1u << 30;
    EXPECT_EQ(rows.SendRows({0}, staging), 0);
    ASSERT_EQ(sent.size(), 1u);
    const COrderMsg& r = *sent[0];
    EXPECT_TRUE(r.HasReason(5));
    EXPECT_EQ(r.m_RecordId, 31);
    EXPECT_EQ(r.m_Qty, 80);
    EXPECT_EQ(r.m_LvsQty, 40); // 80 + 60 - 100
    EXPECT_EQ(r.m_OldQty, 100);
    EXPECT_EQ(r.m_OldAcct, "ACC1");
    EXPECT_EQ(r.m_Display, 80);
    EXPECT_DOUBLE_EQ(r.m_LmtPrice, 10.25);
    EXPECT_TRUE(r.m_OrderFlags & CDeskStageOrder::FlagFwdDesk);
    EXPECT_EQ(r.m_BatchId, "B7");
    EXPECT_TRUE(r.m_ClOrdId.isEmpty());
    ASSERT_EQ(rows.Rows().size(), 1u); // the order's row stays

    // The order's update refills the row from the record.
    rows.OnChildOrderUpdate(&child, 'C');
    EXPECT_EQ(CDeskStageRows::RowCellText(rows.Rows()[0], Col::ColQty), "100");

    // A closed order edits nothing and sends nothing.
    child.m_LvsQty = 0;
    EXPECT_FALSE(rows.EditChildCell(0, Col::ColQty, "90"));
    sent.clear();
    EXPECT_EQ(rows.SendRows({0}, staging), 1);
    EXPECT_TRUE(sent.empty());
}

// A child row shows its day order in the language and its replace carries the day code.
TEST_F(DeskStaging, AChildRowsDayWordGoesOutAsTheDayCode)
{
    using Col = CDeskStageFilter::Columns;
    const struct {
        const char* library;
        const char* day;
    } languages[] = {{"/OrvixRes_ENG", "DAY"}, {"/OrvixRes_CHI", "当日"}};
    const ScopeExit english([] { UnloadResourceLibrary(); });
    g.m_stationCfg.m_features[3] |= 1u << 30; // the right to change orders
    for (const auto& l : languages) {
        UnloadResourceLibrary();
        ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR) + QString::fromLatin1(l.library)));
        CDeskStageFilter filter;
        CDeskStageRows rows(filter);
        COrderUpdateItem child = DeskChild(32);
        rows.AddChildOrderRow(&child);
        ASSERT_EQ(rows.Rows().size(), 1u);
        EXPECT_EQ(CDeskStageRows::RowCellText(rows.Rows()[0], Col::ColTif), QString::fromUtf8(l.day)) << l.library;
        // Unchanged as shown; GTC, then the day word again, is sent as the day code.
        EXPECT_TRUE(rows.EditChildCell(0, Col::ColTif, QString::fromUtf8(l.day)));
        EXPECT_FALSE(CDeskStageRows::ChildCellChanged(rows.Rows()[0], Col::ColTif)) << l.library;
        sent.clear();
        for (const char* tif : {"GTC", l.day}) {
            EXPECT_TRUE(rows.EditChildCell(0, Col::ColTif, QString::fromUtf8(tif)));
            EXPECT_EQ(rows.SendRows({0}, staging), 0) << tif;
        }
        ASSERT_EQ(sent.size(), 2u) << l.library;
        EXPECT_EQ(sent[0]->m_Tif, 'G') << l.library;
        EXPECT_EQ(sent[1]->m_Tif, 'D') << l.library;
    }
}

TEST_F(DeskStaging, RowsOfABatchIncludeHiddenRowsAndMatchExactly)
{
    CDeskStageFilter filter;
    CDeskStageRows rows(filter);
    staging.SplitParentOrder(parent, 2, 0, false, "B1");
    staging.SplitParentOrder(parent, 1, 0, false, "B10");
    for (CDeskStageOrder* s : Staged())
        rows.AddStagedRow(s);
    COrderUpdateItem closed;
    closed.m_RecordId = 41;
    closed.m_BatchId = "B1";
    closed.m_OrderFlags = CDeskStageOrder::FlagDeskChild;
    rows.AddChildOrderRow(&closed);
    rows.m_showClosed = false;
    rows.ApplyVisibility();
    EXPECT_EQ(rows.RowsOfBatch("B1"), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(rows.RowsOfBatch("B10"), (std::vector<int>{2}));
    EXPECT_TRUE(rows.RowsOfBatch("").empty());
}

// The cache frees its records when a new session or list starts: a child row keeps its record's
// id, takes the record made again for the same order, and goes when the order is gone.
TEST(DeskStageRowsRecords, RowsFollowTheirRecordsById)
{
    CDeskStageFilter filter;
    CDeskStageRows rows(filter);
    auto first = std::make_unique<COrderUpdateItem>();
    first->m_RecordId = 21;
    first->m_Side = 'B';
    first->m_Qty = 100;
    first->m_LvsQty = 100;
    first->m_OrderFlags = CDeskStageOrder::FlagDeskChild;
    rows.AddChildOrderRow(first.get());
    ASSERT_EQ(rows.Rows().size(), 1u);
    // The same order in a record of its own: one row, on the new record.
    auto again = std::make_unique<COrderUpdateItem>(*first);
    first.reset();
    rows.OnChildOrderUpdate(again.get(), 'C');
    ASSERT_EQ(rows.Rows().size(), 1u);
    EXPECT_EQ(rows.Rows().front().child, again.get());
    EXPECT_EQ(rows.VisibleTotals().buy, 100);
    const auto noStage = [](int) -> CDeskStageOrder* { return nullptr; };
    rows.ResolveRecords([&](qint32 id) { return id == 21 ? again.get() : nullptr; }, noStage);
    ASSERT_EQ(rows.Rows().size(), 1u);
    // Gone from the cache: the row goes before anything reads it.
    again.reset();
    rows.ResolveRecords([](qint32) -> COrderUpdateItem* { return nullptr; }, noStage);
    EXPECT_TRUE(rows.Rows().empty());
    EXPECT_EQ(rows.VisibleTotals().buy, 0);
    // A staged row the same way, by its stage id.
    auto stage = std::make_unique<CDeskStageOrder>();
    stage->m_StageId = 5;
    stage->m_Side = 'B';
    stage->m_Qty = 300;
    rows.AddStagedRow(stage.get());
    ASSERT_EQ(rows.Rows().size(), 1u);
    rows.ResolveRecords({}, [&](int id) { return id == 5 ? stage.get() : nullptr; });
    EXPECT_EQ(rows.VisibleTotals().buy, 300);
    stage.reset();
    rows.ResolveRecords({}, noStage);
    EXPECT_TRUE(rows.Rows().empty());
}

} // namespace

namespace {

// A staged row's cells: what each column takes, and the cells that follow the price and its type.
struct StagedEditCase {
    const char* name;
    char side;
    bool locate;           // the station may use the locate fields
    const char* price;     // the staged order's price text before the edit
    const char* priceType; // and its price type text
    int column;
    const char* text;
    bool taken;
    const char* priceAfter;
    const char* typeAfter;
    double stopLimitAfter;
};

TEST(DeskStagedCellEdit, Table)
{
    using Col = CDeskStageFilter::Columns;
    const StagedEditCase cases[] = {
        {"market price empties the type", 'B', false, "10.5", "STP LMT", Col::ColPrice, "MKT", true, "MKT", "", 0},
        {"a bid word keeps the type", 'B', false, "10.5", "STP", Col::ColPrice, "(Bid)", true, "(Bid)", "STP", 0},
        {"no type for a market price", 'B', false, "MKT", "", Col::ColPriceType, "STP", false, "MKT", "", 0},
        {"a type for a number", 'B', false, "10.5", "", Col::ColPriceType, "STP LMT", true, "10.5", "STP LMT", 0},
        {"NONE is no type", 'B', false, "10.5", "STP", Col::ColPriceType, "NONE", true, "10.5", "", 0},
        {"stop limit only for STP LMT", 'B', false, "10.5", "STP", Col::ColStpLmtPrice, "10.75", false, "10.5", "STP",
         0},
        {"stop limit for STP LMT", 'B', false, "10.5", "STP LMT", Col::ColStpLmtPrice, "10.75", true, "10.5", "STP LMT",
         10.75},
        {"a quantity that is no number", 'B', false, "10.5", "", Col::ColQty, "abc", false, "10.5", "", 0},
        {"an unknown TIF", 'B', false, "10.5", "", Col::ColTif, "SOON", false, "10.5", "", 0},
        {"locate on a buy", 'B', true, "10.5", "", Col::ColLocateQty, "100", false, "10.5", "", 0},
        {"locate without the right", 'T', false, "10.5", "", Col::ColLocateQty, "100", false, "10.5", "", 0},
        {"locate on a short sale", 'T', true, "10.5", "", Col::ColLocateQty, "100", true, "10.5", "", 0},
        {"a locate time", 'T', true, "10.5", "", Col::ColLocateTime, "09:31:05", true, "10.5", "", 0},
        {"a locate time that is none", 'T', true, "10.5", "", Col::ColLocateTime, "9:31", false, "10.5", "", 0},
        {"the symbol is never edited", 'B', true, "10.5", "", Col::ColSym, "MSFT", false, "10.5", "", 0},
    };
    for (const StagedEditCase& c : cases) {
        CDeskStageOrder s;
        s.m_Side = c.side;
        s.m_Qty = 100;
        s.m_Sym = QStringLiteral("IBM");
        s.m_PriceText = QString::fromLatin1(c.price);
        s.m_PriceTypeText = QString::fromLatin1(c.priceType);
        EXPECT_EQ(CDeskStageRows::EditStagedCell(s, c.column, QString::fromLatin1(c.text), c.locate), c.taken)
            << c.name;
        EXPECT_EQ(s.m_PriceText, QString::fromLatin1(c.priceAfter)) << c.name;
        EXPECT_EQ(s.m_PriceTypeText, QString::fromLatin1(c.typeAfter)) << c.name;
        EXPECT_EQ(s.m_StopLimitPrice, c.stopLimitAfter) << c.name;
        EXPECT_EQ(s.m_Sym, "IBM") << c.name;
    }
}

// A quantity is typed in the user's grouping: "1.500" under a decimal comma, "1,500" in English; a
// fraction is no quantity.
TEST(DeskStagedCellEdit, AQuantityTypedInTheUsersGrouping)
{
    using Col = CDeskStageFilter::Columns;
    const struct {
        bool german;
        const char* typed;
        bool taken;
        qint32 qty;
    } cases[] = {{true, "1.500", true, 1500}, {true, "1,5", false, 100}, {false, "1,500", true, 1500},
                 {false, "1.5", false, 100}, {false, "-5", false, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.german ? "de " : "en ") + c.typed);
        const ScopedDisplayLocale locale(c.german ? QLocale(QLocale::German, QLocale::Germany)
                                                  : QLocale(QLocale::English, QLocale::UnitedStates));
        CDeskStageOrder s;
        s.m_Side = 'B';
        s.m_Qty = 100;
        s.m_Sym = QStringLiteral("IBM");
        EXPECT_EQ(CDeskStageRows::EditStagedCell(s, Col::ColQty, QString::fromLatin1(c.typed), false), c.taken);
        EXPECT_EQ(s.m_Qty, c.qty);
    }
}

// Under a decimal comma a stop limit typed with ',' or '.' is taken as meant and shown again with ',',
// without thousands separators (so that an edit left as it is reads back the same number).
TEST(DeskStagedCellEdit, AStopLimitTypedUnderADecimalComma)
{
    using Col = CDeskStageFilter::Columns;
    const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        const char* typed;
        bool taken;
        double after;
        const char* shown;
    } cases[] = {{"10,75", true, 10.75, "10,75"},
                 {"10.75", true, 10.75, "10,75"},
                 {"1234,5", true, 1234.5, "1234,5"},
                 {"1.234,5", false, 0, ""},
                 {"12abc", false, 0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CDeskStageOrder s;
        s.m_Side = 'B';
        s.m_Qty = 100;
        s.m_Sym = QStringLiteral("IBM");
        s.m_PriceText = QStringLiteral("10,5");
        s.m_PriceTypeText = QStringLiteral("STP LMT");
        EXPECT_EQ(CDeskStageRows::EditStagedCell(s, Col::ColStpLmtPrice, QString::fromLatin1(c.typed), false), c.taken);
        EXPECT_EQ(s.m_StopLimitPrice, c.after);
        const QString shown = CDeskStageRows::StagedCellText(s, Col::ColStpLmtPrice);
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        if (c.taken) {
            // Left as it is, the shown text reads back the same number.
            ASSERT_TRUE(CDeskStageRows::EditStagedCell(s, Col::ColStpLmtPrice, shown, false));
            EXPECT_EQ(s.m_StopLimitPrice, c.after);
        }
    }
}

// "Fwd Desk", "Display" and "TIF" show the language's words; the English words are still read.
TEST(DeskStagedCellEdit, WordsOfTheLanguage)
{
    using Col = CDeskStageFilter::Columns;
    const struct {
        const char* library;
        const char* on;
        const char* off;
        const char* orderQty;
        const char* day;
    } languages[] = {{"", "True", "False", "Ordr qty", "DAY"},
                     {"/OrvixRes_ENG", "True", "False", "Ordr qty", "DAY"},
                     {"/OrvixRes_CHI", "是", "否", "委托数量", "当日"}};
    for (const auto& l : languages) {
        UnloadResourceLibrary();
        if (*l.library) {
            ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR) + QString::fromLatin1(l.library)));
        }
        EXPECT_EQ(CDeskStageRows::FwdDeskText(true), QString::fromUtf8(l.on)) << l.library;
        EXPECT_EQ(CDeskStageRows::FwdDeskText(false), QString::fromUtf8(l.off)) << l.library;
        EXPECT_EQ(CDeskStageRows::OrderQtyText(), QString::fromUtf8(l.orderQty)) << l.library;
        CDeskStageOrder s;
        s.m_Side = 'B';
        s.m_Display = -1;
        EXPECT_EQ(CDeskStageRows::StagedCellText(s, Col::ColDisplay), QString::fromUtf8(l.orderQty)) << l.library;
        EXPECT_EQ(CDeskStageRows::StagedCellText(s, Col::ColFwdDesk), QString::fromUtf8(l.off)) << l.library;
        for (const char* on : {l.on, "True"}) {
            s.m_FwdDesk = false;
            ASSERT_TRUE(CDeskStageRows::EditStagedCell(s, Col::ColFwdDesk, QString::fromUtf8(on), false)) << on;
            EXPECT_TRUE(s.m_FwdDesk) << on;
        }
        ASSERT_TRUE(CDeskStageRows::EditStagedCell(s, Col::ColFwdDesk, QString::fromUtf8(l.off), false));
        EXPECT_FALSE(s.m_FwdDesk) << l.library;
        for (const char* qty : {l.orderQty, "Ordr qty"}) {
            s.m_Display = 300;
            ASSERT_TRUE(CDeskStageRows::EditStagedCell(s, Col::ColDisplay, QString::fromUtf8(qty), false)) << qty;
            EXPECT_EQ(s.m_Display, -1) << qty;
        }
        // The day order's code 'D' whichever word was picked; other codes are their own words.
        s.m_Tif = 'D';
        EXPECT_EQ(CDeskStageRows::StagedCellText(s, Col::ColTif), QString::fromUtf8(l.day)) << l.library;
        for (const char* day : {l.day, "DAY"}) {
            s.m_Tif = 'G';
            EXPECT_EQ(CDeskStageRows::StagedCellText(s, Col::ColTif), "GTC") << l.library;
            ASSERT_TRUE(CDeskStageRows::EditStagedCell(s, Col::ColTif, QString::fromUtf8(day), false)) << day;
            EXPECT_EQ(s.m_Tif, 'D') << day;
        }
    }
    UnloadResourceLibrary();
}

TEST(DeskStagedCellEdit, TheOtherColumnsTakeTheirValues)
{
    using Col = CDeskStageFilter::Columns;
    CDeskStageOrder s;
    s.m_Side = 'T';
    ASSERT_TRUE(CDeskStageRows::EditStagedCell(s, Col::ColQty, "1,200", false));
    EXPECT_EQ(s.m_Qty, 1200);
    ASSERT_TRUE(CDeskStageRows::EditStagedCell(s, Col::ColDisplay, "300", false));
    EXPECT_EQ(s.m_Display, 300);
    ASSERT_TRUE(CDeskStageRows::EditStagedCell(s, Col::ColDisplay, "Ordr qty", false));
    EXPECT_EQ(s.m_Display, -1);
    ASSERT_TRUE(CDeskStageRows::EditStagedCell(s, Col::ColTif, "GTC", false));
    EXPECT_EQ(s.m_Tif, 'G');
    ASSERT_TRUE(CDeskStageRows::EditStagedCell(s, Col::ColFwdDesk, "True", false));
    EXPECT_TRUE(s.m_FwdDesk);
    EXPECT_TRUE(s.m_OrderFlags & CDeskStageOrder::FlagFwdDesk);
    ASSERT_TRUE(CDeskStageRows::EditStagedCell(s, Col::ColLocateBrkr, "gsco", true));
    EXPECT_EQ(s.m_LocateBroker, "GSCO");
    ASSERT_TRUE(CDeskStageRows::EditStagedCell(s, Col::ColLocateTime, "093105", true));
    EXPECT_EQ(s.m_LocateTime, "093105");
    EXPECT_EQ(CDeskStageRows::StagedCellText(s, Col::ColLocateTime), "09:31:05") << "shown as a time of day";
}

} // namespace
