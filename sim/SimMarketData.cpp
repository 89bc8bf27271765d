#include "sim/SimMarketData.h"

#include <QDate>
#include <algorithm>

#include "sim/SimClock.h"
#include "sim/SimBook.h"
#include "sim/SimConnection.h"
#include "sim/SimOptionMarket.h"
#include "sim/SymbolRules.h"

namespace {

qint64 Between(std::mt19937& rng, qint64 lo, qint64 hi)
{
    return std::uniform_int_distribution<qint64>(lo, hi)(rng);
}

} // namespace

quint32 SimMarketData::NameHash(const QString& s)
{
    quint32 h = 2166136261u; // FNV-1a over the UTF-16 units
    for (QChar c : s) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

SimMarketData& SimMarketData::Instance()
{
    static SimMarketData market;
    return market;
}

namespace {

// An option's quote from its model value with the underlying where it trades now: a tick either
// side of the value (the bid 0 when the value is within a tick of it), sizes in contracts.
void PriceOption(SimQuote& q, const SimOptionSeries& series)
{
    const SimQuote& under = SimMarketData::Instance().Quote(series.underlying);
    const double value =
        SimOptionMarket::ModelValue(series, double(under.last) * SimMarketData::Cent, SimClock::Today());
    const qint64 cents = qRound64(value * 100);
    const qint64 tick = SimOptionMarket::TickCents(cents);
    const qint64 mid = std::max<qint64>(0, (cents + tick / 2) / tick * tick);
    q.bid = mid >= tick ? mid - tick : 0;
    q.ask = std::max(mid, q.bid) + tick;
    q.last = std::max<qint64>(mid, 1);
    q.high = std::max(q.high, q.last);
    q.low = q.low > 0 ? std::min(q.low, q.last) : q.last;
    q.bidSize = q.bid > 0 ? int(Between(q.rng, 1, 50)) * 10 : 0;
    q.askSize = int(Between(q.rng, 1, 50)) * 10;
    q.lastSize = int(Between(q.rng, 1, 10));
}

} // namespace

namespace {

// The legs of a calendar spread ("CLG27H27": CLG7 and CLH7, as the contracts are listed).
std::pair<QString, QString> SpreadLegs(const QString& spread)
{
    const QString root = spread.left(2);
    return {root + spread.at(2) + spread.at(4), root + spread.at(5) + spread.at(7)};
}

// A calendar spread's market from its legs' own: buying the spread buys the front leg and sells the
// back one, so its bid is the front's bid less the back's ask, its last the difference of the lasts.
void PriceSpread(SimQuote& q, const QString& spread)
{
    const auto [front, back] = SpreadLegs(spread);
    SimMarketData& market = SimMarketData::Instance();
    const SimQuote& f = market.Quote(front);
    const SimQuote& b = market.Quote(back);
    q.bid = f.bid - b.ask;
    q.ask = f.ask - b.bid;
    q.last = f.last - b.last;
    q.bidSize = std::min(f.bidSize, b.askSize);
    q.askSize = std::min(f.askSize, b.bidSize);
}

} // namespace

SimQuote& SimMarketData::Quote(const QString& symbol)
{
    auto it = m_quotes.find(symbol);
    if (it != m_quotes.end()) return it->second;
    if (SimSymbols::IsCalendarSpread(symbol)) {
        SimQuote spread;
        spread.rng.seed(Seed ^ NameHash(symbol));
        spread.tick = 1;
        PriceSpread(spread, symbol); // the legs are made first: the map may grow
        spread.open = spread.close = spread.high = spread.low = spread.last;
        spread.lastSize = int(Between(spread.rng, 1, 10));
        spread.volume = int(Between(spread.rng, 10, 500));
        spread.traded = double(spread.volume) * double(spread.last) * Cent;
        return m_quotes.emplace(symbol, std::move(spread)).first->second;
    }
    const SimOptionSeries* series = SimOptionMarket::Find(symbol);
    // An option symbol with its class is the same option.
    if (series && symbol.endsWith(QLatin1String(".O"))) return Quote(symbol.chopped(2));
    if (series) {
        SimQuote& q = m_quotes[symbol];
        q.rng.seed(Seed ^ NameHash(symbol));
        q.tick = 1; // a held price may be any cent
        PriceOption(q, *series);
        q.open = q.close = q.low = q.high = q.last;
        q.volume = int(Between(q.rng, 0, 500));
        q.traded = double(q.volume) * double(q.last) * Cent;
        return q;
    }
    SimQuote& q = m_quotes[symbol];
    q.rng.seed(Seed ^ NameHash(symbol));
    // The same prices the order fills start from.
    q.tick = SimSymbols::UnitsOf(symbol).tickCents;
    q.close = q.last = qRound64(SimMarket::LastPrice(symbol) * 100);
    q.bid = std::max<qint64>(q.tick, q.close - q.tick);
    q.ask = q.close + q.tick;
    q.open = q.high = q.low = q.last;
    q.bidSize = int(Between(q.rng, 1, 50)) * 100;
    q.askSize = int(Between(q.rng, 1, 50)) * 100;
    q.lastSize = int(Between(q.rng, 1, 10)) * 100;
    q.volume = int(Between(q.rng, 100, 5000)) * 100;
    q.traded = double(q.volume) * double(q.last) * Cent;
    return q;
}

SimQuote& SimMarketData::Step(const QString& symbol)
{
    SimQuote& q = Quote(symbol);
    if (m_frozen) return q;
    if (q.held) {
        if (m_stepWatcher) m_stepWatcher(symbol);
        return q;
    }
    const auto print = [&q] {
        if (q.volume >= 2000000000 - q.lastSize) return;
        q.volume += q.lastSize;
        q.traded += double(q.lastSize) * double(q.last) * Cent;
    };
    if (const SimOptionSeries* series = SimOptionMarket::Find(symbol)) {
        // An option follows its underlying, which walks as it is streamed or traded.
        PriceOption(q, *series);
        print();
        if (m_stepWatcher) m_stepWatcher(symbol);
        return q;
    }
    if (SimSymbols::IsCalendarSpread(symbol)) {
        // A spread follows its legs.
        PriceSpread(q, symbol);
        q.high = std::max(q.high, q.last);
        q.low = std::min(q.low, q.last);
        print();
        if (m_stepWatcher) m_stepWatcher(symbol);
        return q;
    }
    if (SimSymbols::IsFuturesContract(symbol) && symbol.startsWith(QLatin1String("ES"))) {
        // An index contract trades a tick wide and moves a tick at a time, one step in four: a few
        // points an hour's streaming, not a session's range in seconds.
        const qint64 lo = SimSymbols::OnTick(symbol, q.close - q.close / 50);
        const qint64 hi = SimSymbols::OnTick(symbol, q.close + q.close / 50);
        qint64 move = Between(q.rng, 0, 3) == 0 ? (Between(q.rng, 0, 1) ? 1 : -1) : 0;
        const qint64 away = q.bid - q.close;
        if (move != 0 && Between(q.rng, 0, q.close / 100) < std::abs(away)) move = away > 0 ? -1 : 1;
        q.bid = std::clamp(q.bid + move * q.tick, lo, hi);
        q.ask = q.bid + q.tick;
        q.bidSize = int(Between(q.rng, 1, 50)) * 100;
        q.askSize = int(Between(q.rng, 1, 50)) * 100;
        q.last = Between(q.rng, 0, 1) ? q.ask : q.bid;
        q.lastSize = int(Between(q.rng, 1, 10)) * 100;
        print();
        q.high = std::max(q.high, q.last);
        q.low = std::min(q.low, q.last);
        if (m_stepWatcher) m_stepWatcher(symbol);
        return q;
    }
    // A small walk pulled back toward the close the farther it strays: a price wanders
    // a percent or two over a session rather than drifting to the edge of its range.
    const qint64 lo = SimSymbols::OnTick(symbol, q.close - q.close / 20);
    const qint64 hi = SimSymbols::OnTick(symbol, q.close + q.close / 20);
    const qint64 band = std::max<qint64>(4 * q.tick, q.close / 50);
    const qint64 away = q.bid - q.close;
    qint64 move = Between(q.rng, -2, 2);
    if (Between(q.rng, 0, band) < std::abs(away)) move = away > 0 ? -1 : 1;
    q.bid = std::clamp(q.bid + move * q.tick, lo, hi);
    q.ask = q.bid + Between(q.rng, 1, 5) * q.tick;
    q.bidSize = int(Between(q.rng, 1, 50)) * 100;
    q.askSize = int(Between(q.rng, 1, 50)) * 100;
    q.last = Between(q.rng, 0, 1) ? q.ask : q.bid;
    q.lastSize = int(Between(q.rng, 1, 10)) * 100;
    print();
    q.high = std::max(q.high, q.last);
    q.low = std::min(q.low, q.last);
    if (m_stepWatcher) m_stepWatcher(symbol);
    return q;
}

bool SimMarketData::Hold(const QString& symbol, qint64 bid, qint64 ask, qint64 last)
{
    SimQuote& q = Quote(symbol);
    // A calendar spread's prices may be 0 or below: the back month may trade above the front.
    const bool spread = SimSymbols::IsCalendarSpread(symbol);
    const auto onTick = [&](qint64 cents) { return (cents > 0 || spread) && cents % q.tick == 0; };
    if (!onTick(bid) || !onTick(ask) || !onTick(last) || bid >= ask) return false;
    q.bid = bid;
    q.ask = ask;
    q.last = last;
    q.high = std::max(q.high, last);
    q.low = std::min(q.low, last);
    q.held = true;
    if (m_stepWatcher) m_stepWatcher(symbol);
    return true;
}

int SimMarketData::Pick(const QString& symbol, int lo, int hi)
{
    return int(Between(Quote(symbol).rng, lo, hi));
}

int SimMarketData::FixedPick(const QString& symbol, const char* what, int lo, int hi)
{
    quint32 hash = 2166136261u; // FNV-1a of the symbol and the purpose
    for (const QChar c : symbol + u'|' + QLatin1String(what))
        hash = (hash ^ c.unicode()) * 16777619u;
    return hi <= lo ? lo : lo + int(hash % quint32(hi - lo + 1));
}

int SimMarketData::DayPick(const QString& symbol, const char* what, int lo, int hi)
{
    return FixedPick(symbol + u'|' + SimClock::TodayText(), what, lo, hi);
}

QString SimMarketData::Cusip(const QString& symbol)
{
    quint32 hash = 2166136261u; // FNV-1a: the same on every run, unlike the quote generators
    for (const QChar c : symbol)
        hash = (hash ^ c.unicode()) * 16777619u;
    const QString base = QStringLiteral("%1").arg(hash % 1000000u, 6, 10, QLatin1Char('0')) + QStringLiteral("10");
    int sum = 0;
    for (int i = 0; i < 8; ++i) {
        int v = base[i].digitValue();
        if (i % 2 == 1) v *= 2;
        sum += v / 10 + v % 10;
    }
    return base + QChar(u'0' + (10 - sum % 10) % 10);
}

QString SimMarketData::CompanyName(const QString& symbol)
{
    static const struct {
        const char* symbol;
        const char* name;
    } kNames[] = {
        {"AAPL", "Apple Inc"},         {"AMD", "Advanced Micro Devices Inc"},
        {"AMZN", "Amazon.com Inc"},    {"BA", "Boeing Co"},
        {"C", "Citigroup Inc"},        {"CSCO", "Cisco Systems Inc"},
        {"F", "Ford Motor Co"},        {"GE", "General Electric Co"},
        {"GM", "General Motors Co"},   {"IBM", "International Business Machines Corp"},
        {"INTC", "Intel Corp"},        {"JPM", "JPMorgan Chase & Co"},
        {"KO", "Coca-Cola Co"},        {"MSFT", "Microsoft Corp"},
        {"NVDA", "NVIDIA Corp"},       {"ORCL", "Oracle Corp"},
        {"PFE", "Pfizer Inc"},         {"T", "AT&T Inc"},
        {"WMT", "Walmart Inc"},        {"XOM", "Exxon Mobil Corp"},
        {"5.HK", "HSBC Holdings plc"},
    };
    for (const auto& n : kNames)
        if (symbol == QLatin1String(n.symbol)) return QString::fromLatin1(n.name);
    if (SimSymbols::IsFuturesContract(symbol)) {
        static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        const int month = int(QStringLiteral("FGHJKMNQUVXZ").indexOf(symbol.at(2)));
        const QString root = symbol.left(2);
        const QString product = root == QLatin1String("ES")   ? QStringLiteral("E-mini S&P 500")
                                : root == QLatin1String("CL") ? QStringLiteral("Crude Oil")
                                                              : root + QStringLiteral(" Futures");
        const int year = SimSymbols::ContractYear(symbol, SimClock::Today().year());
        return QStringLiteral("%1 %2 %3").arg(product, QLatin1String(kMonths[month])).arg(year);
    }
    if (SimSymbols::IsCalendarSpread(symbol)) {
        // "Crude Oil Feb 2027-Mar 2027 Spread": the legs' months without their product again.
        const auto [front, back] = SpreadLegs(symbol);
        const QString first = CompanyName(front), second = CompanyName(back);
        const qsizetype product = first.size() - 9; // " Mmm yyyy"
        return first + u'-' + second.mid(product + 1) + QStringLiteral(" Spread");
    }
    return symbol + QStringLiteral(" Corp");
}

const QList<QString>& SimMarketData::KnownSymbols()
{
    static const QList<QString> symbols = {
        QStringLiteral("AAPL"), QStringLiteral("AMD"),  QStringLiteral("AMZN"), QStringLiteral("BA"),
        QStringLiteral("C"),    QStringLiteral("CSCO"), QStringLiteral("F"),    QStringLiteral("GE"),
        QStringLiteral("GM"),   QStringLiteral("IBM"),  QStringLiteral("INTC"), QStringLiteral("JPM"),
        QStringLiteral("KO"),   QStringLiteral("MSFT"), QStringLiteral("NVDA"), QStringLiteral("ORCL"),
        QStringLiteral("PFE"),  QStringLiteral("T"),    QStringLiteral("WMT"),  QStringLiteral("XOM")};
    return symbols;
}

// ---------------------------------------------------------------- SimFeed

SimFeed& SimFeed::Instance()
{
    static SimFeed* feed = new SimFeed; // lives as long as the program's event loop
    return *feed;
}

SimFeed::SimFeed()
{
    connect(&m_timer, &QTimer::timeout, this, [this] { OnTick(); });
}

void SimFeed::SetRate(int rate)
{
    m_rate = std::clamp(rate, 0, 100000);
}

bool SimFeed::Add(SimConnection& conn, const QString& key, Sender sender)
{
    m_subs.removeIf([](const Sub& s) { return s.conn.isNull(); });
    int mine = 0;
    for (const Sub& s : m_subs) {
        if (s.conn != &conn) continue;
        if (s.key == key) return true;
        ++mine;
    }
    if (mine >= MaxPerConnection) return false;
    m_subs.append({&conn, key, sender});
    if (m_rate > 0 && !m_timer.isActive()) {
        m_clock.start();
        m_sent = 0;
        m_timer.start(std::max(1, 1000 / m_rate));
    }
    return true;
}

void SimFeed::Remove(SimConnection& conn, const QString& key)
{
    m_subs.removeIf([&](const Sub& s) { return s.conn == &conn && s.key == key; });
}

void SimFeed::SendNow(Sender sender, const QString& keyPrefix)
{
    m_subs.removeIf([&](const Sub& s) {
        return s.sender == sender && s.key.startsWith(keyPrefix) && (!s.conn || !s.sender(*s.conn, s.key));
    });
}

void SimFeed::SendAlso(Sender sender, bool (*match)(const QString& key, const QString& symbol), const QString& symbol)
{
    const QList<Sub> subs = m_subs;
    for (const Sub& s : subs)
        if (s.sender == sender && s.conn && match(s.key, symbol)) s.sender(*s.conn, s.key);
}

void SimFeed::SendToKey(const QString& key, Sender other)
{
    const QList<Sub> subs = m_subs;
    for (const Sub& s : subs)
        if (s.conn && s.key == key) other(*s.conn, s.key);
}

void SimFeed::OnTick()
{
    m_subs.removeIf([](const Sub& s) { return s.conn.isNull(); });
    if (m_subs.isEmpty()) {
        m_timer.stop();
        return;
    }
    // As many updates as the rate owes by now, however many rounds of the subscriptions
    // that takes; after a stall at most a tenth of a second's worth at once. The bytes of
    // a tick leave each connection in one send.
    const qint64 due = m_clock.elapsed() * m_rate / 1000 - m_sent;
    const qint64 count = std::min<qint64>(due, std::max<qint64>(m_rate / 10, m_subs.size()));
    m_sent += std::max<qint64>(due, 0);
    QList<QPointer<SimConnection>> held;
    for (qint64 i = 0; i < count && !m_subs.isEmpty(); ++i) {
        if (m_next >= m_subs.size()) m_next = 0;
        Sub& s = m_subs[m_next];
        if (s.conn && !s.conn->Holding()) {
            s.conn->Hold(true);
            held.append(s.conn);
        }
        if (s.conn && s.sender(*s.conn, s.key))
            ++m_next;
        else
            m_subs.removeAt(m_next);
    }
    for (const QPointer<SimConnection>& conn : held)
        if (conn) conn->Hold(false);
}
