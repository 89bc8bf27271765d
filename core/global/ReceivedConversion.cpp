// CGlobal: what the message factory does to a decoded message before anything else
// sees it: symbols to the form a trader types, time texts from server time to local
// time. And the symbol forms and time shifts it uses.
#include "core/global/Global.h"

#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/accounts/StationMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/admin/HtbMsgs.h"
#include "protocol/admin/MailMsgs.h"
#include "protocol/admin/RiskListMsgs.h"
#include "protocol/admin/TradePointMsgs.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteItem.h"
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
#include "protocol/records/BasketMsgs.h"
#include "protocol/records/OrderRecordMsgs.h"
#include "protocol/records/PropDestMsgs.h"
#include "protocol/records/TradeRecordMsgs.h"
#include "protocol/session/LogMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/texts/DateTexts.h"

namespace {

template <class E> auto& Item(E& e)
{
    if constexpr (requires { *e; })
        return *e;
    else
        return e;
}

template <class List, class Fn> void ForEach(List& list, Fn fn)
{
    for (auto& e : list)
        fn(Item(e));
}
template <class T, class Fn> void ForEach(CItemList<T>& list, Fn fn)
{
    for (T* e : list.Items())
        fn(*e);
}

} // namespace

// ---------------------------------------------------------------- symbols and times

namespace {

QString Shift(const QString& text, qint64 seconds)
{
    if (seconds == 0) return text; // no offset: the text as it came (no round trip through local time)
    if (text.size() == 14) {
        const TimeValue t = ParseDateTimeYmdHms(text);
        return t ? FormatDateTimeYmdHms(t + seconds) : text;
    }
    if (text.size() == 6 && text != QLatin1String("000000")) {
        // A time of day moves round the clock: 23:30:00 an hour on is 00:30:00 (no date, so
        // no daylight-saving day of its own can bend the sum).
        int h = 0, m = 0, s = 0;
        bool ok = true;
        for (int i = 0; i < 6 && ok; ++i)
            ok = text[i].isDigit();
        if (!ok) return text;
        h = text.mid(0, 2).toInt();
        m = text.mid(2, 2).toInt();
        s = text.mid(4, 2).toInt();
        if (h > 23 || m > 59 || s > 59) return text;
        constexpr qint64 day = 24 * 3600;
        const qint64 t = ((qint64(h) * 3600 + m * 60 + s + seconds) % day + day) % day;
        return QString::asprintf("%02d%02d%02d", int(t / 3600), int(t / 60 % 60), int(t % 60));
    }
    return text;
}

} // namespace

QString CGlobal::ShiftTimeTextFromServer(const QString& text) const
{
    return Shift(text, -m_serverTimeOffset);
}

QString CGlobal::ShiftTimeText(const QString& text) const
{
    return Shift(text, m_serverTimeOffset);
}

// ---------------------------------------------------------------- received messages

void CGlobal::ConvertReceived(CBaseMsg& msg)
{
    // Every quote passes here: nothing is assigned when nothing changes.
    auto sym = [this](QString& s) {
        if (!m_homeMarket.isEmpty()) s = ToDisplaySymbol(s);
    };
    auto shift = [this](QString& t) {
        if (m_serverTimeOffset != 0) t = ShiftTimeTextFromServer(t);
    };
    auto shiftAll = [&](std::initializer_list<QString*> times) {
        for (QString* t : times)
            shift(*t);
    };
    auto symList = [&](QStringList& list) {
        for (QString& s : list)
            sym(s);
    };
    // The symbol part of an Object key "SYM@rest".
    auto objectKey = [&](QString& key) {
        if (m_homeMarket.isEmpty()) return;
        const qsizetype at = key.indexOf(u'@');
        if (at < 0) return;
        key = ToDisplaySymbol(key.left(at)) + key.mid(at);
    };
    auto orderUpdate = [&](COrderUpdateFields& o) {
        sym(o.m_Sym);
        sym(o.m_Underlying);
        o.m_Maturity = o.m_Maturity.trimmed();
        shiftAll({&o.m_UpdateTime, &o.m_OrderTime, &o.m_OrderRcvdTime, &o.m_StartTime, &o.m_EndTime});
    };
    auto tradeUpdate = [&](CTradeUpdateFields& t) {
        sym(t.m_Sym);
        sym(t.m_Underlying);
        t.m_Maturity = t.m_Maturity.trimmed();
        shiftAll({&t.m_UpdateTime, &t.m_OrderTime, &t.m_TradeTime});
    };

    switch (msg.GetType()) {
    case MsgTypes::LoginMsg: {
        auto& m = static_cast<CLoginMsg&>(msg);
        shiftAll({&m.m_Time, &m.m_MarketOpenTime, &m.m_MarketCloseTime});
        break;
    }
    case MsgTypes::OrderMsg: {
        auto& m = static_cast<COrderMsg&>(msg);
        sym(m.m_Sym);
        sym(m.m_Underlying);
        shiftAll(
            {&m.m_OrderTime, &m.m_LocateTime, &m.m_OrderRcvdTime, &m.m_OrderSentTime, &m.m_StartTime, &m.m_EndTime});
        break;
    }
    case MsgTypes::QuoteMsg: {
        auto& m = static_cast<CQuoteMsg&>(msg);
        if (m.m_Instrument == 'X') break;
        objectKey(m.m_Object);
        sym(m.m_Symbol);
        break;
    }
    case MsgTypes::Quote2Msg: {
        auto& m = static_cast<CQuote2Msg&>(msg);
        if (m.m_Instrument == 'X') break;
        objectKey(m.m_Object);
        sym(m.m_Symbol);
        break;
    }
    case MsgTypes::QuoteRplyMsg:
    case MsgTypes::L2QuoteSnapUpdateMsg: {
        auto& m = static_cast<CQuoteRplyMsg&>(msg);
        sym(m.m_Underlying);
        for (CQuoteItem* q = m.GetFirstItem(); q; q = m.GetNextItem()) {
            if (!IsForexPair(q->m_Symbol, false)) sym(q->m_Symbol);
            sym(q->m_Underlying);
            if (q->m_Instrument == 'O') q->m_Exch = 'O';
        }
        break;
    }
    case MsgTypes::BookOfBrokersRplyMsg: {
        auto& m = static_cast<CQuoteRplyMsg&>(msg);
        for (CQuoteItem* q = m.GetFirstItem(); q; q = m.GetNextItem())
            sym(q->m_Symbol);
        break;
    }
    case MsgTypes::OrderUpdateMsg:
    case MsgTypes::BulletOrderUpdateMsg:
    case MsgTypes::FuturesOrderUpdateMsg:
    case MsgTypes::OptionsOrderUpdateMsg:
    case MsgTypes::ForexOrderUpdateMsg: orderUpdate(static_cast<COrderUpdateMsg&>(msg)); break;
    case MsgTypes::TradeUpdateMsg:
    case MsgTypes::FuturesTradeUpdateMsg:
    case MsgTypes::OptionsTradeUpdateMsg:
    case MsgTypes::ForexTradeUpdateMsg: tradeUpdate(static_cast<CTradeUpdateMsg&>(msg)); break;
    case MsgTypes::OrderListRplyMsg:
        ForEach(static_cast<COrderListRplyMsg&>(msg).m_OrderUpdateList, orderUpdate);
        break;
    case MsgTypes::OrderQueryRplyMsg:
        ForEach(static_cast<COrderQueryRplyMsg&>(msg).m_OrderUpdateList, orderUpdate);
        break;
    case MsgTypes::TradeListRplyMsg: {
        auto& m = static_cast<CTradeListRplyMsg&>(msg);
        sym(m.m_Sym);
        ForEach(m.m_TradeUpdateList, tradeUpdate);
        break;
    }
    case MsgTypes::TradeQueryRplyMsg:
        ForEach(static_cast<CTradeQueryRplyMsg&>(msg).m_TradeUpdateList, tradeUpdate);
        break;
    case MsgTypes::BasketOrderListRplyMsg: {
        auto& m = static_cast<CBasketOrderListRplyMsg&>(msg);
        ForEach(m.m_OrderUpdateList, orderUpdate);
        ForEach(m.m_TradeUpdateList, tradeUpdate);
        break;
    }
    case MsgTypes::LogMsg: shift(static_cast<CLogMsg&>(msg).m_Time); break;
    case MsgTypes::MailMsg: shift(static_cast<CMailMsg&>(msg).m_Time); break;
    case MsgTypes::NewMailMsg: shift(static_cast<CNewMailMsg&>(msg).m_Time); break;
    case MsgTypes::BasketUpdateMsg: shift(static_cast<CBasketUpdateMsg&>(msg).m_Time); break;
    case MsgTypes::LogListRplyMsg: {
        auto& m = static_cast<CLogListRplyMsg&>(msg);
        for (CLogItem* i = m.GetFirstItem(); i; i = m.GetNextItem())
            shift(i->m_Time);
        break;
    }
    case MsgTypes::MailListRplyMsg:
        ForEach(static_cast<CMailListRplyMsg&>(msg).m_items, [&](CMailItem& i) { shift(i.m_Time); });
        break;
    case MsgTypes::BasketListRplyMsg:
        ForEach(static_cast<CBasketListRplyMsg&>(msg).m_BasketList, [&](CBasketItem& i) { shift(i.m_Time); });
        break;
    case MsgTypes::StationListRplyMsg:
        ForEach(static_cast<CStationListRplyMsg&>(msg).m_items, [&](CStationItem& i) { shift(i.m_LoginTime); });
        break;
    case MsgTypes::AckMsg: {
        auto& m = static_cast<CAckMsg&>(msg);
        sym(m.m_Sym);
        shift(m.m_Time);
        break;
    }
    case MsgTypes::PositionMsg: sym(static_cast<CPositionMsg&>(msg).m_Sym); break;
    case MsgTypes::ChartRplyMsg: sym(static_cast<CChartRplyMsg&>(msg).m_Sym); break;
    case MsgTypes::HtbMaintRplyMsg: sym(static_cast<CHtbMaintRplyMsg&>(msg).m_Sym); break;
    case MsgTypes::PositionRplyMsg: {
        auto& m = static_cast<CPositionRplyMsg&>(msg);
        sym(m.m_Sym);
        ForEach(m.m_items, [&](CPositionItem& i) { sym(i.m_Sym); });
        break;
    }
    case MsgTypes::BookUpdateMsg: {
        auto& m = static_cast<CBookUpdateMsg&>(msg);
        objectKey(m.m_Object);
        sym(m.m_Sym);
        break;
    }
    case MsgTypes::BookRplyMsg:
    case MsgTypes::BookSnapUpdateMsg: {
        auto& m = static_cast<CBookRplyMsg&>(msg);
        sym(m.m_Sym);
        sym(m.m_Underlying);
        break;
    }
    case MsgTypes::AcctRplyMsg:
        ForEach(static_cast<CAcctRplyMsg&>(msg).m_items, [&](CAcctItem& i) { shift(i.m_UpdateTime); });
        break;
    case MsgTypes::TradeRecordRplyMsg: {
        auto& m = static_cast<CTradeRecordRplyMsg&>(msg);
        sym(m.m_Sym);
        sym(m.m_Underlying);
        shiftAll({&m.m_UpdateTime, &m.m_OrderTime, &m.m_TradeTime, &m.m_RecCreateTime});
        break;
    }
    case MsgTypes::OrderRecordRplyMsg: {
        auto& m = static_cast<COrderRecordRplyMsg&>(msg);
        sym(m.m_Sym);
        sym(m.m_Underlying);
        shiftAll({&m.m_UpdateTime, &m.m_OrderTime, &m.m_RecCreateTime, &m.m_ReplaceTime, &m.m_OrderRcvdTime,
                  &m.m_StartTime, &m.m_EndTime});
        break;
    }
    case MsgTypes::AcctUpdateMsg:
    case MsgTypes::RiskUpdateMsg: {
        auto& m = static_cast<CAcctMaintRqstMsg&>(msg);
        shift(m.m_UpdateTime);
        ForEach(m.m_riskItems, [&](CRiskItem& i) { sym(i.m_Product); });
        break;
    }
    case MsgTypes::RiskListRplyMsg:
        ForEach(static_cast<CRiskListRplyMsg&>(msg).m_items, [&](CRiskItem& i) { sym(i.m_Product); });
        break;
    case MsgTypes::NewsHeadlineMsg: symList(static_cast<CNewsHeadlineMsg&>(msg).m_Key); break;
    case MsgTypes::TopTenRplyMsg: symList(static_cast<CTopTenRplyMsg&>(msg).m_SymList); break;
    case MsgTypes::TopTenMsg: symList(static_cast<CTopTenMsg&>(msg).m_SymList); break;
    case MsgTypes::NewsHeadlineRplyMsg: sym(static_cast<CNewsHeadlineRplyMsg&>(msg).m_Key); break;
    case MsgTypes::EpUpdateMsg: sym(static_cast<CEpUpdateMsg&>(msg).m_Symbol); break;
    case MsgTypes::Alert2Msg:
    case MsgTypes::NasdaqAlertMsg:
    case MsgTypes::BovespaAlertMsg:
    case MsgTypes::TmxAlertMsg:
    case MsgTypes::ArcaAlertMsg: sym(static_cast<CAlert2Msg&>(msg).m_Symbol); break;
    case MsgTypes::ScannerMsg: sym(static_cast<CScannerMsg&>(msg).m_Symbol); break;
    case MsgTypes::EpListRplyMsg:
        ForEach(static_cast<CEpListRplyMsg&>(msg).m_items, [&](CEpItem& i) { sym(i.m_Symbol); });
        break;
    case MsgTypes::MdxListRply2Msg:
    case MsgTypes::NasdaqMdxListRplyMsg:
    case MsgTypes::BovespaMdxListRplyMsg:
    case MsgTypes::TmxMdxListRplyMsg:
    case MsgTypes::ArcaMdxListRplyMsg:
        ForEach(static_cast<CMdxListRply2Msg&>(msg).m_Entries, [&](CMdx2Item& i) { sym(i.m_Symbol); });
        break;
    case MsgTypes::ScannerRplyMsg:
        ForEach(static_cast<CScannerRplyMsg&>(msg).m_Entries, [&](CScannerItem& i) { sym(i.m_Symbol); });
        break;
    case MsgTypes::SymLookupRplyMsg:
        ForEach(static_cast<CSymLookupRplyMsg&>(msg).m_Items, [&](CSymItem& i) { sym(i.m_Sym); });
        break;
    case MsgTypes::LeveragedEtfMsg:
        ForEach(static_cast<CSymInfoRplyMsg&>(msg).m_Items, [&](CSymItem& i) { sym(i.m_Sym); });
        break;
    case MsgTypes::FuturesSymListRplyMsg: {
        auto& m = static_cast<CFuturesSymListRplyMsg&>(msg);
        symList(m.m_Sym);
        ForEach(m.m_Items, [&](CSymItem& i) { sym(i.m_Sym); });
        break;
    }
    case MsgTypes::PropDestListRplyMsg:
        ForEach(static_cast<CPropDestListRplyMsg&>(msg).m_Dests, [&](CPropDestItem& i) { shift(i.m_OrderTime); });
        break;
    case MsgTypes::EtbInfoRplyMsg: {
        auto& m = static_cast<CGeneralMsg&>(msg);
        const qsizetype comma = m.m_Value.indexOf(u',');
        if (comma < 0) break;
        QString after = m.m_Value.mid(comma + 1);
        qsizetype end = 0;
        while (end < after.size() && !after[end].isSpace())
            ++end;
        m.m_Value = m.m_Value.left(comma) + u',' + ToDisplaySymbol(after.left(end));
        break;
    }
    default: break;
    }
}
