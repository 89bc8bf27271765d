// CGlobal::ConvertOutgoingMsg: the mirror of what the factory does to received
// messages. Just before a message is encoded for a server its symbols go to server
// form (the home market's suffix, share classes split off) and its time texts to
// server time, in place.
#include "core/global/Global.h"

#include "protocol/accounts/PositionMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/admin/MailMsgs.h"
#include "protocol/admin/PositionMaintMsgs.h"
#include "protocol/admin/RiskListMsgs.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/AllocMsgs.h"
#include "protocol/records/OrderMaintMsgs.h"
#include "protocol/records/PropDestMsgs.h"
#include "protocol/records/TradeMaintMsgs.h"
#include "protocol/session/LoginMsgs.h"
#include "protocol/session/SessionMsgs.h"

namespace {

// The text up to its first white space.
QString UpToSpace(const QString& text)
{
    qsizetype end = 0;
    while (end < text.size() && !text[end].isSpace())
        ++end;
    // Text without white space comes back whole, and text starting with a space gives an empty
    // result.
    return text.left(end);
}

} // namespace

// Takes the entries out of the request and adds each again in server form. If "BRK@B" splits as
// "BRK.B" into "BRK" and "B", only the root passes through ToServerSymbol and the class is handed
// to AddSymbol separately.
void CGlobal::RebuildQuoteSymbols(CQuoteRqstMsg& msg, bool convertPairs) const
{
    // The exchange empties the message's list while keeping the old entries for the loop, so
    // AddSymbol starts from an empty list and the old forms do not remain beside the new ones.
    const QStringList entries = std::exchange(msg.m_Sym, {});
    for (const QString& entry : entries) {
        QString copy = entry;
        copy.replace(u'@', u'.');
        QString root, shareClass;
        if (!SplitShareClass(copy, root, shareClass)) {
            // The cut is made on the original entry, not on the copy, so dots in the root survive:
            // when the split fails, "RY.CA@*" gives the root "RY.CA" and no class.
            const qsizetype at = entry.indexOf(u'@');
            root = at >= 0 ? entry.left(at) : entry;
            shareClass.clear();
        }
        // Without convertPairs a forex pair keeps its text; every other root is converted in both
        // modes.
        if (convertPairs || !IsForexPair(root, false)) root = ToServerSymbol(root);
        msg.AddSymbol(root, shareClass);
    }
}

// Chooses the fields to convert by message type and overwrites them, so the caller's object holds
// server forms afterwards. Run it once per message: with a nonzero offset, a second pass would
// shift the time texts again.
void CGlobal::ConvertOutgoingMsg(CBaseMsg& msg)
{
    auto sym = [this](QString& s) { s = ToServerSymbol(s); };
    auto shift = [this](std::initializer_list<QString*> times) {
        // With no offset the time texts are left exactly as they were, not parsed and rewritten.
        if (m_serverTimeOffset == 0) return;
        for (QString* t : times)
            *t = ShiftTimeText(*t);
    };

    // The static_casts below rely on the type code matching the object's class. Where dynamic_cast
    // is used instead, an object of another class passes through unchanged.
    switch (msg.GetType()) {
    case MsgTypes::LoginMsg: {
        auto& m = static_cast<CLoginMsg&>(msg);
        shift({&m.m_Time, &m.m_MarketOpenTime, &m.m_MarketCloseTime});
        break;
    }
    case MsgTypes::OrderMsg: {
        auto& m = static_cast<COrderMsg&>(msg);
        sym(m.m_Sym);
        sym(m.m_Underlying);
        shift({&m.m_OrderTime, &m.m_LocateTime, &m.m_OrderRcvdTime, &m.m_OrderSentTime, &m.m_StartTime, &m.m_EndTime});
        break;
    }
    case MsgTypes::QuoteRqstMsg:
    case MsgTypes::TimeSalesRqstMsg:
        if (auto* m = dynamic_cast<CQuoteRqstMsg*>(&msg)) RebuildQuoteSymbols(*m, false);
        break;
    case MsgTypes::BookOfBrokersRqstMsg:
        // Only requests with bit 0x20 set have their symbols rebuilt, and here forex pairs are
        // converted too.
        if (auto* m = dynamic_cast<CQuoteRqstMsg*>(&msg); m && (m->m_SpecialInst & 0x20)) RebuildQuoteSymbols(*m, true);
        break;
    case MsgTypes::TradeListRqstMsg: sym(static_cast<CTradeListRqstMsg&>(msg).m_Sym); break;
    case MsgTypes::PositionRqstMsg: sym(static_cast<CPositionRqstMsg&>(msg).m_Sym); break;
    case MsgTypes::OpeningPositionMaintRqstMsg: sym(static_cast<COpeningPositionMaintRqstMsg&>(msg).m_Sym); break;
    case MsgTypes::ConversionMaintRqstMsg: sym(static_cast<CConversionMaintRqstMsg&>(msg).m_Sym); break;
    case MsgTypes::BulletMaintRqstMsg: sym(static_cast<CBulletMaintRqstMsg&>(msg).m_Sym); break;
    case MsgTypes::BookRqstMsg:
    case MsgTypes::BookSnapRqstMsg:
        if (auto* m = dynamic_cast<CBookRqstMsg*>(&msg)) sym(m->m_Sym);
        break;
    case MsgTypes::TradeMaintRqstMsg: {
        auto& m = static_cast<CTradeMaintRqstMsg&>(msg);
        sym(m.m_Sym);
        sym(m.m_Underlying);
        shift({&m.m_OrderTime, &m.m_TradeTime, &m.m_RecCreateTime, &m.m_UpdateTime, &m.m_OrderRcvdTime});
        break;
    }
    case MsgTypes::OrderMaintRqstMsg: {
        auto& m = static_cast<COrderMaintRqstMsg&>(msg);
        sym(m.m_Sym);
        shift({&m.m_OrderTime, &m.m_ReplaceTime, &m.m_UpdateTime, &m.m_RecCreateTime, &m.m_OrderRcvdTime});
        break;
    }
    case MsgTypes::AcctMaintRqstMsg: {
        auto& m = static_cast<CAcctMaintRqstMsg&>(msg);
        shift({&m.m_UpdateTime});
        // Items() yields pointers to the risk items, so each product is changed inside the message
        // itself.
        for (CRiskItem* r : m.m_riskItems.Items())
            sym(r->m_Product);
        break;
    }
    case MsgTypes::ChartRqstMsg: {
        auto& m = static_cast<CChartRqstMsg&>(msg);
        const qsizetype at = m.m_Sym.indexOf(u'@');
        if (at < 0) break; // the windows always name the source; without one the text stays
        // Only the part before the '@' is a symbol. The source after it is cut at its first white
        // space, so "IBM@X 5" becomes the server form of "IBM" followed by "@X".
        m.m_Sym = ToServerSymbol(m.m_Sym.left(at)) + u'@' + UpToSpace(m.m_Sym.mid(at + 1));
        break;
    }
    case MsgTypes::NewMailMsg: shift({&static_cast<CNewMailMsg&>(msg).m_Time}); break;
    case MsgTypes::NewsHeadlineRqstMsg: sym(static_cast<CNewsHeadlineRqstMsg&>(msg).m_Key); break;
    case MsgTypes::MdxListRqst2Msg:
    case MsgTypes::NasdaqMdxListRqstMsg:
    case MsgTypes::BovespaMdxListRqstMsg:
    case MsgTypes::TmxMdxListRqstMsg:
    case MsgTypes::ArcaMdxListRqstMsg:
        // These five types are all handled as CMdxListRqst2Msg. Iterating by reference is what
        // makes the conversion reach the stored keys.
        for (QString& s : static_cast<CMdxListRqst2Msg&>(msg).m_Keys)
            sym(s);
        break;
    case MsgTypes::PropDestListMaintRqstMsg:
        // This request type is looked for in the reply's class, whose destinations carry the order
        // times to shift.
        if (auto* m = dynamic_cast<CPropDestListRplyMsg*>(&msg))
            for (CPropDestItem& d : m->m_Dests)
                shift({&d.m_OrderTime});
        break;
    case MsgTypes::SymLookupRqstMsg: {
        auto& m = static_cast<CSymLookupRqstMsg&>(msg);
        // The text is treated as a symbol only for type 'S'; for other types it goes out as
        // entered.
        if (m.m_Type == 'S') sym(m.m_Text);
        break;
    }
    case MsgTypes::TradeAllocRqstMsg:
        for (CTradeAllocItem& a : static_cast<CTradeAllocRqstMsg&>(msg).m_AllocItems) {
            sym(a.m_Sym);
            sym(a.m_Underlying);
        }
        break;
    case MsgTypes::EtbInfoRqstMsg: {
        auto& m = static_cast<CGeneralMsg&>(msg);
        const qsizetype comma = m.m_Value.indexOf(u',');
        if (comma < 0) break;
        // The part up to the first comma is kept, and the symbol after it ends at white space:
        // "A,IBM x" becomes "A," and the server form of "IBM". A value without a comma has already
        // left the case unchanged.
        m.m_Value = m.m_Value.left(comma) + u',' + ToServerSymbol(UpToSpace(m.m_Value.mid(comma + 1)));
        break;
    }
    default: break; // the order and trade query requests have no class of their own yet
    }
}
