// The Algo Order Entry window and its link group against orvix-sim: a linked symbol of another
// group, or of any group while the window is in none, changes nothing (its next order would go out
// for a symbol the trader never gave it); one of its own group loads without being passed on; a
// symbol the trader enters goes to the group. A send hot key's "Default" time in force is the
// destination's.
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "common/FrameTestUtil.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderEntryWindowOps.h"
#include "platform/VirtualKeys.h"
#include "protocol/texts/OrderTexts.h"
#include "tests/windows/algo/AlgoOeTestUtil.h"

namespace {

using namespace AlgoOeWindowIds;
using AlgoOeLinkSim = AlgoOeSimFixture;

TEST_F(AlgoOeLinkSim, OnlyItsOwnGroupsSymbolLoadsAndAnEnteredSymbolGoesToTheGroup)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CAlgoFrame* frame = OpenAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 300, QStringLiteral("MKT"));
    ASSERT_NE(frame, nullptr);
    // A window of the test's own in group 3 hears what the group hears.
    CTestFrame listener(101, QStringLiteral("Listener"));
    listener.SetLinkGroup(3);
    Global().m_allFrames.append(&listener);
    struct Unlist {
        CTestFrame* f;
        ~Unlist() { Global().m_allFrames.removeAll(f); }
    } unlist{&listener};
    const struct {
        const char* name;
        int windowGroup, sentGroup;
        const char* symbol;
        const char* loaded;
    } cases[] = {
        {"in no group", 0, 3, "ORCL", "XYZ"},
        {"in another group", 4, 3, "CSCO", "XYZ"},
        {"in the sender's group", 3, 3, "MSFT", "MSFT"},
        {"an option of the group: its underlying", 3, 3, "IBM 270115C150.O", "IBM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame->SetLinkGroup(c.windowGroup);
        listener.linked.clear();
        const QString symbol = QString::fromLatin1(c.symbol);
        frame->OnLinkedSymbol(symbol, QStringLiteral("IBM"), c.sentGroup, 0, 0);
        EXPECT_EQ(frame->Symbol(), c.loaded);
        EXPECT_EQ(frame->View()->FieldText(IdcAlgoOeSymbol), c.loaded);
        // A symbol the window was given is not passed on.
        EXPECT_TRUE(listener.linked.isEmpty()) << listener.linked.join(u' ').toStdString();
    }
    // Entered by the trader, a symbol goes to the group.
    frame->SetLinkGroup(3);
    CWnd* field = frame->View()->GetDlgItem(IdcAlgoOeSymbol);
    TypeInto(field, QStringLiteral("xyz"));
    Key(field, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(frame->Symbol(), "XYZ");
    EXPECT_EQ(listener.linked, QStringList{QStringLiteral("XYZ/3")});
}

TEST_F(AlgoOeLinkSim, ASendKeysDefaultTimeInForceIsTheDestinations)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CPropDestItemEx* record = OrderEntryWindowOps().FindDestination(QStringLiteral("BAML"), 'E');
    if (!record) GTEST_SKIP() << "no equity record for BAML";
    const QString was = record->m_DefTif;
    record->m_DefTif = QStringLiteral("IOC");
    struct Restore {
        CPropDestItemEx* r;
        QString tif;
        ~Restore() { r->m_DefTif = tif; }
    } restore{record, was};
    ASSERT_TRUE(InstallKeys({AlgoKey(11006, VK_F6, 1, CHotKeyRow::ModeLoadAndGo, QStringLiteral("XYZ"), 200,
                                     QStringLiteral("BAML"), QStringLiteral("VWAP"), QStringLiteral("Default"))}));
    CAlgoFrame* frame = OpenAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 300, QStringLiteral("MKT"));
    ASSERT_NE(frame, nullptr);
    frame->View()->m_defTif = QStringLiteral("DAY");
    frame->SendMessage(WM_COMMAND, WPARAM(11006 + CHotKeyTable::OffsetCommand), 0);
    ASSERT_TRUE(WaitFor([] { return LastOrder(QStringLiteral("BAML")) != nullptr; }, 15000))
        << broker.sim.StdErr().constData();
    EXPECT_EQ(LastOrder(QStringLiteral("BAML"))->m_Tif, char(ParseTifText(QStringLiteral("IOC"))));
}

// The desk bar follows the server's order updates: a desk order still open shows its new leaves, a
// done one leaves the list and the window lets go of it.
TEST_F(AlgoOeLinkSim, ADoneDeskOrderLeavesTheDeskBar)
{
    ASSERT_NO_FATAL_FAILURE(StartAs("DAN secret12 accounts=DESK1\n", QStringLiteral("DAN"), "secret12", u"DESK1"));
    if (IsSkipped()) return;
    CAlgoFrame* frame = nullptr;
    const COrderUpdateItem* parent = DropBuyDeskOrder(frame);
    ASSERT_NE(parent, nullptr);
    const qint32 parentId = parent->m_RecordId;
    CAlgoView* view = frame->View();
    CComboBox* list = view->Combo(IdcAlgoOeDeskList);
    ASSERT_EQ(list->GetCount(), 1);
    const struct {
        qint32 leaves;
        int listed;
        qint32 linked;
    } updates[] = {{100, 1, parentId}, {0, 0, 0}};
    for (const auto& u : updates) {
        COrderUpdateMsg update;
        update.m_RecordId = parentId;
        update.m_Sym = parent->m_Sym;
        update.m_LvsQty = u.leaves;
        frame->OnServerMessage(update, nullptr);
        EXPECT_EQ(list->GetCount(), u.listed) << u.leaves;
        EXPECT_EQ(frame->m_deskRecordId, u.linked) << u.leaves;
    }
    EXPECT_TRUE(view->FieldText(IdcAlgoOeSymbol).isEmpty());
}

} // namespace
