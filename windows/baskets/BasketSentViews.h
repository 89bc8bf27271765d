#pragma once
// The basket window's two lower panes: the baskets the server reports as sent (CBasketMidView),
// with their counts, quantities, dollars, fill percentage and index, and the orders of those
// baskets (CBasketBotView). Each shows "All", "Open" or "Selected Basket" rows, rebuilds them on
// the frame's tick when something changed, cancels from its "Cxl" cell or menu, and opens the
// order history of its row.
#include <QString>
#include <functional>
#include <map>
#include <span>
#include <vector>

#include "controls/GridCtrl.h"
#include "controls/GridPanes.h"
#include "platformgui/ComboBox.h"

class CBasketFrame;
struct CBasketMidData;
struct CBasketBotData;
struct CBasketFields;
class COrderUpdateItem;

// What the two panes share: the show choice, the grid, its columns by id, the rows' open
// quantities, the selection by record id, sorting and the menus.
class CBasketListPane : public GridPane::CPaneForm {
public:
    CBasketListPane(CBasketFrame& frame, UINT templateId, int showId, int gridId, std::span<const UINT> headings,
                    std::span<const int> widths, std::span<const bool> right);

    void OnInitialUpdate() override;
    // The dark, read-only grid of a basket pane, its columns movable, its events heard.
    static void PrepareGrid(CGridCtrl& grid, const QFont& font, GridPane::CGridEvents& events,
                            std::function<bool(QObject*, QEvent*)> handler);
    CGridCtrl& Grid() { return m_grid; }
    int ShowMode() const { return m_showMode; }
    void SetShowMode(int mode);
    int DataRowCount() const { return m_grid.GetRowCount() - 1; }
    // The record shown in a grid row (0: none) and the grid row of a record (-1: none).
    qint32 RecordOfRow(int row) const
    {
        return row >= 1 && row <= int(m_rowRecords.size()) ? m_rowRecords[size_t(row - 1)] : 0;
    }
    int RowOfRecord(qint32 recordId) const;
    // A basket's or an order's leaves quantity as its record's open quantity (none at zero); the
    // rows are rebuilt at the next tick.
    template <class Record> void RecordOpenQty(const Record& record)
    {
        m_openQty.erase(record.m_RecordId);
        if (record.m_LvsQty > 0) m_openQty[record.m_RecordId] = record.m_LvsQty;
        m_dirty = true;
    }
    qint32 m_selectedRecordId = 0;
    void Refresh();
    void RefreshIfDirty();
    // How many times the list was redrawn (benchmarks count them).
    int RefreshCount() const { return m_refreshes; }
    void MarkDirty() { m_dirty = true; }

    GridPane::Columns GetColumns() const;
    void SetupColumns(const GridPane::Columns& columns);
    int GridColumnOf(int id) const
    {
        return id >= 0 && id < int(m_indexOfType.size()) ? m_indexOfType[size_t(id)] : -1;
    }
    int ColumnIdOf(int col) const;
    QString Heading(int id) const;
    void ReadSettings(const QString& section, const QString& file);
    void SaveSettings(const QString& section, const QString& file) const;
    // The record of the focused data row (0: none).
    qint32 FocusedRecord() const;

    std::map<qint32, int> m_openQty;

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The rows: fills m_rowRecords (grid row - 1 to record id) for the show mode.
    virtual void BuildRows() = 0;
    virtual void FillRow(int row) = 0;
    // Around the filling of every row: what the rows share, worked out once.
    virtual void BeginFill() {}
    virtual void EndFill() {}
    // FillRow of every row, the grid repainted once.
    void FillAllRows();
    virtual void OnCxlCell(qint32 recordId) = 0;
    virtual void OnDoubleClick(qint32 recordId) = 0;
    virtual void ShowRowMenu(QPoint global) = 0;
    virtual void OnSelectionChanged() {}
    virtual QString KeyPrefix() const = 0;
    // The keys of the column order and widths.
    virtual QString ColumnsKey(bool widths) const
    {
        return KeyPrefix() + (widths ? QStringLiteral("Widths") : QStringLiteral("Cols"));
    }
    // Texts compared as integers, as decimals, as times (by their text), as dates (by their day), else
    // ordinal; equal times and dates in the order of their records.
    enum class Compare { Text, Integer, Decimal, Time, Date };
    virtual Compare CompareOf(int id) const = 0;
    void SetCell(int row, int id, const QString& text);
    void PaintCxl(int row, bool shown, bool pending);

    CBasketFrame& m_frame;
    CGridCtrl m_grid;
    CComboBox m_show;
    int m_showId;
    std::span<const UINT> m_headings;
    std::span<const int> m_widths;
    std::span<const bool> m_right;
    std::vector<int> m_indexOfType;
    std::vector<qint32> m_rowRecords;
    int m_showMode = 1;
    bool m_dirty = false;
    int m_refreshes = 0;
    bool m_gridReady = false;

private:
    bool OnGridEvent(QObject* target, QEvent* e);
    void SortBy(int col);
    GridPane::CGridEvents m_events;
    GridPane::CHeadingDrag m_headingDrag;
    GridPane::CHeadingClick m_headingClick;
    int m_sortCol = -1;
    bool m_sortAscending = true;
};

class CBasketMidView : public CBasketListPane {
public:
    enum Col {
        ColCxl,
        ColName,
        ColTime,
        ColRecordId,
        ColOrders,
        ColOpenOrders,
        ColQty,
        ColOpenQty,
        ColFilledQty,
        ColBot,
        ColSld,
        ColPctFilled,
        ColCalcIdx,
        ColIdx,
        ColDate,
        ColDelta,
        ColMult,
        ColSide,
        ColumnCount
    };
    static const int DefaultWidths[ColumnCount];

    explicit CBasketMidView(CBasketFrame& frame);
    void OnQuoteSymbol(const QString& symbol);
    void RefreshIndexIfDirty();
    void RecalcIndexes();
    QString SideTextOf(qint32 basketRecordId) const;
    // Asks (when the settings say so) and sends the cancel of the basket.
    bool CancelBasket(qint32 recordId, bool reverse);
    void History(qint32 recordId);

protected:
    void BuildRows() override;
    void FillRow(int row) override;
    void BeginFill() override;
    void EndFill() override;
    void OnCxlCell(qint32 recordId) override;
    void OnDoubleClick(qint32 recordId) override;
    void ShowRowMenu(QPoint global) override;
    void OnSelectionChanged() override;
    QString KeyPrefix() const override { return QStringLiteral("Mid"); }
    Compare CompareOf(int id) const override;

private:
    // Each basket's side over its orders while every row is filled (one pass over the orders).
    struct BasketSide {
        char side = 0;
        bool multi = false;
    };
    std::map<qint32, BasketSide> m_sides;
    bool m_sidesKept = false;

private:
    bool m_indexDirty = false;
};

class CBasketBotView : public CBasketListPane {
public:
    enum Col {
        ColCxl,
        ColTime,
        ColStatus,
        ColSym,
        ColSide,
        ColQty,
        ColLvsQty,
        ColLmtPrice,
        ColExeQty,
        ColDest,
        ColAcct,
        ColTrader,
        ColGroup,
        ColDate,
        ColExeBkr,
        ColSeqNo,
        ColClOrdId,
        ColExchClOrdId,
        ColExchOrdId,
        ColSource,
        ColTif,
        ColAvgExePrc,
        ColUpdated,
        ColRecId,
        ColDisplay,
        ColCommSched,
        ColCreator,
        ColBatchId,
        ColTStop,
        ColLocateBkr,
        ColRcvdTime,
        ColGiveup,
        ColBasketRecId,
        ColumnCount
    };
    static const int DefaultWidths[ColumnCount];

    explicit CBasketBotView(CBasketFrame& frame);
    // Asks (when the settings say so) and sends the cancel of the order.
    bool CancelOrder(qint32 recordId);
    void History(qint32 recordId);

protected:
    void BuildRows() override;
    void FillRow(int row) override;
    void OnCxlCell(qint32 recordId) override;
    void OnDoubleClick(qint32 recordId) override;
    void ShowRowMenu(QPoint global) override;
    QString KeyPrefix() const override { return QStringLiteral("Bot"); }
    // The language library names these two keys.
    QString ColumnsKey(bool widths) const override;
    Compare CompareOf(int id) const override;
};
