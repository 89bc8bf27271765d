/*
 * Answers loopback frames with invented market data: quotes, order books, tick and bar history,
 * headlines, stories and option chains. OnFrame unpacks a frame and either handles it or passes it
 * to Request, which replies at once and records on the connection what it subscribed to. After
 * that Tick, driven by the timer, or an "update" command raises the shared step count and pushes
 * the new quotes and book changes. Prices are worked out from the symbol's text, the seed and the
 * step, so a stream, a book and a later history request agree on the price at a given step. A
 * connection must have passed through OnOpen before its frames count.
 */
#include "bridges/vendorsim/QuillonService.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cmath>
#include <cstring>
#include <sys/stat.h>

#include "bridges/common/QuillonWire.h"
#include "platform/WallClock.h"

namespace {
// Services of the connections.
constexpr int L1 = 1, Tick = 2, History = 4, News = 8, L2 = 16, InterTick = 32;

// A record laid out by offsets, little-endian.
class Rec {
public:
    // The buffer starts as zeros, so an offset that no setter writes is sent as zero.
    explicit Rec(int size = 0) : b(size, '\0') {}
    // Grows the buffer before writing, so an offset past the end extends the record. Returning the
    // record lets the setters be chained.
    Rec& U8(int o, quint8 v)
    {
        Grow(o + 1);
        b[o] = char(v);
        return *this;
    }
    // Low byte first: 0x1234 at offset 0 is stored as 34 12.
    Rec& U16(int o, quint16 v) { return U8(o, quint8(v)).U8(o + 1, quint8(v >> 8)); }
    Rec& I32(int o, qint32 v)
    {
        // The shift is done on the unsigned value, so a negative number keeps its two's complement
        // bytes: -2 becomes FE FF FF FF.
        for (int i = 0; i < 4; ++i)
            U8(o + i, quint8((quint32(v) >> (8 * i)) & 0xff));
        return *this;
    }
    // Low half first, then the high half four bytes on, which gives the same bytes as one
    // little-endian 64-bit write.
    Rec& I64(int o, qint64 v) { return I32(o, qint32(v & 0xffffffff)).I32(o + 4, qint32(quint64(v) >> 32)); }
    Rec& F64(int o, double v)
    {
        Grow(o + 8);
        // Copies the double in the host's own byte order, so it matches the integer setters on a
        // little-endian host.
        std::memcpy(b.data() + o, &v, 8);
        return *this;
    }
    // max is the width of the field with its closing zero, so at most max - 1 bytes of text are
    // kept. The buffer grows only to the end of the text, not of the field, so a fixed-size row
    // must be given its size in the constructor.
    Rec& Text(int o, const QByteArray& t, int max)
    {
        const int n = qMin(int(t.size()), max - 1);
        Grow(o + n + 1);
        std::memcpy(b.data() + o, t.constData(), size_t(n));
        return *this;
    }
    void Grow(int end)
    {
        // Only ever lengthens the buffer: a smaller end leaves it as it is, so setters may be
        // called in any order of offsets.
        if (end > b.size()) b.append(QByteArray(end - int(b.size()), '\0'));
    }
    QByteArray b;
};

// Appends a seven-byte header (id in two bytes, kind in one, length in four) and then the bytes. A
// four-byte value therefore adds eleven bytes. The length does not count the header.
void Field(QByteArray& out, int id, quint8 kind, const QByteArray& bytes)
{
    Rec h(7);
    h.U16(0, quint16(id)).U8(2, kind).I32(3, qint32(bytes.size()));
    out += h.b + bytes;
}

// Prices in quote records are whole hundredths. Rounding matters, as 0.29 * 100 is slightly under
// 29 in floating point and a plain cast would give 28.
qint32 Scaled(double price)
{
    return qint32(std::lround(price * 100));
}

// Seconds from the clock that main starts, so --today and --time shift the record times too.
// DayPrints compares them with an epoch time, so both must stay on that scale.
qint32 Now()
{
    return qint32(WallClock::NowSecs());
}

// The instrument a subscription is of: a time-and-sales subscription "IBM=*" is IBM's.
QByteArray InstrumentOf(const QByteArray& symbol)
{
    const qsizetype eq = symbol.indexOf('=');
    return eq < 0 ? symbol : symbol.left(eq);
}

// An option's symbol as the bridge writes it: "O:ROOT YYM<strike>[D<day>]", month letters A to L
// for calls and M to X for puts.
struct OptionSymbol {
    QByteArray root;
    bool call = true;
    double strike = 0;
};

// For "O:IBM 25A150.00D17" the space is at 5, the letter at 8 and the strike starts at 9, giving
// root IBM, a call, strike 150. SendChain puts a plain C or P in the letter's place, and these
// fall in the call and the put range. The fields may be partly filled when it returns false, so
// use them only on true.
bool ParseOption(const QByteArray& symbol, OptionSymbol& o)
{
    if (!symbol.startsWith("O:")) return false;
    const qsizetype space = symbol.indexOf(' ', 2);
    // Rejects an empty root, and a text too short to have two characters, the letter and at least
    // one character of strike after the space.
    if (space < 3 || symbol.size() < space + 5) return false;
    o.root = symbol.mid(2, space - 2);
    const char month = symbol.at(space + 3);
    if (month < 'A' || month > 'X') return false;
    o.call = month <= 'L';
    QByteArray strike = symbol.mid(space + 4);
    const qsizetype day = strike.indexOf('D');
    if (day >= 0) strike.truncate(day);
    bool ok = false;
    o.strike = strike.toDouble(&ok);
    return ok && o.strike > 0;
}

// A trading day's bar, the same for the same day.
struct DayBar {
    QDate date;
    double open, high, low, close, volume;
};

// The Julian day number stands in for chance: the remainders put open and close within 0.50 of the
// base. For day 2460000 they are 6 and 8, so open is base + 0.1, close base + 0.3, high base +
// 0.6, low base - 0.2 and volume 100000.
DayBar DailyBar(const QDate& d, double base)
{
    const qint64 jd = d.toJulianDay();
    const double open = base + 0.1 * double((jd * 7) % 11 - 5);
    const double close = base + 0.1 * double((jd * 13) % 11 - 5);
    return {d, open, qMax(open, close) + 0.3, qMin(open, close) - 0.3, close, 100000.0 + double(jd % 50) * 1000};
}

// The makers of a Level II list, nearest the inside first.
const char* const kMakers[] = {"ARCA", "NSDQ", "EDGX", "BATS", "GSCO"};

// The service's names of the exchanges whose books it serves, by its exchange number.
const struct {
    int number;
    const char* name;
} kBookExchanges[] = {{1, "NSDQ"},  {2, "NYSE"}, {3, "ARCA"},  {10, "TSX"},   {11, "CL2"},   {24, "LON"},
                      {79, "BSP"},  {86, "BATS"}, {92, "TSE"}, {113, "JSE"}, {123, "EDGA"}, {124, "EDGX"}};

// Null means the service has no book for that number. Request then answers with an empty list, and
// OrderRow leaves the name blank.
const char* BookExchangeName(int number)
{
    for (const auto& e : kBookExchanges)
        if (e.number == number) return e.name;
    return nullptr;
}

// Qt numbers Monday as 1, so this is Monday to Friday; holidays count as trading days.
bool IsTradingDay(const QDate& d)
{
    return d.dayOfWeek() <= 5;
}
} // namespace

CQuillonService::CQuillonService(const CSimOptions& options) : m_options(options)
{
    m_seed = options.Int(QStringLiteral("seed"), 1);
    m_storyFolder = options.Text(QStringLiteral("stories"));
    // Without a folder option the stories go to a temporary folder that is deleted along with its
    // QTemporaryDir. A folder given by option is left in place.
    if (m_storyFolder.isEmpty()) {
        m_ownStories = std::make_unique<QTemporaryDir>();
        m_storyFolder = m_ownStories->path();
    }
    QDir().mkpath(m_storyFolder);
    ::chmod(QFile::encodeName(m_storyFolder).constData(), 0700);
    // Steps a second. At 0 the timer never starts and only "update" commands move the prices,
    // which lets a test control each step.
    const int rate = options.Int(QStringLiteral("rate"), 2);
    if (rate > 0) {
        // A rate of 2 gives 500 ms. Above 1000 the division gives 0, which the lower bound turns
        // into 1 ms.
        m_timer.setInterval(qMax(1, 1000 / rate));
        // Inside the class, Tick means the method, which hides the constant of the same name
        // above.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_timer.start();
    }
}

CQuillonService::~CQuillonService() = default;

void CQuillonService::OnOpen(Loopback::CChannel& channel)
{
    // Connections are keyed by the channel's address, and assigning a new Conn clears whatever was
    // kept under that address before.
    m_conns[&channel] = Conn{};
}

void CQuillonService::OnClosed(Loopback::CChannel& channel)
{
    // Drops the connection's subscriptions and its channel pointer together, so later ticks and
    // commands no longer reach the closed channel.
    m_conns.erase(&channel);
}

void CQuillonService::Send(Loopback::CChannel& channel, int type, int status, const QByteArray& symbol,
                           const QByteArray& data)
{
    // Each event has the same order in its frame: type, status, symbol, data. Events without a
    // symbol or data still carry both as empty byte strings.
    Loopback::CFrameWriter w(QuillonWire::Event);
    w.PutI32(type).PutI32(status).PutBytes(symbol).PutBytes(data);
    channel.Send(w.Frame());
}

// Hashes the seed and the symbol with wrapping 32-bit arithmetic into a price from 10.00 to
// 209.99. With seed 1, symbol "A" hashes to 683130032, whose remainder 10032 gives 110.32.
double CQuillonService::BasePrice(const QByteArray& symbol) const
{
    quint32 h = quint32(m_seed) * 2654435761u;
    for (char c : symbol)
        h = h * 31 + quint8(c);
    return 10 + double(h % 20000) / 100;
}

double CQuillonService::CentrePrice(const QByteArray& symbol) const
{
    const QByteArray instrument = InstrumentOf(symbol);
    OptionSymbol o;
    if (!ParseOption(instrument, o)) return BasePrice(instrument);
    // Worth at least what it is in the money, and more the nearer the strike.
    const double under = BasePrice(o.root);
    // With the underlying at 100 and a call at strike 95, the intrinsic value is 5 and the time
    // value 0.05 + 4 * exp(-1), about 1.52, so the option is priced at 6.52. Out of the money the
    // result still stays at 0.05 or more.
    const double intrinsic = qMax(0.0, o.call ? under - o.strike : o.strike - under);
    const double timeValue = 0.05 + 0.04 * under * std::exp(-std::fabs(under - o.strike) / (0.05 * under));
    return std::round((intrinsic + timeValue) * 100) / 100;
}

CQuillonService::SimQuote CQuillonService::QuoteAt(const QByteArray& symbol, int step) const
{
    // The centre moved by whole cents, one at most a step, ten at most either way: mixed rows of
    // two steps never cross, as the spread is two cents at least.
    const double centre = CentrePrice(symbol);
    // This is the distance from the last price to one side, a tenth of a percent of the centre in
    // whole cents. A centre of 150 gives 0.15, so bid and ask are 0.30 apart.
    const double spread = qMax(0.01, std::round(centre * 0.001 * 100) / 100);
    // Starts each instrument at its own place in the cycle, so they do not all turn at once. "IBM"
    // and "IBM=*" share a place and so the same prices.
    quint32 phase = quint32(m_seed);
    for (char c : InstrumentOf(symbol))
        phase = phase * 31 + quint8(c);
    // A triangle wave of 40 steps: x = 0 is ten cents over the centre, x = 20 ten cents under, and
    // x = 39 nine cents over, one cent short of the start.
    const int x = int((quint32(step) + phase) % 40u);
    // The floor keeps the bid above zero for cheap options. A centre of 0.05 has a spread of 0.01,
    // so the last price cannot go below 0.02 nor the bid below 0.01.
    const double base = qMax(spread * 2, centre + 0.01 * (std::abs(x - 20) - 10));
    return {centre, base - spread, base + spread, base};
}

QByteArray CQuillonService::QuoteRecord(const QByteArray& symbol, int step, bool trade) const
{
    // The day's open, high, low and close stay; the last, bid and ask move about the centre.
    const SimQuote q = QuoteAt(symbol, step);
    const double centre = q.centre, base = q.last, spread = q.ask - q.last;
    // From 0.11 to 1.00, always wider than the ten cents the price can move, so the last price
    // stays within the day's high and low.
    const double range = qMax(1.0 * qMin(1.0, centre / 20), 0.11);
    Rec r(208);
    const quint32 bits = 0x80000000u | 0x40000000u | 0x20000000u | 0x10000000u | 0x08000000u | 0x04000000u |
                         0x01000000u | (1u << 21) | (1u << 20) | (1u << 18) | (1u << 17) | (1u << 16) | (1u << 15) |
                         (1u << 14) | 0x3f0u;
    r.I32(0, qint32(bits)).U8(84, 2);
    r.I32(8, Scaled(base)).I32(12, Scaled(base - spread)).I32(16, Scaled(base + spread));
    r.I32(20, Scaled(centre + range)).I32(24, Scaled(qMax(0.01, centre - range)));
    r.I32(28, Scaled(qMax(0.01, centre - range / 2))).I32(36, Scaled(qMax(0.01, centre - range / 4)));
    // The markets of the bid, the ask and the last trade.
    r.U8(68, 'P').U8(72, 'Q').U8(76, 'N');
    // The sizes follow from the step by the same formulas as the tick history in Request; change
    // both together. Step 7 gives a trade size of 300 in either place. The volume grows by 100 a
    // step.
    r.I32(48, 100 + step % 5 * 100).I32(52, 100000 + step * 100).I32(60, 5 + step % 3).I32(64, 7 + step % 4);
    const QDateTime now = WallClock::Now().toUTC();
    r.U8(87, quint8(now.time().second())).U8(88, quint8(now.time().minute())).U8(89, quint8(now.time().hour()));
    r.U8(90, quint8(now.date().day())).U8(91, quint8(now.date().month())).U16(92, quint16(now.date().year()));
    // Byte 100 tells a trade (0) from a quote (1).
    r.U8(100, trade ? 0 : 1).I32(106, Now()).I32(190, Now()).I32(194, Now());
    return r.b;
}

void CQuillonService::OnFrame(Loopback::CChannel& channel, quint16 kind, const QByteArray& body)
{
    auto it = m_conns.find(&channel);
    // A frame from a channel that OnOpen has not recorded is dropped.
    if (it == m_conns.end()) return;
    Conn& conn = it->second;
    // While stalled, frames are dropped rather than queued. Commands still pass, since "resume"
    // arrives as one.
    if (m_stalled && kind != QuillonWire::SimCommand) return;
    Loopback::CFrameReader r(body);
    if (kind == QuillonWire::Login) {
        qint32 service = 0;
        QByteArray user, password;
        qint64 flags = 0;
        if (!r.GetI32(service) || !r.GetBytes(user) || !r.GetBytes(password) || !r.GetI64(flags)) return;
        conn.service = service;
        m_lastPassword = password;
        // With silent=1 a news login gets no answer at all, as from a service that hangs.
        if (service == News && m_options.Int(QStringLiteral("silent"), 0) == 1) return;
        // The option may list several statuses, and each is sent as an event of its own, in order.
        // Without it one status 0 is sent.
        QList<int> statuses = m_options.Ints(QStringLiteral("status"));
        if (statuses.isEmpty()) statuses = {0};
        for (int status : statuses)
            Send(channel, 0, status, {}, {});
        if (service == News) Send(channel, 5, 0, {}, {});
        return;
    }
    if (kind == QuillonWire::SimCommand) {
        QByteArray text;
        if (r.GetBytes(text)) Command(text);
        return;
    }
    if (kind == QuillonWire::Info) {
        Loopback::CFrameWriter w(QuillonWire::Build);
        w.PutI32(m_options.Int(QStringLiteral("build"), 300));
        channel.Send(w.Frame());
        return;
    }
    if (kind != QuillonWire::Request) return;
    QByteArray name, symbol, text;
    qint32 count = 0;
    // The count is checked before the loop, so a malformed frame cannot make it read a huge list.
    if (!r.GetBytes(name) || !r.GetBytes(symbol) || !r.GetI32(count) || count < 0 || count > QuillonWire::MaxNumbers)
        return;
    QList<qint64> numbers;
    for (int i = 0; i < count; ++i) {
        qint64 v = 0;
        if (!r.GetI64(v)) return;
        numbers << v;
    }
    // Nothing is acted on until the whole body has been read; a short one is dropped without a
    // reply.
    if (!r.GetBytes(text)) return;
    Request(channel, conn, name, symbol, numbers, text);
}

void CQuillonService::Request(Loopback::CChannel& channel, Conn& conn, const QByteArray& name, const QByteArray& symbol,
                              const QList<qint64>& numbers, const QByteArray& text)
{
    if (name == "DbcAddDMSymbol") {
        // QList::value gives 0 for a missing index, so here and below a short list of numbers
        // reads as zeros instead of running past its end.
        const qint64 mode = numbers.value(0);
        if (symbol.startsWith("ROSCOMMAND") || mode == 0) return;
        // A chain is sent once and not subscribed to, so later ticks send nothing for it.
        if (mode == 3) return SendChain(channel, symbol);
        conn.advised.insert(symbol);
        // The first record goes out at once, so a new subscriber has a price before the next tick.
        QByteArray record = QuoteRecord(symbol, m_step, true);
        // With big-events=1, the first record of each symbol is padded by 40000 bytes. insert
        // reports true only the first time, and the set is shared by all connections, so the
        // padding is sent once per symbol.
        if (m_options.Int(QStringLiteral("big-events"), 0) == 1 && m_bigSent.insert(symbol).second)
            record += QByteArray(40000, ' ');
        Send(channel, 23, 0, symbol, record);
        return;
    }
    if (name == "DbcDeleteDMSymbol") {
        conn.advised.erase(symbol);
        return;
    }
    if (name == "SubscribeDepthSymbol") {
        const qint64 key = numbers.value(0);
        // Remembered for FollowQuotes, which puts the same exchange number in every later message
        // of this book.
        conn.books[{symbol, key}] = int(numbers.value(1));
        // This key selects the list of makers; any other key is served as a book of single orders.
        if (key == 3001) {
            Rec m(56);
            m.Text(0, symbol, 32).I32(32, 5).I32(36, int(numbers.value(1))).I64(40, key);
            for (int i = 0; i < int(std::size(kMakers)); ++i)
                m.b += MakerRow(symbol, i);
            Send(channel, 203, 0, {}, m.b);
        } else if (!BookExchangeName(int(numbers.value(1)))) {
            // An exchange the service has no book of: an empty list, and nothing follows.
            conn.books.erase({symbol, key});
            Rec m(56);
            m.Text(0, symbol, 32).I32(32, 0).I32(36, int(numbers.value(1))).I64(40, key);
            Send(channel, 201, 0, {}, m.b);
        } else {
            SendBook(channel, conn, symbol, key, int(numbers.value(1)));
        }
        return;
    }
    if (name == "UnsubscribeDepthSymbol") {
        conn.books.erase({symbol, numbers.value(0)});
        // The orders are kept apart from the subscription, so both entries must go.
        conn.orders.erase({symbol, numbers.value(0)});
        return;
    }
    if (name == "DbcRequestTicDataMx") {
        // The day's prints, newest first, in two parts (the last carries bit 28): every one it
        // streamed today and earlier ones, as many as the request asks ("NTICS=n") and a hundred at
        // least, at most MaxTicksAsked.
        const int n = int(numbers.value(2));
        const bool trades = text.contains("TRADESONLY");
        // The request can only raise the hundred: "NTICS=250" gives 250, while "NTICS=20" leaves
        // it at 100.
        int wanted = 100;
        const qsizetype at = text.indexOf("NTICS=");
        if (at >= 0) {
            bool ok = false;
            const int asked = text.mid(at + 6).split(' ').value(0).toInt(&ok);
            if (ok && asked > wanted) wanted = qMin(asked, MaxTicksAsked);
        }
        const std::vector<Print> prints = DayPrints(symbol, wanted, trades);
        const int rowSize = 40;
        // The first part takes the odd row: 101 prints split into 51 and 50. With no prints both
        // parts still go out with zero rows, so the client gets its closing part.
        const int first = int(prints.size() + 1) / 2;
        for (int part = 0; part < 2; ++part) {
            const int from = part == 0 ? 0 : first, to = part == 0 ? first : int(prints.size());
            Rec e(348);
            e.I32(8, part == 0 ? (1 << 29) : (1 << 28)).I64(24, n).Text(32, symbol, 36);
            e.I32(68, to - from).I32(72, (to - from) * rowSize).I64(84, 1);
            for (int i = from; i < to; ++i) {
                const Print& p = prints[size_t(i)];
                // A print holds only its step, time and kind. Its price is worked out again here
                // and so equals what was streamed at that step.
                const SimQuote q = QuoteAt(symbol, p.step);
                Rec row(rowSize);
                row.I32(0, p.time).U8(4, p.trade ? 1 : 0);
                if (p.trade)
                    row.F64(8, q.last).I32(16, 100 + p.step % 5 * 100).U8(24, 'N');
                else
                    row.F64(8, q.bid).F64(16, q.ask).I32(24, 5 + p.step % 3).I32(28, 7 + p.step % 4).U8(32, 'P').U8(36, 'Q');
                e.b += row.b;
            }
            Send(channel, 82, 0, symbol, e.b);
        }
        return;
    }
    const QDateTime today(WallClock::Today(), QTime(9, 30));
    if (name == "DbcRequestBarDataMx") {
        const int n = int(numbers.value(3));
        const int rows = m_options.Int(QStringLiteral("bars"), 30);
        const int rowSize = 56;
        // Two parts, newest first: the last part carries bit 28.
        for (int part = 0; part < 2; ++part) {
            Rec e(348);
            e.I32(8, part == 0 ? (1 << 29) : (1 << 28)).I64(24, n).Text(32, symbol, 36);
            const int count = rows / 2;
            e.I32(68, count).I32(72, count * rowSize).I64(84, 1);
            const double base = CentrePrice(symbol);
            for (int i = 0; i < count; ++i) {
                const int age = part * count + i;
                // One bar a minute counted from 9:30. With 30 bars, age 0 is 10:00 and age 29 is
                // 9:31, so times fall from the first part into the second.
                const qint32 t = qint32(today.addSecs(qint64(rows - age) * 60).toSecsSinceEpoch());
                Rec row(rowSize);
                row.I32(0, t).F64(16, base).F64(24, base + 0.5).F64(32, base - 0.5).F64(40, base + 0.01 * age);
                row.I32(48, 1000 + age);
                e.b += row.b;
            }
            Send(channel, 83, 0, symbol, e.b);
        }
        return;
    }
    if (name == "DbcRequestHistBarData") {
        const int count = qBound(1, int(numbers.value(0)), 500);
        const int n = int(numbers.value(5));
        const QByteArray rows = HistoryRows(symbol, count, int(numbers.value(2)));
        Rec e(176);
        // 116 is the row size HistoryRows writes; the two must change together.
        e.I32(4, int(rows.size() / 116)).Text(8, symbol, 36).U8(164, 1).I32(172, n);
        e.b += rows;
        Send(channel, 77, 0, symbol, e.b);
        return;
    }
    if (name == "DbcRequestHeadlines") {
        const int n = int(numbers.value(2));
        if (n == 0) return;
        // Sends three more headlines than asked, up to 50, so a client has to cut the list itself:
        // a request for 10 gets 13.
        const int wanted = qBound(1, int(numbers.value(1)) + 3, 50);
        QByteArray entries;
        for (int i = 0; i < wanted; ++i) {
            Rec h(428);
            h.Text(27, "Headline " + QByteArray::number(i + 1) + " about " + symbol + "~today", 120);
            h.I32(148, Now() - i * 60).Text(152, symbol.isEmpty() ? QByteArray("MARKET") : symbol, 240);
            h.Text(392, "QN", 20).U16(412, 7).I32(416, 100 + i);
            // Only the first headline carries the request's number; in the others the field stays
            // zero.
            if (i == 0) h.I32(424, n);
            entries += h.b;
        }
        Send(channel, 31, 0, {}, entries);
        // Closes the answer, with the request's number both as the status and as the data.
        Send(channel, 34, n, {}, Rec(4).I32(0, n).b);
        return;
    }
    if (name == "DbcRequestStory") {
        const int n = int(numbers.value(3));
        Rec e(156);
        // The reply is the path of the story's file, not its text. Text keeps at most 139 bytes,
        // so the folder's path has to be short enough to fit with the file name.
        e.Text(12, StoryPath(int(numbers.value(0)), numbers.value(1)), 140).I32(152, n);
        Send(channel, 10, 0, {}, e.b);
        return;
    }
}

QByteArray CQuillonService::HistoryRows(const QByteArray& symbol, int count, int period) const
{
    const double base = CentrePrice(symbol);
    const QDate today = WallClock::Today();
    // The bar a day belongs to: the day, its week's Monday, its month's or its year's first day.
    const auto barKey = [period](const QDate& d) {
        // All days that give the same date here are merged into one bar. An unlisted period is
        // treated as daily.
        switch (period) {
        case 1: return d.addDays(1 - d.dayOfWeek());
        case 2: return QDate(d.year(), d.month(), 1);
        case 4: return QDate(d.year(), 1, 1);
        default: return d;
        }
    };
    // Trading days back from yesterday, newest first, until count bars are whole.
    QList<DayBar> bars; // newest first, one per bar
    QDate key;
    // Runs until one bar more than asked has begun, since only that shows the bar before it is
    // whole. For one weekly bar asked on a Wednesday, Tuesday and Monday merge, the Friday before
    // opens a second bar, and that one is then removed. The year limit ends the walk if the count
    // is never reached.
    for (QDate d = today.addDays(-1); bars.size() <= count && d.year() > 1990; d = d.addDays(-1)) {
        if (!IsTradingDay(d)) continue;
        const DayBar day = DailyBar(d, base);
        if (bars.isEmpty() || barKey(d) != key) {
            key = barKey(d);
            bars.append(day);
            continue;
        }
        // An earlier day of the same bar: its open, and the wider range; the bar keeps its last close.
        DayBar& bar = bars.last();
        // Going back in time, the date ends as the earliest trading day of the bar, so a week is
        // dated by its Monday.
        bar.date = d;
        bar.open = day.open;
        bar.high = qMax(bar.high, day.high);
        bar.low = qMin(bar.low, day.low);
        bar.volume += day.volume;
    }
    // The oldest group may be cut short by the loop's end: only whole bars are sent.
    while (bars.size() > count)
        bars.removeLast();
    QByteArray out;
    // The bars were gathered newest first, and this walks them backwards so that the rows go out
    // oldest first.
    for (qsizetype i = bars.size() - 1; i >= 0; --i) {
        const DayBar& b = bars[i];
        Rec row(116);
        row.I32(0, b.date.toString(QStringLiteral("yyyyMMdd")).toInt()).F64(8, b.open).F64(16, b.high);
        row.F64(24, b.low).F64(32, b.close).F64(40, b.volume);
        out += row.b;
    }
    return out;
}

QByteArray CQuillonService::StoryPath(int source, qint64 story)
{
    const QString path = QDir(m_storyFolder).filePath(QStringLiteral("story-%1-%2.txt").arg(source).arg(story));
    QFile f(path);
    // A story is written on its first request and then reused, so asking again gives the same
    // file. The path is returned even if the file cannot be opened.
    if (!f.exists() && f.open(QIODevice::WriteOnly)) {
        f.write("Story " + QByteArray::number(story) + " of source " + QByteArray::number(source) +
                ".\nThe simulated service wrote it.\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    return QFile::encodeName(path);
}

void CQuillonService::SendChain(Loopback::CChannel& channel, const QByteArray& text)
{
    // "LIST_<symbol> *O [B100|R<number>]": two blocks of rows, then the closing data-manager message.
    const qsizetype open = text.indexOf(" [B100|R");
    if (!text.startsWith("LIST_") || open < 0) return;
    const QByteArray listSymbol = text.left(open);
    // The marker is eight characters long, so the number starts at open + 8. It must be six
    // digits: with a shorter one the closing bracket is read too, and toInt gives 0.
    const int number = text.mid(open + 8, 6).toInt();
    const QByteArray under = text.mid(5, open - 5).replace(" *O", "");
    // Whole-number strikes starting just under the underlying's price, the same price CentrePrice
    // uses for the options.
    const double base = std::floor(BasePrice(under));
    const QDate expiry = WallClock::Today().addMonths(1);
    const QByteArray ymd = expiry.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    for (int block = 0; block < 2; ++block) {
        QByteArray t;
        Field(t, 13, 5, listSymbol);
        Field(t, 141, 3, Rec(4).I32(0, number).b);
        QByteArray rows;
        for (int i = 0; i < 3; ++i) {
            // The strikes run on across the blocks: from a base of 150 the first has 150, 155 and
            // 160, the second 165, 170 and 175, each as a call and a put.
            const double strike = base + 5 * (block * 3 + i);
            for (char cp : {'C', 'P'}) {
                rows += "345|O:" + under + " " + ymd.mid(2, 2) + cp + QByteArray::number(strike, 'f', 2) + "|497|O" +
                        cp + "|123|" + QByteArray::number(strike, 'f', 6) + "|122|" + ymd;
                // Each row ends in a zero byte. It has to be added as a character, as an empty C
                // string would add nothing.
                rows += '\0';
            }
        }
        Field(t, 495, 6, rows);
        Send(channel, 28, 0, listSymbol, t);
    }
    Rec dm(336);
    dm.Text(0, listSymbol + ' ', 56).Text(56, "List complete", 200).I32(312, 4);
    Send(channel, 29, 4, {}, dm.b);
}

QByteArray CQuillonService::MakerRow(const QByteArray& symbol, int maker) const
{
    // A maker a cent further from the inside than the one before it.
    const SimQuote q = QuoteAt(symbol, m_step);
    // The first maker stands at the quote itself; the fourth bids and offers three cents behind
    // it. The sizes change with the step, so rows differ from tick to tick.
    Rec row(80);
    row.Text(0, kMakers[maker], 32).F64(32, q.bid - 0.01 * maker).I32(40, 1 + (maker + m_step) % 9);
    row.F64(48, q.ask + 0.01 * maker).I32(56, 2 + (maker + m_step) % 7).I32(60, Now()).I32(68, 3);
    return row.b;
}

// Gives the price at the present step, while order.price holds the one last sent. FollowQuotes
// finds the orders that moved by comparing the two.
double CQuillonService::OrderPrice(const QByteArray& symbol, const BookOrder& order) const
{
    const SimQuote q = QuoteAt(symbol, m_step);
    return order.side ? q.ask + 0.01 * order.level : q.bid - 0.01 * order.level;
}

// The action is 1 for a new order, 2 for a moved one and 3 for a deleted one, as the callers use
// it. The price is passed in separately, so a row can be built for an order whose own price is not
// set.
QByteArray CQuillonService::OrderRow(const BookOrder& order, double price, int action, int exchange)
{
    Rec row(112);
    row.Text(0, order.id, 32).I32(32, order.side).F64(40, price).I32(52, order.size);
    row.I32(56, Now()).I32(64, action);
    if (const char* name = BookExchangeName(exchange)) row.Text(72, name, 32);
    row.Grow(112);
    return row.b;
}

void CQuillonService::SendBook(Loopback::CChannel& channel, Conn& conn, const QByteArray& symbol, qint64 key,
                               int exchange)
{
    const int rows = m_options.Int(QStringLiteral("book-rows"), 6);
    Rec m(56);
    m.Text(0, symbol, 32).I32(32, rows).I32(36, exchange).I64(40, key);
    std::vector<BookOrder>& orders = conn.orders[{symbol, key}];
    // Subscribing again replaces the old orders, so that FollowQuotes does not move ones the new
    // list does not hold.
    orders.clear();
    for (int i = 0; i < rows; ++i) {
        // Sides alternate and the level rises every second row. Six rows make three bids and three
        // offers at levels 0, 1 and 2, with sizes 100 to 600. The ids come from one counter for
        // the whole service, so no two books share one.
        BookOrder order{QByteArray::number(m_nextOrder++), i % 2, i / 2, 100 * (1 + i), 0};
        order.price = OrderPrice(symbol, order);
        m.b += OrderRow(order, order.price, 1, exchange);
        orders.push_back(order);
    }
    Send(channel, 201, 0, {}, m.b);
}

void CQuillonService::FollowQuotes(Loopback::CChannel& channel, Conn& conn, bool churn)
{
    for (const auto& [subscription, exchange] : conn.books) {
        const auto& [symbol, key] = subscription;
        // The subscription's exchange, as its full list carried it.
        Rec m(56);
        // The count is 1 because each update message carries a single row after this header.
        m.Text(0, symbol, 32).I32(32, 1).I32(36, exchange).I64(40, key);
        if (key == 3001) {
            // Every maker where the quote now is.
            for (int i = 0; i < int(std::size(kMakers)); ++i)
                Send(channel, 203, 0, {}, m.b + MakerRow(symbol, i));
            continue;
        }
        // The orders of the full list move with the quote: the side the quote moves towards first,
        // so that no moment of the book has a bid at or over an offer.
        auto found = conn.orders.find(subscription);
        if (found != conn.orders.end()) {
            // Orders of a book move together with the quote, so any one that moved tells the
            // direction. The exact comparison works because an unchanged quote gives the very same
            // double again.
            bool up = false;
            for (const BookOrder& order : found->second)
                if (OrderPrice(symbol, order) != order.price) up = OrderPrice(symbol, order) > order.price;
            for (const int side : {up ? 1 : 0, up ? 0 : 1})
                for (BookOrder& order : found->second) {
                    const double price = OrderPrice(symbol, order);
                    if (order.side != side || price == order.price) continue;
                    // Stored as it is sent, so the next round compares with what the client last
                    // saw.
                    order.price = price;
                    Send(channel, 201, 0, {}, m.b + OrderRow(order, price, 2, exchange));
                }
        }
        if (!churn) continue;
        // An order added, moved, then deleted, in turn, at the bid's side of the book.
        const int phase = m_step % 3;
        // The id stays the same for three steps. Steps 3, 4 and 5 add SIM1 at level 1, move it to
        // level 3 and delete it.
        BookOrder order{"SIM" + QByteArray::number(m_step / 3), 0, phase == 1 ? 3 : 1, 300, 0};
        Send(channel, 201, 0, {}, m.b + OrderRow(order, OrderPrice(symbol, order), phase + 1, exchange));
    }
}

void CQuillonService::Tick()
{
    if (m_stalled) return;
    // One step for all connections, taken before anything is sent, so every client sees the same
    // prices in a round.
    ++m_step;
    const bool churn = m_options.Int(QStringLiteral("churn"), 1) > 0;
    for (auto& [channel, conn] : m_conns) {
        for (const QByteArray& symbol : conn.advised)
            SendQuote(*channel, symbol);
        FollowQuotes(*channel, conn, churn);
    }
}

void CQuillonService::SendQuote(Loopback::CChannel& channel, const QByteArray& symbol)
{
    // A time-and-sales subscription gets trades and quotes in turn, each kept for the day's history.
    const bool sales = symbol.endsWith("=*");
    // Trades fall on even steps. DayPrints makes up its earlier prints by the same rule, so the
    // two must agree.
    const bool trade = sales && m_step % 2 == 0;
    if (sales) {
        std::deque<Print>& kept = m_prints[InstrumentOf(symbol)];
        // Several connections may follow the same instrument; the check on the step keeps one
        // print for all of them.
        if (kept.empty() || kept.back().step != m_step) kept.push_back({m_step, Now(), trade});
        // Drops the oldest print, so a long run does not grow without limit.
        if (kept.size() > MaxPrints) kept.pop_front();
    }
    Send(channel, 23, 0, symbol, QuoteRecord(symbol, m_step, trade));
}

std::vector<CQuillonService::Print> CQuillonService::DayPrints(const QByteArray& symbol, int count, bool trades) const
{
    const qint32 midnight = qint32(QDateTime(WallClock::Today(), QTime(0, 0)).toSecsSinceEpoch());
    std::vector<Print> out;
    // The walk below moves these back to the oldest print streamed today, even past prints of the
    // other kind, so the made-up ones carry on from there without overlap.
    int step = m_step;
    qint32 time = Now();
    const auto found = m_prints.find(InstrumentOf(symbol));
    if (found != m_prints.end())
        for (auto it = found->second.rbegin(); it != found->second.rend() && int(out.size()) < MaxTicksAsked; ++it) {
            // The prints are kept in order of time, so the first from before midnight ends the
            // search.
            if (it->time < midnight) break;
            step = it->step;
            time = it->time;
            if (it->trade == trades) out.push_back(*it);
        }
    // Before what it streamed, the day's earlier prints: a trade on each even step, a quote between,
    // fifteen seconds apart.
    for (--step; int(out.size()) < count && step > -100000; --step) {
        // A hundred trades need two hundred steps of 15 seconds, or 50 minutes. Soon after
        // midnight the day is too short for that, and fewer come back.
        time -= 15;
        if (time < midnight) break;
        // The step may be negative here. An odd negative one leaves -1, not 0, so the alternation
        // holds.
        const bool trade = step % 2 == 0;
        if (trade == trades) out.push_back({step, time, trade});
    }
    return out;
}

void CQuillonService::Command(const QByteArray& text)
{
    const QList<QByteArray> words = text.simplified().split(' ');
    if (words.size() == 2 && words[0] == "update") {
        // Advances the step even when the timer is off or the service is stalled.
        ++m_step;
        for (auto& [channel, conn] : m_conns) {
            // The symbol must match the subscription's full text, so "update IBM" sends no quote
            // to "IBM=*". The books of every connection follow the new step whichever symbol is
            // named.
            if (conn.advised.count(words[1]) != 0) SendQuote(*channel, words[1]);
            FollowQuotes(*channel, conn, m_options.Int(QStringLiteral("churn"), 1) > 0);
        }
    } else if (words.size() == 1 && (words[0] == "drop" || words[0] == "garbage")) {
        // Close is called while walking the map, so OnClosed must not run from inside it: erasing
        // the current entry would break the loop.
        for (auto& [channel, conn] : m_conns) {
            if (conn.service == 0) continue; // the test's own connection
            if (words[0] == "drop")
                channel->Close();
            else
                channel->Send(QByteArray(6, char(0xff)) + QByteArray("garbage"));
        }
    } else if (words.size() == 2 && words[0] == "drop") {
        bool ok = false;
        // "drop 8" closes just the connections logged in to the news service. A word that is not a
        // number, or 0, closes none.
        const int service = words[1].toInt(&ok);
        for (auto& [channel, conn] : m_conns)
            if (ok && service != 0 && conn.service == service) channel->Close();
    } else if (words.size() == 1 && words[0] == "stall") {
        // Connections stay open but go quiet: ticks stop and requests get no answer until
        // "resume", which carries on from the same step.
        m_stalled = true;
    } else if (words.size() == 1 && words[0] == "resume") {
        m_stalled = false;
    }
}
