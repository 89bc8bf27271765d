#pragma once
// The row filters of the order desk's two lists: at most one condition (CFilterItem) per
// column type, the kind each column type gets, the value each row gives a condition, and
// the filter file of each list.
//
// A desk filter file is UTF-16 with a byte-order mark; its first line is the list's marker
// ("***ORDER DESK STAGING FILTERS***" or "***ORDER DESK ORDER FILTERS***"), then the
// conditions' lines. A reader of the plain condition lines skips the marker (a value line
// before any condition); a desk list reads a file only when its first line is its own marker,
// so the filter files of the other windows in the same folder, and the other desk list's,
// are refused whole and never read as its own.
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

#include "core/trading/FilterItem.h"

class CDeskStageOrder;
class COrderUpdateItem;

class CDeskFilterSet {
public:
    virtual ~CDeskFilterSet() = default;

    bool m_Modified = false;
    QString m_FilePath;

    // The stored condition of a column type, or null.
    CFilterItem* Condition(int columnType) const;
    // Stores (replacing) the condition of a column type and marks the set modified.
    void SetCondition(int columnType, std::unique_ptr<CFilterItem> item);
    // False when there was none. Removing the last one forgets the file.
    bool RemoveCondition(int columnType);
    void DeleteAllConditions();
    bool IsEmpty() const { return m_conditions.empty(); }
    const std::map<int, std::unique_ptr<CFilterItem>>& Conditions() const { return m_conditions; }

    virtual int KindForColumnType(int columnType) const = 0;
    virtual const char16_t* Marker() const = 0;

    // The file's lines: the marker, then each condition's lines.
    QStringList SaveLines() const;
    // Takes a file's lines when the first is this list's marker (the first condition line of
    // a column type wins); false, the set unchanged, for any other file.
    bool LoadLines(const QStringList& lines);
    // Whole files: false when the file does not open, is too large or is not this list's.
    bool SaveToFile(const QString& path);
    bool LoadFromFile(const QString& path);
    // A filter file holds a few conditions: a larger one is not read.
    static constexpr qint64 MaxFileBytes = 1 << 20;

protected:
    std::map<int, std::unique_ptr<CFilterItem>> m_conditions;
};

// The staging list (column types 1 to 21 take part).
class CDeskStageFilter : public CDeskFilterSet {
public:
    static constexpr char16_t MarkerText[] = u"***ORDER DESK STAGING FILTERS***";
    enum Columns { ColS, ColSide, ColQty, ColSym, ColPrice, ColAcct, ColDest, ColPriceType, ColStpLmtPrice, ColTif,
                   ColPref, ColFwdDesk, ColBatchId, ColStatus, ColLvsQty, ColExeQty, ColAvgExePrc, ColLocateBrkr,
                   ColDisplay, ColLocateQty, ColLocateTime, ColInst, ColumnCount };

    int KindForColumnType(int columnType) const override;
    const char16_t* Marker() const override { return MarkerText; }
    bool PassesStagedOrder(const CDeskStageOrder* order) const;
    bool PassesChildOrder(const COrderUpdateItem* record) const;
};

// The desk order list (column types 0 to 25).
class CDeskOrderFilter : public CDeskFilterSet {
public:
    static constexpr char16_t MarkerText[] = u"***ORDER DESK ORDER FILTERS***";
    enum Columns { ColSide, ColQty, ColLvsQty, ColSym, ColPrice, ColAcct, ColDest, ColExeQty, ColAvgExePrc,
                   ColStatus, ColTif, ColPref, ColLocateBrkr, ColUser, ColStagedQty, ColWorkingQty, ColDate, ColTime,
                   ColRecId, ColInst, ColLast, ColBid, ColAsk, ColVol, ColChg, ColVwap, ColumnCount };

    // What a parent's row shows beside its record: its staged and working quantities, its
    // price text and its symbol's cached quote (hasQuote false: the quote columns pass).
    struct RowValues {
        double stagedQty = 0;
        double workingQty = 0;
        QString priceText;
        bool hasQuote = false;
        double last = 0, bid = 0, ask = 0, volume = 0, change = 0, vwap = 0;
    };

    int KindForColumnType(int columnType) const override;
    const char16_t* Marker() const override { return MarkerText; }
    bool PassesOrder(const COrderUpdateItem& record, const RowValues& values) const;
};
