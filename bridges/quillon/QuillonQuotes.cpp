// Level I quotes, Level II makers and order books.
#include <QDateTime>
#include <unordered_map>

#include "bridges/quillon/SymbolBytes.h"
#include "bridges/quillon/QuillonFrame.h"
#include "bridges/quillon/QuillonRecords.h"
#include "bridges/quillon/vendor/VendorQ.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"

using namespace Quillon;
using namespace QuillonRecords;

namespace {

QString Hms(qint64 timeValue)
{
    return QDateTime::fromSecsSinceEpoch(timeValue).toLocalTime().toString(QStringLiteral("HHmmss"));
}

// The quote time of bytes 87-93 (UTC), in local time; empty unless presence bits 4 to 9 are all set.
QString QuoteTime(const CRecordView& r)
{
    const quint32 bits = r.U32(0);
    if ((bits & 0x3f0u) != 0x3f0u) return {};
    const QDate date(r.U16(92), r.U8(91), r.U8(90));
    const QTime time(r.U8(89), r.U8(88), r.U8(87));
    if (!date.isValid() || !time.isValid()) return {};
    return QDateTime(date, time, Qt::UTC).toLocalTime().toString(QStringLiteral("HHmmss"));
}

struct SplitMain {
    QString root;
    char exch = '*';
};

SplitMain Split(const QByteArray& main)
{
    QByteArray root, cls;
    BridgeSymbols::SplitShareClass(main, root, cls);
    return {Latin(root), cls.isEmpty() ? '*' : cls[0]};
}

void CopyRouting(CBaseMsg& to, const CBaseMsg& from)
{
    to.m_SourceHostName = from.m_SourceHostName;
    to.m_SourceIp = from.m_SourceIp;
    to.m_SourcePort = from.m_SourcePort;
    to.m_SourceThreadId = from.m_SourceThreadId;
    to.m_Instrument = from.m_Instrument;
}
} // namespace

double CQuillonFrame::Price(const CRecordView& record, int offset) const
{
    double v = 0;
    m_vendor.DbcPriceToDouble(record.I32(offset), record.U8(84), &v);
    return v;
}

void CQuillonFrame::AdviseSymbol(const QByteArray& v, bool start, CBaseMsg& received, const QByteArray& m,
                                 int historyNumber, bool keep, const CQuoteRqstMsg* request)
{
    if (start) {
        if (historyNumber > 0) {
            m_pendingHistoryQuotes[v].append(historyNumber);
        } else if (keep && request) {
            m_symbols.Set(v, m);
            auto copy = std::make_unique<CQuoteRqstMsg>();
            CopyRouting(*copy, received);
            CopyQuoteRequestOnlyFields(*copy, *request);
            m_pendingQuotes[v].push_back(std::move(copy));
        }
    }
    Log((start ? "DbcAddDMSymbol (" : "DbcDeleteDMSymbol (") + v + ")");
    if (start) {
        const int r = m_vendor.DbcAddDMSymbol(m_handles[L1], v, VendorQ::eADVISE);
        if (r != 0) Log("ERROR: DbcAddDMSymbol (eADVISE) failed(" + Num(r) + ")");
        // A snapshot stays subscribed like a streaming request until orvix stops it.
        if (r == 0 && request && request->m_SnapQuote && !request->m_Registering)
            Log("Snapshot " + v + " stays subscribed (" + Num(++m_snapshotsKept) + " kept)");
    } else {
        const int r = m_vendor.DbcDeleteDMSymbol(m_handles[L1], v);
        if (r != 0) Log("ERROR: DbcDeleteDMSymbol (eADVISE) failed(" + Num(r) + ")");
    }
}

void CQuillonFrame::OnQuoteData(const QByteArray& s, const CRecordView& record, const QuoteExtras* extras)
{
    m_currentMain = m_symbols.MainOf(s);
    auto pending = m_pendingQuotes.find(s);
    if (pending != m_pendingQuotes.end()) {
        auto waiting = std::move(pending->second);
        m_pendingQuotes.erase(pending);
        for (auto& request : waiting)
            SendQuoteReply(*request, record, extras);
    }
    auto history = m_pendingHistoryQuotes.find(s);
    if (history != m_pendingHistoryQuotes.end()) {
        const QList<int> numbers = std::move(*history);
        m_pendingHistoryQuotes.erase(history);
        for (int n : numbers)
            CompleteHistoryBars(record, n);
    }
    SendQuoteUpdate(record, 0, false);
    // A time-and-sales subscription is the symbol followed by "=*"; a share class (BRK=B) is not one.
    if (s.endsWith("=*")) {
        if (record.U8(100) & 1) {
            SendQuoteUpdate(record, '&', true);
        } else {
            SendQuoteUpdate(record, '&', false);
            SendQuoteUpdate(record, 't', false);
        }
    }
}

void CQuillonFrame::SendQuoteReply(const CQuoteRqstMsg& request, const CRecordView& r, const QuoteExtras* extras)
{
    auto reply = std::make_unique<CQuoteRplyMsg>();
    CopyQuoteRequestFields(*reply, request);
    if (request.m_SnapQuote) reply->SetDestFromSource(request);
    CQuoteItem item;
    const SplitMain sm = Split(m_currentMain);
    item.m_Symbol = sm.root;
    item.m_Exch = sm.exch;
    item.m_Instrument = request.m_Instrument;
    const quint32 bits = r.U32(0);
    const bool times100 = !BridgeSymbols::HasExchangeSuffix(m_currentMain);
    if (r.U32(198) & Bit(31)) {
        item.m_ExtLastPrice = Price(r, 44);
        item.m_ValidFlags[1] |= QuoteValid::ExtLast;
    }
    if (bits & Bit(31)) {
        item.m_LastPrice = Price(r, 8);
        item.m_ValidFlags[0] |= QuoteValid::Last;
        item.m_LastTime = Hms(r.I32(106));
    }
    if (bits & Bit(30)) {
        item.m_BidPrice = Price(r, 12);
        item.m_ValidFlags[0] |= QuoteValid::Bid;
        item.m_BidTime = Hms(r.I32(190));
    }
    if (bits & Bit(29)) {
        item.m_AskPrice = Price(r, 16);
        item.m_ValidFlags[0] |= QuoteValid::Ask;
        item.m_AskTime = Hms(r.I32(194));
    }
    if (bits & Bit(28)) item.m_HighPrice = Price(r, 20), item.m_ValidFlags[0] |= QuoteValid::High;
    if (bits & Bit(27)) item.m_LowPrice = Price(r, 24), item.m_ValidFlags[0] |= QuoteValid::Low;
    if (bits & Bit(26)) item.m_OpenPrice = Price(r, 28), item.m_ValidFlags[0] |= QuoteValid::Open;
    if (bits & Bit(24)) item.m_ClosePrice = Price(r, 36), item.m_ValidFlags[0] |= QuoteValid::Close;
    if (bits & Bit(21)) item.m_LastSize = r.I32(48);
    if (bits & Bit(20)) item.m_CumVolume = r.I32(52);
    if (bits & Bit(18)) item.m_BidSize = times100 ? r.Lots(60) : r.I32(60);
    if (bits & Bit(17)) item.m_AskSize = times100 ? r.Lots(64) : r.I32(64);
    const QString quoteTime = QuoteTime(r);
    if (!quoteTime.isEmpty()) item.m_LastTime = quoteTime;
    if (bits & Bit(16)) item.m_BidExch = char(r.U8(68));
    if (bits & Bit(15)) item.m_AskExch = char(r.U8(72));
    if (bits & Bit(14)) item.m_LastExch = char(r.U8(76));
    if (bits & Bit(13)) item.m_TradeCondition = char(r.U8(80));
    const quint8 second = r.U8(4);
    if (second & 0x20) item.m_AuxValue1 = Price(r, 158), item.m_ValidFlags[1] |= 0x01;
    if (second & 0x10) item.m_AuxValue2 = Price(r, 162), item.m_ValidFlags[1] |= 0x01;
    if (extras) {
        item.m_ValidFlags[1] |= 0x01 | 0x02;
        item.m_CompanyName = Latin(extras->companyName);
        if (extras->hasPrice1) item.m_AuxValue1 = extras->price1;
        if (extras->hasPrice2) item.m_AuxValue2 = extras->price2;
        item.m_Eps = extras->eps;
        item.m_SharesOutstanding = extras->sharesOutstanding;
        item.m_DivAmt = extras->value53;
        item.m_Beta = extras->value55;
        if (extras->exDate > 0) {
            item.m_ExDivDate =
                QDateTime::fromSecsSinceEpoch(extras->exDate).toLocalTime().toString(QStringLiteral("yyyyMMdd"));
            item.m_StateBytes[0] |= 0x20;
        }
    }
    reply->AddItem(std::move(item));
    SendAndDelete(std::move(reply));
}

void CQuillonFrame::SendQuoteUpdate(const CRecordView& r, char kind, bool bidAsk)
{
    if (!m_host.HasLink()) return;
    CQuoteMsg msg;
    msg.m_Level = 1;
    msg.m_QuoteService = 127;
    msg.m_Instrument = BridgeSymbols::GetInstrument(m_currentMain);
    msg.m_Market = BridgeSymbols::GetMarket(m_currentMain);
    const SplitMain sm = Split(m_currentMain);
    msg.m_Symbol = sm.root;
    msg.m_Exch = sm.exch;
    msg.m_Object = sm.root + u'@' + QChar(kind != 0 ? kind : sm.exch);
    const quint32 bits = r.U32(0);
    const bool times100 = !BridgeSymbols::HasExchangeSuffix(m_currentMain);
    if (r.U32(198) & Bit(31)) {
        msg.m_LastPrice = Price(r, 44);
        msg.m_ValidFlags[0] |= 0x40;
    } else if (bits & Bit(31)) {
        msg.m_LastPrice = Price(r, 8);
        msg.m_ValidFlags[0] |= 0x01;
    }
    if (bits & Bit(30)) msg.m_BidPrice = Price(r, 12), msg.m_ValidFlags[0] |= 0x02;
    if (bits & Bit(29)) msg.m_AskPrice = Price(r, 16), msg.m_ValidFlags[0] |= 0x04;
    if (bits & Bit(28)) msg.m_HighPrice = Price(r, 20), msg.m_ValidFlags[0] |= 0x10;
    if (bits & Bit(27)) msg.m_LowPrice = Price(r, 24), msg.m_ValidFlags[0] |= 0x20;
    if (bits & Bit(26)) msg.m_OpenPrice = Price(r, 28), msg.m_ValidFlags[0] |= 0x08;
    if (bits & Bit(21)) msg.m_LastSize = r.I32(48);
    if (bits & Bit(18)) msg.m_BidSize = times100 ? r.Lots(60) : r.I32(60);
    if (bits & Bit(17)) msg.m_AskSize = times100 ? r.Lots(64) : r.I32(64);
    if (bits & Bit(20)) msg.m_CumVolume = r.I32(52);
    msg.m_UpdateTime = QuoteTime(r);
    if (bits & Bit(16)) msg.m_BidExch = char(r.U8(68));
    if (bits & Bit(15)) msg.m_AskExch = char(r.U8(72));
    if (bits & Bit(14)) msg.m_LastExch = char(r.U8(76));
    if (kind == '&' || kind == 't') {
        if (bidAsk) {
            msg.m_ValidFlags[0] &= quint8(~0x41);
            msg.m_LastPrice = -1;
            msg.m_LastSize = -1;
            msg.m_LastExch = 0;
        } else {
            msg.m_ValidFlags[0] &= quint8(~0x06);
            msg.m_BidPrice = msg.m_AskPrice = -1;
            msg.m_BidSize = msg.m_AskSize = -1;
            msg.m_BidExch = msg.m_AskExch = 0;
        }
    }
    m_host.Send(msg);
}

void CQuillonFrame::SubscribeDepth(CQuoteRqstMsg& request, const QByteArray& v, bool start, CBaseMsg& received,
                                   const QByteArray& m)
{
    if (request.m_SpecialInst == 4) return;
    const QByteArray key = v + '_' + Num(LevelTwoKey);
    if (start) {
        m_symbols.Set(v, m);
        auto copy = std::make_unique<CQuoteRqstMsg>();
        CopyRouting(*copy, received);
        CopyQuoteRequestFields(*copy, request);
        copy->m_FundamentalData = request.m_FundamentalData;
        copy->m_LongTime = request.m_LongTime;
        copy->m_Id = request.m_Id;
        m_pendingLevelTwo[key].push_back(std::move(copy));
    }
    Log((start ? "SubscribeDepthSymbol-L2 (" : "UnsubscribeDepthSymbol-L2 (") + key + ")");
    DepthOnL2(v, LevelTwoKey, 1, 3, start, "L2");
}

void CQuillonFrame::DepthOnL2(const QByteArray& v, qint64 depthKey, int exchange, int bookType, bool start,
                              const char* what)
{
    const QByteArray key = v + '_' + Num(depthKey);
    if (start) {
        m_depthSubscriptions[key] = {v, depthKey, exchange, bookType};
        const int r = m_vendor.SubscribeDepthSymbol(m_handles[L2], v, depthKey, exchange, bookType, -1, 0);
        if (r != 0) Log("ERROR: SubscribeDepthSymbol-" + QByteArray(what) + " failed(" + Num(r) + ")");
    } else {
        m_depthSubscriptions.erase(key);
        const int r = m_vendor.UnsubscribeDepthSymbol(m_handles[L2], v, depthKey);
        if (r != 0) Log("ERROR: UnsubscribeDepthSymbol-" + QByteArray(what) + " failed(" + Num(r) + ")");
    }
}

void CQuillonFrame::SubscribeBookDepth(const QByteArray& v, bool start, CBaseMsg& received, CBookRqstMsg& request,
                                       const QByteArray& m)
{
    int n = 0, t = 0;
    QuillonSymbols::GetVendorExchange(request.m_Origin.toLatin1(), n, t);
    const qint64 depthKey = n + 1000LL * t;
    const QByteArray key = v + '_' + Num(depthKey);
    Log((start ? "SubscribeDepthSymbol-Book (" : "UnsubscribeDepthSymbol-Book (") + key + ")");
    if (start) {
        m_symbols.Set(v, m);
        auto copy = std::make_unique<CBookRqstMsg>();
        CopyRouting(*copy, received);
        copy->m_Origin = request.m_Origin;
        copy->m_Sym = request.m_Sym;
        copy->m_SnapQuote = request.m_SnapQuote;
        copy->m_Registering = request.m_Registering;
        copy->m_DisplayType = request.m_DisplayType;
        m_pendingBooks[key].push_back(std::move(copy));
    }
    DepthOnL2(v, depthKey, n, t, start, "Book");
}

qint64 CQuillonFrame::DepthMessageKey(int type, const CRecordView& message) const
{
    const qint64 key = message.I64(40);
    if (key >= 1000) return key;
    const int number = message.I32(36);
    // The only Level II key the bridge subscribes.
    if (type == 203) return LevelTwoKey;
    const int bookType = number >= 1 && number <= 124 ? QuillonSymbols::GetBookType(number) : 0;
    return number + 1000LL * bookType;
}

void CQuillonFrame::OnDepthData(int type, const CRecordView& message)
{
    const int rowSize = RowSize(type);
    if (message.Size() < DepthHeaderSize || rowSize == 0) {
        Log("ERROR: Depth message of " + Num(message.Size()) + " bytes dropped");
        return;
    }
    const QByteArray vendorSymbol = message.Text(0, 32);
    const qint32 count = message.I32(32);
    if (count < 0 || count > (message.Size() - DepthHeaderSize) / rowSize) {
        Log("ERROR: Depth message for " + vendorSymbol + " with " + Num(count) + " rows in " + Num(message.Size()) +
            " bytes dropped");
        return;
    }
    m_symbols.ToMainSymbol(vendorSymbol, m_currentMain);
    const int number = message.I32(36);
    auto row = [&](int i) { return message.Sub(DepthHeaderSize + i * rowSize, rowSize); };
    auto record = [&](int i) {
        BookRecord r = BookRecord::FromRow(type, row(i));
        if (r.exchange.isEmpty()) r.exchange = QuillonSymbols::FromVendorExchangeNumber(number);
        return r;
    };
    if (count == 1) {
        if (type == 203)
            SendLevelTwoUpdate(row(0));
        else if (type == 201)
            ApplyBookOrder(record(0));
        else
            SendBookUpdate(record(0));
        return;
    }
    const qint64 key = DepthMessageKey(type, message);
    if (type == 203) {
        SendLevelTwoReplies(vendorSymbol + '_' + Num(key), message, count);
        return;
    }
    std::vector<BookRecord> records;
    records.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        records.push_back(record(i));
    if (type == 201)
        PurgeBookRecords(m_currentMain, records.empty() ? QByteArray() : QByteArray(records.front().exchange));
    AnswerBookRequests(message, key, records, type == 201);
}

void CQuillonFrame::SendLevelTwoReplies(const QByteArray& key, const CRecordView& message, int count)
{
    auto it = m_pendingLevelTwo.find(key);
    if (it == m_pendingLevelTwo.end()) return;
    auto waiting = std::move(it->second);
    m_pendingLevelTwo.erase(it);
    for (auto& request : waiting) {
        auto reply = std::make_unique<CQuoteRplyMsg>();
        CopyQuoteRequestFields(*reply, *request);
        reply->m_Underlying = Latin(m_currentMain);
        if (request->m_SnapQuote) reply->SetDestFromSource(*request);
        for (int i = 0; i < count; ++i) {
            const CRecordView row = message.Sub(DepthHeaderSize + i * MakerRowSize, MakerRowSize);
            CQuoteItem item;
            item.m_Instrument = request->m_Instrument;
            item.m_QuoteService = 127;
            item.m_Market = '2';
            item.m_Symbol = Latin(m_currentMain);
            item.m_MarketMakerId = Latin(row.Text(0, 32));
            item.m_TradeCondition = '*';
            item.m_Exch = '*';
            item.m_ListingExch = '*';
            const quint32 flags = row.U32(68);
            if (flags & 1) {
                item.m_BidPrice = row.F64(32);
                item.m_BidSize = row.Lots(40);
                item.m_BidTime = Hms(row.I32(60));
                item.m_ValidFlags[0] |= QuoteValid::Bid;
            }
            if (flags & 2) {
                item.m_AskPrice = row.F64(48);
                item.m_AskSize = row.Lots(56);
                item.m_AskTime = Hms(row.I32(60));
                item.m_ValidFlags[0] |= QuoteValid::Ask;
            }
            reply->AddItem(std::move(item));
        }
        SendAndDelete(std::move(reply));
    }
}

void CQuillonFrame::SendLevelTwoUpdate(const CRecordView& row)
{
    if (!m_host.HasLink()) return;
    CQuoteMsg msg;
    msg.m_QuoteService = 127;
    msg.m_Level = 2;
    msg.m_Instrument = BridgeSymbols::GetInstrument(m_currentMain);
    msg.m_Market = '2';
    msg.m_Symbol = Latin(m_currentMain);
    msg.m_Exch = '*';
    msg.m_Object = Latin(m_currentMain) + QStringLiteral("@2");
    msg.m_MarketMakerId = Latin(row.Text(0, 32));
    msg.m_UpdateTime = Hms(row.I32(60));
    const quint32 flags = row.U32(68);
    if (flags & 1) msg.m_BidPrice = row.F64(32), msg.m_BidSize = row.Lots(40), msg.m_ValidFlags[0] |= 0x02;
    if (flags & 2) msg.m_AskPrice = row.F64(48), msg.m_AskSize = row.Lots(56), msg.m_ValidFlags[0] |= 0x04;
    m_host.Send(msg);
}

void CQuillonFrame::AnswerBookRequests(const CRecordView& message, qint64 messageKey, std::vector<BookRecord>& records,
                                       bool aggregate)
{
    const QByteArray key = message.Text(0, 32) + '_' + Num(messageKey);
    auto it = m_pendingBooks.find(key);
    if (it == m_pendingBooks.end()) {
        Log("ERROR: Unable to find book rply [" + key + "]");
        return;
    }
    auto waiting = std::move(it->second);
    m_pendingBooks.erase(it);
    // The rows enter the book state once, whatever the number of waiting requests.
    struct LevelSum {
        const BookRecord* last = nullptr;
        qint64 size = 0;
        qint32 time = 0;
        QString timeText;
    };
    struct Level {
        BookText exchange;
        qint32 side;
        qint64 price;
        bool operator==(const Level& o) const { return side == o.side && price == o.price && exchange == o.exchange; }
    };
    struct LevelHash {
        size_t operator()(const Level& l) const { return qHash(l.exchange.View(), qHash(l.price, size_t(l.side))); }
    };
    std::vector<Level> levelOrder;
    std::unordered_map<Level, LevelSum, LevelHash> levels;
    if (aggregate) {
        const QByteArray symbol = waiting.empty() ? m_currentMain : waiting.front()->m_Sym.toLatin1();
        if (!records.empty()) m_book.Reserve(symbol, records.front().exchange, int(records.size()));
        m_book.EnterAll(symbol, records);
        for (const BookRecord& r : records) {
            const Level lk{r.exchange, r.side, r.PriceKey()};
            auto [l, added] = levels.try_emplace(lk);
            if (added) levelOrder.push_back(lk);
            l->second.last = &r;
            l->second.size += r.size;
            // The greatest time text: formatted once per level, compared as texts.
            if (!l->second.last || added || r.time != l->second.time) {
                const QString t = Hms(r.time);
                if (added || t > l->second.timeText) l->second.timeText = t;
                l->second.time = r.time;
            }
        }
    }
    for (auto& request : waiting) {
        auto reply = std::make_unique<CBookRplyMsg>();
        reply->m_QuoteEntitlement0 = 127;
        reply->m_Instrument = request->m_Instrument;
        reply->m_Origin = request->m_Origin;
        reply->m_Sym = request->m_Sym;
        reply->m_DisplayType = request->m_DisplayType;
        reply->m_Underlying = Latin(m_currentMain);
        if (request->m_SnapQuote) reply->SetDestFromSource(*request);
        auto fill = [&](CBookItem& item, const BookRecord& r) {
            item.m_Side = r.side != 0 ? 'S' : 'B';
            item.m_Price = r.price;
            item.m_EntryText = Latin(r.orderId);
            bool ok = false;
            const int id = r.orderId.toInt(&ok);
            if (ok) item.m_OrderId = id;
            item.m_MarketMakerId = r.makerId.isEmpty() ? request->m_Origin : Latin(r.makerId);
        };
        if (aggregate) {
            for (const Level& lk : levelOrder) {
                const LevelSum& l = levels[lk];
                CBookItem item;
                fill(item, *l.last);
                item.m_Qty = qint32(std::clamp<qint64>(l.size, INT32_MIN, INT32_MAX));
                item.m_Time = l.timeText;
                reply->AddItem(std::move(item));
            }
        } else {
            for (const BookRecord& r : records) {
                CBookItem item;
                fill(item, r);
                item.m_Qty = r.size;
                item.m_Time = Hms(r.time);
                reply->AddItem(std::move(item));
            }
        }
        SendAndDelete(std::move(reply));
    }
}

void CQuillonFrame::ApplyBookOrder(const BookRecord& record)
{
    for (const BookRecord& update : m_book.Apply(m_currentMain, record))
        SendBookUpdate(update);
}

void CQuillonFrame::SendBookUpdate(const BookRecord& r)
{
    if (!m_host.HasLink()) return;
    CBookUpdateMsg msg;
    msg.m_QuoteEntitlement0 = 127;
    msg.m_Instrument = BridgeSymbols::GetInstrument(m_currentMain);
    msg.m_Sym = Latin(m_currentMain);
    msg.m_Action = r.action == BookRecord::Add ? 'A' : r.action == BookRecord::Change ? 'C' : 'D';
    msg.m_Side = r.side != 0 ? 'S' : 'B';
    msg.m_Qty = r.size;
    msg.m_Price = r.price;
    msg.m_Time = Hms(r.time);
    msg.m_EntryText = Latin(r.orderId);
    bool ok = false;
    const int id = r.orderId.toInt(&ok);
    if (ok) msg.m_OrderId = id;
    const QString exchange = Latin(QuillonSymbols::FromVendorExchangeName(r.exchange));
    msg.m_Origin = r.makerId.isEmpty() ? exchange : Latin(r.makerId);
    msg.m_Object = Latin(m_currentMain) + u'@' + exchange + QStringLiteral("-0");
    m_host.Send(msg);
}
