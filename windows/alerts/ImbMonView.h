#pragma once
// CImbMonView: the Imbalance Monitor's list: the shown rows of CImbMonRows, their texts on
// request, the imbalances in the buy or sell colours and the rows striped in the two
// backgrounds. Keeps the window's colours, MinQty, double-click action, columns and font.
#include <QFont>
#include <array>
#include <memory>
#include <vector>

#include "app/frames/JuxColumn.h"
#include "controls/SymbolDragList.h"
#include "platform/ColorRef.h"
#include "platformgui/ListCtrl.h"
#include "windows/alerts/ImbMonRows.h"

class CJuxHeaderCtrl;

class CImbMonView : public CListCtrl {
public:
    enum Colours { Back1, Back2, Text, BuyBack, BuyText, SellBack, SellText, GridLines, ColourCount };

    CImbMonView();
    ~CImbMonView() override;
    bool Create(CWnd* parent, UINT id);

    CImbMonRows& Rows() { return m_rows; }
    // The shown rows bound to the lines again, then repainted.
    void RefreshDisplay();
    // The record of a line; null when none.
    const CMdxInfo* RecordAt(int item) const;
    // The column id of a list column, -1 when none.
    int ColumnId(int column) const;
    CJuxHeaderCtrl* Header() const { return m_header.get(); }

    void LoadSettings(const QString& section, const QString& file);
    void SaveSettings(const QString& section, const QString& file) const;
    void BuildColumns();
    void ApplyColours();
    void ApplyFont();
    void SortByColumn(int column);
    static QString Heading(int id);
    // The symbols of the selected lines, each also as its second text.
    CSymbolDragList BuildDragList() const;

    std::array<COLORREF, ColourCount> m_colours{};
    bool m_gridLines = true;
    int m_doubleClkAct = 0;
    bool m_hasFont = false;
    QFont m_font;
    int m_sortId = CImbMonRows::ColCurImb;
    bool m_sortAscending = false;
    std::array<CJuxColumn, CImbMonRows::ColumnCount> m_columns;

protected:
    void GetDispInfo(NMLVDISPINFO& info) override;
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& cd) override;
    bool OnDragMouse(UINT message, QPoint point, Qt::KeyboardModifiers mods) override;

private:
    CDragStart m_dragStart;
    CImbMonRows m_rows;
    std::vector<int> m_shown; // rows of m_rows by line
    std::unique_ptr<CJuxHeaderCtrl> m_header;
};
