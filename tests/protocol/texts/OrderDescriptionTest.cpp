// The one-line description of an order.
#include <gtest/gtest.h>

#include "protocol/orders/OrderMsgs.h"

namespace {

// Create, BUY 100 IBM limit 25.5 DAY on ARCA for A1, sequence 7.
void NewOrder(COrderMsg& m)
{
    m.AddMsgReason(MsgReasons::Create);
    m.m_Side = 'B';
    m.m_Qty = 100;
    m.m_Sym = "IBM";
    m.m_PriceType = PriceTypes::Lmt;
    m.m_LmtPrice = 25.5;
    m.m_Tif = 'D';
    m.m_Dest = "ARCA";
    m.m_Acct = "A1";
    m.m_SeqNo = 7;
}

struct DescriptionCase {
    const char* name;
    void (*set)(COrderMsg&);
    bool withDetails;
    const char* text;
};

} // namespace

TEST(OrderDescription, Texts)
{
    const DescriptionCase cases[] = {
        {"new", NewOrder, true, "BUY 100 IBM 25.5 DAY (ARCA, A1-7)"},
        {"new, no details", NewOrder, false, "BUY 100 IBM 25.5 DAY"},
        {"exec broker",
         [](COrderMsg& m) {
             NewOrder(m);
             m.m_ExecBroker = "XY";
         },
         true, "BUY 100 IBM 25.5 DAY (ARCA-XY, A1-7)"},
        {"dbs",
         [](COrderMsg& m) {
             NewOrder(m);
             m.m_DbsNo = 3;
         },
         true, "BUY 100 IBM 25.5 DAY (ARCA, A1-7-3)"},
        {"cover",
         [](COrderMsg& m) {
             NewOrder(m);
             m.m_OrderFlags = 65536;
         },
         false, "BUY COVER 100 IBM 25.5 DAY"},
        {"currency",
         [](COrderMsg& m) {
             NewOrder(m);
             m.m_Currency = "EUR";
         },
         false, "BUY 100 IBM 25.5 EUR DAY"},
        {"usd",
         [](COrderMsg& m) {
             NewOrder(m);
             m.m_Currency = "USD";
         },
         false, "BUY 100 IBM 25.5 DAY"},
        {"terms",
         [](COrderMsg& m) {
             NewOrder(m);
             m.m_GoodTilDate = "20240119";
             m.m_ExecInst = "GE";
         },
         false, "BUY 100 IBM 25.5 DAY 20240119 AON DNI"},
        {"cancel",
         [](COrderMsg& m) {
             NewOrder(m);
             m.SetMsgReason(MsgReasons::Cancel);
             m.m_SeqNo = 8;
             m.m_OldAcct = "A1";
             m.m_OldSeqNo = 7;
         },
         true, "CXL BUY 100 IBM 25.5 DAY (ARCA, A1 8, RE 7)"},
        {"status",
         [](COrderMsg& m) {
             NewOrder(m);
             m.SetMsgReason(MsgReasons::Status);
         },
         true, "REPORT STATUS BUY 100 IBM 25.5 DAY (ARCA, A1-7)"},
        {"replace",
         [](COrderMsg& m) {
             NewOrder(m);
             m.SetMsgReason(MsgReasons::Replace);
             m.m_Qty = 200;
             m.m_LmtPrice = 26;
             m.m_OldQty = 100;
             m.m_OldPriceType = PriceTypes::Lmt;
             m.m_OldLmtPrice = 25.5;
             m.m_OldTif = 'D';
             m.m_SeqNo = 8;
             m.m_OldAcct = "A1";
             m.m_OldSeqNo = 7;
         },
         false, "BUY 200 IBM 26 DAY (ARCA, A1-8) CXL BUY 100 IBM 25.5 DAY (A1-7)"},
        {"qty reduction with dbs",
         [](COrderMsg& m) {
             NewOrder(m);
             m.SetMsgReason(MsgReasons::QtyReduction);
             m.m_OldQty = 300;
             m.m_OldPriceType = PriceTypes::Mkt;
             m.m_OldTif = 'G';
             m.m_OldAcct = "A1";
             m.m_OldSeqNo = 6;
             m.m_DbsNo = 2;
         },
         true, "BUY 100 IBM 25.5 DAY (ARCA, A1-7-2) CXL BUY 300 IBM MKT GTC (A1-6-2)"},
        {"option",
         [](COrderMsg& m) {
             NewOrder(m);
             m.m_Instrument = 'O';
             m.m_Underlying = "IBM";
             m.m_Maturity = "20240119";
             m.m_StrikePrice = 150;
             m.m_PutCall = 'C';
             m.m_Qty = 10;
             m.m_LmtPrice = 2.5;
         },
         false, "BUY 10 IBM JAN-24 150 CALL 2.5 DAY"},
        {"complex option",
         [](COrderMsg& m) {
             NewOrder(m);
             m.m_Instrument = 'O';
             m.m_OrderFlags2 = 8;
             m.m_Qty = 10;
             m.m_LmtPrice = 2.5;
             m.AddLeg(std::make_unique<COrderLegItem>());
             m.AddLeg(std::make_unique<COrderLegItem>());
         },
         false, "COMPLEX OPT: BUY 10 IBM 2.5 DAY (2 LEGS)"},
        {"no price type, no tif",
         [](COrderMsg& m) {
             NewOrder(m);
             m.m_PriceType = 0;
             m.m_Tif = 0;
         },
         false, "BUY 100 IBM  ???"},
        {"located",
         [](COrderMsg& m) {
             NewOrder(m);
             m.m_OrderFlags = 2;
             m.m_LocateBroker = "GS";
             m.m_LocateQty = 500;
             m.m_LocateTime = "093015";
         },
         false, "BUY 100 IBM 25.5 DAY (LOCATED: GS 500 SHARES 09:30:15)"},
        {"located without quantity",
         [](COrderMsg& m) {
             NewOrder(m);
             m.m_OrderFlags = 2;
             m.m_LocateBroker = "GS";
         },
         false, "BUY 100 IBM 25.5 DAY (LOCATED: GS)"},
        {"algo",
         [](COrderMsg& m) {
             NewOrder(m);
             m.m_OrderFlags = 16384;
             m.m_Strategy = "VWAP";
         },
         false, "BUY 100 IBM 25.5 DAY (AOE-VWAP)"},
        {"fresh", [](COrderMsg&) {}, true, ""},
        {"no body",
         [](COrderMsg& m) {
             m.m_OrderFlags = 16384;
             m.m_Strategy = "VWAP";
             m.m_PossDupe = true;
         },
         true, "POSS DUPE  (AOE-VWAP)"},
        {"create and cancel",
         [](COrderMsg& m) {
             NewOrder(m);
             m.AddMsgReason(MsgReasons::Cancel);
         },
         false, "BUY 100 IBM 25.5 DAY"},
        {"prefixes",
         [](COrderMsg& m) {
             NewOrder(m);
             m.m_Instrument = 'F';
             m.m_BasketName = "BK";
             m.m_PossDupe = true;
             m.m_Source = 'I';
             m.AddMsgReason(MsgReasons::WashTrades);
         },
         false, "BASKET: FUTURES: POSS DUPE OCO WASH TRADES: BUY 100 IBM 25.5 DAY"},
    };
    for (const DescriptionCase& c : cases) {
        COrderMsg m;
        c.set(m);
        EXPECT_EQ(m.FormatDescription(c.withDetails), QString::fromLatin1(c.text)) << c.name;
    }
}
