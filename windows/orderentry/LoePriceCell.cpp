/*
 * Turns a row's price expression (kind plus offset) into text and draws it. On drawing a data row,
 * ComputeText builds the price text from the quote and the window's context and keeps it in
 * m_priceText, and DisplayText then wraps that with destination, type and stop price. One table of
 * reference words serves both directions, text to kind and kind to name. When no text can be made,
 * the cell goes on showing what it had.
 */
#include "windows/orderentry/LoePriceCell.h"

#include <cmath>

#include "controls/BaseCombo.h"
#include "controls/GridCtrl.h"
#include "core/global/OrderEntryWindowOps.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/SmallUtils.h"

namespace {
struct LoeKindWord {
    const char16_t* word; // the bare English word, which saved and typed texts may carry
    ComboWord paren;      // the window's own reference text
    int kind;
};
// Searched in this order; the first the text contains names the kind.
const LoeKindWord kLoeKindWords[] = {
    {u"Last", ComboWords::Last, CLoePriceCell::Last},      {u"Bid", ComboWords::Bid, CLoePriceCell::Bid},
    {u"Ask", ComboWords::Ask, CLoePriceCell::Ask},         {u"YClo", ComboWords::YClo, CLoePriceCell::YClose},
    {u"Opn", ComboWords::Open, CLoePriceCell::Open},       {u"High", ComboWords::High, CLoePriceCell::High},
    {u"Low", ComboWords::Low, CLoePriceCell::Low},         {u"OpB", ComboWords::OpB, CLoePriceCell::OpenBid},
    {u"OpA", ComboWords::OpA, CLoePriceCell::OpenAsk},
};

// The per-exchange kinds OpenBid and OpenAsk fall to the default and give 0 here; ComputeText
// takes those prices from another record before it would call this.
double LoeQuotePrice(const CQuoteItem& q, int kind)
{
    switch (kind) {
    case CLoePriceCell::Last: return q.m_LastPrice;
    case CLoePriceCell::Bid: return q.m_BidPrice;
    case CLoePriceCell::Ask: return q.m_AskPrice;
    case CLoePriceCell::YClose: return q.m_ClosePrice;
    case CLoePriceCell::Open: return q.m_OpenPrice;
    case CLoePriceCell::High: return q.m_HighPrice;
    case CLoePriceCell::Low: return q.m_LowPrice;
    default: return 0;
    }
}

QString LoeNumber(double value)
{
    return FormatDoubleGrouped(value, false);
}
} // namespace

// The search is case-sensitive and takes table order, not text order: a text with both "Bid" and
// "Last" gives Last. With all false, "Opn", "High" and "Low" are passed over and end in the
// fallback, while "YClo", "OpB" and "OpA" still match.
int CLoePriceCell::KindOfText(const QString& text, bool all, int fallback)
{
    if (!IsNumericPriceText(text)) return Word;
    for (const LoeKindWord& w : kLoeKindWords) {
        const bool inShortList = w.kind != Open && w.kind != High && w.kind != Low;
        if ((all || inShortList) && (text.contains(QStringView(w.word)) || text.contains(ComboWordText(w.paren))))
            return w.kind;
    }
    return fallback;
}

QString CLoePriceCell::KindName(int kind)
{
    for (const LoeKindWord& w : kLoeKindWords)
        if (w.kind == kind) return ComboWordText(w.paren);
    return {};
}

bool CLoePriceCell::ComputeText(const CLoePriceContext& context, QString& text)
{
    text.clear();
    // Kinds other than Bid and Ask, the per-exchange OpenBid and OpenAsk included, go by the
    // last-price entitlement.
    const bool entitled = (m_kind == Bid || m_kind == Ask) ? m_entitledBidAsk : m_entitledLast;
    // Without a quote nothing passes. Service 127 passes without asking the context; for other
    // services an unset callback counts as not enabled.
    const auto marketPasses = [&] {
        return m_quote && (m_quote->m_QuoteService == 127 ||
                           (context.marketEnabled && context.marketEnabled(m_quote->m_QuoteService)));
    };
    const auto number = [&](double value) {
        return context.formatPrice ? context.formatPrice(value) : LoeNumber(value);
    };
    bool produced = true;
    if (m_kind == Number || m_kind == Word) {
        text = m_priceText;
    } else if (!IsRelative(m_kind)) {
        text.clear();
    } else if (!entitled) {
        // An empty text still counts as produced, so a price text kept from before is wiped rather
        // than left on show.
        text.clear();
    } else if (!context.numbersOn) {
        // Offsets within Epsilon of zero show the bare name. Bid with offset -0.05 gives the name,
        // " - " and the positive 0.05.
        const QString name = KindName(m_kind);
        if (m_offset > Epsilon)
            text = name + QStringLiteral(" + ") + LoeNumber(m_offset);
        else if (m_offset < -Epsilon)
            text = name + QStringLiteral(" - ") + LoeNumber(-m_offset);
        else
            text = name;
    } else if (m_kind == OpenBid || m_kind == OpenAsk) {
        if (!context.active) {
            produced = false;
        } else {
            // Both records must pass: first the row's quote, then the service of the per-exchange
            // record found for it. A base of zero or less shows "0" without the offset; base 10
            // with offset 0.05 shows 10.05.
            const CQuoteItem* exch = marketPasses() && context.perExchange ? context.perExchange(*m_quote) : nullptr;
            const bool usable = exch && (exch->m_QuoteService == 127 ||
                                         (context.marketEnabled && context.marketEnabled(exch->m_QuoteService)));
            const double base = !usable ? 0 : m_kind == OpenBid ? exch->m_BidPrice : exch->m_AskPrice;
            text = usable && base > 0 ? number(base + m_offset) : QStringLiteral("0");
        }
    } else if (marketPasses()) {
        text = number(LoeQuotePrice(*m_quote, m_kind) + m_offset);
    } else {
        produced = false;
    }
    if (produced) m_priceText = text;
    return produced;
}

// The SWIPE destination wins over the order type. Price 12.5 with the stop-limit type and stop 12
// reads "12.5 STP 12". Price and stop go in through one arg call, so a "%2" inside the price text
// is not taken for a placeholder.
QString CLoePriceCell::DisplayText() const
{
    if (m_dest == QLatin1String("SWIPE")) return QStringLiteral("SWIPE %1").arg(m_priceText);
    const QString stop = LoeNumber(m_stopPrice);
    if (m_typeText == ComboWordText(ComboWords::StpLmt)) return QStringLiteral("%1 STP %2").arg(m_priceText, stop);
    if (m_typeText == ComboWordText(ComboWords::SStpLmt)) return QStringLiteral("%1 S-STP %2").arg(m_priceText, stop);
    if (m_typeText == ComboWordText(ComboWords::TStp)) return QStringLiteral("T-STP %1 Inc %2").arg(m_priceText, stop);
    if (!m_typeText.isEmpty()) return QStringLiteral("%1 %2").arg(m_priceText, m_typeText);
    return m_priceText;
}

// Relative kinds give the expression even while the cell shows a live number, so an edit starts
// from the reference and not from a passing quote.
QString CLoePriceCell::GetEntryPriceText() const
{
    if (IsRelative(m_kind)) return FormatPriceOffset(KindName(m_kind), m_offset);
    if (m_kind == Number || m_kind == Word) return m_priceText;
    return {};
}

// Doubles are compared exactly, without Epsilon. The computed price text takes no part, so a moved
// quote does not make two cells differ.
bool CLoePriceCell::SamePrice(const CLoePriceCell& other) const
{
    return m_kind == other.m_kind && m_offset == other.m_offset && m_stopPrice == other.m_stopPrice &&
           m_typeText == other.m_typeText;
}

COLORREF CLoePriceCell::StripeColour(int row)
{
    return row % 2 ? RGB(255, 255, 255) : RGB(240, 240, 240);
}

bool CLoePriceCell::Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk)
{
    if (row >= grid.GetFixedRowCount()) {
        // Set on each draw, so the colour follows a change of kind; fixed header rows are left
        // alone.
        grid.SetItemBkColour(row, col, m_kind == Number ? RGB(255, 255, 128) : StripeColour(row));
        QString text;
        // ComputeText must come first: DisplayText reads the m_priceText it stores.
        if (m_context && ComputeText(*m_context, text)) SetText(DisplayText());
    }
    return CGridCell::Draw(grid, dc, row, col, rect, eraseBk);
}
