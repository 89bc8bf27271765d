// The checks of an order a hot key built, in their order, with the fields trimmed.
#include <gtest/gtest.h>

#include "core/trading/HotKeyOrderCheck.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"

namespace {

using HotKeyOrderCheck::Fault;

// The blanks around the symbol, destination and account are deliberate: the order passes only if
// the check trims them. Each case then spoils this accepted order.
void HkcGoodOrder(COrderMsg& order)
{
    order.m_Qty = 100;
    order.m_Sym = QStringLiteral(" IBM ");
    order.m_Dest = QStringLiteral("NSDQ ");
    order.m_Acct = QStringLiteral(" ACC1");
    order.m_Tif = 'D';
    order.m_Side = 'B';
    order.m_PriceType = PriceTypes::Lmt;
    order.m_LmtPrice = 10;
}

bool HkcKnown(const QString& acct)
{
    // The comparison is exact, so " ACC1" is found only when it is trimmed before the lookup.
    return acct == QLatin1String("ACC1");
}

TEST(HotKeyOrderCheck, EachFaultInItsOrder)
{
    // The first fault found is the one reported: with quantity -1 and a blank symbol the answer is
    // Quantity. The stop case keeps the good limit of 10, so only its stop can fail. A market
    // order passes with a limit of 0 because it does not use that price. " SWIPE" is recognised
    // after trimming and accepts price type 0, which elsewhere is UnknownPrice.
    const struct {
        const char* what;
        std::function<void(COrderMsg&)> spoil;
        Fault fault;
    } cases[] = {
        {"good", [](COrderMsg&) {}, Fault::None},
        {"no quantity", [](COrderMsg& o) { o.m_Qty = 0; }, Fault::Quantity},
        {"quantity before symbol", [](COrderMsg& o) { o.m_Qty = -1, o.m_Sym = QStringLiteral("  "); }, Fault::Quantity},
        {"blank symbol", [](COrderMsg& o) { o.m_Sym = QStringLiteral("  "); }, Fault::Symbol},
        {"no destination", [](COrderMsg& o) { o.m_Dest.clear(); }, Fault::Destination},
        {"no account", [](COrderMsg& o) { o.m_Acct = QStringLiteral(" "); }, Fault::Account},
        {"another's account", [](COrderMsg& o) { o.m_Acct = QStringLiteral("ACC9"); }, Fault::ForeignAccount},
        {"no tif", [](COrderMsg& o) { o.m_Tif = '?'; }, Fault::Tif},
        {"a tif letter without a name", [](COrderMsg& o) { o.m_Tif = 'Z'; }, Fault::Tif},
        {"no side", [](COrderMsg& o) { o.m_Side = 0; }, Fault::Side},
        {"a side letter without a name", [](COrderMsg& o) { o.m_Side = 'Q'; }, Fault::Side},
        {"every named tif passes", [](COrderMsg& o) { o.m_Tif = 'I'; }, Fault::None},
        {"a short sale passes", [](COrderMsg& o) { o.m_Side = 'T'; }, Fault::None},
        {"limit of 0", [](COrderMsg& o) { o.m_LmtPrice = 0; }, Fault::LimitPrice},
        {"stop of 0", [](COrderMsg& o) { o.m_PriceType = PriceTypes::LmtStp, o.m_StpPrice = 0; }, Fault::StopPrice},
        {"no price type", [](COrderMsg& o) { o.m_PriceType = 0; }, Fault::UnknownPrice},
        {"swipe takes any price", [](COrderMsg& o) { o.m_Dest = QStringLiteral(" SWIPE"), o.m_PriceType = 0; }, Fault::None},
        {"market", [](COrderMsg& o) { o.m_PriceType = PriceTypes::Mkt, o.m_LmtPrice = 0; }, Fault::None},
    };
    for (const auto& c : cases) {
        // A new order for each case, because the check changes the order it is given.
        COrderMsg order;
        HkcGoodOrder(order);
        c.spoil(order);
        EXPECT_EQ(HotKeyOrderCheck::Check(order, HkcKnown), c.fault) << c.what;
    }
    COrderMsg order;
    HkcGoodOrder(order);
    ASSERT_EQ(HotKeyOrderCheck::Check(order, HkcKnown), Fault::None);
    // The trimmed texts are written back into the order itself, so the caller goes on with the
    // clean fields.
    EXPECT_EQ(order.m_Sym, "IBM");
    EXPECT_EQ(order.m_Dest, "NSDQ");
    EXPECT_EQ(order.m_Acct, "ACC1");
    // The same order was accepted just above, so the absent account lookup is the only difference.
    EXPECT_EQ(HotKeyOrderCheck::Check(order, {}), Fault::ForeignAccount) << "no account list: no account is the trader's";
}

} // namespace
