// Algo Order Entry's order rules above the panel: the form's checks in order, a change's
// quantities and cleared panel bits, and the desk-order link.
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/algo/AlgoOeOrder.h"

// Checks three order rules on plain structs, with no panel or window involved. CheckAlgoOeForm and
// LinkAlgoOeDesk answer with an AlgoOeCheck, whose message is empty on a pass and whose focus
// names the control to return to on a refusal. PrepareAlgoOeChange and LinkAlgoOeDesk write into
// the order they are given, so the tests read the results from its fields. The messages are
// compared as literal English text, so the fixture must load the test language first.
class AlgoOeOrder : public testing::Test {
protected:
    // A failed load is fatal here, so gtest skips the test body instead of reporting a mismatch
    // for each message.
    void SetUp() override { ASSERT_TRUE(LoadTestLanguage()); }
};

TEST_F(AlgoOeOrder, FormChecksInOrder)
{
    const CAlgoOeForm good{"BUY", "XYZ", "MKT", "A1", "DAY", "BAML", "VWAP", 1000};
    // Edits a copy, so good stays valid and a case differs from a passing form only by what its
    // lambda changes.
    auto with = [&](auto change) {
        CAlgoOeForm f = good;
        change(f);
        return f;
    };
    const struct {
        CAlgoOeForm form;
        const char* message;
        int focus;
    } cases[] = {
        {good, "", 0},
        {with([](CAlgoOeForm& f) { f.side = "  "; }), "Please select a side.", AoeSide},
        {with([](CAlgoOeForm& f) { f.qty = 0; }), "Quantity must be greater than zero.", AoeQty},
        {with([](CAlgoOeForm& f) { f.symbol.clear(); }), "Please enter a symbol.", AoeSymbol},
        {with([](CAlgoOeForm& f) { f.price = "0"; }), "Invalid price.", AoePrice},
        {with([](CAlgoOeForm& f) { f.price = "(BID) + .05"; }), "", 0},
        {with([](CAlgoOeForm& f) { f.account.clear(); }), "Please enter or select an account.", AoeAccount},
        {with([](CAlgoOeForm& f) { f.account = "B9"; }), "Entered account is not valid for this trader.", AoeAccount},
        {with([](CAlgoOeForm& f) { f.tif.clear(); }), "Please select a Tif.", AoeTif},
        {with([](CAlgoOeForm& f) { f.tif = "CLO"; }), "CLO tif not compatible with MKT or MKT CLO.", AoeTif},
        {with([](CAlgoOeForm& f) {
             // CLO is refused with the MKT price of good but passes with a limit of 10.25: the
             // rule depends on both fields.
             f.tif = "CLO";
             f.price = "10.25";
         }),
         "", 0},
        {with([](CAlgoOeForm& f) { f.dest.clear(); }), "Please select a destination.", AoeDest},
        {with([](CAlgoOeForm& f) { f.strategy.clear(); }), "Please select a strategy.", AoeStrategy},
    };
    for (const auto& c : cases) {
        // The caller supplies the account lookup. Only A1 is known here, so B9 is refused as
        // invalid, while a cleared account gets its own message.
        const AlgoOeCheck check = CheckAlgoOeForm(c.form, [](const QString& acct) { return acct == u"A1"; });
        EXPECT_EQ(check.message, QString::fromUtf8(c.message)) << c.message;
        if (!check.Passed()) {
            EXPECT_EQ(check.focus, c.focus) << c.message;
        }
    }
}

TEST_F(AlgoOeOrder, ChangeOfAPartlyFilledOrder)
{
    COrderUpdateItem cached;
    cached.m_Qty = 500;
    cached.m_LvsQty = 300; // 200 filled
    cached.m_Acct = "A1";
    COrderMsg order;
    order.m_Qty = 800;
    order.m_ClOrdId = "C-1";
    // Mixes four bits that must be cleared with two that must survive, so neither zeroing the
    // field nor leaving it alone would pass.
    order.m_OrderFlags2 = 0x40 | 0x80 | 0x8000 | 0x40000 | 0x200000 | 0x400000;
    order.m_Moo = order.m_Moc = true;
    PrepareAlgoOeChange(order, cached);
    EXPECT_EQ(order.m_OldQty, 500);
    // The 200 shares already filled count against the new quantity: 800 - (500 - 300) = 600.
    EXPECT_EQ(order.m_LvsQty, 600);
    EXPECT_EQ(order.m_OldAcct, "A1");
    EXPECT_TRUE(order.m_ClOrdId.isEmpty());
    EXPECT_EQ(order.m_OrderFlags2, 0x40 | 0x400000); // the panels' bits go, the others stay
    EXPECT_FALSE(order.m_Moo || order.m_Moc);
}

TEST_F(AlgoOeOrder, DeskLink)
{
    COrderUpdateItem desk;
    desk.m_RecordId = 42;
    desk.m_Sym = "IBM";
    desk.m_Side = 'B';
    const struct {
        const char* sym;
        char side;
        bool selected, dropped;
        const char* message;
        qint32 flags;
    } cases[] = {
        {"IBM", 'B', true, false, "", 0x1000000},
        {"IBM", 'B', true, true, "", 0x1000000 | 0x100},
        {"IBM", 'S', true, false, "Side does not match currently selected desk order.", 0},
        {"MSFT", 'B', true, false, "Symbol does not match currently selected desk order.", 0},
        {"IBM", 'B', false, false, "No desk order is currently selected.", 0},
    };
    for (const auto& c : cases) {
        // A fresh order for each row, because a successful link writes its flags and parent id
        // into it.
        COrderMsg order;
        order.m_Sym = c.sym;
        order.m_Side = c.side;
        const AlgoOeCheck check = LinkAlgoOeDesk(order, c.selected ? &desk : nullptr, c.dropped);
        EXPECT_EQ(check.message, QString::fromUtf8(c.message));
        // A refused link must leave the order untouched, with flags and parent id still 0. A
        // dropped order that links carries 0x100 on top of 0x1000000.
        EXPECT_EQ(order.m_OrderFlags, c.flags) << c.message;
        EXPECT_EQ(order.m_ParentRecordId, check.Passed() ? 42 : 0);
        if (!check.Passed()) {
            EXPECT_EQ(check.focus, AoeDeskList);
        }
    }
}
