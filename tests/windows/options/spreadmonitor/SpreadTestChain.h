/*
 * Builds a twelve-contract option chain in memory and answers the template builder's questions
 * about neighbouring contracts from it. The constructor fills the quotes and points one row at
 * each; every lookup then scans the rows and returns a pointer into the chain, or null when no
 * contract fits. Those pointers hold as long as the chain lives. The gaps are deliberate test
 * material: 110 has no higher strike, and February lacks 95 and 110.
 */
#pragma once
// A small chain of XYZ for the spread monitor's tests: January calls and puts 95 to 110 by 5,
// February 100 and 105, and the underlying.
#include <deque>
#include <vector>

#include "core/cache/QuoteInfo.h"
#include "core/trading/SwRow.h"
#include "windows/options/spreadmonitor/SpreadTemplates.h"

inline const QString kSrJan = QStringLiteral("20250117");
// Year, month and day in fixed width, so comparing the texts with > also orders the dates, which
// the later-expiry lookups rely on.
inline const QString kSrFeb = QStringLiteral("20250221");

// A chain of XYZ: January calls and puts 95 to 110 by 5, February 100 and 105.
class SrChain : public IOcSpreadChain {
public:
    SrChain()
    {
        // Rows are added by month and then by rising strike. NextHigherStrikeLaterExpiry returns
        // its first match and depends on this order.
        for (const QString& month : {kSrJan, kSrFeb})
            for (double k : month == kSrJan ? std::vector<double>{95, 100, 105, 110} : std::vector<double>{100, 105})
                for (char pc : {'C', 'P'}) {
                    CQuoteInfo& quote = quotes.emplace_back();
                    quote.m_Symbol = QStringLiteral("XYZ %1%2%3").arg(month.mid(2), QChar(pc)).arg(k);
                    quote.m_Underlying = QStringLiteral("XYZ");
                    quote.m_Maturity = month;
                    quote.m_PutCall = pc;
                    quote.m_StrikePrice = k;
                    quote.m_Aux4 = 100;
                    CSwRow& row = rows.emplace_back();
                    row.m_pQuote = &quote;
                    row.m_strSymbol = quote.m_Symbol;
                }
        // Kept outside rows, so the option scans never meet the stock.
        underlyingQuote.m_Symbol = QStringLiteral("XYZ");
        underlying.m_pQuote = &underlyingQuote;
        underlying.m_strSymbol = underlyingQuote.m_Symbol;
    }
    // For changing a quote after construction. The contract must exist, because a null from Find
    // would be dereferenced.
    CQuoteInfo& QuoteOf(const QString& month, char pc, double k)
    {
        return *const_cast<CSwRow*>(Find(month, pc, k))->m_pQuote;
    }
    const CSwRow* Find(const QString& month, char pc, double k) const
    {
        for (const CSwRow& row : rows)
            if (row.m_pQuote->m_Maturity == month && row.m_pQuote->m_PutCall == pc && row.m_pQuote->m_StrikePrice == k)
                return &row;
        return nullptr;
    }
    // Finds the nearest strike strictly above (1) or below (-1) within the same expiration. call
    // picks the kind to search, whatever from is: from the 100 call with call = false, upwards, it
    // gives the 105 put.
    const CSwRow* Walk(const CSwRow* from, bool call, int direction) const
    {
        const double k = from->m_pQuote->m_StrikePrice;
        const CSwRow* best = nullptr;
        for (const CSwRow& row : rows) {
            const CQuoteInfo& q = *row.m_pQuote;
            if (q.m_Maturity != from->m_pQuote->m_Maturity || (q.m_PutCall == 'C') != call) continue;
            if (direction > 0 && q.m_StrikePrice > k && (!best || q.m_StrikePrice < best->m_pQuote->m_StrikePrice))
                best = &row;
            if (direction < 0 && q.m_StrikePrice < k && (!best || q.m_StrikePrice > best->m_pQuote->m_StrikePrice))
                best = &row;
        }
        return best;
    }
    const CSwRow* NextStrikeSameExpiry(const CSwRow* from, bool call) const override { return Walk(from, call, 1); }
    const CSwRow* PrevStrikeSameExpiry(const CSwRow* from, bool call) const override { return Walk(from, call, -1); }
    const CSwRow* SameStrikeLaterExpiry(const CSwRow* from, bool call) const override
    {
        for (const CSwRow& row : rows)
            if (row.m_pQuote->m_Maturity > from->m_pQuote->m_Maturity && (row.m_pQuote->m_PutCall == 'C') == call &&
                row.m_pQuote->m_StrikePrice == from->m_pQuote->m_StrikePrice)
                return &row;
        return nullptr;
    }
    const CSwRow* NextHigherStrikeLaterExpiry(const CSwRow* from, bool call) const override
    {
        for (const CSwRow& row : rows)
            if (row.m_pQuote->m_Maturity > from->m_pQuote->m_Maturity && (row.m_pQuote->m_PutCall == 'C') == call &&
                row.m_pQuote->m_StrikePrice > from->m_pQuote->m_StrikePrice)
                return &row;
        return nullptr;
    }
    const CSwRow* OtherSide(const CSwRow* option) const override
    {
        const CQuoteInfo& q = *option->m_pQuote;
        return Find(q.m_Maturity, q.m_PutCall == 'C' ? 'P' : 'C', q.m_StrikePrice);
    }
    const CSwRow* UnderlyingStock() const override { return withUnderlying ? &underlying : nullptr; }

    std::deque<CQuoteInfo> quotes;
    // Each row points into quotes, and a deque keeps those addresses while it grows. Pass the
    // chain by reference, since a copy's rows would still point at the first chain's quotes.
    std::deque<CSwRow> rows;
    CQuoteInfo underlyingQuote;
    CSwRow underlying;
    // Set to false to act as a chain without its stock; UnderlyingStock then returns null.
    bool withUnderlying = true;
};
