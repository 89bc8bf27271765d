#pragma once
// The Imbalance Monitor's rows without widgets: one row per cached market record (symbol and
// market), shown by pointer (the cache owns the records). A row stays in place and is hidden
// when it fails the symbol selection (one symbol or pattern, or a set of them), the column
// filters or the minimum current imbalance; rows are sorted by a column, striped over the shown
// ones, and the buy and sell totals of the entitled records feed the status gauges.
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

#include "windows/alerts/ImbMonFilter.h"

class CMdxInfo;

class CImbMonRows {
public:
    enum ColumnIds {
        ColTime,
        ColSym,
        ColExch,
        ColCurImb,
        ColRegImb,
        ColClrPrice,
        ColRefPrice,
        ColPairQty,
        ColumnCount
    };

    // "AB*" matches every symbol that begins with AB (case counts); "*" every symbol; without a
    // "*" the two are equal.
    static bool MatchesSymbolPattern(const QString& symbol, const QString& entry);
    static QString CellText(const CMdxInfo& record, int id);
    // -1, 0 or 1; the imbalances by magnitude, the paired quantity signed.
    static int CompareRows(const CMdxInfo& a, const CMdxInfo& b, int id);

    // The symbol selection: one symbol or pattern (empty: all), or in multiple-symbol mode the
    // set (empty: all).
    bool m_multiSym = false;
    QString m_single;
    QSet<QString> m_symbols;
    int m_minQty = 1;
    CImbMonFilter m_filter;

    bool MatchesSelection(const QString& symbol) const;
    bool IsVisible(const CMdxInfo& record) const;

    using Entitled = std::function<bool(int service)>;
    using Lookup = std::function<const CMdxInfo*(const QString& key)>;
    // A streamed alert's key (symbol "_" market): a record first seen gets a row at the bottom,
    // a known one its visibility again. true when a row was added or shown or hidden.
    bool OnAlert(int service, const QString& symbol, const QString& market, const Lookup& lookup,
                 const Entitled& entitled);
    // Rows for every entitled record not yet shown (after emptying them all when clear).
    void RebuildRows(const std::vector<const CMdxInfo*>& records, const Entitled& entitled, bool clear);
    // Every row's visibility and the stripes again.
    void ApplyVisibility();
    // The rows in the order of a column (no column: as they are); hidden rows sort with them.
    void SortRows(int id, bool ascending);

    int RowCount() const { return int(m_rows.size()); }
    const CMdxInfo* Record(int row) const { return m_rows[size_t(row)].record; }
    bool Visible(int row) const { return m_rows[size_t(row)].visible; }
    // The second background (the first shown row has it, then every other shown row).
    bool Striped(int row) const { return m_rows[size_t(row)].striped; }
    int RowOf(const CMdxInfo* record) const { return m_rowOf.value(record, -1); }
    int VisibleCount() const;

    struct CTotals {
        qint64 buy = 0, sell = 0; // sell as a magnitude
        qint64 scale = 50000000;  // the gauges' full value
    };
    // Over the entitled records.
    static CTotals Totals(const std::vector<const CMdxInfo*>& records, const Entitled& entitled);

private:
    struct CRow {
        const CMdxInfo* record = nullptr;
        bool visible = true;
        bool striped = false;
    };
    void AddRow(const QString& key, const CMdxInfo* record);
    void Restripe();
    std::vector<CRow> m_rows;
    QHash<QString, const CMdxInfo*> m_byKey;
    QHash<const CMdxInfo*, int> m_rowOf;
};
