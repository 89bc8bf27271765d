/*
 * Plays a quote vendor for connected channels: request frames register ids on a connection and get
 * an image back, then timers or test commands push updates to those ids. Prices come from a hash
 * of the symbol plus a shared offset in cents, so the quote, depth and book of one instrument
 * agree across connections. QuoteUpdate moves an offset and notes it in m_moved; FollowQuotes must
 * run afterwards to bring books and depth quotes along and empty that set. Book rows are stored
 * per connection, so a row event starts from what that client was shown.
 */
#include "bridges/vendorsim/TessaroService.h"

#include <QDateTime>
#include <array>
#include <cmath>

#include "platform/WallClock.h"

using namespace TessaroWire;
using Loopback::CFrameReader;
using Loopback::CFrameWriter;

namespace {

QString StatusText(int status)
{
    switch (status) {
    case 26: return QStringLiteral("Connection lost");
    case 501: return QStringLiteral("Login refused");
    case 502: return QStringLiteral("Connected");
    case 503: return QStringLiteral("Service unavailable");
    default: return QStringLiteral("Status %1").arg(status);
    }
}

// Both conditions count: "VOD.L2" is a depth symbol, "VOD2" without a dot is not.
bool IsDepthSymbol(const QString& s)
{
    return s.contains(u'.') && s.endsWith(u'2');
}

// The instrument a depth quote or a book is of: its symbol without the vendor's trailing "2", so
// that a symbol's book and depth are priced as its quote.
QString InstrumentOf(const QString& s)
{
    return s.endsWith(u'2') ? s.chopped(1) : s;
}

// The participants a London book shows, one a row.
QString BookMaker(int row)
{
    static const char* const makers[] = {"BARC", "GSCO", "MSCO", "JPMS", "UBSL", "DEUT", "CITI", "HSBC", "NUMS", "WINS"};
    // The second modulo keeps a negative row inside the table: -1 gives 9. SendRow builds its
    // cells before it checks the row, so a command can bring such a number here.
    return QString::fromLatin1(makers[(row % 10 + 10) % 10]);
}

// Prices go through here before they are stored or sent, so the same level computed twice gives
// the same double and Reprice can compare with !=.
double Round2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

} // namespace

CTessaroService::CTessaroService(const CSimOptions& options)
    : m_options(options), m_random(quint32(options.Int(QStringLiteral("seed"), 1)))
{
    const int rate = m_options.Int(QStringLiteral("rate"), 0);
    if (rate > 0) {
        // Whole milliseconds: a rate of 30 gives 33 ms. Above 1000 the division yields 0, which
        // would fire without pause, so 1 ms is the floor. A rate of 0 or less leaves the timer
        // off.
        m_tick.setInterval(qMax(1, 1000 / rate));
        connect(&m_tick, &QTimer::timeout, this, [this] { Tick(); });
        m_tick.start();
    }
    const int churn = m_options.Int(QStringLiteral("churn"), 0);
    if (churn > 0) {
        m_churn.setInterval(qMax(1, 1000 / churn));
        connect(&m_churn, &QTimer::timeout, this, [this] { Churn(); });
        m_churn.start();
    }
}

// Counts connections whose login was answered, whatever the status said: one that got only 501
// counts, one met by a silent service does not.
int CTessaroService::LoggedIn() const
{
    int n = 0;
    for (const auto& [channel, c] : m_connections)
        n += c.loggedIn ? 1 : 0;
    return n;
}

// An FNV-1a style hash over the UTF-16 units, with the seed option mixed into the start value;
// unsigned overflow wraps by design. It draws nothing from m_random, so a symbol's values do not
// depend on the order of requests.
quint32 CTessaroService::SymbolSeed(const QString& symbol) const
{
    quint32 h = 2166136261u ^ quint32(m_options.Int(QStringLiteral("seed"), 1));
    for (const QChar c : symbol)
        h = (h ^ c.unicode()) * 16777619u;
    return h;
}

// Ranges from 10.00 to 409.99: a hash remainder of 12345 gives 133.45. Even at 10.00, with the
// offset at -5 cents, the tenth bid is 9.85, so ten levels stay above zero.
double CTessaroService::BasePrice(const QString& symbol) const
{
    return 10.0 + double(SymbolSeed(symbol) % 40000) / 100.0;
}

Fields CTessaroService::QuoteImage(const QString& symbol)
{
    const double now = ToDate(WallClock::Now());
    Fields f;
    f.append({5051, Value::OfText(symbol)});
    f.append({1, Value::OfDate(now)});
    if (IsDepthSymbol(symbol)) {
        // The four groups run 201-210, 211-220, 221-230 and 231-240, so with n starting at 1 and
        // ending at 10 no id falls into two groups.
        for (int n = 1; n <= 10; ++n) {
            const Inside level = Level(InstrumentOf(symbol), n - 1);
            f.append({200 + n, Value::OfDouble(level.bid)});
            f.append({210 + n, Value::OfInt(100 * n)});
            f.append({220 + n, Value::OfDouble(level.ask)});
            f.append({230 + n, Value::OfInt(100 * n + 50)});
        }
        return f;
    }
    const double base = BasePrice(symbol);
    const quint32 seed = SymbolSeed(symbol);
    const Inside inside = Level(symbol, 0);
    // The inside is two cents wide, so a cent above the bid is its middle.
    f.append({2, Value::OfDouble(Round2(inside.bid + 0.01))});
    f.append({3, Value::OfInt(100 + int(seed % 9) * 100)});
    f.append({4, Value::OfDouble(inside.bid)});
    f.append({5, Value::OfDouble(inside.ask)});
    f.append({6, Value::OfInt(500)});
    f.append({7, Value::OfInt(700)});
    f.append({11, Value::OfDate(now)});
    f.append({12, Value::OfDate(now)});
    f.append({100, Value::OfInt(100000 + int(seed % 50000))});
    // These four come from the base without the offset and stay put while the quote moves. At a
    // base of 10.00 the outer two are 10.20 and 9.80, beyond the 9.94 to 10.06 that the inside can
    // reach.
    f.append({300, Value::OfDouble(Round2(base * 1.02))});
    f.append({301, Value::OfDouble(Round2(base * 0.98))});
    f.append({302, Value::OfDouble(Round2(base * 0.99))});
    f.append({304, Value::OfDouble(Round2(base * 0.995))});
    f.append({5600, Value::OfText(seed % 2 ? QStringLiteral("+") : QStringLiteral("-"))});
    QString name = QStringLiteral("%1 PLC").arg(symbol);
    // A text past 32 KiB when the events are to be big.
    if (m_options.Int(QStringLiteral("big-events"), 0)) name += QString(33 * 1024, u'x');
    f.append({400, Value::OfText(name)});
    f.append({406, Value::OfDate(ToDate(QDateTime(QDate(2026, 3, 15), QTime(0, 0))))});
    return f;
}

CTessaroService::Inside CTessaroService::Level(const QString& instrument, int depth) const
{
    // The inside two cents wide about the instrument's price, each level a cent further out.
    const double mid = BasePrice(instrument) + 0.01 * m_offsets.value(instrument);
    // Depth counts from 0. With a mid of 133.45, depth 0 gives 133.44 and 133.46, depth 9 gives
    // 133.35 and 133.55. An instrument that has not moved has no offset entry and reads as 0.
    return {Round2(mid - 0.01 * (depth + 1)), Round2(mid + 0.01 * (depth + 1))};
}

// Each call advances the symbol's counter and may move its price, so call it once per step and
// share the result among the monitors. For a plain symbol odd counts are trades and even counts
// are quotes. A depth symbol leaves the offset alone.
Fields CTessaroService::QuoteUpdate(const QString& symbol)
{
    const int n = ++m_updates[symbol];
    const double now = ToDate(WallClock::Now());
    Fields f;
    if (IsDepthSymbol(symbol)) {
        // The levels take turns: count 1 updates level 2, count 9 level 10, count 10 level 1.
        const int level = 1 + n % 10;
        f.append({200 + level, Value::OfDouble(Level(InstrumentOf(symbol), level - 1).bid)});
        f.append({210 + level, Value::OfInt(100 * level + n)});
        f.append({1, Value::OfDate(now)});
        return f;
    }
    if (n % 2) {
        // A trade at the bid or the offer.
        const Inside inside = Level(symbol, 0);
        f.append({2, Value::OfDouble(m_random() % 2 ? inside.ask : inside.bid)});
        f.append({3, Value::OfInt(100)});
        f.append({100, Value::OfInt(100000 + 100 * n)});
    } else {
        // The quote moves a cent at most, five at most from the symbol's price: rows priced before
        // and after a move never cross.
        int& offset = m_offsets[symbol];
        // At the limit a step outward is cut back: offset 5 with a draw of +1 stays 5. That is no
        // move, so the symbol stays out of m_moved and no book is repriced for it.
        const int moved = qBound(-5, offset + std::uniform_int_distribution<int>(-1, 1)(m_random), 5);
        if (moved != offset) m_moved.insert(symbol);
        offset = moved;
        const Inside inside = Level(symbol, 0);
        f.append({4, Value::OfDouble(inside.bid)});
        f.append({6, Value::OfInt(500 + n)});
        f.append({5, Value::OfDouble(inside.ask)});
        f.append({7, Value::OfInt(700 + n)});
    }
    f.append({1, Value::OfDate(now)});
    return f;
}

QList<Fields> CTessaroService::BookRows(const QString& symbol)
{
    const double now = ToDate(WallClock::Now());
    QList<Fields> rows;
    // Row r takes depth r, the same rule Reprice applies later. Cells 7 and 9 hold the prices it
    // rewrites; the others stay until a row event replaces them.
    for (int r = 0; r < 10; ++r) {
        const Inside level = Level(InstrumentOf(symbol), r);
        Fields cells;
        cells.append({1, Value::OfInt(r + 1)});
        cells.append({2, Value::OfText(QStringLiteral("MM%1").arg(r + 1, 2, 10, QLatin1Char('0')))});
        // Every row its own participant (an empty one stands for the market itself).
        cells.append({3, Value::OfText(r == 9 ? QString() : BookMaker(r))});
        cells.append({5, Value::OfDate(now)});
        cells.append({7, Value::OfDouble(level.bid)});
        cells.append({8, Value::OfInt(1000 + 100 * r)});
        cells.append({9, Value::OfDouble(level.ask)});
        cells.append({10, Value::OfInt(1500 + 100 * r)});
        rows.append(cells);
    }
    return rows;
}

// The six arrays are filled in step, so one index is one bar in each of them. Prices rest on the
// base without the offset, so a chart does not shift when the quote moves.
QList<Array> CTessaroService::ChartBars(const QString& symbol, int bars, int intervalMinutes)
{
    const QDateTime now = WallClock::Now();
    // Today's bars from midnight on, newest first.
    const QDateTime start(now.date(), QTime(0, 0));
    // An interval of 0 or less from the request counts as one minute, which also keeps the
    // division below from dividing by zero.
    const int step = qMax(1, intervalMinutes);
    // The bar now running counts too: at 09:30 with 5 minute bars it is 114 + 1 = 115. Bar 0 then
    // starts at 09:30, bar 1 at 09:25, and a larger request is cut to 115.
    const int available = int(qMax<qint64>(1, start.secsTo(now) / 60 / step + 1));
    bars = qMin(bars, available);
    const double base = BasePrice(symbol);
    Array times{1000072, {}}, opens{1000073, {}}, closes{1000074, {}}, highs{1000075, {}}, lows{1000076, {}},
        volumes{1000071, {}};
    for (int i = 0; i < bars; ++i) {
        const QDateTime t = start.addSecs(qint64(available - 1 - i) * step * 60);
        // The opens repeat every five bars: 10 cents under the base, at it, 10 over, 5 under, 5
        // over.
        const double open = Round2(base + 0.05 * ((i * 7) % 5 - 2));
        times.second.append(Value::OfDate(ToDate(t)));
        opens.second.append(Value::OfDouble(open));
        closes.second.append(Value::OfDouble(Round2(open + 0.02)));
        highs.second.append(Value::OfDouble(Round2(open + 0.05)));
        lows.second.append(Value::OfDouble(Round2(open - 0.05)));
        volumes.second.append(Value::OfInt(1000 + 10 * i));
    }
    return {times, opens, closes, highs, lows, volumes};
}

void CTessaroService::OnOpen(Loopback::CChannel& channel)
{
    // Indexing creates the empty entry that OnFrame looks for; a frame from a channel without one
    // is ignored.
    m_connections[&channel];
}

void CTessaroService::OnClosed(Loopback::CChannel& channel)
{
    m_connections.erase(&channel);
}

void CTessaroService::OnFrame(Loopback::CChannel& channel, quint16 kind, const QByteArray& body)
{
    const auto found = m_connections.find(&channel);
    if (found == m_connections.end()) return;
    Connection& c = found->second;
    // Commands still pass during a stall, or "resume" could not end it. Other frames are dropped
    // here, not kept for later.
    if (m_stalled && kind != SimCommand) return;
    CFrameReader r(body);
    qint32 id = 0;
    QString symbol;
    switch (kind) {
    case Open: {
        QString host, user, group;
        qint32 port = 0;
        QByteArray password;
        // The reads follow the frame's field order and stop at the first failure; a body that is
        // too short gets no answer and changes nothing.
        if (!r.GetText(host) || !r.GetI32(port) || !r.GetText(user) || !r.GetText(group) || !r.GetBytes(password))
            return;
        // Noted before the silent check, so a test can see what was sent even when no reply comes.
        m_lastUser = user;
        m_lastPassword = password;
        // A silent service takes the login and never says a word.
        if (m_options.Int(QStringLiteral("silent"), 0)) return;
        QList<int> statuses = m_options.Ints(QStringLiteral("status"));
        if (statuses.isEmpty()) statuses = {502};
        // Set before the statuses go out and whatever they are. The status and garbage commands
        // reach only connections with this flag.
        c.loggedIn = true;
        // One frame for each status, in the option's order: "501,502" sends a refusal and then a
        // connect.
        for (const int status : statuses)
            channel.Send(CFrameWriter(Status).PutI32(status).PutText(StatusText(status)).Frame());
        return;
    }
    case QuoteMonitor:
        if (!r.GetI32(id) || !r.GetText(symbol)) return;
        c.quotes[id] = symbol;
        // Remembers the offset this image is priced at, so that FollowQuotes can tell whether the
        // client's levels are out of date.
        if (IsDepthSymbol(symbol)) c.depthPriced[id] = m_offsets.value(InstrumentOf(symbol));
        {
            // The qualified name is needed: inside the class, plain QuoteImage is the method.
            CFrameWriter w(TessaroWire::QuoteImage);
            w.PutI32(id);
            PutFields(w, QuoteImage(symbol));
            channel.Send(w.Frame());
        }
        return;
    case QuoteStop:
    case ObjectClosed:
        if (!r.GetI32(id)) return;
        // Both kinds of frame clear the id from quotes and books alike; removing an id that a map
        // does not hold does nothing.
        c.quotes.remove(id);
        c.depthPriced.remove(id);
        c.books.remove(id);
        c.bookRows.remove(id);
        return;
    case BookMonitor: {
        if (!r.GetI32(id) || !r.GetText(symbol)) return;
        c.books[id] = symbol;
        // A repeated request keeps the rows as events have left them and only renews their prices.
        // Nothing is sent for that, since the image below carries the rows whole. The symbol is
        // stored first because Reprice finds the instrument through the id.
        if (!c.bookRows.contains(id))
            c.bookRows[id] = BookRows(symbol);
        else
            Reprice(channel, c, id, false);
        CFrameWriter w(BookImage);
        w.PutI32(id).PutI32(qint32(c.bookRows[id].size()));
        for (const Fields& row : c.bookRows[id])
            PutFields(w, row);
        channel.Send(w.Frame());
        return;
    }
    case BookStop:
        if (!r.GetI32(id)) return;
        c.books.remove(id);
        c.bookRows.remove(id);
        return;
    case ChartSnapshot: {
        qint32 count = 0, interval = 0;
        if (!r.GetI32(id) || !r.GetText(symbol) || !r.GetI32(count) || !r.GetI32(interval)) return;
        // The bars option sets the length, not the request; its count is read to get to the
        // interval behind it.
        const int bars = m_options.Int(QStringLiteral("bars"), 10);
        CFrameWriter w(ChartHistory);
        w.PutI32(id).PutI32(0);
        PutArrays(w, ChartBars(symbol, bars, interval));
        channel.Send(w.Frame());
        return;
    }
    case SimCommand: {
        QString text;
        if (r.GetText(text)) Command(text);
        return;
    }
    default: return;
    }
}

void CTessaroService::Command(const QString& text)
{
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) return;
    const QString& verb = words[0];
    if (verb == u"status" && words.size() == 2) {
        const int status = words[1].toInt();
        for (auto& [channel, c] : m_connections)
            if (c.loggedIn) channel->Send(CFrameWriter(Status).PutI32(status).PutText(StatusText(status)).Frame());
    } else if (verb == u"update" && words.size() == 2) {
        // Made once, before the loop, so that all monitors get the same values and the price moves
        // by one step however many there are. The step is taken even when nobody monitors the
        // symbol.
        const Fields fields = QuoteUpdate(words[1]);
        for (auto& [channel, c] : m_connections)
            for (auto it = c.quotes.cbegin(); it != c.quotes.cend(); ++it)
                if (*it == words[1]) {
                    CFrameWriter w(TessaroWire::QuoteUpdate);
                    w.PutI32(it.key());
                    PutFields(w, fields);
                    channel->Send(w.Frame());
                }
        FollowQuotes();
    } else if (verb == u"row" && words.size() >= 4) {
        // Words are symbol, event, row and an optional second row, which defaults to the first.
        // Text that is no number reads as 0; SendRow checks the ranges.
        const int event = words[2].toInt();
        const int row = words[3].toInt();
        const int second = words.size() > 4 ? words[4].toInt() : row;
        for (auto& [channel, c] : m_connections)
            for (const qint32 id : c.books.keys())
                if (c.books[id] == words[1]) SendRow(*channel, c, id, event, row, second);
    } else if (verb == u"drop") {
        for (auto& [channel, c] : m_connections)
            channel->Close();
    } else if (verb == u"garbage") {
        // A length field of 0xffffffff: past what any frame may announce.
        for (auto& [channel, c] : m_connections)
            if (c.loggedIn) channel->Send(QByteArray(6, char(0xff)) + QByteArray("garbage"));
    } else if (verb == u"stall") {
        // The timers keep firing, but Tick and Churn return at once while this is set.
        m_stalled = true;
    } else if (verb == u"resume") {
        m_stalled = false;
    }
}

// Applies one event to the stored rows and sends the same change, so the two stay alike. An
// unknown event or a row out of range sends no event frame, though the repricing before it may
// already have sent updates.
void CTessaroService::SendRow(Loopback::CChannel& channel, Connection& c, qint32 id, qint32 event, int row, int second)
{
    QList<Fields>& rows = c.bookRows[id];
    const QString& symbol = c.books[id];
    const double now = ToDate(WallClock::Now());
    // The row's place in the book after the event prices it: a cent further out than the one above.
    Reprice(channel, c, id, true);
    const Inside level = Level(InstrumentOf(symbol), event == MoveRow ? second : row);
    // Braces evaluate left to right, so the two random draws always land in the same cells for a
    // given seed.
    Fields cells = {{1, Value::OfInt(row + 1)},
                    {2, Value::OfText(QStringLiteral("MM%1").arg(row + 1, 2, 10, QLatin1Char('0')))},
                    {3, Value::OfText(BookMaker(row))},
                    {5, Value::OfDate(now)},
                    {7, Value::OfDouble(level.bid)},
                    {8, Value::OfInt(int(100 + m_random() % 900))},
                    {9, Value::OfDouble(level.ask)},
                    {10, Value::OfInt(int(100 + m_random() % 900))}};
    const int n = int(rows.size());
    switch (event) {
    case AddRow:
        // Row n is allowed here and appends; the other events need a row that exists.
        if (row < 0 || row > n) return;
        // The rows below keep their prices until the next Reprice: after an insert at 2, rows 2
        // and 3 share a price.
        rows.insert(row, cells);
        break;
    case UpdateRow:
        if (row < 0 || row >= n) return;
        rows[row] = cells;
        break;
    case DeletedRow:
        if (row < 0 || row >= n) return;
        rows.removeAt(row);
        // A deletion travels with no cells.
        cells.clear();
        break;
    case MoveRow:
        if (row < 0 || row >= n || second < 0 || second >= n) return;
        // The target counts after the row is taken out: moving 0 to 2 in A B C D gives B C A D,
        // and the new cells then replace A at 2.
        rows.move(row, second);
        rows[second] = cells;
        break;
    default: return;
    }
    CFrameWriter w(BookRow);
    w.PutI32(id).PutI32(event).PutI32(row).PutI32(second);
    PutFields(w, cells);
    channel.Send(w.Frame());
}

void CTessaroService::Tick()
{
    if (m_stalled) return;
    // One update a symbol however many connections monitor it, so that a quote moves a cent a tick.
    QHash<QString, Fields> updates;
    for (auto& [channel, c] : m_connections)
        for (auto it = c.quotes.cbegin(); it != c.quotes.cend(); ++it) {
            auto update = updates.find(*it);
            if (update == updates.end()) update = updates.insert(*it, QuoteUpdate(*it));
            CFrameWriter w(TessaroWire::QuoteUpdate);
            w.PutI32(it.key());
            PutFields(w, *update);
            channel->Send(w.Frame());
        }
    // Runs after the loop, when the symbols have taken their step, so a book is repriced once a
    // tick.
    FollowQuotes();
}

// Prices rows by their position, not by what they held, which also evens out the prices that
// inserts and deletes leave behind. With send false the stored rows change but the client is not
// told, so the caller must send them itself.
void CTessaroService::Reprice(Loopback::CChannel& channel, Connection& c, qint32 id, bool send)
{
    QList<Fields>& rows = c.bookRows[id];
    const QString instrument = InstrumentOf(c.books.value(id));
    for (int r = 0; r < rows.size(); ++r) {
        const Inside level = Level(instrument, r);
        bool changed = false;
        for (auto& [cell, value] : rows[r]) {
            // For cells other than 7 and 9 this is only a filler; the test below passes them over.
            const double price = cell == 7 ? level.bid : cell == 9 ? level.ask : value.d;
            if ((cell == 7 || cell == 9) && value.d != price) {
                value = Value::OfDouble(price);
                changed = true;
            }
        }
        if (!changed || !send) continue;
        CFrameWriter w(BookRow);
        w.PutI32(id).PutI32(UpdateRow).PutI32(r).PutI32(r);
        PutFields(w, rows[r]);
        channel.Send(w.Frame());
    }
}

void CTessaroService::FollowQuotes()
{
    if (m_moved.isEmpty()) return;
    for (auto& [channel, c] : m_connections) {
        for (const qint32 id : c.books.keys())
            if (m_moved.contains(InstrumentOf(c.books[id]))) Reprice(*channel, c, id, true);
        for (auto it = c.depthPriced.begin(); it != c.depthPriced.end(); ++it) {
            const QString instrument = InstrumentOf(c.quotes.value(it.key()));
            // Compares with the offset last sent to this id, so a depth quote whose image already
            // had the new price gets no frame.
            if (*it == m_offsets.value(instrument)) continue;
            *it = m_offsets.value(instrument);
            // Every level where the quote now is.
            Fields f;
            // One cent of movement shifts all ten levels, while a depth update from QuoteUpdate
            // carries just one bid; without this frame old and new levels would mix.
            for (int n = 1; n <= 10; ++n) {
                f.append({200 + n, Value::OfDouble(Level(instrument, n - 1).bid)});
                f.append({220 + n, Value::OfDouble(Level(instrument, n - 1).ask)});
            }
            f.append({1, Value::OfDate(ToDate(WallClock::Now()))});
            CFrameWriter w(TessaroWire::QuoteUpdate);
            w.PutI32(it.key());
            PutFields(w, f);
            channel->Send(w.Frame());
        }
    }
    // Cleared only after the last connection, since each of them consults the set.
    m_moved.clear();
}

void CTessaroService::Churn()
{
    if (m_stalled) return;
    for (auto& [channel, c] : m_connections)
        for (const qint32 id : c.books.keys()) {
            const int n = int(c.bookRows[id].size());
            const int pick = int(m_random() % 4);
            // An empty book has no row to draw and a modulo by 0 must not happen; row 0 is then
            // where the forced add goes.
            const int row = n ? int(m_random() % quint32(n)) : 0;
            // Holds the size within bounds: 5 rows can shrink to 4 and then must grow, 15 can grow
            // to 16 and then must shrink. Between the bounds the four events are equally likely.
            const qint32 event = n < 5    ? AddRow
                                 : n > 15 ? DeletedRow
                                          : std::array{AddRow, UpdateRow, DeletedRow, MoveRow}[pick];
            const int second = n ? int(m_random() % quint32(n)) : 0;
            SendRow(*channel, c, id, event, event == AddRow ? qMin(row, n) : row, second);
        }
}
