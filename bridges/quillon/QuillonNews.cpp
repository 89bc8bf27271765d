// Ticks, intraday bars, history bars, headlines and stories: the numbered requests.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "bridges/common/BridgeReplies.h"
#include "bridges/quillon/QuillonFrame.h"
#include "bridges/quillon/QuillonRecords.h"
#include "bridges/quillon/SymbolBytes.h"
#include "bridges/quillon/vendor/VendorQ.h"
#include "platform/RegularFile.h"
#include "platform/WallClock.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "protocol/texts/DateTexts.h"

using namespace Quillon;
using namespace QuillonRecords;

namespace {
QString TodayYmd()
{
    return GetTodayYmd();
}

// Reads a vendor time value as seconds since 1970 and gives it in the machine's local zone, so the
// times written into bars, ticks and headlines are local ones.
QDateTime Local(qint64 timeValue)
{
    return QDateTime::fromSecsSinceEpoch(timeValue).toLocalTime();
}

// The opposite direction to Local: a clock time of the current local day as seconds since 1970.
// The tick and bar requests use it for the ends of their time windows.
qint64 TodayAt(int h, int m, int s)
{
    return QDateTime(WallClock::Today(), QTime(h, m, s)).toSecsSinceEpoch();
}

// A bar with its open, high, low and close prices, doubles one after another from offset on.
std::unique_ptr<CChartItem> BarPrices(const CRecordView& row, int offset)
{
    // Volume and time stay unset for the caller, since they differ between the two row layouts.
    // With offset 16 the prices sit at 16, 24, 32 and 40 and an intraday bar's volume follows at
    // 48; with offset 8 they end at 32 and a history bar's volume follows at 40.
    auto item = std::make_unique<CChartItem>();
    item->m_OpenPrice = row.F64(offset);
    item->m_HighPrice = row.F64(offset + 8);
    item->m_LowPrice = row.F64(offset + 16);
    item->m_ClosePrice = row.F64(offset + 24);
    return item;
}

} // namespace

// Starts or ends time and sales for a symbol. A start opens a numbered reply, advises the symbol
// and asks for today's ticks under that number; OnTickData later fills and sends the reply. A stop
// only withdraws the advice.
void CQuillonFrame::RequestTicks(CQuoteRqstMsg& request, const QByteArray& v, bool start, CBaseMsg& received,
                                 const QByteArray& m)
{
    int n = 0;
    if (start) {
        // The vendor symbol is tied to orvix's one before anything is requested, because
        // OnTickData turns the symbol of a bundle back through this map.
        m_symbols.Set(v, m);
        auto reply = std::make_unique<CQuoteRplyMsg>();
        CopyQuoteRequestFields(*reply, request);
        reply->m_Underlying = Latin(v);
        // The reply has to be open before the vendor call below, since its number is an argument
        // of that call and is what the bundles are matched by.
        n = OpenReply(m_tickReplies, std::move(reply), received);
    }
    // Runs for a start and a stop alike, with the "=*" form of the symbol. On a stop n is still 0,
    // but the return below comes before it is used.
    AdviseSymbol(v + "=*", start, received, m, 0, false, nullptr);
    if (!start) return;
    const qint64 end = TodayAt(23, 59, 59);
    QByteArray text = "SEGMENT=T FORMT=T NTICS=" + Num(request.m_RecordCnt);
    if (request.m_TimeSalesType == 'T') {
        text += " TRADESONLY=T";
    } else {
        // Every type other than 'T' is treated as a quote request, and the caller's own request
        // object is changed to say so.
        request.m_TimeSalesType = 'B';
        text += " QUOTEONLY=T";
    }
    Log("DbcRequestTicDataMx (" + v + "," + text + "," + Num(n) + ")");
    // The suffix is looked for in m, orvix's symbol, not in the vendor's v. It decides which of
    // the two tick connections carries the request; RequestBars chooses in the same way.
    const int conn = BridgeSymbols::HasExchangeSuffix(m) ? InterTick : Tick;
    const int r = m_vendor.DbcRequestTicDataMx(m_handles[conn], v, 0, end, text, n, 0, 0);
    if (r != 0) Log("ERROR: DbcRequestTicDataMx (" + v + ") failed(" + Num(r) + ")");
}

// Asks for today's intraday bars. A request for another day is turned away before a reply is
// opened, so it leaves nothing waiting and is only logged.
void CQuillonFrame::RequestBars(CChartRqstMsg& request, CBaseMsg& received, const QByteArray& v, const QByteArray& m)
{
    // An empty StartTime is taken as today (the chart sends it empty).
    if (!request.m_StartTime.isEmpty() && request.m_StartTime.left(8) != TodayYmd()) {
        Log("ERROR: Bar request not for today");
        return;
    }
    m_symbols.Set(v, m);
    auto reply = std::make_unique<CChartRplyMsg>();
    CopyChartRequestFields(*reply, request);
    const int n = OpenReply(m_barReplies, std::move(reply), received);
    int interval = 0;
    // Brings the three granularities to one unit: an interval of 300 under 2 becomes 5, 5 under 3
    // stays 5, and 2 under 4 becomes 120. The division is a whole-number one, and other
    // granularities leave 0.
    switch (request.m_Granularity) {
    case 2: interval = request.m_Interval / 60; break;
    case 3: interval = request.m_Interval; break;
    case 4: interval = request.m_Interval * 60; break;
    default: break;
    }
    const QByteArray text = "SEGMENT=T FORMT=T";
    Log("DbcRequestBarDataMx (" + v + "," + text + "," + Num(interval) + "," + Num(n) + ")");
    const int conn = BridgeSymbols::HasExchangeSuffix(m) ? InterTick : Tick;
    const int r = m_vendor.DbcRequestBarDataMx(m_handles[conn], v, TodayAt(0, 0, 0), TodayAt(23, 59, 59), interval,
                                               text, n, 0, 0);
    if (r != 0) Log("ERROR: DbcRequestBarDataMx (" + v + ") failed(" + Num(r) + ")");
}

// Takes one bundle of ticks or bars, adds its rows to the open reply with the bundle's number, and
// sends that reply once the last bundle is in. An answer may span several bundles, so the reply is
// looked up with Find and stays open in between.
void CQuillonFrame::OnTickData(const CRecordView& event, bool bars)
{
    const char* kind = bars ? "bar" : "tick";
    const char* Kind = bars ? "Bar" : "Tick";
    // The header fields below are read at fixed offsets, so a bundle shorter than its header is
    // dropped before any of them is touched.
    if (event.Size() < BundleRowsOffset) {
        Log(QByteArray("ERROR: ") + Kind + " bundle of " + Num(event.Size()) + " bytes dropped");
        return;
    }
    const QByteArray symbol = event.Text(32, 36);
    // Bundles under this symbol are ignored whole, before the number is looked up, so they neither
    // fill nor complete a reply.
    if (symbol == "$TSDAYS") return;
    m_currentMain = m_symbols.MainOf(symbol);
    const quint32 status = event.U32(8);
    const int number = int(event.U32(24));
    const qint32 count = event.I32(68);
    const qint32 rowsSize = event.I32(72);
    // The field is only tested for being non-zero; the rows themselves are read from
    // BundleRowsOffset in the same event.
    const bool hasRows = event.I64(84) != 0;
    CChartRplyMsg* barReply = bars ? m_barReplies.Find(number) : nullptr;
    CQuoteRplyMsg* tickReply = bars ? nullptr : m_tickReplies.Find(number);
    if (!barReply && !tickReply) {
        Log(QByteArray("ERROR: Unable to find ") + kind + " rply [" + Num(number) + "]");
    } else if (!hasRows) {
        Log(QByteArray("ERROR: ") + Kind + " bundle empty [" + Num(number) + "]");
    } else {
        const qint64 size = rowsSize;
        // Count and size come from the event, so both are checked against the bytes really there
        // before a row is read.
        const bool fits = count >= 0 && size >= 0 && size <= event.Size() - BundleRowsOffset;
        // The row layout is recognised by the sizes alone: the rows must fill exactly count times
        // a known row size, multiplied in 64 bits so that a huge count cannot wrap round to a
        // match. Anything else gives 0 and is logged, while a count of 0 with size 0 passes
        // without a log line.
        const int rowSize = !fits                                           ? 0
                            : bars && size == qint64(count) * BarRowSize    ? BarRowSize
                            : !bars && size == qint64(count) * TickRowSmall ? TickRowSmall
                            : !bars && size == qint64(count) * TickRowLarge ? TickRowLarge
                                                                            : 0;
        if (rowSize == 0 || count == 0) {
            if (rowSize == 0) Log(QByteArray("ERROR: Failed getting ") + kind + " data");
        } else if (bars) {
            CChartRplyMsg& reply = *barReply;
            for (int i = 0; i < count; ++i) {
                const CRecordView row = event.Sub(BundleRowsOffset + i * rowSize, rowSize);
                auto item = BarPrices(row, 16);
                item->m_Volume = row.I32(48);
                QString t = Local(row.I32(0)).toString(QStringLiteral("HHmm"));
                // Only the first and last bar of a bundle carry the date. Three bars from 09:30 on
                // 2 January 2024 get 202401020930, 0931 and 202401020932; a bundle of one bar gets
                // the date once.
                if (i == 0 || i == count - 1) t.prepend(TodayYmd());
                item->m_BarTime = t;
                reply.m_Items.push_back(std::move(item));
            }
        } else {
            CQuoteRplyMsg& reply = *tickReply;
            const bool large = rowSize == TickRowLarge;
            // The large tick row has the same fields 16 bytes further on, so a trade's price is at
            // 8 in a small row and at 24 in a large one. The time and the flag byte do not move.
            const int o = large ? 16 : 0;
            for (int i = 0; i < count; ++i) {
                const CRecordView row = event.Sub(BundleRowsOffset + i * rowSize, rowSize);
                CQuoteItem item;
                item.m_QuoteService = 127;
                item.m_Symbol = Latin(m_currentMain);
                item.m_TradeCondition = '*';
                item.m_Instrument = BridgeSymbols::GetInstrument(m_currentMain);
                item.m_Market = BridgeSymbols::GetMarket(m_currentMain);
                const QString t = Local(row.I32(0)).toString(QStringLiteral("HHmmss"));
                // The lowest bit marks a trade; without it the row is a quote with both bid and
                // ask. The valid flags tell the receiver which prices of the item were filled.
                if (row.U8(4) & 1) {
                    item.m_LastPrice = row.F64(8 + o);
                    item.m_ValidFlags[0] |= QuoteValid::Last;
                    item.m_LastSize = row.I32(16 + o);
                    item.m_LastExch = char(row.U8(24 + o));
                    item.m_LastTime = t;
                } else {
                    item.m_BidPrice = row.F64(8 + o);
                    item.m_ValidFlags[0] |= QuoteValid::Bid;
                    item.m_BidSize = row.Lots(24 + o);
                    item.m_BidExch = char(row.U8(32 + o));
                    item.m_BidTime = t;
                    item.m_AskPrice = row.F64(16 + o);
                    item.m_ValidFlags[0] |= QuoteValid::Ask;
                    item.m_AskSize = row.Lots(28 + o);
                    item.m_AskExch = char(row.U8(36 + o));
                    item.m_AskTime = t;
                }
                reply.AddItem(std::move(item));
            }
        }
    }
    // Stands outside the checks above on purpose of control flow: a last bundle that was empty or
    // unreadable still completes the request, and the requester gets whatever rows earlier bundles
    // brought.
    if ((status & BundleLastPart) && !(status & BundleMoreToCome)) {
        std::unique_ptr<CBaseMsg> reply;
        if (bars)
            reply = m_barReplies.Take(number);
        else
            reply = m_tickReplies.Take(number);
        if (!reply)
            Log(QByteArray("ERROR: Unable to find ") + Kind + " rply [" + Num(number) + "]");
        else
            SendAndDelete(std::move(reply));
    }
}

// Asks for daily or longer bars on the History connection. The reply goes into the same store as
// the intraday ones, which works because both draw their numbers from NextRequestNumber.
void CQuillonFrame::RequestHistoryBars(const QByteArray& v, CChartRqstMsg& request, CBaseMsg& received,
                                       const QByteArray& m)
{
    m_symbols.Set(v, m);
    auto reply = std::make_unique<CChartRplyMsg>();
    CopyChartRequestFields(*reply, request);
    const int n = OpenReply(m_barReplies, std::move(reply), received);
    static constexpr int periods[] = {0, 1, 2, 4};
    // Granularities 5 to 8 map to periods 0, 1, 2 and 4; 7 gives index 2 and so period 2, 8 gives
    // index 3 and so period 4. Values outside are clamped first, which keeps the index inside the
    // table.
    const int period = periods[qBound(5, request.m_Granularity, 8) - 5];
    const int endDate = request.m_EndTime.left(8).toInt();
    Log("DbcRequestHistBarData (" + v + "," + Num(period) + "," + Num(n) + ")");
    const int r =
        m_vendor.DbcRequestHistBarData(m_handles[History], v, request.m_MinItems, endDate, period, 0, 0, {}, n);
    if (r != 0) Log("ERROR: DbcRequestHistBarData (" + v + ") failed(" + Num(r) + ")");
}

// Appends the history rows to their open reply but does not send it. After the last part a quote
// is requested, and CompleteHistoryBars finishes the reply with that quote's record.
void CQuillonFrame::OnHistoryBars(const CRecordView& event)
{
    if (event.Size() < HistoryRowsOffset) {
        Log("ERROR: Failed getting history bar data");
        return;
    }
    const int number = event.I32(172);
    CChartRplyMsg* reply = m_barReplies.Find(number);
    if (!reply) {
        Log("ERROR: Unable to find history bar rply [" + Num(number) + "]");
        return;
    }
    const qint32 count = event.I32(4);
    // Dividing the space left by the row size, instead of multiplying the count, keeps a very
    // large count from overflowing the check.
    if (count < 0 || count > (event.Size() - HistoryRowsOffset) / HistoryRowSize) {
        Log("ERROR: Failed getting history bar data");
        return;
    }
    for (int i = 0; i < count; ++i) {
        const CRecordView row = event.Sub(HistoryRowsOffset + i * HistoryRowSize, HistoryRowSize);
        auto item = BarPrices(row, 8);
        const double vol = row.F64(40);
        // Converting a double outside the 32-bit range is undefined in C++, so the value is
        // clamped first: 3000000000 becomes 2147483647. NaN and infinity become 0.
        item->m_Volume = std::isfinite(vol) ? qint32(qBound(-2147483648.0, std::round(vol), 2147483647.0)) : 0;
        // The day at midnight, as a chart reads a bar's time (a date alone is no time it takes).
        item->m_BarTime = QString::number(row.I32(0)) + QStringLiteral("0000");
        reply->m_Items.push_back(std::move(item));
    }
    // A non-zero byte marks the last part. The reply's number travels as AdviseSymbol's history
    // number, and the blank request stands in as the source because no message from orvix caused
    // this quote.
    if (event.U8(164) != 0) {
        CQuoteRqstMsg none;
        AdviseSymbol(event.Text(8, 36), true, none, {}, number, false, nullptr);
    }
}

// Merges the current quote into the newest history bar, or puts a new bar in front, then sends the
// reply. A reply without bars is sent empty, so the requester still gets an answer.
void CQuillonFrame::CompleteHistoryBars(const CRecordView& record, int number)
{
    std::unique_ptr<CChartRplyMsg> done = m_barReplies.Take(number);
    if (!done) {
        Log("ERROR: Unable to find history bar rply");
        return;
    }
    CChartRplyMsg& reply = *done;
    auto& bars = reply.m_Items;
    if (!bars.empty()) {
        // A chart reply lists its bars newest first, the current period's bar in front, which the
        // chart's live quotes go on moving; the service may send them oldest first.
        if (bars.size() > 1 && bars.front()->m_BarTime.left(8) < bars.back()->m_BarTime.left(8))
            std::reverse(bars.begin(), bars.end());
        const QString today = TodayYmd();
        CChartItem& newest = *bars.front();
        const QString barDate = newest.m_BarTime.left(8);
        bool update = false;
        // Decides whether the newest bar's period still takes today's trading. A daily bar must
        // bear today's date; a weekly one may be up to six days old, so 20240304 is updated on
        // 20240308 but not on 20240311.
        switch (reply.m_Granularity) {
        case 5: update = today == barDate; break;
        case 6: {
            const QDate bar = QDate::fromString(barDate, QStringLiteral("yyyyMMdd"));
            update = bar.isValid() && bar.daysTo(WallClock::Today()) <= 6;
            break;
        }
        case 7: update = today.mid(4, 2) == barDate.mid(4, 2); break;
        case 8: update = today.left(4) == barDate.left(4); break;
        default: update = true; break;
        }
        const double high = Price(record, 20), low = Price(record, 24), lastPrice = Price(record, 8);
        const qint32 volume = record.I32(52);
        // A bar of today holding 1000 with a record at 1200 ends at 1200, whereas a longer bar
        // dated earlier and holding 5000 ends at 6200.
        if (update) {
            newest.m_HighPrice = qMax(newest.m_HighPrice, high);
            newest.m_LowPrice = qMin(newest.m_LowPrice, low);
            newest.m_ClosePrice = lastPrice;
            // The record's volume is the day's so far: a bar of today itself already counts what it
            // held of it, a bar of longer takes today's beside its earlier days.
            if (barDate == today)
                newest.m_Volume = qMax(newest.m_Volume, volume);
            else
                newest.m_Volume += volume;
        } else {
            // The new bar goes to the front to keep the newest-first order. Its open is the last
            // price, the same value as its close.
            auto item = std::make_unique<CChartItem>();
            item->m_HighPrice = high;
            item->m_LowPrice = low;
            item->m_OpenPrice = lastPrice;
            item->m_ClosePrice = lastPrice;
            item->m_Volume = volume;
            item->m_BarTime = today + QStringLiteral("0000");
            bars.insert(bars.begin(), std::move(item));
        }
    }
    SendAndDelete(std::move(done));
}

// Sends two calls on the News connection: the first with number 0, the second with the reply's
// number and the wanted count. OnHeadlines tells answers apart by that number, and
// CompleteHeadlineReply sends the collected ones.
void CQuillonFrame::RequestHeadlines(const QByteArray& v, CNewsHeadlineRqstMsg& request, CBaseMsg& received,
                                     const QByteArray& m)
{
    m_symbols.Set(v, m);
    auto reply = std::make_unique<CNewsHeadlineRplyMsg>();
    reply->m_Instrument = request.m_Instrument;
    reply->m_Key = request.m_Key;
    reply->m_QuoteType = request.m_QuoteType;
    reply->m_Service = request.m_Service;
    reply->m_Date = request.m_Date;
    reply->m_NewsSource = request.m_NewsSource;
    reply->m_Hot = request.m_Hot;
    reply->m_RqstRecordCnt = request.m_RqstRecordCnt;
    const int n = OpenReply(m_headlineReplies, std::move(reply), received);
    Log("DbcRequestHeadlines (" + v + ")");
    unsigned char key[432] = {};
    unsigned char buffer[84] = {};
    // At most 431 bytes are copied into the zeroed 432-byte array, so the key stays
    // zero-terminated however long the request's text is.
    const QByteArray keyText = request.m_Key.toLatin1().left(431);
    memcpy(key, keyText.constData(), size_t(keyText.size()));
    int r = m_vendor.DbcRequestHeadlines(m_handles[News], 7, key, buffer, 0);
    if (r != 0) Log("ERROR: DbcRequestHeadlines (" + v + ") failed(" + Num(r) + ")");
    // The count is written byte by byte, lowest first, into bytes 16 to 19, whatever the machine's
    // byte order: 300 becomes 2c 01 00 00.
    const quint32 count = quint32(request.m_RqstRecordCnt);
    for (int i = 0; i < 4; ++i)
        buffer[16 + i] = quint8((count >> (8 * i)) & 0xff);
    r = m_vendor.DbcRequestHeadlines(m_handles[News], keyText.isEmpty() ? 6 : 0, key, buffer, n);
    if (r != 0) Log("ERROR: DbcRequestHeadlines (" + v + ") failed(" + Num(r) + ")");
}

// Splits the event into fixed-size entries; bytes short of a whole entry at the end are left out.
// The number in the first entry decides for the whole event: non-zero adds to an open reply, 0
// forwards each headline as a message of its own.
void CQuillonFrame::OnHeadlines(const CRecordView& event)
{
    const int count = event.Size() / HeadlineEntrySize;
    if (count <= 0) {
        Log("ERROR: Failed getting headline data");
        return;
    }
    // Generic over its target so that reply items and live headline messages are filled by the
    // same code; both types must therefore keep these member names.
    auto fill = [&](auto& h, const CRecordView& e) {
        h.m_QuoteEntitlement0 = 127;
        const QDateTime t = Local(e.I32(148));
        h.m_Date = t.toString(QStringLiteral("yyyyMMdd"));
        h.m_Time = h.m_Date + t.toString(QStringLiteral("HHmmss"));
        h.m_Service = Latin(e.Text(392, 20));
        h.m_Hot = false;
        h.m_QuoteType = 0;
        h.m_Key = QStringList{Latin(e.Text(152, 240))};
        // Padding the 16-bit part to five digits gives it a fixed width, so RequestStory can split
        // the text again: 42 and 1234567 become 000421234567. Changing the width here means
        // changing it there.
        h.m_SeqNo = QString::number(e.U16(412)).rightJustified(5, u'0') + QString::number(e.I32(416));
        QString text = Latin(e.Text(27, 121));
        text.replace(u'~', u' ').replace(u'=', u' ');
        h.m_Text = text;
    };
    const int number = event.I32(424);
    if (number != 0) {
        CNewsHeadlineRplyMsg* found = m_headlineReplies.Find(number);
        if (!found) {
            Log("ERROR: Unable to find headline rply [" + Num(number) + "]");
            return;
        }
        CNewsHeadlineRplyMsg& reply = *found;
        // Stops at the number of headlines the request asked for; further entries are dropped. The
        // reply stays open until CompleteHeadlineReply takes it.
        for (int i = 0; i < count && reply.m_Items.size() < reply.m_RqstRecordCnt; ++i) {
            auto* item = new CNewsHeadlineItem;
            fill(*item, event.Sub(i * HeadlineEntrySize, HeadlineEntrySize));
            reply.m_Items.push_back(item);
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        CNewsHeadlineMsg msg;
        fill(msg, event.Sub(i * HeadlineEntrySize, HeadlineEntrySize));
        if (m_host.HasLink()) m_host.Send(msg);
    }
}

void CQuillonFrame::CompleteHeadlineReply(const CRecordView& event, int status)
{
    // The number comes with the event's data when it has one, else in its status.
    const int number = event.Size() >= 4 ? event.I32(0) : status;
    std::unique_ptr<CNewsHeadlineRplyMsg> reply = m_headlineReplies.Take(number);
    if (!reply) {
        Log("ERROR: Unable to find Headline rply [" + Num(number) + "]");
        return;
    }
    SendAndDelete(std::move(reply));
}

// Opens a numbered reply and asks for one story. The text itself does not come with the answer:
// OnStoryReady gets a file path and reads the story from there.
void CQuillonFrame::RequestStory(CNewsStoryRqstMsg& request, CBaseMsg& received)
{
    auto reply = std::make_unique<CNewsStoryRplyMsg>();
    reply->m_Instrument = request.m_Instrument;
    reply->m_Service = request.m_Service;
    reply->m_Date = request.m_Date;
    reply->m_SeqNo = request.m_SeqNo;
    const int n = OpenReply(m_storyReplies, std::move(reply), received);
    const QByteArray seq = request.m_SeqNo.toLatin1();
    Log("DbcRequestStory (" + seq + ")");
    // Undoes the sequence text built in OnHeadlines: the first five characters are one number, the
    // rest the other, so 000421234567 gives 42 and 1234567.
    const int r = m_vendor.DbcRequestStory(m_handles[News], seq.left(5).toInt(), seq.mid(5).toLongLong(), 0, n);
    if (r != 0) Log("ERROR: DbcRequestStory (" + seq + ") failed(" + Num(r) + ")");
}

bool CQuillonFrame::ReadStoryFile(const QByteArray& path, QByteArray& text)
{
    // Only a regular file inside the configured story folder, of a bounded size.
    if (m_settings.storyFolder.isEmpty() || path.isEmpty()) return false;
    // Canonical paths have links and ".." resolved, so the comparison below is between real
    // locations. The result is empty for a path that does not exist.
    const QString folder = QFileInfo(QString::fromLocal8Bit(m_settings.storyFolder)).canonicalFilePath();
    const QString file = QFileInfo(QString::fromLocal8Bit(path)).canonicalFilePath();
    // The added slash makes the folder match as a whole name: with /data/news configured,
    // /data/news2/a.txt does not pass.
    if (folder.isEmpty() || file.isEmpty() || !file.startsWith(folder + u'/')) return false;
    QByteArray bytes;
    if (RegularFile::ReadAll(file, bytes, StoryMaxBytes) != RegularFile::ReadResult::Read) return false;
    // The text ends at the first zero byte, if there is one; whatever follows it in the file is
    // not sent.
    const qsizetype zero = bytes.indexOf('\0');
    text = zero < 0 ? bytes : bytes.left(zero);
    return true;
}

// Completes a story request: takes the reply out of the store, fills it and sends it. If the file
// cannot be read, the reply goes out without text and the failure is logged, so the requester is
// not left waiting.
void CQuillonFrame::OnStoryReady(const CRecordView& event)
{
    if (event.Size() < StoryEventSize) {
        Log("ERROR: Story event of " + Num(event.Size()) + " bytes dropped");
        return;
    }
    const int number = event.I32(StoryNumberOffset);
    std::unique_ptr<CNewsStoryRplyMsg> reply = m_storyReplies.Take(number);
    if (!reply) {
        Log("ERROR: Unable to find Story rply [" + Num(number) + "]");
        return;
    }
    reply->m_Time = GetNowYmdHms();
    reply->m_Hot = false;
    reply->m_NewsSource.clear();
    reply->m_OrigSource.clear();
    reply->m_TempPerm = 0;
    reply->m_Flags = 0;
    const QByteArray path = event.Text(StoryPathOffset, StoryPathSize);
    QByteArray text;
    if (ReadStoryFile(path, text))
        reply->m_Text = Latin(text);
    else
        Log("ERROR: Unable to open Story [" + path + "]");
    SendAndDelete(std::move(reply));
}
