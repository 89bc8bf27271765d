/*
 * Does the calculations behind the allocation dialogs without touching a window. Trades are
 * grouped into position rows, dialog values become allocation lines, and both sides are totalled
 * to show what is left; finally trades and lines are packed into one request for equities and one
 * for options. A buy to cover is recognised by BuyToCoverFlag, not by the side letter, so
 * SplitBuyToCoverTrades has to run before the grouping for covering shares to get rows of their
 * own.
 */
#include "controls/AllocationModel.h"

#include <algorithm>
#include <limits>

#include "controls/AllocationIds.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "protocol/texts/OrderTexts.h"

using namespace AllocationIds;

namespace Allocation {

QString BuyCoverText()
{
    return LoadResString(IDS_SIDE_BUY_COVER);
}

QString MultipleText()
{
    return LoadResString(IdsAllocMultiple);
}

QString DefaultText()
{
    return LoadResString(IDS_WORD_DEFAULT_BRACKETS);
}

// Replaces each buy that covers a short position by flagged and unflagged copies: a buy of 300
// with a cover quantity of 100 becomes a cover of 100 and a buy of 200. The originals are not
// changed. The new pointers in trades belong to copies, which must live as long as trades is used.
// Copies go after the trades that were kept, so the order changes.
void SplitBuyToCoverTrades(std::vector<CTradeUpdateItem*>& trades, std::vector<std::unique_ptr<CTradeUpdateItem>>& copies)
{
    std::vector<CTradeUpdateItem*> kept;
    std::vector<CTradeUpdateItem*> added;
    for (CTradeUpdateItem* trade : trades) {
        // Null entries are passed through. A second run changes nothing, since covers already
        // carry the flag and the remainders have a cover quantity of 0.
        if (!trade || !IsBuySide(char16_t(trade->m_Side)) || trade->m_CoverQty <= 0 ||
            (trade->m_TradeFlags & BuyToCoverFlag)) {
            kept.push_back(trade);
            continue;
        }
        auto cover = std::make_unique<CTradeUpdateItem>(*trade);
        cover->m_TradeFlags |= BuyToCoverFlag;
        cover->m_Qty = trade->m_CoverQty;
        cover->m_CoverQty = trade->m_CoverQty;
        // The raw pointer is taken before the move empties cover; the object itself stays at the
        // same address.
        added.push_back(cover.get());
        copies.push_back(std::move(cover));
        if (trade->m_CoverQty != trade->m_Qty) {
            auto rest = std::make_unique<CTradeUpdateItem>(*trade);
            rest->m_Qty = trade->m_Qty - trade->m_CoverQty;
            rest->m_CoverQty = 0;
            added.push_back(rest.get());
            copies.push_back(std::move(rest));
        }
    }
    kept.insert(kept.end(), added.begin(), added.end());
    trades = std::move(kept);
}

bool IsIncluded(const CTradeUpdateItem& trade, bool nonClear)
{
    return trade.m_Clear || nonClear;
}

static QString SideTextOf(const CTradeUpdateItem& trade)
{
    return (trade.m_TradeFlags & BuyToCoverFlag) ? BuyCoverText() : GetSideText(char16_t(trade.m_Side));
}

// One row for each symbol, account, side, instrument and open/close mark. The map sorts by key, so
// rows come out in key order and not in the order of the trades.
std::vector<std::unique_ptr<CAllocPositionRow>> BuildOriginalPositions(const std::vector<CTradeUpdateItem*>& trades,
                                                                   bool nonClear)
{
    std::map<QString, std::unique_ptr<CAllocPositionRow>> byKey;
    for (const CTradeUpdateItem* trade : trades) {
        if (!trade || !IsIncluded(*trade, nonClear)) continue;
        // Covers are keyed as 'C', which keeps them apart from plain buys of the same symbol and
        // account.
        const QChar side = (trade->m_TradeFlags & BuyToCoverFlag) ? QChar(u'C') : QChar(trade->m_Side);
        const QString key = trade->m_Sym + u'_' + trade->m_Acct + u'_' + side + u'_' + QChar(trade->m_Instrument) +
                            u'_' + QChar(trade->m_OpenClose);
        auto& row = byKey[key];
        if (!row) {
            row = std::make_unique<CAllocPositionRow>();
            row->m_key = key;
            row->m_sym = trade->m_Sym;
            row->m_acct = trade->m_Acct;
            row->m_sideText = SideTextOf(*trade);
            row->m_side = char(side.unicode());
            row->m_openClose = trade->m_OpenClose;
            row->m_dest = trade->m_Dest;
        } else if (row->m_dest != trade->m_Dest) {
            row->m_dest = MultipleText();
        }
        row->m_qty += trade->m_Qty;
        row->m_value += double(trade->m_Qty) * trade->m_ExecPrice;
        // Weighted by quantity: 100 at 10 and 300 at 12 give a value of 4600 over 400, so 11.5.
        row->m_avgPrice = row->m_qty > 0 ? row->m_value / double(row->m_qty) : 0;
    }
    std::vector<std::unique_ptr<CAllocPositionRow>> rows;
    rows.reserve(byKey.size());
    for (auto& [key, row] : byKey)
        rows.push_back(std::move(row));
    return rows;
}

// Empty when no trade is included, and the "multiple" text as soon as two included trades differ.
QString CommonDestination(const std::vector<CTradeUpdateItem*>& trades, bool nonClear)
{
    QString dest;
    bool any = false;
    for (const CTradeUpdateItem* trade : trades) {
        if (!trade || !IsIncluded(*trade, nonClear)) continue;
        // A separate flag is needed because the first destination may itself be empty.
        if (!any) {
            dest = trade->m_Dest;
            any = true;
        } else if (dest != trade->m_Dest) {
            return MultipleText();
        }
    }
    return dest;
}

// Accepts long and short forms, as dialogs use the one and lists the other. An unknown or empty
// text gives 0.
char CommTypeFromText(const QString& text)
{
    if (text == LoadResString(IdsAllocPerOrder) || text == LoadResString(IdsAllocPerOrderShort)) return 'D';
    if (text == LoadResString(IdsAllocPerShare) || text == LoadResString(IdsAllocPerShareShort)) return 'C';
    if (text == LoadResString(IdsAllocGross) || text == LoadResString(IdsAllocGrossShort)) return 'G';
    return 0;
}

QString CommTypeText(char type, bool shortForm)
{
    switch (type) {
    case 'D': return LoadResString(shortForm ? IdsAllocPerOrderShort : IdsAllocPerOrder);
    case 'C': return LoadResString(shortForm ? IdsAllocPerShareShort : IdsAllocPerShare);
    case 'G': return LoadResString(shortForm ? IdsAllocGrossShort : IdsAllocGross);
    default: return {};
    }
}

QString LineSideText(const CTradeAllocItem& line)
{
    return (line.m_Flags & BuyToCoverFlag) ? BuyCoverText() : GetSideText(char16_t(line.m_Side));
}

// Positions minus lines for one side and symbol, matched by side text so that covers and buys stay
// separate. Summed in 64 bits and then clamped: 500 held with 200 and 400 allocated gives 0, not
// -100.
int RemainingQuantity(const std::vector<const CAllocPositionRow*>& rows,
                      const std::vector<const CTradeAllocItem*>& lines, const QString& sideText,
                      const QString& symbol)
{
    qint64 remaining = 0;
    for (const CAllocPositionRow* row : rows)
        if (row->m_sideText == sideText && row->m_sym == symbol) remaining += row->m_qty;
    for (const CTradeAllocItem* line : lines)
        if (LineSideText(*line) == sideText && line->m_Sym == symbol) remaining -= line->m_Qty;
    return int(std::clamp<qint64>(remaining, 0, std::numeric_limits<int>::max()));
}

double AveragePrice(const std::vector<const CAllocPositionRow*>& rows, const QString& sideText, const QString& symbol)
{
    qint64 qty = 0;
    double value = 0;
    for (const CAllocPositionRow* row : rows)
        if (row->m_sideText == sideText && row->m_sym == symbol) {
            qty += row->m_qty;
            value += row->m_value;
        }
    return qty < 1 ? 0 : value / double(qty);
}

// Writes the dialog values into a line, with placeholders stored as empty. When editing, flags the
// line already has are cleared if they no longer apply; for a new line they are only added.
void FillLine(CTradeAllocItem& line, const CLineValues& v, bool editing)
{
    line.m_Acct = v.acct;
    line.m_Sym = v.sym;
    line.m_Qty = v.qty;
    line.m_ExecPrice = v.price;
    line.m_Dest = v.dest;
    line.m_BoAcct = v.boAcct.compare(DefaultText(), Qt::CaseInsensitive) == 0 ? QString() : v.boAcct;
    if (v.solicited)
        line.m_Flags |= SolicitedFlag;
    else if (editing)
        line.m_Flags &= ~SolicitedFlag;
    // Schedule and rate exclude each other, so the fields of the other choice are reset; an edited
    // line would otherwise keep both.
    if (v.useSchedule) {
        line.m_CommName = v.scheduleName == DefaultText() ? QString() : v.scheduleName;
        line.m_CommType = 0;
        line.m_CommRate = 0;
    } else {
        line.m_CommRate = v.rate;
        line.m_CommType = CommTypeFromText(v.typeText);
        line.m_CommName.clear();
    }
    line.m_OpenClose = v.openCloseText.isEmpty() ? char(0) : char(v.openCloseText.at(0).toLatin1());
    // Must come before the side is set: a line changed from buy to cover to sell would otherwise
    // keep the cover flag.
    if (editing) line.m_Flags &= ~BuyToCoverFlag;
    if (v.sideText == BuyCoverText()) {
        line.m_Side = 'B';
        line.m_Flags |= BuyToCoverFlag;
        return;
    }
    const char16_t side = ParseSideText(v.sideText);
    line.m_Side = char(side);
    // A cover is stored as side 'B' plus the flag, also when the parsed side text yields 'C'.
    if (side == u'C') {
        line.m_Side = 'B';
        line.m_Flags |= BuyToCoverFlag;
    }
}

qint64 OriginalTotal(const std::vector<const CAllocPositionRow*>& rows)
{
    qint64 total = 0;
    for (const CAllocPositionRow* row : rows)
        total += row->m_qty;
    return total;
}

qint64 AllocatedTotal(const std::vector<const CTradeAllocItem*>& lines)
{
    qint64 total = 0;
    for (const CTradeAllocItem* line : lines)
        total += line->m_Qty;
    return total;
}

// Appends to out without clearing it, so each call needs a fresh CRequests. The lines are taken by
// value because they are completed and then moved into the messages.
void BuildRequests(const std::vector<CTradeUpdateItem*>& trades, std::vector<CTradeAllocItem> lines,
                   const CSwitches& switches, char source, const QString& originPid, CRequests& out)
{
    CTradeAllocRqstMsg* messages[2] = {&out.equities, &out.options};
    std::vector<qint32> ids[2];
    bool acctSet[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        messages[i]->m_Instrument = i ? 'O' : 'E';
        messages[i]->m_OldClear = switches.oldClear;
        messages[i]->m_NewClear = switches.newClear;
        messages[i]->m_Source = source;
        messages[i]->m_OriginPid = originPid;
    }
    for (const CTradeUpdateItem* trade : trades) {
        if (!trade || !IsIncluded(*trade, switches.nonClear)) continue;
        const int which = trade->m_Instrument == 'O' ? 1 : 0;
        // Each order is listed once, even with several trades; the two copies of a split buy also
        // share one record id.
        if (std::find(ids[which].begin(), ids[which].end(), trade->m_OrderRecordId) == ids[which].end())
            ids[which].push_back(trade->m_OrderRecordId);
        if (!acctSet[which]) {
            // The account of the first included trade stands for the whole message.
            messages[which]->m_Acct = trade->m_Acct;
            acctSet[which] = true;
        }
    }
    for (int i = 0; i < 2; ++i)
        for (qint32 id : ids[i])
            messages[i]->m_OrderRecordId.append(id);
    for (CTradeAllocItem& line : lines) {
        const CTradeUpdateItem* match = nullptr;
        for (const CTradeUpdateItem* trade : trades)
            if (trade && trade->m_Sym == line.m_Sym) {
                match = trade;
                break;
            }
        // Equities are the default; a line goes to options only if the first trade with its symbol
        // is an option, which also supplies the contract details.
        int which = 0;
        if (match) {
            line.m_Currency = match->m_Currency;
            if (match->m_Instrument == 'O') {
                line.m_Underlying = match->m_Underlying;
                line.m_Maturity = match->m_Maturity;
                line.m_StrikePrice = match->m_StrikePrice;
                line.m_PutCall = match->m_PutCall;
                line.m_CoverUncover = 'U';
                which = 1;
            }
        }
        if (line.m_BoAcct == DefaultText()) line.m_BoAcct.clear();
        messages[which]->m_AllocItems.append(std::move(line));
    }
}

} // namespace Allocation
