#pragma once
// CMdxView: the Exchange Alerts list: the rows that pass the filters, newest first, 1,000 lines at
// most, their texts on request, Side and Qty coloured by side. Keeps its colours, column widths,
// sort and symbol filter in the window's section.
#include <QString>
#include <array>

#include "platform/ColorRef.h"
#include "platformgui/ListCtrl.h"
#include "windows/alerts/MdxRows.h"

class CMdxView : public CListCtrl {
public:
    enum Colours { Back, Text, Buy, Sell, HotBack, ColourCount };

    CMdxView();
    bool Create(CWnd* parent, UINT id);

    CMdxRows& Rows() { return m_rows; }
    // Rebinds the shown lines and repaints.
    void RefreshDisplay();
    const CMdxRow* RowAt(int item) const;
    QString FirstSymbol() const;

    void LoadSettings(const QString& section, const QString& file, bool perInstance);
    void SaveSettings(const QString& section, const QString& file, bool perInstance);
    void LoadSymbolList(const QString& section, const QString& file);
    void BuildColumns();
    void ApplyColours();

    bool m_multiSym = false;
    bool m_liveSort = false;
    int m_sortColumn = -1;
    bool m_sortAscending = false;
    std::array<COLORREF, ColourCount> m_colours{};
    std::array<int, CMdxRows::ColumnCount> m_widths{66, 50, 60, 450, 0, 0, 0, 0, 0, 0};

protected:
    void GetDispInfo(NMLVDISPINFO& info) override;
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& cd) override;

private:
    CMdxRows m_rows;
};
