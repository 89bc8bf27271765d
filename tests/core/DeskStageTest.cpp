// The order desk's staged orders: numbering, the windows' notices, the parent's orders
// and sums, and the record text of the desk file.
#include <QDir>
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "common/ScopedCalendar.h"
#include "core/cache/DeskStageOrder.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/RecordForm.h"
#include "platform/Resources.h"
#include "protocol/texts/DateTexts.h"

namespace {

// Every change rewrites the desk file: into a folder of the test's own, left after the cache.
struct DeskCwd {
    TempCwd cwd;
};
struct Desk : ::testing::Test, DeskCwd, CoreFixture {
    CDeskStageOrder* Stage(qint32 parent, int qty, const char* sym = "ABC")
    {
        auto order = std::make_unique<CDeskStageOrder>();
        order->m_ParentRecordId = parent;
        order->m_Qty = qty;
        order->m_Sym = sym;
        return cache().AddDeskStageOrder(std::move(order));
    }
};

TEST_F(Desk, AdditionsAreNumberedAndAnnounced)
{
    CDeskStageOrder* first = Stage(7, 100);
    CDeskStageOrder* second = Stage(7, 200, "XYZ");
    EXPECT_EQ(first->m_StageId, 1);
    EXPECT_EQ(second->m_StageId, 2);
    EXPECT_EQ(host.deskChanges, (QStringList{"A:1", "A:2"}));
    EXPECT_EQ(cache().FindDeskStageOrder(2), second);
    // Each new symbol's quote is asked for, by its root and class.
    ASSERT_EQ(host.quoteRequests.size(), 2);
    EXPECT_EQ(host.quoteRequests[1], QStringList{"XYZ@*"});
    // An option's staged order asks for the option's quote.
    for (const char* sym : {"IBM 270115C150", "IBM 270115P150.O"}) {
        host.quoteRequests.clear();
        auto option = std::make_unique<CDeskStageOrder>();
        option->m_ParentRecordId = 9;
        option->m_Qty = 1;
        option->m_Sym = sym;
        option->m_Instrument = 'O';
        ASSERT_TRUE(cache().AddDeskStageOrder(std::move(option)));
        ASSERT_EQ(host.quoteRequests.size(), 1) << sym;
        EXPECT_EQ(host.quoteRequests[0], QStringList{QString::fromLatin1(sym).section(u'.', 0, 0) + "@O"}) << sym;
    }
}

// A staged symbol whose quote streams is held by the main window, not asked again (a future's
// is); others go by root and class, the symbol trimmed; an empty one asks nothing.
TEST_F(Desk, AStagedSymbolIsHeldByTheMainWindowOrAskedByRootAndClass)
{
    TestReceiver main(1);
    host.mainWindow = &main;
    const auto record = [&](const char* sym, char instrument) {
        auto q = std::make_unique<CQuoteInfo>();
        q->m_Symbol = sym;
        q->m_Instrument = instrument;
        q->m_subscribed = true;
        cache().AddQuoteInfo(sym, std::move(q));
    };
    record("IBM", 'E');
    record("ESZ6", 'F');
    const struct {
        const char* sym;
        char instrument;
        QStringList asked;
    } cases[] = {
        {"IBM", 'E', {}},
        {" BRK.B ", 'E', {"BRK@B"}},
        {"ESZ6", 'F', {"ESZ6@*"}},
        {"  ", 'E', {}},
    };
    for (const auto& c : cases) {
        host.quoteRequests.clear();
        auto order = std::make_unique<CDeskStageOrder>();
        order->m_ParentRecordId = 7;
        order->m_Qty = 100;
        order->m_Sym = c.sym;
        order->m_Instrument = c.instrument;
        ASSERT_TRUE(cache().AddDeskStageOrder(std::move(order)));
        EXPECT_EQ(host.quoteRequests, c.asked.isEmpty() ? QList<QStringList>{} : QList<QStringList>{c.asked})
            << c.sym;
    }
    EXPECT_TRUE(g.GetRegTable().HoldsKey(u"IBM@*"));
}

TEST_F(Desk, ParentsOrdersGoTogetherAndSum)
{
    Stage(7, 100);
    Stage(8, 50);
    Stage(7, 200);
    Stage(7, 300);
    EXPECT_EQ(cache().SumStagedQty(7), 600);
    EXPECT_EQ(cache().SumStagedQty(8), 50);
    EXPECT_EQ(cache().SumStagedQty(9), 0);
    host.deskChanges.clear();
    cache().DeleteStagedOrdersOfParent(7);
    EXPECT_EQ(host.deskChanges, (QStringList{"D:1", "D:3", "D:4"}));
    EXPECT_EQ(cache().m_deskStages.size(), 1u);
    EXPECT_TRUE(cache().FindDeskStageOrder(2));
    EXPECT_EQ(cache().SumStagedQty(7), 0);
}

// A desk file that cannot be replaced says so at the change, in the session's language, and the
// staged order stays staged.
TEST_F(Desk, AChangeThatCannotBeKeptInTheFileSaysSo)
{
    ASSERT_TRUE(QDir().mkdir(CBaseCache::DeskFile)); // a folder where the file should be
    const struct {
        const char* library;
        const char* caption;
        const char* text;
    } cases[] = {{"OrvixRes_ENG", "Error", "Could not open $JuxDesk.dat for writing"},
                 {"OrvixRes_CHI", "错误", "无法打开 $JuxDesk.dat 进行写入"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/") + QLatin1String(c.library)));
        host.boxes.clear();
        host.boxCaptions.clear();
        CDeskStageOrder* order = Stage(7, 100);
        ASSERT_TRUE(order);
        EXPECT_EQ(host.boxes, QStringList{QString::fromUtf8(c.text)});
        EXPECT_EQ(host.boxCaptions, QStringList{QString::fromUtf8(c.caption)});
        EXPECT_EQ(cache().FindDeskStageOrder(order->m_StageId), order);
    }
    UnloadResourceLibrary();
}

// A child read back from the desk file never goes to the desk route, as one built from its parent.
TEST_F(Desk, AChildReadBackLeavesTheDeskRoute)
{
    auto route = MakeOwned<CPropDestItemEx>();
    route->m_Dest = QStringLiteral("DSK1");
    route->m_RealDest = QStringLiteral("DESK");
    route->m_Instrument = 'E';
    cache().m_destProperties.push_back(std::move(route));
    const auto line = [](const char* dest, int stageId) {
        CDeskStageOrder child;
        child.m_Instrument = 'E';
        child.m_Sym = QStringLiteral("IBM");
        child.m_Qty = 300;
        child.m_Dest = QLatin1String(dest);
        child.m_StageId = stageId;
        return child.FormatText();
    };
    DataFile::WriteLines(CBaseCache::DeskFile, {u'~' + GetTodayYmd(), line("DSK1", 3), line("NSDQ", 4)});
    cache().LoadDeskFile();
    const CDeskStageOrder* desk = cache().FindDeskStageOrder(3);
    const CDeskStageOrder* away = cache().FindDeskStageOrder(4);
    ASSERT_TRUE(desk && away);
    EXPECT_TRUE(desk->m_Dest.isEmpty());
    EXPECT_TRUE(desk->m_SavedOrder.m_Dest.isEmpty()) << "the cell shows as it was read, not as edited";
    EXPECT_EQ(away->m_Dest, "NSDQ");
}

TEST_F(Desk, ChangeIsAnnouncedAndClearingTellsNobody)
{
    CDeskStageOrder* order = Stage(7, 100);
    cache().AnnounceDeskStageChange(order);
    EXPECT_EQ(host.deskChanges.last(), "C:1");
    host.deskChanges.clear();
    cache().ClearDeskStageOrders();
    EXPECT_TRUE(cache().m_deskStages.empty());
    EXPECT_TRUE(host.deskChanges.isEmpty());
    // A record that the map no longer holds is not touched.
    cache().DeleteDeskStageOrder(nullptr);
    EXPECT_TRUE(host.deskChanges.isEmpty());
}

TEST_F(Desk, StageIdsWrapAfter999999)
{
    for (int i = 0; i < 999998; ++i)
        cache().NextStageId();
    EXPECT_EQ(Stage(1, 1)->m_StageId, 999999);
    EXPECT_EQ(Stage(1, 1)->m_StageId, 1);
}

TEST_F(Desk, RecordTextReadsBack)
{
    CDeskStageOrder order;
    order.m_Instrument = 'O';
    order.m_Sym = "ABC1";
    order.m_Qty = 300;
    order.m_Side = 'B';
    order.m_LmtPrice = 10.25;
    order.m_Acct = "ACC1";
    order.m_ParentRecordId = 77;
    order.m_StageId = 12;
    order.m_StageFlag = true;
    const QString text = order.FormatText();
    EXPECT_TRUE(text.contains("10000=1~10001=77~10002=12~")) << text.toStdString();

    CDeskStageOrder back;
    ASSERT_TRUE(back.ParseText(text));
    EXPECT_EQ(back.m_Instrument, 'O');
    EXPECT_EQ(back.m_Sym, "ABC1");
    EXPECT_EQ(back.m_Qty, 300);
    EXPECT_EQ(back.m_Side, 'B');
    EXPECT_DOUBLE_EQ(back.m_LmtPrice, 10.25);
    EXPECT_EQ(back.m_Acct, "ACC1");
    EXPECT_EQ(back.m_ParentRecordId, 77);
    EXPECT_EQ(back.m_StageId, 12);
    EXPECT_TRUE(back.m_StageFlag);

    // A line written by hand, with the price texts of the desk list.
    CDeskStageOrder hand;
    ASSERT_TRUE(hand.ParseText("1=000051~2=0006~3=ACC1~308=E~690=1~12=1~54=ACC1~58=B~60=300~29=IBM~10000=1~10001=501~10002=7~"
                               "10003=(Bid)~10004=STP LMT~10005=10.75~"));
    EXPECT_EQ(hand.m_Sym, "IBM");
    EXPECT_EQ(hand.m_Qty, 300);
    EXPECT_EQ(hand.m_ParentRecordId, 501);
    EXPECT_EQ(hand.m_StageId, 7);
    EXPECT_EQ(hand.m_PriceText, "(Bid)");
    EXPECT_EQ(hand.m_PriceTypeText, "STP LMT");
    EXPECT_DOUBLE_EQ(hand.m_StopLimitPrice, 10.75);
    // A malformed desk field ends the reading: what came before stays.
    CDeskStageOrder cut;
    EXPECT_FALSE(cut.ParseText("1=000051~2=0006~3=ACC1~308=E~690=1~12=1~54=ACC1~58=B~60=300~29=IBM~10002=7~x"));
    EXPECT_EQ(cut.m_StageId, 7);
    EXPECT_FALSE(CDeskStageOrder().ParseText(QString(1100, u'1')));

    for (const char* bad : {"", "garbage", "1=000010~2=0000~", "~20261217"})
        EXPECT_FALSE(CDeskStageOrder().ParseText(bad)) << bad;
}

} // namespace

namespace {

// The day's staged orders survive an exit and a restart through the desk file, also
// an exit that comes before the file was read (it is read first, never overwritten).
TEST(DeskFileRecords, StagedOrdersSurviveARestart)
{
    TempCwd cwd;
    {
        CoreFixture first;
        auto order = std::make_unique<CDeskStageOrder>();
        order->m_Sym = QStringLiteral("IBM");
        order->m_Qty = 300;
        order->m_ParentRecordId = 7;
        first.cache().AddDeskStageOrder(std::move(order));
        first.cache().SaveDeskFile();
    }
    {
        CoreFixture early; // exits before its start-up read the file
        early.cache().SaveDeskFile();
    }
    CoreFixture second;
    second.cache().LoadDeskFile();
    ASSERT_EQ(second.cache().m_deskStages.size(), 1u);
    const CDeskStageOrder* back = second.cache().FindDeskStageOrder(1);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Sym, "IBM");
    EXPECT_EQ(back->m_Qty, 300);
    EXPECT_EQ(back->m_ParentRecordId, 7);
}

} // namespace

namespace {

QStringList DeskFileRecordLines()
{
    QStringList lines;
    if (!DataFile::ReadLines(CBaseCache::DeskFile, 1023, lines)) return {};
    lines.removeIf([](const QString& line) { return line.isEmpty() || line.startsWith(u'~'); });
    return lines;
}

// A second run of the application in the same process (its cache was shut down by the first
// run's exit) keeps the desk file after every change again, and reads its own folder's file.
TEST(DeskFileRecords, ARunAfterAnEarlierRunsShutdownKeepsTheFileAgain)
{
    CoreFixture f;
    auto stage = [&](int parent, const char* sym) {
        auto order = std::make_unique<CDeskStageOrder>();
        order->m_Sym = QString::fromLatin1(sym);
        order->m_Qty = 100;
        order->m_ParentRecordId = parent;
        return f.cache().AddDeskStageOrder(std::move(order));
    };
    QStringList firstRun;
    {
        TempCwd first;
        f.cache().LoadDeskFile();
        ASSERT_TRUE(stage(7, "IBM"));
        f.cache().Shutdown();
        firstRun = DeskFileRecordLines();
        ASSERT_EQ(firstRun.size(), 1);
    }
    TempCwd second;
    DataFile::WriteLines(CBaseCache::DeskFile, QStringList{u'~' + GetTodayYmd()} + firstRun);
    f.cache().Reopen();
    f.cache().LoadDeskFile();
    ASSERT_EQ(f.cache().m_deskStages.size(), 1u) << "the new run reads its folder's file";
    CDeskStageOrder* added = stage(8, "MSFT");
    ASSERT_TRUE(added);
    EXPECT_EQ(DeskFileRecordLines().size(), 2) << "written after the change, not only at exit";
    f.cache().DeleteDeskStageOrder(added);
    EXPECT_EQ(DeskFileRecordLines().size(), 1);
}

} // namespace

namespace {

// A record whose desk field is malformed is loaded with what was read before it; a date line of an
// earlier day ends the reading, and the records before it stay.
TEST(DeskFileRecords, ReadingKeepsWhatCameBeforeAFault)
{
    const ScopedCalendar calendar(QDate(2027, 1, 15));
    TempCwd cwd;
    const QString order = QStringLiteral("1=000051~2=0006~3=ACC1~308=E~690=1~12=1~54=ACC1~58=B~60=300~29=IBM~");
    DataFile::WriteLines(CBaseCache::DeskFile,
                         {QStringLiteral("~20270115"), order + QStringLiteral("10001=5~10002=3~"),
                          order + QStringLiteral("10001=6~10002=4~x"), QStringLiteral("garbage"),
                          QStringLiteral("~20270114"), order + QStringLiteral("10001=7~10002=9~")});
    CoreFixture f;
    f.cache().LoadDeskFile();
    ASSERT_EQ(f.cache().m_deskStages.size(), 2u);
    ASSERT_TRUE(f.cache().FindDeskStageOrder(3));
    const CDeskStageOrder* cut = f.cache().FindDeskStageOrder(4);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->m_ParentRecordId, 6);
    EXPECT_EQ(cut->m_Sym, "IBM");
    EXPECT_FALSE(f.cache().FindDeskStageOrder(9));
}

} // namespace
