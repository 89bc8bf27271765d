// The options order form's checks (each failure its text and the field to mend), the open/close an
// account without open/close marking gets, and the order built from the fields and the contract.
#include <gtest/gtest.h>

#include <functional>

#include "core/cache/QuoteInfo.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/options/orderentry/OptionsOeIds.h"
#include "windows/options/orderentry/OptionsOeOrder.h"

using namespace OptionsOeIds;
using OptionsOeOrder::Fields;

namespace {

// A form that passes ValidateOrderFields for a BUY by an account without marking. The cases below
// start from it and spoil one thing, so the error found can only come from that change. The fields
// not set here, openClose and expanded among them, keep the defaults of Fields.
Fields Complete()
{
    Fields f;
    // The symbol has to agree with the terms below it: 270115 is the expiration 20270115, C the
    // call, and 00100000 the strike in thousandths, 100.
    f.optionSymbol = QStringLiteral("XYZ 270115C00100000");
    f.symbol = QStringLiteral("XYZ");
    f.expiration = QStringLiteral("20270115");
    f.strike = QStringLiteral("100");
    f.callPut = QStringLiteral("C");
    f.qty = 1;
    // A text rather than a number: BuildOrder turns it into the order's own quantity, so with qty
    // 1 the display sent is 1.
    f.displayQty = QStringLiteral("Ordr qty");
    f.price = QStringLiteral("1.25");
    f.tif = QStringLiteral("DAY");
    f.account = QStringLiteral("DEMO1");
    f.dest = QStringLiteral("CBOE");
    return f;
}

TEST(OptionsOeOrder, EachCheckNamesItsMessageAndTheFieldToMend)
{
    CAcctItem plain;
    CAcctItem marking;
    // This flag is the only difference between the two accounts. With it the form must hold an
    // open/close; without it the check works one out from side and position.
    marking.m_Flags = OptionsOeOrder::AccountMarksOpenClose;
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. It changes the
        // case's own copy of the fields.
        void (*change)(Fields&);
        QString side;
        // Null stands for an account that is not the trader's, which is refused even though the
        // account field is filled in.
        const CAcctItem* account;
        // 0 marks a case that must pass; its field is then 0 too and is not looked at.
        quint32 text;
        UINT field;
    };
    // Text of blanks counts as missing for the symbol and the account. A missing symbol and a
    // missing underlying both send the trader to IdcOoeSymbol, so only the text tells them apart.
    // The marking account needs no change to fail, since Complete leaves openClose unset.
    const Case cases[] = {
        {"no option symbol", [](Fields& f) { f.optionSymbol = QStringLiteral("  "); }, "BUY", &plain, IdsOoeEnterSymbol,
         IdcOoeSymbol},
        {"no underlying", [](Fields& f) { f.symbol.clear(); }, "BUY", &plain, IdsOoeEnterUnderlying, IdcOoeSymbol},
        {"no expiration", [](Fields& f) { f.expiration.clear(); }, "BUY", &plain, IdsOoeSelectExpiration,
         IdcOoeExpiration},
        {"no strike", [](Fields& f) { f.strike.clear(); }, "BUY", &plain, IdsOoeSelectStrike, IdcOoeStrike},
        {"no call or put", [](Fields& f) { f.callPut.clear(); }, "BUY", &plain, IdsOoeSelectCallPut, IdcOoeCallPut},
        {"no side", [](Fields&) {}, "", &plain, IdsOoeSelectSide, IdcOoeSide},
        {"quantity 0", [](Fields& f) { f.qty = 0; }, "BUY", &plain, IdsOoeQtyPositive, IdcOoeQty},
        {"negative display", [](Fields& f) { f.displayQty = QStringLiteral("-5"); }, "BUY", &plain,
         IdsOoeDisplayNegative, IdcOoeDisplayQty},
        {"No Delta but not SWIPE", [](Fields& f) { f.price = QStringLiteral("No Delta"); }, "BUY", &plain,
         IdsOoeNoDeltaSwipe, IdcOoePrice},
        {"a price that is none", [](Fields& f) { f.price = QStringLiteral("abc"); }, "BUY", &plain, IdsOoeInvalidPrice,
         IdcOoePrice},
        {"a zero price", [](Fields& f) { f.price = QStringLiteral("0"); }, "BUY", &plain, IdsOoeInvalidPrice,
         IdcOoePrice},
        {"no tif", [](Fields& f) { f.tif.clear(); }, "BUY", &plain, IdsOoeSelectTif, IdcOoeTif},
        {"no account", [](Fields& f) { f.account = QStringLiteral(" "); }, "BUY", &plain, IdsOoeEnterAccount,
         IdcOoeAccount},
        {"an account not the trader's", [](Fields&) {}, "BUY", nullptr, IdsOoeAccountNotValid, IdcOoeAccount},
        {"no destination", [](Fields& f) { f.dest.clear(); }, "BUY", &plain, IdsOoeSelectDest, IdcOoeDest},
        {"a marking account without open/close", [](Fields&) {}, "BUY", &marking, IdsOoeSelectOpenClose,
         IdcOoeOpenClose},
        {"MKT passes", [](Fields& f) { f.price = QStringLiteral("MKT"); }, "BUY", &plain, 0, 0},
        {"a relative price passes", [](Fields& f) { f.price = QStringLiteral("(Ask) + .05"); }, "SELL", &plain, 0, 0},
        {"SWIPE takes any price",
         [](Fields& f) {
             // Both changes are needed: "No Delta" with the destination left at CBOE is the
             // refused case further up.
             f.dest = QStringLiteral("SWIPE");
             f.price = QStringLiteral("No Delta");
         },
         "BUY", &plain, 0, 0},
        {"a display of 0 passes", [](Fields& f) { f.displayQty = QStringLiteral("0"); }, "BUY", &plain, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, as both the change and the check itself may write to the
        // fields.
        Fields f = Complete();
        c.change(f);
        const auto error = OptionsOeOrder::ValidateOrderFields(f, c.side, 0, c.account);
        // The passing cases end here, before the lines that read through error, which holds
        // nothing for them.
        if (!c.text) {
            EXPECT_FALSE(error) << c.what;
            continue;
        }
        // ASSERT rather than EXPECT, because the next lines dereference error.
        ASSERT_TRUE(error) << c.what;
        EXPECT_EQ(error->text, c.text) << c.what;
        EXPECT_EQ(error->field, c.field) << c.what;
    }
}

// A hot key's order is refused in the order of its checks, each as a hot key's order's fault.
TEST(OptionsOeOrder, AHotKeysRefusalNamesItsOrderAsAHotKeys)
{
    using OptionsOeOrder::ValidateHotKeyOrder;
    // The hot key counterpart of Complete, filling the order message itself instead of the form's
    // texts. Left unchanged, it passes the check.
    const auto complete = [](COrderMsg& order) {
        order.m_Sym = QStringLiteral("XYZ 270115C00100000");
        order.m_Qty = 1;
        order.m_Dest = QStringLiteral("CBOE");
        order.m_Acct = QStringLiteral("DEMO1");
        // The time in force travels as a one-character code, and 0 means none was given.
        order.m_Tif = char(ParseTifText(QStringLiteral("DAY")));
        order.m_Side = 'B';
        order.m_PriceType = PriceTypes::Lmt;
        order.m_LmtPrice = 1.25;
    };
    const struct {
        const char* what;
        std::function<void(COrderMsg&)> change;
        // The caller tells the check whether the account is the trader's. With false the order is
        // refused although m_Acct is filled.
        bool accountKnown;
        // Every case here is a refusal, so no 0 marker is needed. A missing side points to the
        // symbol field, unlike the form's check, which points to IdcOoeSide.
        quint32 text, field;
    } cases[] = {
        {"no quantity", [](COrderMsg& o) { o.m_Qty = 0; }, true, IdsOoeHkBadQty, IdcOoeQty},
        {"no symbol", [](COrderMsg& o) { o.m_Sym.clear(); }, true, IdsOoeHkNoSymbol, IdcOoeSymbol},
        {"no destination", [](COrderMsg& o) { o.m_Dest.clear(); }, true, IdsOoeHkNoDest, IdcOoeDest},
        {"no account", [](COrderMsg& o) { o.m_Acct.clear(); }, true, IdsOoeHkNoAccount, IdcOoeAccount},
        {"another's account", [](COrderMsg&) {}, false, IdsOoeHkBadAccount, IdcOoeAccount},
        {"no time in force", [](COrderMsg& o) { o.m_Tif = 0; }, true, IdsOoeHkNoTif, IdcOoeTif},
        {"no side", [](COrderMsg& o) { o.m_Side = 0; }, true, IdsOoeHkNoSide, IdcOoeSymbol},
        {"a limit of 0", [](COrderMsg& o) { o.m_LmtPrice = 0; }, true, IdsOoeHkBadLimit, IdcOoePrice},
        {"a stop limit without its stop",
         [](COrderMsg& o) {
             // The limit price stays at a valid 1.25, so the missing stop is the only fault left
             // to find.
             o.m_PriceType = PriceTypes::LmtStp;
             o.m_StpPrice = 0;
         },
         true, IdsOoeHkBadStop, IdcOoePrice},
        {"no price", [](COrderMsg& o) { o.m_PriceType = 0; }, true, IdsOoeHkUnknownPrice, IdcOoePrice},
        // The quantity is checked before the account, the side before the price.
        {"no quantity, another's account", [](COrderMsg& o) { o.m_Qty = 0; }, false, IdsOoeHkBadQty, IdcOoeQty},
        {"no side, no price",
         [](COrderMsg& o) {
             o.m_Side = 0;
             o.m_PriceType = 0;
         },
         true, IdsOoeHkNoSide, IdcOoeSymbol},
    };
    for (const auto& c : cases) {
        COrderMsg order;
        complete(order);
        c.change(order);
        const auto error = ValidateHotKeyOrder(order, c.accountKnown);
        ASSERT_TRUE(error.has_value()) << c.what;
        EXPECT_EQ(error->text, c.text) << c.what;
        EXPECT_EQ(error->field, c.field) << c.what;
    }
    // The unchanged order must pass, or the refusals above would prove nothing about their
    // changes.
    COrderMsg whole;
    complete(whole);
    EXPECT_FALSE(ValidateHotKeyOrder(whole, true).has_value());
    // SWIPE takes its price from the list: no price check.
    COrderMsg swipe;
    complete(swipe);
    swipe.m_Dest = QStringLiteral("SWIPE");
    // The same price type of 0 is refused as an unknown price when the destination is CBOE.
    swipe.m_PriceType = 0;
    EXPECT_FALSE(ValidateHotKeyOrder(swipe, true).has_value());
}

TEST(OptionsOeOrder, AnAccountWithoutMarkingGetsTheOpenCloseOfItsPosition)
{
    struct Case {
        QString side;
        // Signed: above 0 is long, below 0 is short.
        qint32 position;
        QString expected;
    };
    // Only a trade against the position closes: BUY at -3 or SELL at 2. SELL at -2 adds to the
    // short, so it opens. Without a side a flat position still gives OPEN, but with 5 held the
    // answer depends on the side and stays empty.
    const Case cases[] = {
        {"BUY", 0, "OPEN"},   {"BUY", 3, "OPEN"},   {"BUY", -3, "CLOSE"}, {"SELL", 0, "OPEN"},
        {"SELL", 2, "CLOSE"}, {"SELL", -2, "OPEN"}, {"", 0, "OPEN"},      {"", 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OptionsOeOrder::DeriveOpenClose(c.side, c.position), c.expected)
            << c.side.toStdString() << c.position;

    // The check writes the derived text over what the form held; a marking account keeps its own.
    CAcctItem plain;
    Fields f = Complete();
    f.openClose = QStringLiteral("OPEN");
    // Buying against a short of 3 closes, so the OPEN set above must be replaced. The check
    // changes the fields passed to it, and a caller should read openClose only afterwards.
    ASSERT_FALSE(OptionsOeOrder::ValidateOrderFields(f, QStringLiteral("BUY"), -3, &plain));
    EXPECT_EQ(f.openClose, "CLOSE");
    CAcctItem marking;
    marking.m_Flags = OptionsOeOrder::AccountMarksOpenClose;
    // Set again because the check before left CLOSE here. Side and position stay the same, so only
    // the account's flag can explain the different result.
    f.openClose = QStringLiteral("OPEN");
    ASSERT_FALSE(OptionsOeOrder::ValidateOrderFields(f, QStringLiteral("BUY"), -3, &marking));
    EXPECT_EQ(f.openClose, "OPEN");
}

TEST(OptionsOeOrder, TheOrderCarriesTheContractsTermsAndTheExpandedBarOnlyWhenShown)
{
    CQuoteInfo quote;
    quote.m_Underlying = QStringLiteral("XYZ");
    quote.m_Maturity = QStringLiteral("20270115");
    quote.m_StrikePrice = 100;
    quote.m_PutCall = 'C';
    Fields f = Complete();
    f.openClose = QStringLiteral("CLOSE");
    // Set while expanded is still off, to show that values left in the hidden bar do not reach the
    // order.
    f.aon = true;
    f.currency = QStringLiteral("USD");
    COrderMsg hidden;
    // The last argument is the Covered setting, used while the bar is hidden. The second build
    // passes true as well, yet f.covered decides there.
    OptionsOeOrder::BuildOrder(hidden, f, QStringLiteral("SELL"), quote, true);
    EXPECT_EQ(hidden.m_Instrument, 'O');
    EXPECT_EQ(hidden.m_Side, 'S');
    EXPECT_EQ(hidden.m_Qty, 1);
    EXPECT_EQ(hidden.m_Display, 1) << "Ordr qty sends the quantity";
    EXPECT_EQ(hidden.m_Sym, f.optionSymbol);
    EXPECT_EQ(hidden.m_Underlying, "XYZ");
    EXPECT_EQ(hidden.m_Maturity, "20270115");
    EXPECT_EQ(hidden.m_StrikePrice, 100);
    EXPECT_EQ(hidden.m_PutCall, 'C');
    EXPECT_EQ(hidden.m_OpenClose, 'C');
    EXPECT_EQ(hidden.m_CoverUncover, 'C') << "the Covered setting while the bar is hidden";
    EXPECT_TRUE(hidden.m_ExecInst.isEmpty());
    EXPECT_TRUE(hidden.m_Currency.isEmpty());

    // From here the bar's own fields count: aon and currency, set earlier, now reach the order.
    f.expanded = true;
    f.covered = false;
    // A typed 0 is sent as 0 and is not replaced by the order quantity, as "Ordr qty" is.
    f.displayQty = QStringLiteral("0");
    f.openClose = QStringLiteral("OPEN");
    // A new message, so nothing from the first build can make these checks pass.
    COrderMsg shown;
    OptionsOeOrder::BuildOrder(shown, f, QStringLiteral("BUY"), quote, true);
    EXPECT_EQ(shown.m_Side, 'B');
    EXPECT_EQ(shown.m_Display, 0);
    EXPECT_EQ(shown.m_OpenClose, 'O');
    // Uncovered although the setting passed in says covered, because the shown bar's choice wins.
    EXPECT_EQ(shown.m_CoverUncover, 'U');
    EXPECT_EQ(shown.m_ExecInst, "G");
    EXPECT_EQ(shown.m_Currency, "USD");
}

} // namespace
