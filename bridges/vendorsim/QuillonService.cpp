#include "bridges/vendorsim/QuillonService.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cmath>
#include <cstring>
#include <sys/stat.h>

#include "bridges/common/QuillonWire.h"

namespace {
// Services of the connections.
constexpr int L1 = 1, Tick = 2, History = 4, News = 8, L2 = 16, InterTick = 32;

// A record laid out by offsets, little-endian.
class Rec {
public:
    explicit Rec(int size = 0) : b(size, '\0') {}
    Rec& U8(int o, quint8 v)
    {
        Grow(o + 1);
        b[o] = char(v);
        return *this;
    }
    Rec& U16(int o, quint16 v) { return U8(o, quint8(v)).U8(o + 1, quint8(v >> 8)); }
    Rec& I32(int o, qint32 v)
    {
        for (int i = 0; i < 4; ++i)
            U8(o + i, quint8((quint32(v) >> (8 * i)) & 0xff));
        return *this;
    }
    Rec& I64(int o, qint64 v) { return I32(o, qint32(v & 0xffffffff)).I32(o + 4, qint32(quint64(v) >> 32)); }
    Rec& F64(int o, double v)
    {
        Grow(o + 8);
        std::memcpy(b.data() + o, &v, 8);
        return *this;
    }
    Rec& Text(int o, const QByteArray& t, int max)
    {
        const int n = qMin(int(t.size()), max - 1);
        Grow(o + n + 1);
        std::memcpy(b.data() + o, t.constData(), size_t(n));
        return *this;
    }
    void Grow(int end)
    {
        if (end > b.size()) b.append(QByteArray(end - int(b.size()), '\0'));
    }
    QByteArray b;
};

void Field(QByteArray& out, int id, quint8 kind, const QByteArray& bytes)
{
    Rec h(7);
    h.U16(0, quint16(id)).U8(2, kind).I32(3, qint32(bytes.size()));
    out += h.b + bytes;
}

qint32 Scaled(double price)
{
    return qint32(std::lround(price * 100));
}

qint32 Now()
{
    return qint32(QDateTime::currentSecsSinceEpoch());
}
} // namespace

CQuillonService::CQuillonService(const CSimOptions& options) : m_options(options)
{
    m_seed = options.Int(QStringLiteral("seed"), 1);
    m_storyFolder = options.Text(QStringLiteral("stories"));
    if (m_storyFolder.isEmpty()) {
        m_ownStories = std::make_unique<QTemporaryDir>();
        m_storyFolder = m_ownStories->path();
    }
    QDir().mkpath(m_storyFolder);
    ::chmod(QFile::encodeName(m_storyFolder).constData(), 0700);
    const int rate = options.Int(QStringLiteral("rate"), 2);
    if (rate > 0) {
        m_timer.setInterval(qMax(1, 1000 / rate));
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_timer.start();
    }
}

CQuillonService::~CQuillonService() = default;

void CQuillonService::OnOpen(Loopback::CChannel& channel)
{
    m_conns[&channel] = Conn{};
}

void CQuillonService::OnClosed(Loopback::CChannel& channel)
{
    m_conns.erase(&channel);
}

Loopback::CChannel* CQuillonService::ChannelOf(int service) const
{
    for (const auto& [channel, conn] : m_conns)
        if (conn.service == service) return channel;
    return nullptr;
}

void CQuillonService::Send(Loopback::CChannel& channel, int type, int status, const QByteArray& symbol,
                           const QByteArray& data)
{
    Loopback::CFrameWriter w(QuillonWire::Event);
    w.PutI32(type).PutI32(status).PutBytes(symbol).PutBytes(data);
    channel.Send(w.Frame());
}

double CQuillonService::BasePrice(const QByteArray& symbol) const
{
    quint32 h = quint32(m_seed) * 2654435761u;
    for (char c : symbol)
        h = h * 31 + quint8(c);
    return 10 + double(h % 20000) / 100;
}

QByteArray CQuillonService::QuoteRecord(const QByteArray& symbol, int step, bool trade) const
{
    const double base = BasePrice(symbol) + 0.01 * ((step * 7 + m_seed) % 21 - 10);
    Rec r(208);
    const quint32 bits = 0x80000000u | 0x40000000u | 0x20000000u | 0x10000000u | 0x08000000u | 0x04000000u |
                         0x01000000u | (1u << 21) | (1u << 20) | (1u << 18) | (1u << 17) | 0x3f0u;
    r.I32(0, qint32(bits)).U8(84, 2);
    r.I32(8, Scaled(base)).I32(12, Scaled(base - 0.01)).I32(16, Scaled(base + 0.01));
    r.I32(20, Scaled(base + 1)).I32(24, Scaled(base - 1)).I32(28, Scaled(base - 0.5)).I32(36, Scaled(base - 0.25));
    r.I32(48, 100 + step % 5 * 100).I32(52, 100000 + step * 100).I32(60, 5 + step % 3).I32(64, 7 + step % 4);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    r.U8(87, quint8(now.time().second())).U8(88, quint8(now.time().minute())).U8(89, quint8(now.time().hour()));
    r.U8(90, quint8(now.date().day())).U8(91, quint8(now.date().month())).U16(92, quint16(now.date().year()));
    r.U8(100, trade ? 0 : 1).I32(106, Now()).I32(190, Now()).I32(194, Now());
    return r.b;
}

void CQuillonService::OnFrame(Loopback::CChannel& channel, quint16 kind, const QByteArray& body)
{
    auto it = m_conns.find(&channel);
    if (it == m_conns.end()) return;
    Conn& conn = it->second;
    Loopback::CFrameReader r(body);
    if (kind == QuillonWire::Login) {
        qint32 service = 0;
        QByteArray user, password;
        qint64 flags = 0;
        if (!r.GetI32(service) || !r.GetBytes(user) || !r.GetBytes(password) || !r.GetI64(flags)) return;
        conn.service = service;
        m_lastPassword = password;
        if (service == News && m_options.Int(QStringLiteral("silent"), 0) == 1) return;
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
    if (!r.GetBytes(name) || !r.GetBytes(symbol) || !r.GetI32(count) || count < 0 || count > QuillonWire::MaxNumbers)
        return;
    QList<qint64> numbers;
    for (int i = 0; i < count; ++i) {
        qint64 v = 0;
        if (!r.GetI64(v)) return;
        numbers << v;
    }
    if (!r.GetBytes(text)) return;
    Request(channel, conn, name, symbol, numbers, text);
}

void CQuillonService::Request(Loopback::CChannel& channel, Conn& conn, const QByteArray& name, const QByteArray& symbol,
                              const QList<qint64>& numbers, const QByteArray& text)
{
    if (name == "DbcAddDMSymbol") {
        const qint64 mode = numbers.value(0);
        if (symbol.startsWith("ROSCOMMAND") || mode == 0) return;
        if (mode == 3) return SendChain(channel, symbol);
        conn.advised.insert(symbol);
        QByteArray record = QuoteRecord(symbol, m_step, true);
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
        conn.books[{symbol, key}] = int(numbers.value(1));
        if (key == 3001) {
            Rec m(56);
            m.Text(0, symbol, 32).I32(32, 5).I32(36, int(numbers.value(1))).I64(40, key);
            const char* makers[] = {"ARCA", "NSDQ", "EDGX", "BATS", "GSCO"};
            const double base = BasePrice(symbol);
            for (int i = 0; i < 5; ++i) {
                Rec row(80);
                row.Text(0, makers[i], 32).F64(32, base - 0.01 * (i + 1)).I32(40, 1 + i).F64(48, base + 0.01 * (i + 1));
                row.I32(56, 2 + i).I32(60, Now()).I32(68, 3);
                m.b += row.b;
            }
            Send(channel, 203, 0, {}, m.b);
        } else {
            SendBook(channel, symbol, key, int(numbers.value(1)));
        }
        return;
    }
    if (name == "UnsubscribeDepthSymbol") {
        conn.books.erase({symbol, numbers.value(0)});
        return;
    }
    const QDateTime today(QDate::currentDate(), QTime(9, 30));
    if (name == "DbcRequestTicDataMx" || name == "DbcRequestBarDataMx") {
        const bool bars = name == "DbcRequestBarDataMx";
        const int n = int(numbers.value(bars ? 3 : 2));
        const int rows = bars ? m_options.Int(QStringLiteral("bars"), 30) : 20;
        const bool trades = text.contains("TRADESONLY");
        const int rowSize = bars ? 56 : 40;
        // Two parts, newest first: the last part carries bit 28.
        for (int part = 0; part < 2; ++part) {
            Rec e(348);
            e.I32(8, part == 0 ? (1 << 29) : (1 << 28)).I64(24, n).Text(32, symbol, 36);
            const int count = rows / 2;
            e.I32(68, count).I32(72, count * rowSize).I64(84, 1);
            const double base = BasePrice(symbol);
            for (int i = 0; i < count; ++i) {
                const int age = part * count + i;
                const qint32 t = qint32(today.addSecs(qint64(rows - age) * 60).toSecsSinceEpoch());
                Rec row(rowSize);
                if (bars) {
                    row.I32(0, t).F64(16, base).F64(24, base + 0.5).F64(32, base - 0.5).F64(40, base + 0.01 * age);
                    row.I32(48, 1000 + age);
                } else {
                    row.I32(0, t).U8(4, trades ? 1 : 0).F64(8, base - 0.01).F64(16, base + 0.01);
                    if (trades)
                        row.F64(8, base).I32(16, 100 * (age + 1)).U8(24, 'N');
                    else
                        row.I32(24, 3).I32(28, 4).U8(32, 'N').U8(36, 'P');
                }
                e.b += row.b;
            }
            Send(channel, bars ? 83 : 82, 0, symbol, e.b);
        }
        return;
    }
    if (name == "DbcRequestHistBarData") {
        const int count = qBound(1, int(numbers.value(0)), 500);
        const int n = int(numbers.value(5));
        Rec e(176);
        e.I32(4, count).Text(8, symbol, 36).U8(164, 1).I32(172, n);
        const double base = BasePrice(symbol);
        // Oldest first; the last bar is yesterday's, today's comes from the next quote record.
        for (int i = 0; i < count; ++i) {
            Rec row(116);
            const QDate d = QDate::currentDate().addDays(-(count - i));
            row.I32(0, d.toString(QStringLiteral("yyyyMMdd")).toInt()).F64(8, base).F64(16, base + 1);
            row.F64(24, base - 1).F64(32, base + 0.1 * (i % 5)).F64(40, 100000 + i);
            e.b += row.b;
        }
        Send(channel, 77, 0, symbol, e.b);
        return;
    }
    if (name == "DbcRequestHeadlines") {
        const int n = int(numbers.value(2));
        if (n == 0) return;
        const int wanted = qBound(1, int(numbers.value(1)) + 3, 50);
        QByteArray entries;
        for (int i = 0; i < wanted; ++i) {
            Rec h(428);
            h.Text(27, "Headline " + QByteArray::number(i + 1) + " about " + symbol + "~today", 120);
            h.I32(148, Now() - i * 60).Text(152, symbol.isEmpty() ? QByteArray("MARKET") : symbol, 240);
            h.Text(392, "QN", 20).U16(412, 7).I32(416, 100 + i);
            if (i == 0) h.I32(424, n);
            entries += h.b;
        }
        Send(channel, 31, 0, {}, entries);
        Send(channel, 34, n, {}, Rec(4).I32(0, n).b);
        return;
    }
    if (name == "DbcRequestStory") {
        const int n = int(numbers.value(3));
        Rec e(156);
        e.Text(12, StoryPath(int(numbers.value(0)), numbers.value(1)), 140).I32(152, n);
        Send(channel, 10, 0, {}, e.b);
        return;
    }
}

QByteArray CQuillonService::StoryPath(int source, qint64 story)
{
    const QString path = QDir(m_storyFolder).filePath(QStringLiteral("story-%1-%2.txt").arg(source).arg(story));
    QFile f(path);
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
    const int number = text.mid(open + 8, 6).toInt();
    const QByteArray under = text.mid(5, open - 5).replace(" *O", "");
    const double base = std::floor(BasePrice(under));
    const QDate expiry = QDate::currentDate().addMonths(1);
    const QByteArray ymd = expiry.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    for (int block = 0; block < 2; ++block) {
        QByteArray t;
        Field(t, 13, 5, listSymbol);
        Field(t, 141, 3, Rec(4).I32(0, number).b);
        QByteArray rows;
        for (int i = 0; i < 3; ++i) {
            const double strike = base + 5 * (block * 3 + i);
            for (char cp : {'C', 'P'}) {
                rows += "345|O:" + under + " " + ymd.mid(2, 2) + cp + QByteArray::number(strike, 'f', 2) + "|497|O" +
                        cp + "|123|" + QByteArray::number(strike, 'f', 6) + "|122|" + ymd;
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

void CQuillonService::SendBook(Loopback::CChannel& channel, const QByteArray& symbol, qint64 key, int exchange)
{
    const int rows = m_options.Int(QStringLiteral("book-rows"), 6);
    Rec m(56);
    m.Text(0, symbol, 32).I32(32, rows).I32(36, exchange).I64(40, key);
    const double base = BasePrice(symbol);
    for (int i = 0; i < rows; ++i) {
        Rec row(112);
        const int side = i % 2;
        row.Text(0, QByteArray::number(m_nextOrder++), 32).I32(32, side);
        row.F64(40, side ? base + 0.01 * (1 + i / 2) : base - 0.01 * (1 + i / 2)).I32(52, 100 * (1 + i));
        row.I32(56, Now()).I32(64, 1);
        m.b += row.b;
    }
    Send(channel, 201, 0, {}, m.b);
}

void CQuillonService::Tick()
{
    ++m_step;
    const int churn = m_options.Int(QStringLiteral("churn"), 1);
    for (auto& [channel, conn] : m_conns) {
        for (const QByteArray& symbol : conn.advised)
            SendQuote(*channel, symbol);
        if (churn <= 0) continue;
        for (const auto& [subscription, exchange] : conn.books) {
            const auto& [symbol, key] = subscription;
            const double base = BasePrice(symbol);
            // The subscription's exchange, as its full list carried it.
            Rec m(56);
            m.Text(0, symbol, 32).I32(32, 1).I32(36, exchange).I64(40, key);
            if (key == 3001) {
                Rec row(80);
                row.Text(0, "ARCA", 32).F64(32, base - 0.01 * (m_step % 3 + 1)).I32(40, m_step % 9 + 1);
                row.F64(48, base + 0.01).I32(56, 2).I32(60, Now()).I32(68, 3);
                Send(*channel, 203, 0, {}, m.b + row.b);
                continue;
            }
            // An order added, moved, then deleted, in turn.
            Rec row(112);
            const int phase = m_step % 3;
            row.Text(0, "SIM" + QByteArray::number(m_step / 3), 32).I32(32, 0);
            row.F64(40, phase == 1 ? base - 0.05 : base - 0.02).I32(52, 300).I32(56, Now()).I32(64, phase + 1);
            Send(*channel, 201, 0, {}, m.b + row.b);
        }
    }
}

void CQuillonService::SendQuote(Loopback::CChannel& channel, const QByteArray& symbol)
{
    // A time-and-sales subscription gets trades and quotes in turn.
    Send(channel, 23, 0, symbol, QuoteRecord(symbol, m_step, symbol.endsWith("=*") && m_step % 2 == 0));
}

void CQuillonService::Command(const QByteArray& text)
{
    const QList<QByteArray> words = text.simplified().split(' ');
    if (words.size() == 2 && words[0] == "update") {
        ++m_step;
        for (auto& [channel, conn] : m_conns)
            if (conn.advised.count(words[1]) != 0) SendQuote(*channel, words[1]);
    }
}
