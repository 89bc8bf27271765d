#pragma once
// The two panes of the trade summary window: the orders pane (CTradeSumView), one line per row of
// CTradeSumRows, and the totals pane (CTradeSumTotalView), a line per side group and the Total line.
// Both are virtual lists that ask the frame for its colours and formats.
#include <QString>
#include <vector>
#include <memory>

#include "controls/SymbolDragList.h"
#include "platformgui/ListCtrl.h"
#include "windows/baskets/TradeSumRows.h"

class CJuxHeaderCtrl;
class CTradeSumFrame;

// What both panes share: the frame, the header, the columns' table, saved widths and display order.
class CTradeSumPane : public CListCtrl {
public:
    // One column: its heading, alignment, width by default (0 hidden) and the text it must show whole.
    struct CColumn {
        UINT heading;
        bool left;
        int width;
        const char* widest;
    };

    CTradeSumPane(CTradeSumFrame& frame, const CColumn* columns, int count);
    ~CTradeSumPane() override;
    bool Create(CWnd* parent, UINT id);

    CJuxHeaderCtrl& Header() { return *m_header; }
    // (Re)creates the columns from the saved widths and order, the filler last.
    virtual void BuildColumns();
    // The text of a cell of a list line.
    virtual QString CellAt(int item, int column) const = 0;
    // The selected lines' texts of the shown columns in display order, tabs between, "\r\n" between
    // lines.
    QString SelectedText() const;
    void SelectAll();
    // The widths and display order read from the list.
    void SaveColumnLayout();
    QString Heading(int column) const;
    // The width a column shown again gets: its heading and widest value whole, at least 70.
    int ShownWidth(int column) const;

    std::vector<int> m_widths; // -1: not saved
    std::vector<int> m_order;

protected:
    void GetDispInfo(NMLVDISPINFO& info) override;
    int FitWidth(int column, int least) const;

    CTradeSumFrame& m_frame;
    std::unique_ptr<CJuxHeaderCtrl> m_header;
    const CColumn* m_columns;
    int m_count;
};

class CTradeSumView : public CTradeSumPane {
public:
    static constexpr int ColumnCount = CTradeSumRows::ColumnCount; // the filler comes after them

    explicit CTradeSumView(CTradeSumFrame& frame);

    // The columns and the filter mark in the account heading.
    void BuildColumns() override;
    // The list as many lines as the rows show, repainted; the symbol column widened to show every
    // shown symbol whole.
    void Rebind();
    // A column click: the same column again reverses the order, another sorts ascending.
    void SortByColumn(int column);
    // The shown row at a list line; null when none.
    CTsSummaryRow* RowAt(int item) const;
    QString CellAt(int item, int column) const override;
    // The selected rows with a symbol, in list order: the symbol, the underlying of an order of it
    // (else the symbol) and the account.
    CSymbolDragList DragList() const;

protected:
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& cd) override;
    // A left press on the list and a move beyond the drag distance drag the selected symbols out.
    bool OnDragMouse(UINT message, QPoint point, Qt::KeyboardModifiers mods) override;

private:
    // Never narrows it; a hidden column stays hidden.
    void FitSymbolColumn();

    CDragStart m_dragStart;
    int m_fittedRows = -1; // the line count the symbol column was last fitted to
};

class CTradeSumTotalView : public CTradeSumPane {
public:
    static constexpr int ColumnCount = 4; // Side, Ttl Shares, Ttl Cost, Ttl Orders; the filler after
    enum Line { LineBuy, LineSell, LineShort, LineTotal, LineCount };

    explicit CTradeSumTotalView(CTradeSumFrame& frame);
    bool Create(CWnd* parent, UINT id);

    // The frame's totals into the four lines.
    void RefreshTotals();
    QString CellText(int line, int column) const;
    QString CellAt(int item, int column) const override { return CellText(item, column); }

protected:
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& cd) override;
};
