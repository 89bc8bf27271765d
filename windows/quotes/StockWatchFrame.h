#pragma once
// CStockWatchFrame: the watch list. One row per symbol (or title, or blank separator) in a virtual
// report list; the data-window base keeps one quote subscription per distinct symbol, a quote only
// updates its rows' texts and highlight countdowns, and the quarter-second tick repaints the rows
// that changed. The list is kept in ./Stocks/*.stk files; the window's section names its file, its
// columns and its sort.
#include <QString>
#include <QStringList>
#include <array>

#include "app/frames/DataFrame.h"
#include "windows/quotes/StockWatchRows.h"

class CListCtrl;
class CStockWatchList;
class QLineEdit;

class CStockWatchFrame : public CDataFrame {
public:
    static constexpr int WindowType = 104;
    static constexpr int MarketWatchType = 115;

    CStockWatchFrame();
    ~CStockWatchFrame() override;

    // ---- hooks of the window framework
    void InitFrame() override;
    void ReadSection() override;
    void WriteSection() override;
    void SaveState(int instance) override;
    void OnTick1s() override;
    void OnTick250ms() override;
    void OnTick2s() override { SortNow(); }
    void OnTick5s() override { SortNow(); }
    void OnTick10s() override { SortNow(); }
    void OnTick15s() override { SortNow(); }
    void OnTick30s() override { SortNow(); }
    void OnTick60s() override { SortNow(); }
    bool PreTranslateMessage(MSG* pMsg) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // ---- the list
    CStockWatchRows& Rows() { return m_rows; }
    const CStockWatchLook& Look() const { return m_look; }
    CListCtrl* List() const;
    // The row limit ("MaxStocks" of the values file).
    int SymbolLimit() const;
    // A symbol typed into a row (-1: a new row at the end); false at the limit (message shown).
    bool EnterSymbol(int index, const QString& text);
    void InsertBlankRow(int index);
    void DeleteRow(int index);
    void MoveRow(int from, int to);
    // Sorts by a column; the same column again reverses the order.
    void SortByColumn(int column);
    int SortColumn() const { return m_sortColumn; }
    // Sorts again by the sort column in its direction (the automatic sort's tick).
    void SortNow();
    // "SortInterval": 0 to 5 choose 2, 5, 10, 15, 30 or 60 seconds; anything else sorts only on request.
    void ApplySortInterval(int interval);
    bool SortAscending() const { return m_sortAscending; }
    int SelectedRow() const;
    QString SelectedSymbol() const;
    // The in-place symbol edit of a row (a new row at the end for -1).
    void BeginEdit(int index);
    bool IsEditing() const;
    QLineEdit* EditControl() const { return m_pEdit; }
    void EndEdit(bool keep);
    // Column widths and display texts.
    int ColumnWidth(int column) const { return m_widths[size_t(column)]; }
    void SetColumnWidth(int column, int width);
    QString CellText(int row, int column) const { return m_rows.CellText(row, column, m_look); }

    // ---- list files (names are plain file names in the Stocks folder)
    static QString StocksFolder();
    bool LoadList(const QString& path);
    bool SaveList(const QString& path);
    QString ListFile() const { return m_listFile; }
    bool IsModified() const { return m_modified; }
    // Before the list is replaced or the window closes: false when the trader cancelled.
    bool SaveListIfModified(bool allowCancel, bool ask);
    void NewList();
    bool SaveListAs();
    void LoadListDialog();

    // ---- orders and windows from a row
    // Buy ('B') or sell ('S') the selected row's default quantity at the far side, through the
    // order road; the order's reference text, or empty when nothing went.
    QString SendRowOrder(char side);
    void OpenLevelOne();

    quint64 QuotesTaken() const { return m_quotesTaken; }

protected:
    int OnCreate() override;
    // Closed by the trader: a changed list is offered for saving first.
    void OnClose() override;
    int RowCount() const override { return m_rows.Count(); }
    bool OnRowMessage(int row, CBaseMsg& msg, void* item) override;
    void RepaintRow(int row) override;

private:
    void RowsChanged();
    void UpdateTitle();
    void BuildColumns();
    void ShowContextMenu(QPoint global);
    void ShowLimitMessage(const QString& text);

    CStockWatchRows m_rows;
    CStockWatchLook m_look;
    CStockWatchList* m_pList = nullptr;
    QLineEdit* m_pEdit = nullptr;
    int m_editRow = -1;
    bool m_editNewRow = false;
    QString m_listFile;
    bool m_modified = false;
    int m_sortColumn = -1;
    bool m_sortAscending = false;
    int m_sortInterval = -1;
    bool m_closing = false;
    std::array<int, CStockWatchRows::ColumnCount> m_widths{};
    quint64 m_quotesTaken = 0;
};
