#pragma once
// The Exchange Alerts window's filters and rows, without widgets: the twelve boxes and the time
// window of the filter bar with their keys, the three filter tests (a streamed alert, a cached
// record, a row), the row list (newest first, at most 10,000 kept, the oldest reused) and the
// 1,000 lines shown, the column texts and sort, and the New York imbalance totals.
#include <QSet>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "windows/alerts/MdxRow.h"

class CAlert2Msg;
class CMdxInfo;

struct CMdxFilters {
    bool m_nyse = true;
    bool m_amex = true;
    bool m_nasdaq = true;
    bool m_arca = false;
    bool m_toronto = false;
    bool m_bovespa = false;
    bool m_regImb = true;
    bool m_infoImb = false;
    bool m_halts = true;
    bool m_indications = true;
    bool m_trdDis = true;
    bool m_securityInfo = false;
    bool m_fromOn = false;
    bool m_toOn = false;
    QString m_fromTime = QStringLiteral("060000"); // HHMMSS
    QString m_toTime = QStringLiteral("180000");
    QString m_fromDisplay = QStringLiteral("06:00:00");
    QString m_toDisplay = QStringLiteral("18:00:00");

    void Load(const QString& section, const QString& file);
    void Save(const QString& section, const QString& file) const;
    // "Times": from on, to on, from time, to time ("%d,%d,%s,%s"); a value that does not parse
    // leaves both bounds off.
    void ParseTimes(const QString& value);
    QString TimesText() const;
    void SetFrom(bool on, const QString& hhmmss);
    void SetTo(bool on, const QString& hhmmss);
};

class CMdxRows {
public:
    static constexpr int MaxRows = 10000;
    static constexpr int ShownLines = 1000;
    static constexpr int ColumnCount = 10;

    CMdxRows();

    CMdxFilters m_filters;
    QSet<QString> m_symbols; // symbol roots; empty: every symbol

    // true when the item is filtered out.
    bool IsAlertFilteredOut(const CAlert2Msg& msg, bool nasdaq, bool bovespa, bool toronto, bool arca) const;
    bool IsInfoFilteredOut(const CMdxInfo& record) const;
    bool IsRowFilteredOut(const CMdxRow& row) const;

    // A streamed alert that passes the filters goes to the head, as a new row below 10,000 rows,
    // else in the tail row reused. true when a row was added.
    bool AddAlert(const CAlert2Msg& msg, bool nasdaq, bool bovespa, bool toronto, bool arca);
    // Every row blanked.
    void ClearRows();
    // Rows from the cached records that are entitled, pass the filters and (market not empty) are
    // of that market; only while the symbol filter is set.
    void RebuildFromInfo(const std::vector<const CMdxInfo*>& records, const QString& market,
                         const std::function<bool(int)>& entitled);
    // The first 1,000 rows that pass the filters (every row when showAll), newest first.
    void MapRowsToItems(bool showAll = false);
    // The rows up to the first blank one sorted by the column; the blank rows after them.
    void SortRows(int column, bool ascending);

    const std::vector<const CMdxRow*>& Shown() const { return m_shown; }
    int RowCount() const { return int(m_rows.size()); }
    const std::deque<std::unique_ptr<CMdxRow>>& Rows() const { return m_rows; }
    static QString ColumnText(const CMdxRow& row, int column);
    static int CompareRows(const CMdxRow& a, const CMdxRow& b, int column);

    struct CTotals {
        qint64 infoBuy = 0, infoSell = 0, mocBuy = 0, mocSell = 0; // sells as magnitudes
    };
    // Over the entitled records (of the symbol filter's symbols when it is set).
    CTotals ImbalanceTotals(const std::vector<const CMdxInfo*>& records,
                            const std::function<bool(int)>& entitled) const;

private:
    bool PassesCommon(bool nasdaq, bool arca, bool bovespa, bool toronto, const QString& market, const QString& time,
                      bool raw, const QString& symbol) const;

    std::deque<std::unique_ptr<CMdxRow>> m_rows;
    std::vector<const CMdxRow*> m_shown;
};
