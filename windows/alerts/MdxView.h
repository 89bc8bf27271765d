#pragma once
// CMdxView: the Exchange Alerts list: the rows that pass the filters, newest first, 1,000 lines at
// most, their texts on request, Side and Qty coloured by side. Keeps its colours, column widths,
// sort and symbol filter in the window's section.
#include <functional>
#include <QFont>
#include <QPoint>
#include <QString>
#include <array>
#include <memory>

#include "platform/ColorRef.h"
#include "platformgui/ListCtrl.h"
#include "windows/alerts/MdxRows.h"

class CJuxHeaderCtrl;
class CSymbolDragList;

class CMdxView : public CListCtrl {
public:
    enum Colours { Back, Text, Buy, Sell, HotBack, ColourCount };

    CMdxView();
    ~CMdxView() override;
    bool Create(CWnd* parent, UINT id);

    CMdxRows& Rows() { return m_rows; }
    // Rebinds the shown lines and repaints.
    void RefreshDisplay();
    const CMdxRow* RowAt(int item) const;
    QString FirstSymbol() const;

    void LoadSettings(const QString& section, const QString& file, bool perInstance);
    void SaveSettings(const QString& section, const QString& file, bool perInstance);
    void LoadSymbolList(const QString& section, const QString& file);
    // "SymbolList" (every symbol followed by ",") and "Symbol" (the first).
    void SaveSymbolList(const QString& section, const QString& file) const;
    void BuildColumns();
    void ApplyColours();
    // The list's font (the program's while m_hasFont is off).
    void ApplyFont();
    // A header click: the same column again turns the direction, another sorts ascending.
    void SortByColumn(int column);
    // The selected lines' cells of the shown columns in display order, by tabs, lines by CR LF.
    QString BuildCopyText() const;
    // The symbols of the selected lines that have one.
    CSymbolDragList BuildDragList() const;
    CJuxHeaderCtrl* Header() const { return m_header.get(); }
    // A column's width, 0 while hidden; a width of 0 hides it.
    int ShownWidth(int column) const;
    void SetShownWidth(int column, int width);
    // The display order of the ten columns from the header.
    std::array<int, CMdxRows::ColumnCount> ColumnOrder() const;

    bool m_multiSym = false;
    bool m_liveSort = false;
    int m_sortColumn = -1;
    bool m_sortAscending = false;
    std::array<COLORREF, ColourCount> m_colours{};
    std::array<int, CMdxRows::ColumnCount> m_widths{66, 50, 60, 450, 0, 0, 0, 0, 0, 0};
    std::array<int, CMdxRows::ColumnCount> m_order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    bool m_hasFont = false;
    QFont m_font;

protected:
    void GetDispInfo(NMLVDISPINFO& info) override;
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& cd) override;
    bool OnDragMouse(UINT message, QPoint point, Qt::KeyboardModifiers mods) override;

private:
    // The row an item shows (null past the shown rows).
    std::function<const void*(int)> ShownRow() const;
    CMdxRows m_rows;
    std::unique_ptr<CJuxHeaderCtrl> m_header;
    QPoint m_pressAt;
    bool m_pressed = false;
};
