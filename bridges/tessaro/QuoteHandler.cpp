#include "bridges/tessaro/QuoteHandler.h"

#include "bridges/common/BridgeSymbols.h"
#include "bridges/tessaro/TessaroSymbols.h"
#include "bridges/tessaro/VendorValues.h"
#include "platform/WallClock.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketdata/QuoteRqstFields.h"

using namespace VendorValues;

namespace {

// A request of a Time and Sales window: its rows are the day's prints.
bool IsTimeSalesRequest(const CQuoteRqstMsg& request)
{
    // 'T' alone narrows the rows to trades, in SendPrintsReply; 'Q' and 'B' are treated alike
    // there and get trades and quotes.
    return request.m_TimeSalesType == 'T' || request.m_TimeSalesType == 'Q' || request.m_TimeSalesType == 'B';
}

} // namespace

// A waiting request outlives the message it came in, and one message may name several symbols, so
// every symbol's pending list owns a copy of its own.
std::unique_ptr<CQuoteRqstMsg> CopyQuoteRequest(const CQuoteRqstMsg& request)
{
    auto copy = std::make_unique<CQuoteRqstMsg>();
    copy->CopyFrom(request);
    CopyQuoteRequestOnlyFields(*copy, request); // the instrument again, as CopyFrom took it
    return copy;
}

// A length of zero or less from EncodeFrame means there is no binary frame, and the text form is
// tried instead. The result is false when the text does not encode either, or when the output
// refuses the data.
bool SendQuoteUpdate(ITessaroOutput& out, CQuoteMsg& msg)
{
    unsigned char area[Frame::MaxBinaryFrameLen];
    const int length = msg.EncodeFrame(area);
    if (length > 0) return out.SendData(reinterpret_cast<const char*>(area), length);
    QByteArray text;
    return msg.Encode(text) && out.SendData(text.constData(), int(text.size()));
}

// Starts are not counted: one stop closes the object however many requests started it. The vendor
// objects are found by vendorSymbol, while the kept volumes, prices and prints go by mainSymbol.
void CQuoteHandler::MonitorQuote(const QString& vendorSymbol, bool start, const CQuoteRqstMsg& request,
                                 const QString& mainSymbol)
{
    const QString line =
        (start ? QStringLiteral("Quote.Monitor (%1)") : QStringLiteral("Quote.StopMonitor (%1)")).arg(vendorSymbol);
    auto found = m_live.find(vendorSymbol);
    if (!start) {
        if (found == m_live.end()) return;
        m_state.out.Log(line);
        // This copy holds a share of the object past the erase below, which makes found invalid;
        // Release still has to unadvise and close it.
        const Live live = *found;
        if (!live.object->StopMonitor())
            m_state.out.Log(QStringLiteral("ERROR: Quote.StopMonitor failed (%1)").arg(vendorSymbol));
        m_live.erase(found);
        // What was kept for the symbol goes with its object, so a later start measures volumes
        // from its own image and begins a new list of prints.
        m_lastVolumes.remove(mainSymbol);
        m_lastPrices.remove(mainSymbol);
        m_prints.remove(mainSymbol);
        Release(live);
        return;
    }
    // The empty entry is what switches keeping on, as KeepPrint passes over symbols that have
    // none. An entry already there is left alone, so asking again does not lose the day's prints.
    if (IsTimeSalesRequest(request) && !m_prints.contains(mainSymbol)) m_prints.insert(mainSymbol, {});
    bool created = false;
    if (found == m_live.end()) {
        found = AddLive(m_state.root.CreateQuote(), vendorSymbol, "Quote", this);
        // Without an object no image can come, so the request is not queued.
        if (found == m_live.end()) return;
        created = true;
    }
    // The latest request's symbol is the one replies carry.
    m_state.vendorSymbols[vendorSymbol] = mainSymbol;
    // One image answers all the requests waiting for it. The first request makes the size 1 and
    // calls Monitor; a second one before the image makes it 2 and just waits. The image empties
    // the list, so the next request makes it 1 again and calls Monitor on the object that is
    // already live.
    auto& pending = m_pending[vendorSymbol];
    pending.push_back(CopyQuoteRequest(request));
    // A new object is always started: requests left waiting by a stop are answered by its image.
    if (pending.size() == 1 || created) {
        m_state.out.Log(line);
        if (!found->object->Monitor())
            m_state.out.Log(QStringLiteral("ERROR: Quote.Monitor failed (%1)").arg(vendorSymbol));
    }
}

void CQuoteHandler::OnError(qint32, const QString& text, VendorT::CQuote&)
{
    m_state.out.Log(QStringLiteral("Quote.OnError: %1").arg(text));
}

void CQuoteHandler::OnDataImage(VendorT::CQuote& quote)
{
    const QString vendorSymbol = Text(quote.GetField(5051));
    if (vendorSymbol.isEmpty()) {
        m_state.out.Log(QStringLiteral("ERROR: Quote.OnDataImage missing symbol"));
        return;
    }
    m_state.out.Log(QStringLiteral("Quote.OnDataImage: (%1)").arg(vendorSymbol));
    const QString main = m_state.MainSymbol(vendorSymbol);
    m_state.currentVendorSymbol = vendorSymbol;
    m_state.currentMainSymbol = main;
    // Nothing may be waiting, as when MonitorAgain has restarted an object whose requests were
    // answered long ago; the loop then sends nothing.
    const Requests requests = TakePending(vendorSymbol);
    const bool depth = IsDepthQuoteSymbol(vendorSymbol);
    for (const auto& request : requests) {
        if (depth)
            SendDepthReply(quote, *request, main);
        else if (!IsTimeSalesRequest(*request) || !SendPrintsReply(*request, main))
            SendLevelOneReply(quote, *request, main);
    }
}

// Prints of an earlier day count as none even while they are still stored, since KeepPrint clears
// them only when the first print of the new day comes.
int CQuoteHandler::KeptPrints(const QString& mainSymbol) const
{
    const auto found = m_prints.constFind(mainSymbol);
    return found == m_prints.constEnd() || found->day != WallClock::Today() ? 0 : int(found->prints.size());
}

void CQuoteHandler::KeepPrint(const QString& main, const CQuoteMsg& msg)
{
    const auto found = m_prints.find(main);
    // An update may have changed only the day's high or the volume, for example; with no last, bid
    // or ask price it is no row for a time-and-sales window.
    if (found == m_prints.end() || !(msg.m_ValidFlags[0] & (QuoteValid::Last | QuoteValid::Bid | QuoteValid::Ask)))
        return;
    DayPrints& day = *found;
    // A new day starts without yesterday's prints.
    if (day.day != WallClock::Today()) {
        day.day = WallClock::Today();
        day.prints.clear();
    }
    Print p;
    p.time = msg.m_UpdateTime;
    // The message comes here with its trade side or its quote side already blanked by
    // SendLevelOneUpdate, so the Last flag is enough to tell a trade from a quote later.
    p.flags = msg.m_ValidFlags[0];
    p.last = msg.m_LastPrice;
    p.lastSize = msg.m_LastSize;
    p.lastExch = msg.m_LastExch;
    p.bid = msg.m_BidPrice;
    p.bidSize = msg.m_BidSize;
    p.bidExch = msg.m_BidExch;
    p.ask = msg.m_AskPrice;
    p.askSize = msg.m_AskSize;
    p.askExch = msg.m_AskExch;
    day.prints.push_back(std::move(p));
    // At the limit the oldest print makes room: the 20,001st print of the day pushes out the
    // first.
    if (day.prints.size() > size_t(DayPrintLimit)) day.prints.pop_front();
}

// Rows are built from the stored prints alone, without reading the vendor object. A false result
// means that nothing was sent and the caller still owes the request an answer.
bool CQuoteHandler::SendPrintsReply(const CQuoteRqstMsg& request, const QString& main)
{
    // This also guards the lookup below: past it, m_prints has an entry for main, so operator[]
    // does not insert one, and its prints are today's.
    if (KeptPrints(main) == 0) return false;
    const std::deque<Print>& prints = m_prints[main].prints;
    const bool tradesOnly = request.m_TimeSalesType == 'T';
    CQuoteRplyMsg reply;
    ReplyHeader(reply, request);
    QString root, cls;
    SplitShareClass(main, root, cls);
    const char classLetter = cls.isEmpty() ? '*' : char(cls.at(0).toLatin1());
    int taken = 0;
    // Walking backwards puts the newest print first. Only rows that are used count towards the
    // limit, so the quotes skipped for a 'T' request do not shorten its list of trades.
    for (auto it = prints.rbegin(); it != prints.rend() && taken < ReplyPrintLimit; ++it) {
        const bool trade = it->flags & QuoteValid::Last;
        if (tradesOnly && !trade) continue;
        ++taken;
        CQuoteItem& item = reply.AddItem();
        item.m_Symbol = root;
        item.m_Exch = classLetter;
        item.m_Instrument = GetInstrument(main);
        item.m_Market = GetMarket(main);
        item.m_QuoteService = 127;
        item.m_ValidFlags[0] = it->flags;
        item.m_LastPrice = it->last;
        item.m_LastSize = it->lastSize;
        item.m_LastExch = it->lastExch;
        item.m_BidPrice = it->bid;
        item.m_BidSize = it->bidSize;
        item.m_BidExch = it->bidExch;
        item.m_AskPrice = it->ask;
        item.m_AskSize = it->askSize;
        item.m_AskExch = it->askExch;
        (trade ? item.m_LastTime : item.m_BidTime) = it->time;
        // A quote print has a single time, which serves both its sides; a trade's time goes to
        // m_LastTime only.
        if (!trade) item.m_AskTime = it->time;
    }
    if (taken == 0) return false;
    m_state.out.SendMsg(reply);
    return true;
}

// Used for Level I, depth and prints replies alike. RecordsV2 is added to the flags with an OR, so
// that those copied from the request stay set.
void ReplyHeader(CQuoteRplyMsg& reply, const CQuoteRqstMsg& request)
{
    CopyQuoteRequestFields(reply, request);
    reply.m_SpecialInst |= CQuoteRplyMsg::RecordsV2;
    // A snapshot is addressed back to the sender of the request; this must follow the field copy
    // above, which could otherwise overwrite the destination.
    if (request.m_SnapQuote) reply.SetDestFromSource(request);
}

CQuoteItem& AddLevelTwoItem(CQuoteRplyMsg& reply, const CQuoteRqstMsg& request, const QString& main)
{
    CQuoteItem& item = reply.AddItem();
    item.m_Instrument = request.m_Instrument;
    item.m_QuoteService = 127;
    item.m_Market = '2';
    item.m_Symbol = main;
    item.m_ListingExch = '*';
    item.m_Exch = '*';
    item.m_Aux3 = '*';
    return item;
}

void LevelTwoUpdateHeader(CQuoteMsg& msg, const QString& main)
{
    msg.m_Object = main + QStringLiteral("@2");
    msg.m_Instrument = GetInstrument(main);
    msg.m_Market = '2';
    msg.m_QuoteService = 127;
    msg.m_Level = 2;
    msg.m_Compressed = false;
    msg.m_Symbol = main;
    msg.m_Exch = '*';
}

namespace {

// Gives the time of day as six digits, so five past half nine in the morning is "093500".
QString Hms(const VendorT::CQuote& quote, int field)
{
    return VendorT::FormatDate(quote.GetFieldDate(field), "%H%M%S");
}

} // namespace

// Copies the whole image into one item. A field that Double or Int does not accept leaves the
// item's default in place, and for prices the flag in m_ValidFlags stays clear too, which is how
// the receiver tells a missing price from a real one.
void CQuoteHandler::SendLevelOneReply(VendorT::CQuote& quote, const CQuoteRqstMsg& request, const QString& main)
{
    CQuoteRplyMsg reply;
    ReplyHeader(reply, request);
    CQuoteItem& item = reply.AddItem();
    QString root, cls;
    SplitShareClass(main, root, cls);
    item.m_Symbol = root;
    const char classLetter = cls.isEmpty() ? '*' : char(cls.at(0).toLatin1());
    item.m_Exch = classLetter;
    double d;
    qint32 i;
    if (Double(quote.GetField(2), d)) {
        item.m_LastPrice = d;
        item.m_LastExch = classLetter;
        item.m_ValidFlags[0] |= QuoteValid::Last;
    }
    if (Double(quote.GetField(4), d)) {
        item.m_BidPrice = d;
        item.m_BidExch = classLetter;
        item.m_ValidFlags[0] |= QuoteValid::Bid;
    }
    item.m_BidTime = Hms(quote, 11);
    if (Double(quote.GetField(5), d)) {
        item.m_AskPrice = d;
        item.m_AskExch = classLetter;
        item.m_ValidFlags[0] |= QuoteValid::Ask;
    }
    item.m_AskTime = Hms(quote, 12);
    // The day's four prices follow one rule, price and flag set together, so a table pairs each
    // vendor field with its target.
    const struct {
        int field;
        double* target;
        quint8 flag;
    } prices[] = {{300, &item.m_HighPrice, QuoteValid::High},
                  {301, &item.m_LowPrice, QuoteValid::Low},
                  {302, &item.m_OpenPrice, QuoteValid::Open},
                  {304, &item.m_ClosePrice, QuoteValid::Close}};
    for (const auto& p : prices)
        if (Double(quote.GetField(p.field), d)) {
            *p.target = d;
            item.m_ValidFlags[0] |= p.flag;
        }
    if (Int(quote.GetField(3), i)) item.m_LastSize = i;
    if (Int(quote.GetField(6), i)) item.m_BidSize = i;
    if (Int(quote.GetField(7), i)) item.m_AskSize = i;
    if (Int(quote.GetField(100), i)) item.m_CumVolume = i;
    item.m_LastTime = Hms(quote, 1);
    const QString listing = Text(quote.GetField(5119));
    if (!listing.isEmpty()) item.m_ListingExch = char(listing.at(0).toLatin1());
    const QString tick = Text(quote.GetField(5600));
    // Text that starts with neither sign leaves m_LastTick as it was.
    if (tick.startsWith(u'+')) item.m_LastTick = 'U';
    if (tick.startsWith(u'-')) item.m_LastTick = 'D';
    if (Double(quote.GetField(5002), d)) item.m_High52Week = d;
    if (Double(quote.GetField(5003), d)) item.m_Low52Week = d;
    if (!quote.GetField(403).IsEmpty()) item.m_AuxText2 = Text(quote.GetField(403));
    item.m_CompanyName = Text(quote.GetField(400));
    item.m_Cusip = Text(quote.GetField(402));
    item.m_AuxText3 = Text(quote.GetField(5104));
    item.m_AuxText4 = Text(quote.GetField(6403));
    if (Double(quote.GetField(107), d)) item.m_Eps = d;
    if (Int(quote.GetField(5252), i)) item.m_SharesOutstanding = i;
    // The average goes out in whole thousands, the rest cut off: 1,234,567 becomes 1234, and
    // anything below 1000 becomes 0.
    if (Int(quote.GetField(5124), i)) item.m_AvgVolume = i / 1000;
    if (Double(quote.GetField(106), d)) item.m_DivAmt = d;
    if (Int(quote.GetField(472), i)) item.m_DivFreq = i;
    if (Double(quote.GetField(419), d)) item.m_DividendAmount[0] = d;
    item.m_DividendDate[0] = DayText(quote.GetFieldDate(405));
    item.m_ExDivDate = DayText(quote.GetFieldDate(406));
    // These are the starting values for SendLevelOneUpdate, which works out trade sizes from the
    // volume and fills in a missing price. The volume is stored even when field 100 was empty, so
    // it is tested for being below zero before use.
    if (IsChinaSuffix(main)) {
        m_lastVolumes[main] = item.m_CumVolume;
        m_lastPrices[main] = item.m_LastPrice;
    }
    m_state.out.SendMsg(reply);
}

void CQuoteHandler::SendDepthReply(VendorT::CQuote& quote, const CQuoteRqstMsg& request, const QString& main)
{
    CQuoteRplyMsg reply;
    ReplyHeader(reply, request);
    reply.m_Underlying = main;
    const QString time = Hms(quote, 1);
    const QString suffix = GetExchangeSuffix(main);
    // The four columns lie ten numbers apart: level 3 has its bid price in 203, bid size in 213,
    // ask price in 223 and ask size in 233. All ten rows are sent, including those of empty
    // levels.
    for (int n = 1; n <= 10; ++n) {
        CQuoteItem& item = AddLevelTwoItem(reply, request, main);
        item.m_MarketMakerId = suffix;
        // The number keeps the ten rows apart, as they share one m_MarketMakerId. SendDepthLevel
        // must build the same text for its update to name the same row.
        item.m_AltMarketMakerId = QStringLiteral("%1_%2").arg(suffix).arg(n);
        double d;
        qint32 i;
        if (Double(quote.GetField(200 + n), d)) {
            item.m_BidPrice = d;
            item.m_ValidFlags[0] |= QuoteValid::Bid;
        }
        if (Int(quote.GetField(210 + n), i)) item.m_BidSize = i;
        item.m_BidTime = time;
        if (Double(quote.GetField(220 + n), d)) {
            item.m_AskPrice = d;
            item.m_ValidFlags[0] |= QuoteValid::Ask;
        }
        if (Int(quote.GetField(230 + n), i)) item.m_AskSize = i;
        item.m_AskTime = time;
    }
    m_state.out.SendMsg(reply);
}

void CQuoteHandler::OnDataUpdate(VendorT::CQuote& quote)
{
    const QString vendorSymbol = Text(quote.GetField(5051));
    if (vendorSymbol.isEmpty()) {
        m_state.out.Log(QStringLiteral("ERROR: Quote.OnDataUpdate missing symbol"));
        return;
    }
    const QString main = m_state.MainSymbol(vendorSymbol);
    m_state.currentVendorSymbol = vendorSymbol;
    m_state.currentMainSymbol = main;
    if (IsDepthQuoteSymbol(vendorSymbol)) {
        // Indexed by level from 1 to 10, so entry 0 is unused.
        bool sent[11] = {};
        for (const qint32 number : quote.ChangedFields()) {
            if (number < 201 || number > 240) continue;
            // Brings the four columns back to a level: 201 gives 1, 213 gives 12 % 10 + 1 = 3, and
            // 240 gives 39 % 10 + 1 = 10.
            const int level = (number - 201) % 10 + 1;
            // SendDepthLevel reads all four fields of the level, so a bid price and a bid size
            // that change together need only one message.
            if (sent[level]) continue;
            sent[level] = true;
            SendDepthLevel(quote, main, level);
        }
        return;
    }
    // Reset first, so that the test at the end does not store the volume of an earlier event,
    // perhaps of another symbol.
    m_lastVolumeSeen = -1;
    // The full update must go first, as it sets m_tradeSeen for the choice below. The later calls
    // set it again from the same changed fields and come to the same answer.
    SendLevelOneUpdate(quote, main, 0, false);
    if (m_tradeSeen) {
        SendLevelOneUpdate(quote, main, '&', false);
        SendLevelOneUpdate(quote, main, 't', false);
    } else {
        // No trade in this event, so the '&' message carries the quote side alone.
        SendLevelOneUpdate(quote, main, '&', true);
    }
    // Stored only after the last message, so that all of them measure against the same earlier
    // volume. With 5000 stored and 5300 coming in, each gives a size of 300; storing it inside
    // SendLevelOneUpdate would give the second message 0.
    if (m_lastVolumeSeen >= 0) m_lastVolumes[main] = m_lastVolumeSeen;
}

// Builds one message from the changed fields. A market of 0 gives the full update under the share
// class letter or '*', while '&' and 't' give one side only, as dropTrade chooses.
void CQuoteHandler::SendLevelOneUpdate(VendorT::CQuote& quote, const QString& main, char market, bool dropTrade)
{
    CQuoteMsg msg;
    QString root, cls;
    SplitShareClass(main, root, cls);
    const char classLetter = cls.isEmpty() ? '*' : char(cls.at(0).toLatin1());
    msg.m_Symbol = root;
    msg.m_Exch = classLetter;
    msg.m_Object = root + u'@' + QChar(market ? market : classLetter);
    msg.m_Instrument = GetInstrument(main);
    msg.m_Market = GetMarket(main);
    msg.m_QuoteService = 127;
    msg.m_Level = 1;
    msg.m_Compressed = false;
    m_tradeSeen = false;
    double d;
    qint32 i;
    // Price and size travel as a pair: a change in either one sends both, read from the object.
    // When both changed, the case runs twice with the same result.
    for (const qint32 number : quote.ChangedFields()) {
        switch (number) {
        case 2:
        case 3:
            msg.m_LastExch = classLetter;
            if (Double(quote.GetField(2), d)) {
                msg.m_LastPrice = d;
                msg.m_ValidFlags[0] |= QuoteValid::Last;
                m_tradeSeen = true;
            }
            if (Int(quote.GetField(3), i)) msg.m_LastSize = i;
            break;
        case 4:
        case 6:
            msg.m_BidExch = classLetter;
            if (Double(quote.GetField(4), d)) {
                msg.m_BidPrice = d;
                msg.m_ValidFlags[0] |= QuoteValid::Bid;
            }
            if (Int(quote.GetField(6), i)) msg.m_BidSize = i;
            break;
        case 5:
        case 7:
            msg.m_AskExch = classLetter;
            if (Double(quote.GetField(5), d)) {
                msg.m_AskPrice = d;
                msg.m_ValidFlags[0] |= QuoteValid::Ask;
            }
            if (Int(quote.GetField(7), i)) msg.m_AskSize = i;
            break;
        case 1: msg.m_UpdateTime = Hms(quote, 1); break;
        case 100:
            if (Int(quote.GetField(100), i)) msg.m_CumVolume = i;
            // A change in volume counts as a trade even when neither the last price nor its size
            // changed.
            m_tradeSeen = true;
            break;
        case 302:
            if (Double(quote.GetField(302), d)) {
                msg.m_OpenPrice = d;
                msg.m_ValidFlags[0] |= QuoteValid::Open;
            }
            break;
        case 301:
            if (Double(quote.GetField(301), d)) {
                msg.m_LowPrice = d;
                msg.m_ValidFlags[0] |= QuoteValid::Low;
            }
            break;
        case 300:
            if (Double(quote.GetField(300), d)) {
                msg.m_HighPrice = d;
                msg.m_ValidFlags[0] |= QuoteValid::High;
            }
            break;
        default: break;
        }
    }
    // For these symbols a trade may show up as a new volume only. The price is then taken from the
    // last one kept, and the size from the growth in volume.
    if (m_tradeSeen && IsChinaSuffix(main)) {
        if (!msg.m_LastExch) msg.m_LastExch = '*';
        if (!(msg.m_ValidFlags[0] & QuoteValid::Last)) {
            msg.m_LastPrice = m_lastPrices.value(main, -1.0);
            msg.m_ValidFlags[0] |= QuoteValid::Last;
        } else {
            m_lastPrices[main] = msg.m_LastPrice;
        }
        if (msg.m_CumVolume >= 0) {
            m_lastVolumeSeen = msg.m_CumVolume;
            const auto stored = m_lastVolumes.constFind(main);
            // A size the vendor did send wins. The difference needs an earlier volume that is
            // known, so the first trade without one keeps its size unset.
            if (msg.m_LastSize < 0 && stored != m_lastVolumes.constEnd() && *stored >= 0)
                msg.m_LastSize = msg.m_CumVolume - *stored;
        }
    }
    // Runs after the volume step, so the size worked out there is blanked as well when the trade
    // side is dropped.
    if (market == '&' || market == 't') {
        if (dropTrade) {
            msg.m_LastPrice = -1.0;
            msg.m_ValidFlags[0] &= quint8(~QuoteValid::Last);
            msg.m_LastSize = -1;
            msg.m_LastExch = 0;
        } else {
            msg.m_BidPrice = msg.m_AskPrice = -1.0;
            msg.m_ValidFlags[0] &= quint8(~(QuoteValid::Bid | QuoteValid::Ask));
            msg.m_BidSize = msg.m_AskSize = -1;
            msg.m_BidExch = msg.m_AskExch = 0;
        }
    }
    // An event sends exactly one '&' message, so each print is kept once; keeping the 't' message
    // too would store every trade twice.
    if (market == '&') KeepPrint(main, msg);
    SendUpdate(msg);
}

// Sends the level as it now stands, both sides included, and not just the field that changed.
void CQuoteHandler::SendDepthLevel(VendorT::CQuote& quote, const QString& main, int level)
{
    CQuoteMsg msg;
    const QString suffix = GetExchangeSuffix(main);
    LevelTwoUpdateHeader(msg, main);
    msg.m_MarketMakerId = suffix;
    msg.m_AltMarketMakerId = QStringLiteral("%1_%2").arg(suffix).arg(level);
    msg.m_UpdateTime = Hms(quote, 1);
    double d;
    qint32 i;
    if (Double(quote.GetField(200 + level), d)) {
        msg.m_BidPrice = d;
        msg.m_ValidFlags[0] |= QuoteValid::Bid;
    }
    if (Int(quote.GetField(210 + level), i)) msg.m_BidSize = i;
    if (Double(quote.GetField(220 + level), d)) {
        msg.m_AskPrice = d;
        msg.m_ValidFlags[0] |= QuoteValid::Ask;
    }
    if (Int(quote.GetField(230 + level), i)) msg.m_AskSize = i;
    SendUpdate(msg);
}

void CQuoteHandler::SendUpdate(CQuoteMsg& msg)
{
    SendQuoteUpdate(m_state.out, msg);
}
