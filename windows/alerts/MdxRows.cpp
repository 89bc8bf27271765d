/*
 * Keeps the alert list's rows and decides which of them are shown. Streamed alerts enter through
 * AddAlert and cached records through RebuildFromInfo, both tested against the filters before they
 * take a row. m_rows owns the rows, while m_shown only points to those that pass the current
 * filters, so MapRowsToItems has to run after rows are added, refilled or sorted. Blank rows are
 * spare places kept at the back, which the filling and sorting code relies on.
 */
#include "windows/alerts/MdxRows.h"

#include <QRegularExpression>
#include <algorithm>

#include "core/cache/MdxInfo.h"
#include "core/global/NumberFormat.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/texts/DateTexts.h"

namespace {
constexpr int kTimeChars = 30;

// Ties a settings key to the filter it holds, so that Load and Save work from one table and cannot
// drift apart.
struct CBoxKey {
    const char* key;
    bool CMdxFilters::*member;
};
// The boxes in the order they are written; AMEX is read apart (its default is the NYSE value).
const CBoxKey kBoxes[] = {
    {"DelayHalt", &CMdxFilters::m_halts},
    {"Indication", &CMdxFilters::m_indications},
    {"MarketImbalance", &CMdxFilters::m_regImb},
    {"TrdDes", &CMdxFilters::m_trdDis},
    {"NYSE", &CMdxFilters::m_nyse},
    {"AMEX", &CMdxFilters::m_amex},
    {"Nasdaq", &CMdxFilters::m_nasdaq},
    {"Bovespa", &CMdxFilters::m_bovespa},
    {"TMX", &CMdxFilters::m_toronto},
    {"Arca", &CMdxFilters::m_arca},
    {"InfoImbalance", &CMdxFilters::m_infoImb},
    {"SecurityInfo", &CMdxFilters::m_securityInfo},
};
const CMdxFilters kDefaults;

// The category box of an item: 0 when it has no category.
bool CMdxFilters::*Category(int infoSide, int regSide, int halt, bool ind, bool trd, bool sec)
{
    // The first match wins: an item with both an information side and a halt is ruled by the
    // information imbalance box alone.
    if (infoSide) return &CMdxFilters::m_infoImb;
    if (regSide) return &CMdxFilters::m_regImb;
    if (halt) return &CMdxFilters::m_halts;
    if (ind) return &CMdxFilters::m_indications;
    if (trd) return &CMdxFilters::m_trdDis;
    if (sec) return &CMdxFilters::m_securityInfo;
    return nullptr;
}

int Cmp(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseSensitive);
}

// Three-way, so that the sort's order is a strict one; rows of equal values keep no defined order.
template <typename T> int Order(T a, T b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}
} // namespace

void CMdxFilters::Load(const QString& section, const QString& file)
{
    for (const CBoxKey& b : kBoxes) {
        const bool amex = b.member == &CMdxFilters::m_amex;
        // m_nyse has already been read because NYSE stands before AMEX in kBoxes; keep that order.
        // With NYSE=0 and no AMEX key, AMEX is off too.
        const int def = amex ? int(m_nyse) : int(kDefaults.*b.member);
        this->*b.member = ReadIniBool(section, QString::fromLatin1(b.key), def, file);
    }
    ParseTimes(Ini::ReadString(section, QStringLiteral("Times"), QStringLiteral("0,0,060000,180000"), file));
}

void CMdxFilters::Save(const QString& section, const QString& file) const
{
    for (const CBoxKey& b : kBoxes)
        WriteIniInt(section, QString::fromLatin1(b.key), this->*b.member, file);
    Ini::WriteString(section, QStringLiteral("Times"), TimesText(), file);
}

void CMdxFilters::ParseTimes(const QString& value)
{
    static const QRegularExpression form(QStringLiteral("^\\s*([+-]?\\d+),\\s*([+-]?\\d+),([^,]+),([^,]+)"));
    const QRegularExpressionMatch m = form.match(value);
    // "1,0,093000,160000" switches the start on at 093000 and keeps 160000 as an end that is off.
    // A value of another form switches both ends off and restores the default times.
    if (!m.hasMatch()) {
        SetFrom(false, kDefaults.m_fromTime);
        SetTo(false, kDefaults.m_toTime);
        return;
    }
    SetFrom(m.captured(1).toInt() != 0, m.captured(3).left(kTimeChars).trimmed());
    SetTo(m.captured(2).toInt() != 0, m.captured(4).left(kTimeChars).trimmed());
}

QString CMdxFilters::TimesText() const
{
    return QStringLiteral("%1,%2,%3,%4").arg(int(m_fromOn)).arg(int(m_toOn)).arg(m_fromTime, m_toTime);
}

// Sets the raw and the display form together, because alerts and cached records are compared with
// the raw one and rows with the other. Writing m_fromTime alone would leave the two filters apart.
void CMdxFilters::SetFrom(bool on, const QString& hhmmss)
{
    m_fromOn = on;
    m_fromTime = hhmmss.left(kTimeChars);
    m_fromDisplay = FormatTimeWithColons(m_fromTime);
}

void CMdxFilters::SetTo(bool on, const QString& hhmmss)
{
    m_toOn = on;
    m_toTime = hhmmss.left(kTimeChars);
    m_toDisplay = FormatTimeWithColons(m_toTime);
}

CMdxRows::CMdxRows()
{
    for (int i = 0; i < ShownLines; ++i)
        m_rows.push_back(std::make_unique<CMdxRow>());
}

bool CMdxRows::PassesCommon(bool nasdaq, bool arca, bool bovespa, bool toronto, const QString& market,
                            const QString& time, bool raw, const QString& symbol) const
{
    const CMdxFilters& f = m_filters;
    // A market that none of the tests below knows has no box and passes.
    bool box = true;
    if (nasdaq)
        box = f.m_nasdaq;
    else if (arca)
        box = f.m_arca;
    else if (market == QLatin1String("N"))
        box = f.m_nyse;
    else if (market == QLatin1String("A"))
        box = f.m_amex;
    else if (bovespa)
        box = f.m_bovespa;
    else if (toronto)
        box = f.m_toronto;
    if (!box) return false;
    // Times are compared as text, so both sides must have the same form: "093000" would sort
    // before "09:30:00" because '3' comes before ':'. Both ends are inclusive, and a start later
    // than the end lets no time through.
    const QString& from = raw ? f.m_fromTime : f.m_fromDisplay;
    const QString& to = raw ? f.m_toTime : f.m_toDisplay;
    if (f.m_fromOn && Cmp(time, from) < 0) return false;
    if (f.m_toOn && Cmp(time, to) > 0) return false;
    return m_symbols.isEmpty() || m_symbols.contains(symbol);
}

bool CMdxRows::IsAlertFilteredOut(const CAlert2Msg& msg, bool nasdaq, bool bovespa, bool toronto, bool arca) const
{
    const quint32 first = msg.m_StatusBits & 0xFF;
    const quint32 second = (msg.m_StatusBits >> 8) & 0xFF;
    // Reads the message's bit layout, not the row's: the information side is in the top two bits
    // of the second byte here. Bits 0x4001 give information side 1 and regulatory side 1, and the
    // information box decides.
    if (auto box = Category(int((second >> 6) & 3), int(first & 3), int((first >> 2) & 7), first & 0x20, first & 0x40,
                            second & 0x20))
        if (!(m_filters.*box)) return true;
    return !PassesCommon(nasdaq, arca, bovespa, toronto, msg.m_Exch, msg.m_AlertTime, true, msg.m_Symbol);
}

bool CMdxRows::IsInfoFilteredOut(const CMdxInfo& r) const
{
    if (auto box = Category(r.IntradayImbSide, r.MktImbSide, r.HaltStatus, r.IndicatorHigh > 0 || r.IndicatorLow > 0,
                            false, false))
        if (!(m_filters.*box)) return true;
    return !PassesCommon(r.Market == QLatin1String("Q"), r.Market == QLatin1String("P"),
                         r.Market == QLatin1String("BR"), r.Market == QLatin1String("TO"), r.Market, r.Time, true,
                         r.Symbol);
}

bool CMdxRows::IsRowFilteredOut(const CMdxRow& row) const
{
    if (auto box = Category(row.InfoSide(), row.RegSide(), row.HaltState(), row.HasIndication(), row.HasTradeDissem(),
                            row.HasSecurityInfo()))
        if (!(m_filters.*box)) return true;
    return !PassesCommon(row.m_nasdaq, row.m_arca, row.m_bovespa, row.m_toronto, row.m_market, row.m_time, false,
                         row.m_data.m_Symbol);
}

bool CMdxRows::AddAlert(const CAlert2Msg& msg, bool nasdaq, bool bovespa, bool toronto, bool arca)
{
    if (IsAlertFilteredOut(msg, nasdaq, bovespa, toronto, arca)) return false;
    std::unique_ptr<CMdxRow> row;
    if (int(m_rows.size()) < MaxRows) {
        row = std::make_unique<CMdxRow>();
    } else {
        // At the limit the last row is taken out and reused for the new alert. Its address stays
        // the same, so a pointer left in m_shown would suddenly show the new alert in the old
        // line; until the next mapping m_shown can therefore hold nulls.
        row = std::move(m_rows.back());
        m_rows.pop_back();
        // a row the shown lines point to is about to change: they are mapped again at the next pass
        std::replace(m_shown.begin(), m_shown.end(), static_cast<const CMdxRow*>(row.get()),
                     static_cast<const CMdxRow*>(nullptr));
    }
    row->SetFromAlert(msg, nasdaq, bovespa, toronto, arca);
    m_rows.push_front(std::move(row));
    return true;
}

void CMdxRows::ClearRows()
{
    // The rows are blanked, not removed, so their objects stay ready for RebuildFromInfo to fill.
    for (auto& row : m_rows)
        row->Reset();
    MapRowsToItems(true);
}

void CMdxRows::RebuildFromInfo(const std::vector<const CMdxInfo*>& records, const QString& market,
                               const std::function<bool(int)>& entitled)
{
    if (m_symbols.isEmpty()) return;
    // Filling starts at the first blank row and runs on from there, which needs the blank rows to
    // be together at the back. With no blank row it starts at the last one, which is overwritten;
    // the test for at above 0 keeps an empty list from wrapping below zero.
    size_t at = 0;
    while (at < m_rows.size() && !m_rows[at]->IsBlank())
        ++at;
    if (at == m_rows.size() && at > 0) at = m_rows.size() - 1;
    const auto fill = [&](const CMdxInfo& record, int aspect) {
        if (at >= m_rows.size()) m_rows.push_back(std::make_unique<CMdxRow>());
        m_rows[at++]->SetFromInfo(record, aspect);
    };
    for (const CMdxInfo* r : records) {
        // Market index 127 passes without asking for the entitlement, and so does every record
        // when no entitled function is given.
        if (!r || (r->MarketIndex != 127 && entitled && !entitled(r->MarketIndex))) continue;
        if (IsInfoFilteredOut(*r)) continue;
        if (!market.isEmpty() && r->Market != market) continue;
        // One record can fill up to three rows: a regulatory side of 1 with a halt status of 2 and
        // no indication prices gives an imbalance row and a halt row.
        if (r->MktImbSide != 0 || r->IntradayImbSide != 0) fill(*r, CMdxRow::Imbalance);
        if (r->IndicatorHigh > 0 || r->IndicatorLow > 0) fill(*r, CMdxRow::Indication);
        if (r->HaltStatus != 0) fill(*r, CMdxRow::Halt);
    }
    MapRowsToItems();
}

void CMdxRows::MapRowsToItems(bool showAll)
{
    m_shown.clear();
    for (const auto& row : m_rows) {
        if (int(m_shown.size()) >= ShownLines) break;
        // showAll skips the filters but not the blank test. Rows hidden here stay in m_rows and
        // can return when the filters change.
        if (row->IsBlank() || (!showAll && IsRowFilteredOut(*row))) continue;
        m_shown.push_back(row.get());
    }
}

int CMdxRows::CompareRows(const CMdxRow& a, const CMdxRow& b, int column)
{
    switch (column) {
    case 0:
        if (const int c = Cmp(a.m_time, b.m_time)) return c;
        if (const int c = Cmp(a.m_market, b.m_market)) return c;
        return Order(a.m_data.m_NumberA, b.m_data.m_NumberA);
    case 1: return Cmp(a.m_type, b.m_type);
    case 2: return Cmp(a.m_data.m_Symbol, b.m_data.m_Symbol);
    case 3: return Cmp(a.m_message, b.m_message);
    case 4: return Cmp(a.m_side, b.m_side);
    case 5: return Order(a.ShownQty(), b.ShownQty());
    case 6: return Cmp(a.m_market, b.m_market);
    case 7: return Order(a.m_data.m_ClearingPrice, b.m_data.m_ClearingPrice);
    case 8: return Order(a.m_data.m_ReferencePrice, b.m_data.m_ReferencePrice);
    case 9: return Order(a.m_data.m_PairedQty, b.m_data.m_PairedQty);
    default: return 0;
    }
}

void CMdxRows::SortRows(int column, bool ascending)
{
    if (column < 0 || column >= ColumnCount) return;
    // Blank rows are set apart so that they end up last in both directions. Sorted with the
    // others, their empty texts would come first in ascending order and take the place of the
    // first blank row that RebuildFromInfo looks for.
    std::vector<std::unique_ptr<CMdxRow>> filled, blank;
    for (auto& row : m_rows)
        (row->IsBlank() ? blank : filled).push_back(std::move(row));
    // std::sort needs a comparison that is false for equal rows, so descending order tests for c >
    // 0; negating the ascending test would break that rule.
    std::sort(filled.begin(), filled.end(), [&](const auto& a, const auto& b) {
        const int c = CompareRows(*a, *b, column);
        return ascending ? c < 0 : c > 0;
    });
    m_rows.clear();
    for (auto& row : filled)
        m_rows.push_back(std::move(row));
    for (auto& row : blank)
        m_rows.push_back(std::move(row));
    MapRowsToItems();
}

QString CMdxRows::ColumnText(const CMdxRow& row, int column)
{
    const CMdx2Item& d = row.m_data;
    switch (column) {
    case 0: return row.m_time;
    case 1: return row.m_type;
    case 2: return d.m_Symbol;
    case 3: return row.m_message;
    case 4: return row.m_side;
    case 5: return row.ShownQty() > 0 ? NumberFormat().FormatQuantity(quint32(row.ShownQty())) : QString();
    case 6: return row.m_market;
    case 7: return d.m_ClearingPrice > 0 ? NumberFormat().FormatPriceDefault(d.m_ClearingPrice) : QString();
    case 8: return d.m_ReferencePrice > 0 ? NumberFormat().FormatPriceDefault(d.m_ReferencePrice) : QString();
    case 9: return d.m_PairedQty > 0 ? QString::number(d.m_PairedQty) : QString();
    default: return QString();
    }
}

CMdxRows::CTotals CMdxRows::ImbalanceTotals(const std::vector<const CMdxInfo*>& records,
                                            const std::function<bool(int)>& entitled) const
{
    // Buys and sells are added up apart and not netted: 500 and -200 give a buy total of 500 and a
    // sell total of 200. The sums are 64 bits wide, so many large volumes do not overflow. Of the
    // filters only the symbol list counts here, not the boxes or the time window.
    CTotals t;
    for (const CMdxInfo* r : records) {
        if (!r || (r->MarketIndex != 127 && entitled && !entitled(r->MarketIndex))) continue;
        if (!m_symbols.isEmpty() && !m_symbols.contains(r->Symbol)) continue;
        (r->MktImbalance > 0 ? t.mocBuy : t.mocSell) += std::abs(qint64(r->MktImbalance));
        (r->IntradayMktImbalance > 0 ? t.infoBuy : t.infoSell) += std::abs(qint64(r->IntradayMktImbalance));
    }
    return t;
}
