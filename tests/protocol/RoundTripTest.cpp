// Every message type that the factory builds goes through the wire and back: an
// instance with its table's fields (and a list entry or two) filled, Encode, the
// received path (frame cut, routing part, class of the type, Decode), Encode again:
// the same bytes.
#include <gtest/gtest.h>

#include <concepts>
#include <typeinfo>

#include "protocol/MsgTestUtil.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/accounts/StationMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/admin/CommMsgs.h"
#include "protocol/admin/HtbMsgs.h"
#include "protocol/admin/InterestRateMsgs.h"
#include "protocol/admin/MailMsgs.h"
#include "protocol/admin/PositionMaintMsgs.h"
#include "protocol/admin/RiskListMsgs.h"
#include "protocol/admin/TradePointMsgs.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "protocol/marketinfo/ScannerMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "protocol/marketinfo/TopTenMsgs.h"
#include "protocol/orders/BasketListMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderQueryMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/AllocMsgs.h"
#include "protocol/records/BasketMsgs.h"
#include "protocol/records/OrderIdMsgs.h"
#include "protocol/records/OrderMaintMsgs.h"
#include "protocol/records/OrderRecordMsgs.h"
#include "protocol/records/PropDestMsgs.h"
#include "protocol/records/RoutingMsgs.h"
#include "protocol/records/TradeRecordMsgs.h"
#include "protocol/session/LogMsgs.h"
#include "protocol/session/LoginMsgs.h"
#include "protocol/session/SessionMsgs.h"

using namespace MsgTest;

namespace {

// Sends a filled message of each listed type through encode, receive and encode again, and expects
// the same bytes. The rows of kCases pair a type with a maker and, for binary frames, an encoder.
// Makers start from Make, which fills the fields of the class's table, and then set by hand the
// lists and members that need more. One test holds kCases against what the factory builds for
// every type number, and the other runs each row. A class without a Table() of exactly this return
// type gets no automatic filling, so its maker has to set the fields itself.
template <class T>
concept HasTable = requires {
    { T::Table() } -> std::same_as<const FieldTable<T>&>;
};

// A login server entry's RecordId is not read back.
void Settle(CLoginServerItem& item)
{
    // FillAll has just given this field a value that would be lost on the way. Zeroing it puts the
    // sent entry in the state that the received one will have, so that both encodings can agree.
    item.m_RecordId = 0;
}
// Does nothing for other types; the plain function above wins over this template for its own item
// type. A further special case has to be declared before Fill, which would not find a later one.
template <class T> void Settle(T&) {}

// An entry or a message with every field of its table set (seed makes the values its own).
template <class T> void Fill(T& o, int seed)
{
    // Values are the field's tag plus the seed: an integer field with tag 206 gets 206 in a
    // message (seed 0), and 1206 and 2206 in the two entries of a list. A value that lands in the
    // wrong field or entry therefore shows up in the bytes.
    if constexpr (HasTable<T>) FillAll(o, T::Table(), seed);
    // Comes after FillAll, which would otherwise overwrite what Settle has reset.
    Settle(o);
}

// One overload for each kind of list that the messages use, so that AddTwo can treat them alike. A
// QList of pointers also matches the overload for values below, but this one is more specialized
// and is chosen.
template <class T> void AddFilled(QList<T*>& list, int seed)
{
    list.append(new T);
    Fill(*list.back(), seed);
}
template <class T> void AddFilled(QList<T>& list, int seed)
{
    // The entry is filled before it is appended because the list keeps a copy; later changes to
    // item would not reach it.
    T item;
    Fill(item, seed);
    list.append(item);
}
template <class T> void AddFilled(std::vector<std::unique_ptr<T>>& list, int seed)
{
    // The vector owns the entry from the start, and it is filled in place through back().
    list.push_back(std::make_unique<T>());
    Fill(*list.back(), seed);
}
template <class T> void AddFilled(CItemList<T>& list, int seed)
{
    // AddNew gives the entry that is already in the list, so it needs no append afterwards.
    Fill(*list.AddNew(), seed);
}
// Two entries each, with values of their own.
template <class... Lists> void AddTwo(Lists&... lists)
{
    (AddFilled(lists, 1000), ...);
    (AddFilled(lists, 2000), ...);
}

using Msg = std::unique_ptr<CBaseMsg>;

// The class C of the given type, its table's fields filled.
template <class C> std::unique_ptr<C> Make(int type)
{
    auto m = std::make_unique<C>();
    // One class can serve several types, as COrderUpdateMsg does for five, so the type that its
    // constructor sets may not be the one of the row. The received frame is checked against this
    // number.
    m->m_type = type;
    Fill(*m, 0);
    return m;
}

// One row of kCases. A type may have two rows, one for its text frame and one for its binary
// frame, usually with the same maker.
struct Case {
    int type;
    // A plain function pointer, so a lambda in the table must not capture anything; what it needs
    // comes through the type argument.
    Msg (*make)(int type);
    // The frame of a message that goes binary; the text Encode when null.
    QByteArray (*encode)(CBaseMsg& m) = nullptr;
};

// Fits Case::encode for a class whose binary frame BinaryFrameOf can build. The cast is unchecked:
// C must be the class that the row's maker creates and that the factory builds for the type, since
// the received message is encoded through here as well. An empty result means that the message
// does not fit a binary frame.
template <class C> QByteArray FrameEncoded(CBaseMsg& m)
{
    return BinaryFrameOf(static_cast<C&>(m));
}

// CScannerMsg writes its binary frame into a QByteArray instead of a fixed area, so BinaryFrameOf
// cannot serve it. A result of zero or less becomes an empty frame, as in FrameEncoded, and fails
// the case.
QByteArray ScannerEncoded(CBaseMsg& m)
{
    QByteArray out;
    return static_cast<CScannerMsg&>(m).EncodeBinary(out) > 0 ? out : QByteArray();
}

// A quote's symbol, last sale and inside market, the same in both quote forms.
template <class Q> std::unique_ptr<Q> MakeQuote(int t)
{
    // Keeps the concrete class as its result, so that each caller can go on to set the members
    // that only its own quote form has.
    auto m = Make<Q>(t);
    m->m_Symbol = "IBM";
    m->m_LastPrice = 123.25;
    m->m_LastSize = 300;
    m->m_BidPrice = 123.2;
    m->m_BidSize = 5;
    m->m_AskPrice = 123.3;
    m->m_AskSize = 7;
    return m;
}

// Used by the text row and the binary row of the type, so the values must fit both forms. One that
// did not fit the binary frame would give an empty frame and fail that row.
Msg FilledQuote(int t)
{
    auto m = MakeQuote<CQuoteMsg>(t);
    m->m_Market = 'N';
    m->m_CumVolume = 123456;
    m->m_UpdateTime = "093015";
    m->m_ValidFlags[0] = 0x07;
    return m;
}

// Serves a text and a binary row too. The members are set one by one, so the message has sensible
// contents whether or not a table has filled it.
Msg FilledBookUpdate(int t)
{
    auto m = Make<CBookUpdateMsg>(t);
    m->m_Action = 'A';
    m->m_Sym = "IBM";
    m->m_Side = 'B';
    m->m_Qty = 400;
    m->m_Price = 123.25;
    m->m_Time = "093015";
    m->m_Origin = "ARCA";
    return m;
}

// The flag and the price belong together: a new low comes with a low price. The entry in the
// ScannerRplyMsg row takes the opposite pair, a new high with a high price, so both directions are
// covered between them.
Msg FilledScannerHit(int t)
{
    auto m = Make<CScannerMsg>(t);
    m->m_Symbol = "IBM";
    m->m_HitFlags = ScannerHit::NewLow;
    m->m_LowPrice = 99.75;
    m->m_Time = "093015";
    return m;
}

// Makes the request or the reply of the list, chosen at compile time. The branch not taken is
// never instantiated, so each may name members that the other class lacks. Any class other than
// CMdxListRqst2Msg falls into the reply branch.
template <class C> Msg FilledMdxList(int t)
{
    auto m = Make<C>(t);
    if constexpr (std::is_same_v<C, CMdxListRqst2Msg>) {
        m->m_Keys = {"IBM", "MSFT"};
        m->m_ListCode = 'H';
        m->m_ListFlag = true;
    } else {
        m->m_Binary = true; // as the server sends it
        m->m_ListCode = 'H';
        m->m_Exch = "N";
        auto e = std::make_unique<CMdx2Item>();
        e->m_Symbol = "IBM";
        e->m_StatusCode = 3;
        e->m_HaltReason = 'T';
        e->m_AlertTime = "093015";
        // The entry's fields are set before this, as e is null once the list has taken it over.
        m->m_Entries.push_back(std::move(e));
    }
    return m;
}

// Shared by the five alert types, which differ here only in the type number that Make stores.
Msg FilledAlert(int t)
{
    auto m = Make<CAlert2Msg>(t);
    m->m_Symbol = "IBM";
    m->m_StatusCode = 2;
    m->m_HaltReason = 'T';
    m->m_AlertTime = "093015";
    m->m_Exch = "N";
    m->m_ImbalanceSide = 'B';
    m->m_PairedQty = 1000;
    return m;
}

// For types whose table says all there is to fill. Make cannot stand in the table itself: it
// returns a pointer to C, and a function with that result does not convert to Case::make, which
// returns a base pointer.
template <class C> Msg Plain(int type)
{
    return Make<C>(type);
}

// The class C with two filled entries in each of the given lists.
template <class C, auto... Lists> std::unique_ptr<C> MakeWithTwo(int type)
{
    // Lists are pointers to members, applied to the new message one after another.
    // CAcctMaintRqstMsg names three of them and so gets six entries: one with seed 1000 in each
    // list, then one with seed 2000 in each.
    auto m = Make<C>(type);
    AddTwo(((*m).*Lists)...);
    return m;
}
template <class C, auto... Lists> Msg WithTwo(int type)
{
    return MakeWithTwo<C, Lists...>(type);
}
// The same, for a query's reply that names the accounts it answers for.
template <class C, auto... Lists> Msg WithAcctsAndTwo(int type)
{
    // Goes through MakeWithTwo rather than WithTwo, since m_AcctList can only be reached through
    // the concrete class.
    auto m = MakeWithTwo<C, Lists...>(type);
    m->m_AcctList = {"A1", "A2"};
    return m;
}

// Each type that the factory builds needs a row here, and a type that it leaves plain must have
// none; the first test below checks both. When a type has two rows, that test looks at the first
// one only. The order of the rows has no other effect.
const Case kCases[] = {
    // session
    {MsgTypes::PingMsg, Plain<CPingMsg>},
    {MsgTypes::RegisterMsg,
     [](int t) -> Msg {
         auto m = Make<CRegisterMsg>(t);
         m->AddObject("IBM", true);
         m->AddObject("MSFT");
         m->AddMsgType(MsgTypes::QuoteMsg);
         m->AddMsgType(MsgTypes::BookUpdateMsg);
         return m;
     }},
    {MsgTypes::GeneralMsg,
     [](int t) -> Msg {
         auto m = Make<CGeneralMsg>(t);
         m->m_Action = 7;
         m->m_Value = "value";
         return m;
     }},
    {MsgTypes::EtbInfoRqstMsg, Plain<CGeneralMsg>},
    {MsgTypes::EtbInfoRplyMsg, Plain<CGeneralMsg>},
    {MsgTypes::GeneralEventMsg, Plain<CGeneralEventMsg>},
    {MsgTypes::CompressionMsg,
     [](int t) -> Msg {
         auto m = Make<CCompressionMsg>(t);
         m->m_CompressMsgs = true;
         return m;
     }},
    {MsgTypes::LoginMsg, WithTwo<CLoginMsg, &CLoginMsg::m_servers>},
    {MsgTypes::IdentifyMsg, Plain<CIdentifyMsg>},
    {MsgTypes::LogoutMsg, Plain<CLogoutMsg>},
    {MsgTypes::ConnectInfoMsg, Plain<CConnectInfoMsg>},
    {MsgTypes::LogMsg, Plain<CLogMsg>},
    {MsgTypes::LogListRplyMsg,
     [](int t) -> Msg {
         auto m = Make<CLogListRplyMsg>(t);
         // The same two seeds as AddTwo, written out because this message takes its entries
         // through AddItem, which is handed ownership of each one.
         for (int seed : {1000, 2000}) {
             auto item = std::make_unique<CLogItem>();
             Fill(*item, seed);
             m->AddItem(std::move(item));
         }
         return m;
     }},
    {MsgTypes::AckMsg, Plain<CAckMsg>},
    // market data
    {MsgTypes::QuoteMsg, FilledQuote},
    {MsgTypes::QuoteMsg, FilledQuote, FrameEncoded<CQuoteMsg>},
    {MsgTypes::Quote2Msg,
     [](int t) -> Msg {
         auto m = MakeQuote<CQuote2Msg>(t);
         m->m_ValidFlags[0] = 0x61;
         return m;
     },
     FrameEncoded<CQuote2Msg>},
    {MsgTypes::QuoteRqstMsg, Plain<CQuoteRqstMsg>},
    {MsgTypes::BookOfBrokersRqstMsg, Plain<CQuoteRqstMsg>},
    {MsgTypes::QuoteRplyMsg, Plain<CQuoteRplyMsg>},
    {MsgTypes::BookOfBrokersRplyMsg, Plain<CQuoteRplyMsg>},
    {MsgTypes::L2QuoteSnapUpdateMsg, Plain<CQuoteRplyMsg>},
    {MsgTypes::QuoteStatusMsg, Plain<CQuoteStatusMsg>},
    {MsgTypes::BookUpdateMsg, FilledBookUpdate},
    {MsgTypes::BookUpdateMsg, FilledBookUpdate, FrameEncoded<CBookUpdateMsg>},
    {MsgTypes::BookRqstMsg, Plain<CBookRqstMsg>},
    {MsgTypes::BookRplyMsg, Plain<CBookRplyMsg>},
    {MsgTypes::BookSnapUpdateMsg, Plain<CBookRplyMsg>},
    // market information
    {MsgTypes::TopTenRqstMsg, Plain<CTopTenRqstMsg>},
    {MsgTypes::TopTenRplyMsg, Plain<CTopTenRplyMsg>},
    {MsgTypes::TopTenMsg, Plain<CTopTenMsg>},
    {MsgTypes::NewsHeadlineMsg, Plain<CNewsHeadlineMsg>},
    {MsgTypes::NewsStoryRqstMsg, Plain<CNewsStoryRqstMsg>},
    {MsgTypes::NewsStoryRplyMsg, Plain<CNewsStoryRplyMsg>},
    {MsgTypes::NewsHeadlineRqstMsg, Plain<CNewsHeadlineRqstMsg>},
    {MsgTypes::NewsHeadlineRplyMsg, WithTwo<CNewsHeadlineRplyMsg, &CNewsHeadlineRplyMsg::m_Items>},
    {MsgTypes::SymLookupRqstMsg, Plain<CSymLookupRqstMsg>},
    {MsgTypes::SymLookupRplyMsg, Plain<CSymLookupRplyMsg>},
    {MsgTypes::FuturesSymListRqstMsg, Plain<CFuturesSymListRqstMsg>},
    {MsgTypes::FuturesSymListRplyMsg, Plain<CFuturesSymListRplyMsg>},
    {MsgTypes::LeveragedEtfMsg, Plain<CSymInfoRplyMsg>},
    {MsgTypes::ScannerRqstMsg, Plain<CScannerRqstMsg>},
    {MsgTypes::ScannerListRqstMsg, Plain<CScannerListRqstMsg>},
    {MsgTypes::ScannerListRplyMsg, Plain<CScannerListRplyMsg>},
    {MsgTypes::ScannerRplyMsg,
     [](int t) -> Msg {
         auto m = Make<CScannerRplyMsg>(t);
         auto hit = std::make_unique<CScannerItem>();
         hit->m_Symbol = "IBM";
         hit->m_HitFlags = ScannerHit::NewHigh;
         hit->m_HighPrice = 130.5;
         hit->m_Time = "093015";
         hit->m_LastSize = 100;
         m->m_Entries.push_back(std::move(hit));
         return m;
     }},
    {MsgTypes::ScannerMsg, FilledScannerHit},
    {MsgTypes::ScannerMsg, FilledScannerHit, ScannerEncoded},
    {MsgTypes::MdxListRqst2Msg, FilledMdxList<CMdxListRqst2Msg>},
    {MsgTypes::NasdaqMdxListRqstMsg, FilledMdxList<CMdxListRqst2Msg>},
    {MsgTypes::BovespaMdxListRqstMsg, FilledMdxList<CMdxListRqst2Msg>},
    {MsgTypes::TmxMdxListRqstMsg, FilledMdxList<CMdxListRqst2Msg>},
    {MsgTypes::ArcaMdxListRqstMsg, FilledMdxList<CMdxListRqst2Msg>},
    {MsgTypes::MdxListRply2Msg, FilledMdxList<CMdxListRply2Msg>},
    {MsgTypes::NasdaqMdxListRplyMsg, FilledMdxList<CMdxListRply2Msg>},
    {MsgTypes::BovespaMdxListRplyMsg, FilledMdxList<CMdxListRply2Msg>},
    {MsgTypes::TmxMdxListRplyMsg, FilledMdxList<CMdxListRply2Msg>},
    {MsgTypes::ArcaMdxListRplyMsg, FilledMdxList<CMdxListRply2Msg>},
    {MsgTypes::Alert2Msg, FilledAlert},
    {MsgTypes::NasdaqAlertMsg, FilledAlert},
    {MsgTypes::BovespaAlertMsg, FilledAlert},
    {MsgTypes::TmxAlertMsg, FilledAlert},
    {MsgTypes::ArcaAlertMsg, FilledAlert},
    {MsgTypes::ChartRqstMsg, Plain<CChartRqstMsg>},
    {MsgTypes::ChartRplyMsg,
     [](int t) -> Msg {
         auto m = Make<CChartRplyMsg>(t);
         m->m_PriceDisplay = 14; // the default scale of the bars' prices
         auto bar = std::make_unique<CChartItem>();
         // The bar is consistent in itself: open 11.5 and close 12.25 lie between low 11.25 and
         // high 12.5.
         bar->m_HighPrice = 12.5;
         bar->m_LowPrice = 11.25;
         bar->m_OpenPrice = 11.5;
         bar->m_ClosePrice = 12.25;
         bar->m_Volume = 1000;
         bar->m_BarTime = "202401020930";
         m->m_Items.push_back(std::move(bar));
         return m;
     }},
    // orders
    {MsgTypes::OrderMsg, WithTwo<COrderMsg, &COrderMsg::m_Legs>},
    {MsgTypes::OrderUpdateMsg, Plain<COrderUpdateMsg>},
    {MsgTypes::BulletOrderUpdateMsg, Plain<COrderUpdateMsg>},
    {MsgTypes::FuturesOrderUpdateMsg, Plain<COrderUpdateMsg>},
    {MsgTypes::OptionsOrderUpdateMsg, Plain<COrderUpdateMsg>},
    {MsgTypes::ForexOrderUpdateMsg, Plain<COrderUpdateMsg>},
    {MsgTypes::TradeUpdateMsg, Plain<CTradeUpdateMsg>},
    {MsgTypes::FuturesTradeUpdateMsg, Plain<CTradeUpdateMsg>},
    {MsgTypes::OptionsTradeUpdateMsg, Plain<CTradeUpdateMsg>},
    {MsgTypes::ForexTradeUpdateMsg, Plain<CTradeUpdateMsg>},
    {MsgTypes::OrderListRqstMsg, Plain<COrderListRqstMsg>},
    {MsgTypes::OrderListRplyMsg, WithTwo<COrderListRplyMsg, &COrderListRplyMsg::m_OrderUpdateList>},
    {MsgTypes::TradeListRqstMsg, Plain<CTradeListRqstMsg>},
    {MsgTypes::TradeListRplyMsg, WithTwo<CTradeListRplyMsg, &CTradeListRplyMsg::m_TradeUpdateList>},
    {MsgTypes::OrderQueryRplyMsg, WithAcctsAndTwo<COrderQueryRplyMsg, &COrderQueryRplyMsg::m_OrderUpdateList>},
    {MsgTypes::TradeQueryRplyMsg, WithAcctsAndTwo<CTradeQueryRplyMsg, &CTradeQueryRplyMsg::m_TradeUpdateList>},
    {MsgTypes::BasketListRqstMsg, Plain<CBasketListRqstMsg>},
    {MsgTypes::BasketListRplyMsg, WithTwo<CBasketListRplyMsg, &CBasketListRplyMsg::m_BasketList>},
    {MsgTypes::BasketOrderListRqstMsg, Plain<CBasketOrderListRqstMsg>},
    {MsgTypes::BasketOrderListRplyMsg, WithTwo<CBasketOrderListRplyMsg, &CBasketOrderListRplyMsg::m_OrderUpdateList,
                                               &CBasketOrderListRplyMsg::m_TradeUpdateList>},
    // order records
    {MsgTypes::OrderIdMsg, Plain<COrderIdMsg>},
    {MsgTypes::OrderRecordRplyMsg, Plain<COrderRecordRplyMsg>},
    {MsgTypes::TradeRecordRplyMsg, Plain<CTradeRecordRplyMsg>},
    {MsgTypes::BasketOrderMsg, Plain<CBasketOrderMsg>},
    {MsgTypes::BasketUpdateMsg, Plain<CBasketUpdateMsg>},
    {MsgTypes::RoutingRplyMsg, WithTwo<CRoutingRplyMsg, &CRoutingRplyMsg::m_Routes>},
    {MsgTypes::PropDestListRqstMsg, Plain<CPropDestListRqstMsg>},
    {MsgTypes::PropDestListRplyMsg, WithTwo<CPropDestListRplyMsg, &CPropDestListRplyMsg::m_Dests>},
    {MsgTypes::OrderMaintRplyMsg, Plain<COrderMaintRplyMsg>},
    {MsgTypes::TradeAllocRqstMsg, WithTwo<CTradeAllocRqstMsg, &CTradeAllocRqstMsg::m_AllocItems>},
    {MsgTypes::AcctAllocListRplyMsg, WithTwo<CAcctAllocListRplyMsg, &CAcctAllocListRplyMsg::m_AllocItems>},
    // accounts
    {MsgTypes::AcctRqstMsg, Plain<CAcctRqstMsg>},
    {MsgTypes::AcctRplyMsg, WithTwo<CAcctRplyMsg, &CAcctRplyMsg::m_items, &CAcctRplyMsg::m_groupItems>},
    {MsgTypes::PositionMsg, Plain<CPositionMsg>},
    {MsgTypes::PositionRqstMsg, Plain<CPositionRqstMsg>},
    {MsgTypes::PositionRplyMsg, WithTwo<CPositionRplyMsg, &CPositionRplyMsg::m_items>},
    {MsgTypes::StationListRqstMsg, Plain<CStationListRqstMsg>},
    {MsgTypes::StationListRplyMsg,
     [](int t) -> Msg {
         auto m = Make<CStationListRplyMsg>(t);
         m->m_MsgVersion = 502; // the stations' routing entries framed
         AddTwo(m->m_items);
         // Fill sets only the fields of a station's table, so the lists inside it are filled here.
         // Two stations with two routes and two login servers each make eight inner entries. The
         // elements are pointers, so the loop changes the stations that the message holds.
         for (CStationItem* s : m->m_items)
             AddTwo(s->m_routes, s->m_loginServers);
         return m;
     }},
    {MsgTypes::StationMaintRqstMsg,
     [](int t) -> Msg {
         auto m = Make<CStationMaintRqstMsg>(t);
         // Lists of two names and a list of a single name, so that both lengths make the trip.
         m->m_AcctList = {"A1", "A2"};
         m->m_EntitledStationList = {"S1"};
         m->m_CommNameList = {"C1", "C2"};
         AddTwo(m->m_routes, m->m_loginServers);
         return m;
     }},
    {MsgTypes::StationUpdateMsg, Plain<CStationMaintRqstMsg>},
    {MsgTypes::StationMaintRplyMsg, Plain<CStationMaintRplyMsg>},
    {MsgTypes::StationConfigMsg, WithTwo<CStationConfigMsg, &CStationConfigMsg::m_items>},
    // administration
    {MsgTypes::AcctMaintRqstMsg, WithTwo<CAcctMaintRqstMsg, &CAcctMaintRqstMsg::m_routingItems,
                                         &CAcctMaintRqstMsg::m_riskItems, &CAcctMaintRqstMsg::m_marginTierItems>},
    {MsgTypes::AcctUpdateMsg, Plain<CAcctMaintRqstMsg>},
    {MsgTypes::RiskUpdateMsg, Plain<CAcctMaintRqstMsg>},
    {MsgTypes::AcctMaintRplyMsg, Plain<CAcctMaintRplyMsg>},
    {MsgTypes::OpeningPositionMaintRqstMsg, Plain<COpeningPositionMaintRqstMsg>},
    {MsgTypes::OpeningPositionMaintRplyMsg, Plain<COpeningPositionMaintRplyMsg>},
    {MsgTypes::ConversionMaintRqstMsg, Plain<CConversionMaintRqstMsg>},
    {MsgTypes::ConversionMaintRplyMsg, Plain<CConversionMaintRplyMsg>},
    {MsgTypes::BulletMaintRqstMsg, Plain<CBulletMaintRqstMsg>},
    {MsgTypes::BulletMaintRplyMsg, Plain<CBulletMaintRplyMsg>},
    {MsgTypes::MailMsg, Plain<CMailMsg>},
    {MsgTypes::NewMailMsg, Plain<CNewMailMsg>},
    {MsgTypes::MailListRqstMsg, Plain<CMailListRqstMsg>},
    {MsgTypes::MailListRplyMsg, WithTwo<CMailListRplyMsg, &CMailListRplyMsg::m_items>},
    {MsgTypes::EpListRplyMsg,
     [](int t) -> Msg {
         auto m = Make<CEpListRplyMsg>(t);
         // The entry is already in the list when its fields are set, so the pointer must be the
         // one from AddNew and not a copy of the entry.
         CEpItem* e = m->m_items.AddNew();
         e->m_Symbol = "IBM";
         e->m_Price = 12.5;
         e->m_Detail1 = "D1";
         e->m_Number = 3;
         return m;
     }},
    {MsgTypes::EpUpdateMsg,
     [](int t) -> Msg {
         auto m = Make<CEpUpdateMsg>(t);
         m->m_Action = 'A';
         m->m_Symbol = "IBM";
         m->m_Price = 12.5;
         // The other detail field than the one in the EpListRplyMsg row, so each of the two is
         // carried by one of the cases.
         m->m_Detail2 = "D2";
         m->m_Number = 4;
         return m;
     }},
    {MsgTypes::EpMaintRplyMsg,
     [](int t) -> Msg {
         auto m = Make<CEpMaintRplyMsg>(t);
         m->m_Result = 2;
         m->m_Action = 'D';
         return m;
     }},
    {MsgTypes::HtbMaintRplyMsg, Plain<CHtbMaintRplyMsg>},
    {MsgTypes::CommListRqstMsg, Plain<CCommListRqstMsg>},
    {MsgTypes::CommListRplyMsg, WithTwo<CCommListRplyMsg, &CCommListRplyMsg::m_items>},
    {MsgTypes::CommMaintRplyMsg, Plain<CCommMaintRplyMsg>},
    {MsgTypes::RiskListRqstMsg, Plain<CRiskListRqstMsg>},
    {MsgTypes::RiskListRplyMsg, WithTwo<CRiskListRplyMsg, &CRiskListRplyMsg::m_items>},
    {MsgTypes::MarginTierRqstMsg, Plain<CMarginTierRqstMsg>},
    {MsgTypes::MarginTierRplyMsg, WithTwo<CMarginTierRplyMsg, &CMarginTierRplyMsg::m_items>},
    {MsgTypes::InterestRateRqstMsg, Plain<CInterestRateRqstMsg>},
    {MsgTypes::InterestRateRplyMsg, WithTwo<CInterestRateRplyMsg, &CInterestRateRplyMsg::m_items>},
    {MsgTypes::InterestRateMaintRqstMsg, WithTwo<CInterestRateMaintRqstMsg, &CInterestRateMaintRqstMsg::m_items>},
    {MsgTypes::InterestRateMaintRplyMsg, Plain<CInterestRateMaintRplyMsg>},
};

// The class that the factory builds for a type, null when it leaves the type plain.
const std::type_info* FactoryClassOf(int type)
{
    // An empty body is enough, because only the class matters here: the factory hands back its
    // message even when Decode fails, and the result of Decode is not asked for.
    auto msg = Receive(TextFrame(type, ""));
    // No message at all counts the same as a type left plain.
    if (!msg) return nullptr;
    // Through a reference to a polymorphic object, typeid gives the class that was really built,
    // not the declared CBaseMsg. The named reference also keeps the smart pointer's operator out
    // of the typeid expression.
    const auto& msgObject = *msg;
    // A type_info lives until the program ends, so its address may be returned although msg is
    // destroyed here.
    const std::type_info& t = typeid(msgObject);
    return t == typeid(CBaseMsg) ? nullptr : &t;
}

} // namespace

TEST(RoundTrip, EveryTypeTheFactoryBuildsHasACase)
{
    // Goes through the numbers from 1 up to, but not including, Last. Numbers that the factory
    // does not know come back as plain and need no row.
    for (int type = 1; type < MsgTypes::Last; ++type) {
        const std::type_info* built = FactoryClassOf(type);
        const Case* c =
            std::find_if(std::begin(kCases), std::end(kCases), [type](const Case& k) { return k.type == type; });
        if (!built) {
            // A row for a type that is not built would compare a specific class with a plain
            // message, so it is reported here under its own name.
            EXPECT_EQ(c, std::end(kCases)) << MsgTypeName(type).toStdString() << " is not built by the factory";
            continue;
        }
        if (c == std::end(kCases)) {
            // Records the failure and goes on, so that one run names every type without a row. The
            // continue also keeps c, which points past the last row, from being used below.
            ADD_FAILURE() << MsgTypeName(type).toStdString() << " has no case";
            continue;
        }
        // Having a row is not enough: its maker must create the very class that the factory builds
        // for the type, which the unchecked casts of the binary encoders rely on.
        const Msg made = c->make(type);
        const auto& madeObject = *made;
        EXPECT_EQ(typeid(madeObject), *built) << MsgTypeName(type).toStdString();
    }
}

namespace {

// The fatal checks leave only this function, so a case that cannot go on ends here and the calling
// loop still runs the remaining ones.
void ExpectRoundTrip(const Case& c)
{
    const Msg sent = c.make(c.type);
    // The same encoder serves the sent and the received message, so text is compared with text and
    // binary with binary. Failure of either kind ends as an empty array, which the single check
    // below catches.
    const auto encode = [&c](CBaseMsg& m) {
        QByteArray out;
        if (c.encode) out = c.encode(m);
        else if (!m.Encode(out)) out.clear();
        return out;
    };
    const QByteArray frame = encode(*sent);
    ASSERT_FALSE(frame.isEmpty());
    auto base = MakeReceivedMsg(frame);
    ASSERT_TRUE(base);
    bool ok = false;
    const Msg back = CreateMessageOfType(*base, &ok);
    ASSERT_TRUE(back);
    // Checked apart from the pointer, because a message whose Decode failed is still returned.
    EXPECT_TRUE(ok);
    const auto& backObject = *back;
    const auto& sentObject = *sent;
    EXPECT_EQ(typeid(backObject), typeid(sentObject));
    // Equal classes do not prove equal types where several types share a class, so the number is
    // compared too.
    EXPECT_EQ(back->m_type, c.type);
    // Works only from what Decode stored. A filled field that was dropped or misread on the way
    // leaves the received message with another value, and the second frame then differs from the
    // first.
    const QByteArray again = encode(*back);
    EXPECT_EQ(again.toStdString(), frame.toStdString()); // printed as texts when they differ
    // In a compressed frame one changed field can alter much of the body, which makes the
    // difference above unreadable. The inflated fields show which one it was.
    if (again != frame) { // the bodies inflated, for compressed frames
        EXPECT_EQ(FieldsOf(again).toStdString(), FieldsOf(frame).toStdString());
    }
}

} // namespace

TEST(RoundTrip, EncodeReceiveEncodeGivesTheSameBytes)
{
    for (const Case& c : kCases) {
        // Names the type in each failure, and marks the binary rows, as a type such as QuoteMsg
        // appears twice.
        SCOPED_TRACE(MsgTypeName(c.type).toStdString() + (c.encode ? " (binary)" : ""));
        ExpectRoundTrip(c);
    }
}
