#pragma once
// CScannerRow and CScannerHits: the scanner window's rows. A hit becomes one row per condition it
// carries; the hit list holds them newest first and binds the visible ones to the 150 display
// slots. Rows pass the condition filters and, in multiple-symbol mode, the symbol set. The list is
// bounded: rows past the slots that no filter change can show again leave it.
#include <QSet>
#include <QString>
#include <array>
#include <deque>
#include <functional>
#include <vector>

#include "protocol/marketinfo/ScannerMsgs.h"

class CScannerRow {
public:
    // Condition codes, one row each.
    enum Codes { None = 0, High52 = 1, High = 2, Low52 = 3, Low = 4, LastSize = 5 };
    void Reset();
    void SetFrom(const ScannerHit& hit, int code);

    ScannerHit m_hit;
    int m_code = None;
    QString m_timeText, m_valueText, m_conditionText;
};

class CScannerHits {
public:
    static constexpr int Slots = 150;
    // Rows the hit list keeps at most: enough for every filter change to show a full display.
    static constexpr int MaxRows = 20 * Slots;
    using PriceFormat = std::function<QString(double)>;

    // Filters by code 1 to 5 (52High, High, 52Low, Low, LastSz).
    std::array<bool, 6> m_filters{false, true, true, true, true, false};
    bool m_multiSym = false;
    QSet<QString> m_symbols;
    PriceFormat m_formatPrice;

    // A streamed hit: its rows at the head, top to bottom Last Size, Low, 52 Wk Low, High,
    // 52 Wk High. granted says whether the station has the hit's entitlement.
    void AddStreamed(const ScannerHit& hit, bool granted);
    // A reply's hit: its rows at the tail in the same top-to-bottom order; without the
    // entitlement its prices and last size are 0.
    void AddReplied(const ScannerHit& hit, bool granted);
    void Clear()
    {
        m_shown.clear();
        m_rows.clear();
    }
    // Binds the visible rows to the slots (at most Slots), newest first. With every slot used the
    // rows not examined leave the list; otherwise it keeps at most MaxRows.
    void Refresh();
    void FormatRow(CScannerRow& row) const;
    void ReformatAll();
    bool PassesFilter(int code) const { return code >= 1 && code <= 5 && m_filters[size_t(code)]; }
    bool Visible(const CScannerRow& row) const;

    const std::vector<const CScannerRow*>& Shown() const { return m_shown; }
    size_t RowCount() const { return m_rows.size(); }
    // The texts of a shown row by column id: 0 time, 1 symbol, 2 value, 3 condition.
    static QString ColumnText(const CScannerRow& row, int column);
    // The hit's time: six digits, or the last six of fourteen, joined by colons; else as it is.
    static QString FormatTimeText(const QString& time);

private:
    std::deque<CScannerRow> m_rows; // newest first
    std::vector<const CScannerRow*> m_shown;
};
