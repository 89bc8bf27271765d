#include "addons/basket/BasketQuotes.h"

#include <QLocale>
#include <cmath>

#include "addons/common/util/AddonNumbers.h"

namespace BasketQuotes {

QString PriceText(double value, int decimals, const QLocale& locale)
{
    if (decimals < 2 || decimals > 4) return AddonNumbers::GeneralText(value, locale);
    return AddonNumbers::Picture(value, QStringLiteral("#0.") + QString(decimals, u'0'), locale);
}

QString VolumeText(qint64 volume, int thousands, qint64 threshold, const QLocale& locale)
{
    if (volume < 1) return QStringLiteral("0");
    const QString pattern = QStringLiteral("#,###");
    if (volume > threshold && thousands == 1) return AddonNumbers::Picture(double(volume) / 1000, pattern, locale) + u'k';
    return AddonNumbers::Picture(double(volume), pattern, locale);
}

void CQuote::UpdateAll(bool update)
{
    flags = 0;
    if (update)
        for (Cell c :
             {Bid, Ask, Last, Volume, Change, PctChange, Open, High, Low, OpenChg, PctOpenChg, Close, Vwap, Price})
            Flag(c);
}

CQuote& CQuoteBook::Add(const QString& symbol, int row)
{
    std::vector<CQuote>& quotes = m_rows[Key(symbol)];
    quotes.push_back(CQuote{});
    quotes.back().row = row;
    return quotes.back();
}

void CQuoteBook::Remove(const QString& symbol, int row)
{
    auto it = m_rows.find(Key(symbol));
    if (it == m_rows.end()) return;
    std::erase_if(*it, [row](const CQuote& q) { return q.row == row; });
    if (it->empty()) m_rows.erase(it);
}

std::vector<int> CQuoteBook::RowsOf(const QString& symbol) const
{
    std::vector<int> rows;
    for (const CQuote& q : m_rows.value(Key(symbol)))
        rows.push_back(q.row);
    return rows;
}

qint32 CQuoteBook::RecId(const QString& symbol, int row) const
{
    for (const CQuote& q : m_rows.value(Key(symbol)))
        if (q.row == row) return q.recId;
    return 0;
}

size_t CQuoteBook::QuoteCount() const
{
    size_t n = 0;
    for (const auto& quotes : m_rows)
        n += quotes.size();
    return n;
}

namespace {

double Value(double v)
{
    return v == -1 ? 0 : v;
}
qint32 Value(qint32 v)
{
    return v == -1 ? 0 : v;
}

void Changes(CQuote& q)
{
    q.netChange = q.last - q.close;
    q.pctChange = q.close != 0 ? (q.last - q.close) / q.close * 100 : 0;
    q.openChange = q.last - q.open;
    q.pctOpenChange = q.open != 0 ? (q.last - q.open) / q.open * 100 : 0;
}

} // namespace

void CQuoteBook::OnSnap(const JuxQuoteSnap& s)
{
    const QString key = Key(s.symbol);
    const double last = Value(s.lastPrice), bid = Value(s.bidPrice), ask = Value(s.askPrice);
    const double close = Value(s.closePrice);
    m_bids.insert(key, bid);
    m_asks.insert(key, ask);
    m_lasts.insert(key, last != 0 ? last : close);
    auto it = m_rows.find(key);
    if (it == m_rows.end()) return;
    for (CQuote& q : *it) {
        q.companyName = s.companyName;
        q.cusip = s.cusip;
        q.exch = s.exch;
        q.symbol = s.symbol;
        q.week52High = s.week52High;
        q.week52Low = s.week52Low;
        q.ask = ask;
        q.bid = bid;
        q.close = close;
        q.high = Value(s.highPrice);
        q.last = last;
        q.low = Value(s.lowPrice);
        q.open = Value(s.openPrice);
        q.vwap = s.vwap;
        q.askSize = Value(s.askSize);
        q.avgVolume = s.avgVolume;
        q.bidSize = Value(s.bidSize);
        q.cumVolume = Value(s.cumVolume);
        q.lastSize = Value(s.lastSize);
        q.sharesOutstanding = s.sharesOutstanding;
        Changes(q);
        q.UpdateAll(true);
    }
}

void CQuoteBook::OnUpdate(const JuxQuoteUpdate& u)
{
    const QString key = Key(u.symbol);
    auto it = m_rows.find(key);
    if (it == m_rows.end()) return;
    for (CQuote& q : *it) {
        auto take = [&](double v, double& member, Cell cell, QHash<QString, double>* map) {
            if (Value(v) <= 0) return;
            member = v;
            q.Flag(cell);
            if (map) map->insert(key, v);
        };
        take(u.bidPrice, q.bid, Bid, &m_bids);
        take(u.askPrice, q.ask, Ask, &m_asks);
        take(u.openPrice, q.open, Open, nullptr);
        take(u.lastPrice, q.last, Last, &m_lasts);
        take(u.highPrice, q.high, High, nullptr);
        take(u.lowPrice, q.low, Low, nullptr);
        take(u.vwap, q.vwap, Vwap, nullptr);
        if (Value(u.cumVolume) > 0) {
            q.cumVolume = u.cumVolume;
            q.Flag(Volume);
        }
        if (q.Flagged(Last) || q.Flagged(Open)) {
            Changes(q);
            q.Flag(Change);
            q.Flag(PctChange);
            q.Flag(OpenChg);
            q.Flag(PctOpenChg);
        }
    }
}

void CQuoteBook::Tick(const std::function<void(int, int, const QString&)>& write, int decimals, int volThousands,
                      qint64 volThreshold, const QLocale& locale)
{
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it) {
        for (CQuote& q : *it) {
            if (!q.flags) continue;
            const std::pair<Cell, double> prices[] = {
                {Bid, q.bid},
                {Ask, q.ask},
                {Last, q.last},
                {Change, q.netChange},
                {PctChange, q.pctChange},
                {Open, q.open},
                {High, q.high},
                {Low, q.low},
                {OpenChg, q.openChange},
                {PctOpenChg, q.pctOpenChange},
                {Close, q.close},
                {Vwap, q.vwap},
                {Price, q.importPrice},
            };
            for (const auto& [cell, value] : prices)
                if (q.Flagged(cell)) write(q.row, cell, PriceText(value, decimals, locale));
            if (q.Flagged(Volume)) write(q.row, Volume, VolumeText(q.cumVolume, volThousands, volThreshold, locale));
            q.UpdateAll(false);
        }
    }
}

namespace {

bool Find(const QHash<QString, double>& map, const QString& key, double& price)
{
    const auto it = map.constFind(key);
    if (it == map.constEnd()) return false;
    price = *it;
    return true;
}

} // namespace

bool CQuoteBook::BidPrice(const QString& symbol, double& price) const
{
    return Find(m_bids, Key(symbol), price);
}

bool CQuoteBook::AskPrice(const QString& symbol, double& price) const
{
    return Find(m_asks, Key(symbol), price);
}

bool CQuoteBook::LastPrice(const QString& symbol, double& price) const
{
    return Find(m_lasts, Key(symbol), price);
}

} // namespace BasketQuotes
