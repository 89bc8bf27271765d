/*
 * Turns quote updates into the rows of a time-and-sales window and keeps that window's settings,
 * symbol list and history pages. A live update enters by HandlePrint, passes the symbol and market
 * tests, moves the tick and quote records, and becomes a row if the remaining filters let it. Rows
 * live in a fixed ring whose newest slot is m_head, and FormatRow fills their texts. Snapshots and
 * history reuse the tick and formatting steps, with ticks run from the oldest item. A symbol must
 * be set or listed first, since other prints are dropped.
 */
#include "windows/quotes/TsPrints.h"

#include <algorithm>

#include "core/global/NumberFormat.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/texts/Formatting.h"

namespace {

// A row's place in the table below is its index into CTsSettings::colours, so the order must match
// TsColour. Rows with a null key hold the places of the two tick colours, which are read as a pair
// instead.
struct TsColourKey {
    const char* key; // the standard build's
    const char* def;
    const char* unskinnedDef;
};
// The single colours in the Colors page's order; the four tick colours are two pairs.
constexpr TsColourKey kTsSingleColours[] = {
    {"SkinBackColor", "24 24 24", "0 0 0"},
    {"SkinAtBidColor", "255 72 72", "255 96 96"},
    {"SkinBelowBidColor", "255 72 72", "255 96 96"},
    {"SkinAtAskColor", "64 255 64", "0 255 0"},
    {"SkinOverAskColor", "64 255 64", "0 255 0"},
    {"SkinMidMktColor", "230 230 230", "255 255 255"},
    {"SkinBBOColor", "88 184 254", "0 128 255"},
    {"SkinOtherColor", "230 230 230", "255 255 0"},
    {nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr},
    {"SkinIrregTradeColor", "255 169 83", "255 169 83"},
    {"SkinGridColor", "45 45 45", "48 48 48"},
};

QString TsKey(const char* key)
{
    return QString::fromLatin1(key);
}

QString TsDefault(const TsColourKey& k)
{
    return TsKey(IsUnskinnedBuild() ? k.unskinnedDef : k.def);
}

QString TsTickPairDefault()
{
    return IsUnskinnedBuild() ? QStringLiteral("0,255,0,255,96,96") : QStringLiteral("64,255,64,255,72,72");
}

// Puts colons into the first six characters and drops the rest: "093015" gives "09:30:15". A
// shorter text comes back unchanged.
QString TsTimeText(const QString& hhmmss)
{
    if (hhmmss.size() < 6) return hhmmss;
    return hhmmss.left(2) + u':' + hhmmss.mid(2, 2) + u':' + hhmmss.mid(4, 2);
}

// The presence bits and sides of an update (items and messages share the field names).
template <class Q> void TsFillCommon(CTsPrint& p, const Q& q)
{
    p.marketNumber = q.m_QuoteService;
    p.symbol = q.m_Symbol;
    p.exch = q.m_Exch;
    p.lastMkt = q.m_LastExch;
    p.bbo = q.m_Bbo;
    p.bidMkt = q.m_BidExch;
    p.askMkt = q.m_AskExch;
    p.flags = q.m_ValidFlags[0];
    // A price counts only with its presence bit and otherwise keeps the print's default. Sizes are
    // copied regardless, as a negative size already marks a missing one.
    if (p.flags & CTsPrint::HasTrade) p.last = q.m_LastPrice;
    p.lastSize = q.m_LastSize;
    if (p.flags & CTsPrint::HasBid) p.bid = q.m_BidPrice;
    p.bidSize = q.m_BidSize;
    if (p.flags & CTsPrint::HasAsk) p.ask = q.m_AskPrice;
    p.askSize = q.m_AskSize;
    p.tick = q.m_LastTick == '?' ? char(0) : q.m_LastTick;
    // A condition travels as its code's character; '0' (and nothing) is none.
    const quint8 cond = quint8(q.m_TradeCondition);
    // '0' is 48 as a number and would count as irregular in TsIsIrregular, so it has to become 0
    // here.
    p.condition = cond == '0' || cond == 0 ? 0 : int(cond);
    p.bidCode = q.m_BidBrokerCode;
    p.askCode = q.m_AskBrokerCode;
}
} // namespace

// ---------------------------------------------------------------- settings

std::array<COLORREF, TsColour::Count> CTsSettings::DefaultColours()
{
    // The unskinned build's page offers the "Night" colours (its down-neutral is pure red).
    if (IsUnskinnedBuild())
        return {RGB(0, 0, 0),       RGB(255, 96, 96), RGB(255, 96, 96), RGB(0, 255, 0), RGB(0, 255, 0),
                RGB(255, 255, 255), RGB(0, 128, 255), RGB(255, 255, 0), RGB(0, 255, 0), RGB(255, 96, 96),
                RGB(255, 169, 83),  RGB(45, 45, 45),  RGB(0, 255, 0),   RGB(255, 0, 0)};
    return {RGB(24, 24, 24),    RGB(255, 72, 72),  RGB(255, 72, 72),   RGB(64, 255, 64), RGB(64, 255, 64),
            RGB(230, 230, 230), RGB(88, 184, 254), RGB(230, 230, 230), RGB(64, 255, 64), RGB(255, 72, 72),
            RGB(255, 169, 83),  RGB(45, 45, 45),   RGB(64, 255, 64),   RGB(255, 72, 72)};
}

// Packs six switches into the number stored as TasSettings; colourByTick with newestAtBottom gives
// 1 + 16 = 17. SetBits must use the same weights, and changing one would alter the meaning of
// settings already saved.
int CTsSettings::Bits() const
{
    return (colourByTick ? 1 : 0) | (sizeFilter ? 2 : 0) | (irregularFilter ? 4 : 0) | (multiSymbol ? 8 : 0) |
           (newestAtBottom ? 16 : 0) | (mixedLotFilter ? 32 : 0);
}

void CTsSettings::SetBits(int bits)
{
    colourByTick = bits & 1;
    sizeFilter = bits & 2;
    irregularFilter = bits & 4;
    multiSymbol = bits & 8;
    newestAtBottom = bits & 16;
    mixedLotFilter = bits & 32;
}

// Each code is followed by a comma, the last one too: 1 and 70 give "1,70,". ParseExceptions skips
// the empty part at the end.
QString CTsSettings::ExceptionText(const QList<int>& codes)
{
    QString text;
    for (int code : codes)
        text += QString::number(code) + u',';
    return text;
}

QList<int> CTsSettings::ParseExceptions(const QString& text)
{
    QList<int> codes;
    for (const QString& part : text.left(255).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int code = part.trimmed().toInt(&ok);
        if (ok) codes << code;
    }
    return codes;
}

// The order matters for the tick colours: the neutral pair takes its default from the tick pair,
// which must be in colours by then. A key added here needs its counterpart in Write.
void CTsSettings::Read(const QString& s, const QString& file)
{
    showHeader = ReadIniBool(s, QStringLiteral("ShowHeader"), 1, file);
    showScroll = ReadIniBool(s, QStringLiteral("ShowScroll"), 1, file);
    useExceptions = ReadIniBool(s, QStringLiteral("UseExceptions"), 0, file);
    mode = Ini::ReadInt(s, QStringLiteral("Mode"), 2, file);
    market = Ini::ReadInt(s, QStringLiteral("Market"), 0, file);
    filterSize = Ini::ReadInt(s, QStringLiteral("FilterSize"), 0, file);
    gridLines = ReadIniBool(s, QStringLiteral("GridLines"), 0, file);
    for (size_t i = 0; i < std::size(kTsSingleColours); ++i)
        if (kTsSingleColours[i].key)
            colours[i] = ReadIniColor(s, SkinKeyOf(kTsSingleColours[i].key), TsDefault(kTsSingleColours[i]), file);
    ReadIniColorPair(s, SkinKey(u"TickColors"), TsTickPairDefault(), file, colours[TsColour::Uptick],
                     colours[TsColour::Downtick]);
    // Without its own key the neutral pair is the tick pair just read.
    const QString tickPair = QStringLiteral("%1,%2,%3,%4,%5,%6")
                                 .arg(GetRValue(colours[TsColour::Uptick]))
                                 .arg(GetGValue(colours[TsColour::Uptick]))
                                 .arg(GetBValue(colours[TsColour::Uptick]))
                                 .arg(GetRValue(colours[TsColour::Downtick]))
                                 .arg(GetGValue(colours[TsColour::Downtick]))
                                 .arg(GetBValue(colours[TsColour::Downtick]));
    ReadIniColorPair(s, SkinKey(u"NeutralTickColors"), tickPair, file, colours[TsColour::UpNeutral],
                     colours[TsColour::DownNeutral]);
    marketList = Ini::ReadString(s, QStringLiteral("MarketList"), QString(), file).left(255);
    exceptions = ParseExceptions(Ini::ReadString(s, QStringLiteral("ExceptionList"), QString(), file));
    SetBits(Ini::ReadInt(s, QStringLiteral("TasSettings"), 0, file));
    showSymbolBar = ReadIniBool(s, QStringLiteral("ShowSymbol"), 1, file);
}

void CTsSettings::Write(const QString& s, const QString& file) const
{
    WriteIniInt(s, QStringLiteral("ShowSymbol"), showSymbolBar, file);
    WriteIniInt(s, QStringLiteral("ShowHeader"), showHeader, file);
    WriteIniInt(s, QStringLiteral("ShowScroll"), showScroll, file);
    WriteIniInt(s, QStringLiteral("UseExceptions"), useExceptions, file);
    WriteIniInt(s, QStringLiteral("Mode"), mode, file);
    WriteIniInt(s, QStringLiteral("Market"), market, file);
    WriteIniInt(s, QStringLiteral("FilterSize"), filterSize, file);
    for (size_t i = 0; i < std::size(kTsSingleColours); ++i)
        if (kTsSingleColours[i].key) WriteIniColor(s, SkinKeyOf(kTsSingleColours[i].key), colours[i], file);
    WriteIniColorPair(s, SkinKey(u"TickColors"), colours[TsColour::Uptick], colours[TsColour::Downtick], file);
    WriteIniColorPair(s, SkinKey(u"NeutralTickColors"), colours[TsColour::UpNeutral], colours[TsColour::DownNeutral],
                      file);
    // Empty lists are written as such, not left out.
    const auto text = [](const QString& t) { return t.isNull() ? QStringLiteral("") : t; };
    Ini::WriteString(s, QStringLiteral("MarketList"), text(marketList), file);
    WriteIniInt(s, QStringLiteral("GridLines"), gridLines, file);
    Ini::WriteString(s, QStringLiteral("ExceptionList"), text(ExceptionText(exceptions)), file);
    WriteIniInt(s, QStringLiteral("TasSettings"), Bits(), file);
}

// ---------------------------------------------------------------- prints

CTsPrint CTsPrint::FromQuote(const CQuoteMsg& msg)
{
    CTsPrint p;
    p.instrument = msg.m_Instrument;
    TsFillCommon(p, msg);
    p.rawTime = msg.m_UpdateTime;
    return p;
}

CTsPrint CTsPrint::FromItem(const CQuoteItem& item)
{
    CTsPrint p;
    p.instrument = item.m_Instrument;
    TsFillCommon(p, item);
    p.rawTime = !item.m_LastTime.isEmpty()  ? item.m_LastTime
                : !item.m_BidTime.isEmpty() ? item.m_BidTime
                                            : item.m_AskTime;
    return p;
}

// Splits off a single letter behind the last dot as the market: "ABC.n" gives "ABC" and 'N'.
// Otherwise the letter is '*', for all markets, and the root is the whole trimmed text, as with
// "ABC.TO" or ".N".
void TsSplitSymbol(const QString& symbol, QString& root, char& letter)
{
    const QString s = symbol.trimmed();
    const qsizetype dot = s.lastIndexOf(u'.');
    if (dot > 0 && dot == s.size() - 2 && s[dot + 1].isLetter()) {
        root = s.left(dot);
        letter = char(s[dot + 1].toUpper().toLatin1());
        return;
    }
    root = s;
    letter = '*';
}

// Two capitals behind a dot at the end, with at least one character before it: "ABC.TO" gives
// "TO", while "ABC.N" and ".TO" give nothing.
QString TsMarketSuffix(const QString& serverSymbol)
{
    const qsizetype n = serverSymbol.size();
    if (n < 4 || serverSymbol[n - 3] != u'.') return {};
    for (qsizetype i = n - 2; i < n; ++i)
        if (serverSymbol[i] < u'A' || serverSymbol[i] > u'Z') return {};
    return serverSymbol.right(2);
}

// Reverses TsSplitSymbol. '*' and 0 both give the bare root, so the bare symbol is the key of the
// all-markets record in m_entryTicks.
QString TsJoinSymbol(const QString& root, char letter)
{
    if (letter == '*' || letter == 0) return root;
    return root + u'.' + QChar(letter);
}

// Decides which trades leave the tick untouched, get the irregular colour and can be filtered out.
// For instrument 'O' a positive condition is enough; for others 70 and 78 count as regular.
bool TsIsIrregular(int condition, char instrument)
{
    if (instrument == 'O') return condition > 0;
    return condition >= 1 && condition != 70 && condition != 78;
}

CTsPrintModel::CTsPrintModel() : m_entitled([](int) { return true; }), m_ring(RowLimit) {}

void CTsPrintModel::SetSymbol(const QString& symbol)
{
    if (symbol.trimmed().isEmpty()) {
        m_root.clear();
        m_letter = 0;
    } else {
        TsSplitSymbol(symbol, m_root, m_letter);
    }
    // A new symbol's first trade is measured against nothing, not the last symbol's price.
    m_tick = Tick();
    ClearRows();
}

// Index 0 is the newest row, and an index out of range gives a shared blank print. The reference
// points into the ring, so a later print can overwrite what it shows.
const CTsPrint& CTsPrintModel::Row(int index) const
{
    static const CTsPrint blank;
    if (index < 0 || index >= m_count) return blank;
    // RowLimit is added because the difference can be negative: with m_head 2, index 5 means slot
    // RowLimit - 3.
    return m_ring[size_t((m_head - index + RowLimit) % RowLimit)];
}

// Reading the flag resets it, so a second reader would miss the change.
bool CTsPrintModel::TakeChanged()
{
    const bool changed = m_changed;
    m_changed = false;
    return changed;
}

// Drops rows and quote records but keeps the symbol list, whose entries get fresh tick records.
// The ring's slots keep their old contents, hidden by the zero count. m_tick is not reset here;
// SetSymbol does that itself.
void CTsPrintModel::ClearRows()
{
    m_entryTicks.clear();
    for (const QString& root : std::as_const(m_listOrder))
        for (QChar c : m_listLetters.value(root))
            m_entryTicks.insert(TsJoinSymbol(root, char(c.toLatin1())), Tick());
    m_quotes.clear();
    m_count = 0;
    m_head = 0;
    m_changed = true;
}

// Once the ring is full this hands out the oldest row's slot. The slot still holds an earlier
// print, so the caller must assign it whole.
CTsPrint& CTsPrintModel::TakeSlot()
{
    m_head = (m_head + 1) % RowLimit;
    if (m_count < RowLimit) ++m_count;
    return m_ring[size_t(m_head)];
}

QString CTsPrintModel::LettersFor(const QString& symbol) const
{
    return m_listLetters.value(symbol);
}

// Judges one side's market letter, where MarketCheck judges a whole update. Setting 1 admits all,
// 2 the letters of marketList, 0 the markets asked for with the symbol: a window on "ABC.N" admits
// 'N' and refuses 'Q'.
bool CTsPrintModel::PassesMarket(char letter, char instrument, const QString& letters) const
{
    switch (m_settings.market) {
    case 1: return true;
    case 2: return letter != 0 && m_settings.marketList.contains(QChar(letter));
    case 0:
        if (instrument == 'O') return true;
        if (m_settings.multiSymbol) return letters.contains(u'*') || (letter && letters.contains(QChar(letter)));
        return m_letter == '*' || (letter != 0 && letter == m_letter);
    default: return true;
    }
}

// One matching side lets the whole update in; FormatRow later blanks the sides that fail. With
// marketList "NQ", an update with its bid from 'Z' and its ask from 'N' passes and then loses that
// bid.
bool CTsPrintModel::MarketCheck(const CTsPrint& u, const QString& letters) const
{
    if (m_settings.market == 2) {
        for (char c : {u.exch, u.lastMkt, u.bidMkt, u.askMkt})
            if (c && m_settings.marketList.contains(QChar(c))) return true;
        return false;
    }
    if (m_settings.market == 0) {
        if (u.instrument == 'O') return true;
        if (m_settings.multiSymbol) {
            if (letters.contains(u'*')) return true;
            for (char c : {u.lastMkt, u.bidMkt, u.askMkt})
                if (c && letters.contains(QChar(c))) return true;
            return false;
        }
        return m_letter == '*' || (m_letter && (u.lastMkt == m_letter || u.bidMkt == m_letter || u.askMkt == m_letter));
    }
    return true;
}

// Mode 1 takes trades and quotes, 2 trades, 3 quotes; another value makes no rows. A size alone is
// enough, and 0 is still a size, as only a negative one means missing.
bool CTsPrintModel::ModeTest(const CTsPrint& u) const
{
    switch (m_settings.mode) {
    case 1: return (u.flags & 0x07) || u.lastSize >= 0 || u.bidSize >= 0 || u.askSize >= 0;
    case 2: return (u.flags & CTsPrint::HasTrade) || u.lastSize >= 0;
    case 3: return (u.flags & (CTsPrint::HasBid | CTsPrint::HasAsk)) || u.bidSize >= 0 || u.askSize >= 0;
    default: return false;
    }
}

// The irregular-trade, size and mixed-lot filters: true when the update makes no row.
bool CTsPrintModel::Filtered(const CTsPrint& u) const
{
    // A listed exception code spares the trade this filter alone; the size and lot tests below
    // still apply.
    if (m_settings.irregularFilter && TsIsIrregular(u.condition, u.instrument) &&
        !(m_settings.useExceptions && m_settings.exceptions.contains(u.condition)))
        return true;
    const bool trade = u.flags & CTsPrint::HasTrade;
    if (m_settings.sizeFilter && trade && u.lastSize < m_settings.filterSize) return true;
    // Drops sizes above 100 that are not full hundreds: 250 goes, 200 and 50 stay.
    if (m_settings.mixedLotFilter && trade && u.lastSize > 100 && u.lastSize % 100 != 0) return true;
    return false;
}

// Marks a trade against the last regular one in r, then makes it the new reference, so calls must
// follow the order of time. After 10.00, the prices 10.05, 10.05, 10.05, 10.01 get 'U', '+', '+',
// 'D': an unchanged price keeps the direction of the last move. Quotes and irregular trades change
// neither r nor their own mark.
void CTsPrintModel::ComputeTick(CTsPrint& u, Tick& r) const
{
    if (!(u.flags & CTsPrint::HasTrade) || TsIsIrregular(u.condition, u.instrument)) return;
    char mark;
    if (u.last > r.price)
        mark = 'U';
    else if (u.last < r.price)
        mark = 'D';
    else
        mark = r.mark == 'U' ? '+' : r.mark == 'D' ? '-' : r.mark;
    u.tick = mark;
    r.price = u.last;
    r.mark = mark;
}

// Keeps the latest bid and ask per market under keys such as "ABC.N", and the best ones under the
// bare symbol. Only what the update carries is merged, so a size without a price leaves the known
// price in place. DeriveTradePosition and CompleteQuote read these records.
void CTsPrintModel::UpdateQuoteRecords(const CTsPrint& u)
{
    const auto mergeBid = [&u](QuoteRec& r) {
        if (u.flags & CTsPrint::HasBid) r.bid = u.bid;
        if (u.bidSize >= 0) r.bidSize = u.bidSize;
        if (u.bidMkt) r.bidMkt = u.bidMkt;
    };
    const auto mergeAsk = [&u](QuoteRec& r) {
        if (u.flags & CTsPrint::HasAsk) r.ask = u.ask;
        if (u.askSize >= 0) r.askSize = u.askSize;
        if (u.askMkt) r.askMkt = u.askMkt;
    };
    if (u.bidMkt) mergeBid(m_quotes[TsJoinSymbol(u.symbol, u.bidMkt)]);
    if (u.askMkt) mergeAsk(m_quotes[TsJoinSymbol(u.symbol, u.askMkt)]);
    // bbo tells which side is the best quote: 'B' the bid, 'A' the ask, 'X' both.
    const bool bidBest = u.bidMkt && (u.bbo == 'B' || u.bbo == 'X');
    const bool askBest = u.askMkt && (u.bbo == 'A' || u.bbo == 'X');
    if (bidBest || askBest) {
        QuoteRec& best = m_quotes[u.symbol];
        if (bidBest) mergeBid(best);
        if (askBest) mergeAsk(best);
    }
}

// Updates do not say where a trade stood against the quote: it is placed against the quote
// the update carries, else against the best quote the window has seen.
void CTsPrintModel::DeriveTradePosition(CTsPrint& u) const
{
    if (!(u.flags & CTsPrint::HasTrade) || u.tradePos != '0') return;
    double bid = (u.flags & CTsPrint::HasBid) ? u.bid : 0, ask = (u.flags & CTsPrint::HasAsk) ? u.ask : 0;
    // The stored quote replaces both sides, not just the missing one, so that bid and ask are not
    // mixed from two sources.
    if (bid <= 0 || ask <= 0) {
        const auto it = m_quotes.constFind(u.symbol);
        if (it == m_quotes.constEnd()) return;
        bid = it->bid;
        ask = it->ask;
    }
    // Half a quote, or an ask below the bid, gives no position, and the trade keeps '0'.
    if (bid <= 0 || ask <= 0 || ask < bid) return;
    const double p = u.last;
    // With a quote of 10.00 to 10.05, 9.99 gives '1', 10.00 '2', 10.02 '3', 10.05 '4' and 10.06
    // '5'. When bid and ask are equal, that price counts as at the bid.
    u.tradePos = p < bid ? '1' : p == bid ? '2' : p < ask ? '3' : p == ask ? '4' : '5';
}

// Returns true only when the update became a row. Once the symbol and market tests are passed,
// ticks and quote records move even if the mode or a filter then refuses the row; otherwise the
// next row would be measured against stale prices. While m_history is set, updates are dropped
// before any of this.
bool CTsPrintModel::HandlePrint(CTsPrint u)
{
    if (!m_entitled(u.marketNumber) || m_history) return false;
    QString letters;
    if (m_settings.multiSymbol) {
        const auto it = m_listLetters.constFind(u.symbol);
        if (it == m_listLetters.constEnd()) return false;
        letters = *it;
    } else if (m_root.isEmpty() || u.symbol != m_root) {
        return false;
    }
    if (!MarketCheck(u, letters)) return false;
    const bool modeOk = ModeTest(u);
    if (m_settings.multiSymbol) {
        // A listed symbol can have a tick record for the trade's market and one for all markets,
        // and both have to advance. The all-markets record comes last, so its mark is the one that
        // stays in u.
        const auto byMarket = m_entryTicks.find(TsJoinSymbol(u.symbol, u.lastMkt));
        if (u.lastMkt && byMarket != m_entryTicks.end()) ComputeTick(u, *byMarket);
        const auto bySymbol = m_entryTicks.find(u.symbol);
        if (bySymbol != m_entryTicks.end()) ComputeTick(u, *bySymbol);
    } else {
        ComputeTick(u, m_tick);
    }
    // Comes before the filters, which must not hold back quotes, and before DeriveTradePosition,
    // which may need the quote just merged.
    UpdateQuoteRecords(u);
    if (!modeOk || Filtered(u)) return false;
    DeriveTradePosition(u);
    CTsPrint& row = TakeSlot();
    row = std::move(u);
    row.time = TsTimeText(row.rawTime);
    row.displaySymbol = m_settings.multiSymbol ? row.symbol : m_root;
    FormatRow(row);
    m_changed = true;
    ++m_printsTaken;
    return true;
}

// Replaces the rows with those of a snapshot; multi-symbol windows ignore it. The rows are cleared
// before the first item's symbol is compared, so an empty snapshot or one for another symbol
// leaves no rows.
void CTsPrintModel::LoadSnapshot(const std::vector<CTsPrint>& items)
{
    if (m_settings.multiSymbol) return;
    ClearRows();
    if (items.empty() || items.front().symbol != m_root) return;
    // Items come newest first; they are taken oldest first so ticks run forward in time.
    std::vector<CTsPrint> kept;
    for (const CTsPrint& item : items) {
        if (int(kept.size()) >= RowLimit) break;
        // Unlike in HandlePrint, an item refused here moves neither ticks nor quote records.
        if (item.instrument == 'O' || !MarketCheck(item, {}) || !ModeTest(item) || Filtered(item)) continue;
        kept.push_back(item);
    }
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        CTsPrint u = *it;
        // Without entitlement the row stays, but its presence bits go before the tick and position
        // steps, which then pass it over.
        if (!m_entitled(u.marketNumber)) u.flags = 0;
        ComputeTick(u, m_tick);
        UpdateQuoteRecords(u);
        DeriveTradePosition(u);
        CTsPrint& row = TakeSlot();
        row = std::move(u);
        row.time = TsTimeText(row.rawTime);
        row.displaySymbol = m_root;
        FormatRow(row);
    }
    m_changed = true;
}

// Gives a one-sided quote row its other side from the quote records, filling only fields still
// missing; rows with a trade market are left alone. If the side at hand is the best one, the best
// opposite side is used when its market passes, and bbo becomes 'X'; otherwise the same market's
// own record serves. A bid of 10.00 from 'N' marked 'B', with a best ask of 10.05 from an admitted
// 'Q', becomes 10.00 by 10.05.
void CTsPrintModel::CompleteQuote(CTsPrint& row, const QString& letters) const
{
    if (row.lastMkt) return;
    const bool bidComplete = row.bidMkt && (row.flags & CTsPrint::HasBid) && row.bidSize >= 0;
    const bool askComplete = row.askMkt && (row.flags & CTsPrint::HasAsk) && row.askSize >= 0;
    const auto find = [this](const QString& key) -> const QuoteRec* {
        const auto it = m_quotes.constFind(key);
        return it == m_quotes.constEnd() ? nullptr : &*it;
    };
    const auto passes = [&](char c) {
        return (m_settings.market == 1 || m_history) ? true : PassesMarket(c, row.instrument, letters);
    };
    if (bidComplete && !askComplete) {
        const QuoteRec* r = nullptr;
        if (row.bbo == 'B' || row.bbo == 'X') {
            r = find(row.symbol);
            row.bbo = 'X';
            if (!r || !passes(r->askMkt)) {
                row.bbo = 'B';
                r = find(TsJoinSymbol(row.symbol, row.bidMkt));
            }
        } else {
            r = find(TsJoinSymbol(row.symbol, row.bidMkt));
        }
        if (!r) return;
        if (r->ask > 0 && !(row.flags & CTsPrint::HasAsk)) {
            row.ask = r->ask;
            row.flags |= CTsPrint::HasAsk;
        }
        if (r->askSize >= 0 && row.askSize < 0) row.askSize = r->askSize;
        if (r->askMkt && !row.askMkt) row.askMkt = r->askMkt;
    } else if (row.askMkt && !bidComplete) {
        // The same search for the missing bid, with the roles of the sides exchanged.
        const QuoteRec* r = nullptr;
        if (row.bbo == 'A' || row.bbo == 'X') {
            r = find(row.symbol);
            row.bbo = 'X';
            if (!r || !passes(r->bidMkt)) {
                row.bbo = 'A';
                r = find(TsJoinSymbol(row.symbol, row.askMkt));
            }
        } else {
            r = find(TsJoinSymbol(row.symbol, row.askMkt));
        }
        if (!r) return;
        if (r->bid > 0 && !(row.flags & CTsPrint::HasBid)) {
            row.bid = r->bid;
            row.flags |= CTsPrint::HasBid;
        }
        if (r->bidSize >= 0 && row.bidSize < 0) row.bidSize = r->bidSize;
        if (r->bidMkt && !row.bidMkt) row.bidMkt = r->bidMkt;
    }
}

// Builds the cell texts, but first changes the row's values, and these changes stay in the row:
// sides from markets outside the filter are blanked, then CompleteQuote fills gaps. The completion
// must come second, so that it sees a blanked side as missing and an admitted quote can take its
// place.
void CTsPrintModel::FormatRow(CTsPrint& row) const
{
    const QString letters = m_settings.multiSymbol ? LettersFor(row.symbol) : QString();
    if (!m_history) {
        // Size and market are cleared along with the presence bit, since each is tested by itself
        // further down.
        const auto blankTrade = [&row] {
            row.flags &= ~CTsPrint::HasTrade;
            row.last = 0;
            row.lastSize = -1;
            row.lastMkt = 0;
        };
        const auto blankBid = [&row] {
            row.flags &= ~CTsPrint::HasBid;
            row.bid = 0;
            row.bidSize = -1;
            row.bidMkt = 0;
        };
        const auto blankAsk = [&row] {
            row.flags &= ~CTsPrint::HasAsk;
            row.ask = 0;
            row.askSize = -1;
            row.askMkt = 0;
        };
        const bool anyMarket = m_settings.multiSymbol ? letters.contains(u'*') : m_letter == '*';
        if (m_settings.market == 2 || (m_settings.market == 0 && !anyMarket && row.instrument != 'O')) {
            if (!PassesMarket(row.lastMkt, row.instrument, letters)) blankTrade();
            if (!PassesMarket(row.bidMkt, row.instrument, letters)) blankBid();
            if (!PassesMarket(row.askMkt, row.instrument, letters)) blankAsk();
        }
    }
    CompleteQuote(row, letters);

    auto& t = row.text;
    for (QString& s : t)
        s.clear();
    // With a market suffix, the composite market '*' shows as the suffix.
    const QString symbol = m_settings.multiSymbol ? row.displaySymbol : DisplaySymbol();
    const QString suffix = TsMarketSuffix(m_serverSymbol ? m_serverSymbol(symbol) : symbol);
    const auto mk = [&suffix](char c) {
        return !c ? QString() : c == '*' && !suffix.isEmpty() ? suffix : QString(QChar(c));
    };
    // A trade shows its own market; a quote shows both, as "NxQ", or "Nx" when the ask has none.
    if (row.lastMkt)
        t[TsKind::Mkt] = mk(row.lastMkt);
    else if (row.bidMkt || row.askMkt)
        t[TsKind::Mkt] = mk(row.bidMkt) + u'x' + mk(row.askMkt);
    const CNumberFormat& nf = NumberFormat();
    if (row.lastMkt && (row.flags & CTsPrint::HasTrade)) t[TsKind::Price] = nf.FormatPriceDefault(row.last);
    if (row.lastMkt && row.lastSize >= 0) t[TsKind::LastSz] = FormatShareSize(row.lastSize, m_sizeHundreds, false);
    QString bidSize, askSize;
    if (row.bidMkt && (row.flags & CTsPrint::HasBid)) t[TsKind::Bid] = nf.FormatPriceDefault(row.bid);
    if (row.bidMkt && row.bidSize >= 0) bidSize = FormatShareSize(row.bidSize, m_sizeHundreds, false);
    if (row.askMkt && (row.flags & CTsPrint::HasAsk)) t[TsKind::Ask] = nf.FormatPriceDefault(row.ask);
    if (row.askMkt && row.askSize >= 0) askSize = FormatShareSize(row.askSize, m_sizeHundreds, false);
    if (!bidSize.isEmpty() || !askSize.isEmpty()) t[TsKind::Size] = bidSize + u'x' + askSize;
    // The code is shown as its character for instrument 'O' and as a number otherwise, so 73 reads
    // "I" or "73".
    if (row.condition > 0)
        t[TsKind::Cond] =
            row.instrument == 'O' ? QString(QChar(char16_t(row.condition))) : QString::number(row.condition);
    t[TsKind::BidCode] = row.bidCode.left(50);
    t[TsKind::AskCode] = row.askCode.left(50);
    if (!row.bidCode.isEmpty()) t[TsKind::BidName] = BrokerName(symbol, row.bidCode).left(199);
    if (!row.askCode.isEmpty()) t[TsKind::AskName] = BrokerName(symbol, row.askCode).left(199);
    t[TsKind::Sym] = row.displaySymbol.left(199);
    t[TsKind::Time] = row.time;
}

// The first rule that fits decides: irregular, trade, best quote, Other. A row with a trade has
// one colour throughout, by tick or by position; kind matters only in rows without one, where a
// best bid or ask cell gets the Bbo colour.
COLORREF CTsPrintModel::TextColour(const CTsPrint& row, int kind) const
{
    const auto& c = m_settings.colours;
    if (TsIsIrregular(row.condition, row.instrument)) return c[TsColour::Irregular];
    if (row.flags & CTsPrint::HasTrade) {
        if (m_settings.colourByTick) {
            switch (row.tick) {
            case 'U': return c[TsColour::Uptick];
            case 'D': return c[TsColour::Downtick];
            case '+': return c[TsColour::UpNeutral];
            case '-': return c[TsColour::DownNeutral];
            default: return c[TsColour::Other];
            }
        }
        switch (row.tradePos) {
        case '1': return c[TsColour::BelowBid];
        case '2': return c[TsColour::AtBid];
        case '3': return c[TsColour::MidMkt];
        case '4': return c[TsColour::AtAsk];
        case '5': return c[TsColour::OverAsk];
        default: return c[TsColour::Other];
        }
    }
    if (kind == TsKind::Bid && (row.bbo == 'B' || row.bbo == 'X')) return c[TsColour::Bbo];
    if (kind == TsKind::Ask && (row.bbo == 'A' || row.bbo == 'X')) return c[TsColour::Bbo];
    return c[TsColour::Other];
}

// The lookup key is the market suffix and the code: server symbol "ABC.TO" with code 7 gives
// "TO_7". Without a lookup or a suffix the name stays empty.
QString CTsPrintModel::BrokerName(const QString& symbol, const QString& code) const
{
    if (!m_brokerCodes) return {};
    const QString server = m_serverSymbol ? m_serverSymbol(symbol) : symbol;
    const QString suffix = TsMarketSuffix(server);
    return suffix.isEmpty() ? QString() : m_brokerCodes(suffix + u'_' + code);
}

// Runs FormatRow again on the rows' present values; the filters that decide whether a row is made
// are not applied anew.
void CTsPrintModel::ReformatAll()
{
    for (int i = 0; i < m_count; ++i)
        FormatRow(m_ring[size_t((m_head - i + RowLimit) % RowLimit)]);
    m_changed = true;
}

// ---------------------------------------------------------------- symbol list

void CTsPrintModel::AddListSymbol(const QString& entry)
{
    QString root;
    char letter = '*';
    TsSplitSymbol(entry, root, letter);
    if (root.isEmpty()) return;
    // RemoveListSymbol leaves a root in the map without letters, so a root added again is not
    // entered twice and returns to its old place.
    if (!m_listLetters.contains(root)) m_listOrder << root;
    QString& letters = m_listLetters[root];
    if (!letters.contains(QChar(letter))) letters += QChar(letter);
    const QString key = TsJoinSymbol(root, letter);
    if (!m_entryTicks.contains(key)) m_entryTicks.insert(key, Tick());
}

// Returns true when a listed root has no letters left. With "ABC.N" and "ABC" listed, removing
// "ABC.N" gives false and then removing "ABC" gives true. An unlisted root gives false.
bool CTsPrintModel::RemoveListSymbol(const QString& entry)
{
    QString root;
    char letter = '*';
    TsSplitSymbol(entry, root, letter);
    bool none = false;
    const auto it = m_listLetters.find(root);
    if (it != m_listLetters.end()) {
        it->remove(QChar(letter));
        none = it->isEmpty();
    }
    m_entryTicks.remove(TsJoinSymbol(root, letter));
    return none;
}

// The lists go first, because ClearRows builds the tick records anew from them.
void CTsPrintModel::ClearSymbolList()
{
    m_listLetters.clear();
    m_listOrder.clear();
    ClearRows();
}

// Entries are grouped by root: "ABC.N", "XYZ", "ABC.Q" added in that order come out as "ABC.N",
// "ABC.Q", "XYZ".
QStringList CTsPrintModel::ListEntries() const
{
    QStringList entries;
    for (const QString& root : m_listOrder)
        for (QChar c : m_listLetters.value(root))
            entries << TsJoinSymbol(root, char(c.toLatin1()));
    return entries;
}

QStringList CTsPrintModel::ListRoots() const
{
    QStringList roots;
    for (const QString& root : m_listOrder)
        if (!m_listLetters.value(root).isEmpty()) roots << root;
    return roots;
}

int CTsPrintModel::ListSize() const
{
    return int(ListEntries().size());
}

QStringList CTsPrintModel::ParseSymbolList(const QString& text, bool& overflow)
{
    overflow = false;
    QStringList entries;
    for (const QString& part : text.left(8192).split(u',')) {
        const QString entry = part.trimmed();
        if (entry.isEmpty()) continue;
        // Tested before appending, so overflow is set by an entry beyond the limit and not by a
        // list that just fills it.
        if (entries.size() == SymbolListLimit) {
            overflow = true;
            break;
        }
        entries << entry;
    }
    return entries;
}

QString CTsPrintModel::SymbolListText() const
{
    QString text;
    for (const QString& entry : ListEntries())
        text += entry + u',';
    return text;
}

// ---------------------------------------------------------------- history

void CTsPrintModel::StoreHistory(const std::vector<CTsPrint>& items, int recordCount, bool older)
{
    // m_historyItems runs from the newest item at 0 to the oldest, and m_firstShown is the index
    // where the page starts, -1 while undecided. Only the first item's symbol is compared.
    if (items.empty() || items.front().symbol != m_root) return;
    // Items beyond recordCount are passed over at the first display: 120 items with a recordCount
    // of 100 start the page at 20.
    const int skip = std::max(0, int(items.size()) - recordCount);
    std::vector<CTsPrint> copies;
    for (const CTsPrint& item : items)
        if (ModeTest(item)) copies.push_back(item);
    if (older) {
        if (m_firstShown < 0 && !copies.empty()) m_firstShown = int(m_historyItems.size());
        for (CTsPrint& c : copies)
            m_historyItems.push_back(std::move(c));
    } else {
        // Items put in front push the others back, so the index moves with them and the same row
        // stays on top: 0 becomes 40 after 40 new items.
        if (m_firstShown >= 0)
            m_firstShown += int(copies.size());
        else if (!copies.empty())
            m_firstShown = std::min(skip, int(copies.size()) - 1);
        m_historyItems.insert(m_historyItems.begin(), std::make_move_iterator(copies.begin()),
                              std::make_move_iterator(copies.end()));
    }
    // Ticks run from the oldest item to the newest.
    m_tick = Tick();
    // All items are marked again, since older ones added now change what the later ones are
    // measured against.
    for (auto it = m_historyItems.rbegin(); it != m_historyItems.rend(); ++it)
        ComputeTick(*it, m_tick);
    m_changed = true;
}

void CTsPrintModel::ClearHistory()
{
    m_historyItems.clear();
    m_firstShown = -1;
}

// Works on copies, because FormatRow changes the row and the stored items must stay whole for
// later pages.
std::vector<CTsPrint> CTsPrintModel::HistoryPage(int pageSize) const
{
    std::vector<CTsPrint> page;
    const int first = m_firstShown < 0 ? 0 : m_firstShown;
    for (int i = first; i < int(m_historyItems.size()) && int(page.size()) < pageSize; ++i) {
        CTsPrint row = m_historyItems[size_t(i)];
        row.time = TsTimeText(row.rawTime);
        row.displaySymbol = m_root;
        FormatRow(row);
        page.push_back(std::move(row));
    }
    return page;
}

// Returns true when a full page is held further back; otherwise anchorTime gets the oldest time
// held, if there is one. With 120 items and pages of 50, the first call moves from 0 to 50 and
// returns true; the second returns false and moves to 100, where 20 held items begin the page.
// With exactly 100 items the second call sets -1, and StoreHistory then starts at the first item
// it appends.
bool CTsPrintModel::PageOlder(int pageSize, QString& anchorTime)
{
    const int first = m_firstShown < 0 ? 0 : m_firstShown;
    const int next = first + pageSize;
    if (next + pageSize <= int(m_historyItems.size())) {
        m_firstShown = next;
        return true;
    }
    if (m_historyItems.empty()) return false;
    anchorTime = m_historyItems.back().rawTime;
    // The older items held start the page; without any, the first of the reply's does.
    m_firstShown = next < int(m_historyItems.size()) ? next : -1;
    return false;
}

// With less than a page left before the current one, the position goes to 0 and anchorTime gets
// the newest time held. From 30 with pages of 50 this returns true, as the page did move; from 0
// it returns false, as nothing newer is held.
bool CTsPrintModel::PageNewer(int pageSize, QString& anchorTime)
{
    const int first = m_firstShown < 0 ? 0 : m_firstShown;
    if (first >= pageSize) {
        m_firstShown = first - pageSize;
        return true;
    }
    m_firstShown = 0;
    if (m_historyItems.empty()) return false;
    anchorTime = m_historyItems.front().rawTime;
    return first == 0 ? false : true;
}
