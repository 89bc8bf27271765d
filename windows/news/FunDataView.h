#pragma once
// CFunDataView: the Fundamental Data window's list: eleven rows of a fundamental's name and value
// beside a Level I field's name and value, on its own colours (the change in the positive or
// negative colour), with grid lines when asked.
#include <QFont>
#include <array>
#include <vector>

#include "platform/ColorRef.h"
#include "platformgui/ListCtrl.h"
#include "windows/news/FunDataValues.h"

class CFunDataView : public CListCtrl {
public:
    enum Colour { Back, FieldText, ValueText, PosText, NegText, Grid, ColourCount };
    static constexpr int ColumnCount = 5; // the empty one and the four shown, then the filler

    CFunDataView();
    bool Create(CWnd* parent, UINT id);
    void BuildColumns();
    void ApplyColours();
    // The values of the record (null: none) and a repaint.
    void Show(const CQuoteInfo* quote, const FunData::COptions& options);
    QString CellText(int row, int column) const;

    void LoadSettings(const QString& section, const QString& file);
    void SaveSettings(const QString& section, const QString& file);
    static std::array<COLORREF, ColourCount> DefaultColours();

    std::array<COLORREF, ColourCount> m_colours;
    bool m_gridLines = true;
    bool m_showHeader = true;
    std::array<int, ColumnCount> m_widths{0, 80, 100, 90, 100};
    std::vector<int> m_order{0, 1, 2, 3, 4}; // the columns as shown, left to right
    QFont m_font;
    bool m_hasFont = false;

protected:
    void GetDispInfo(NMLVDISPINFO& info) override;
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& cd) override;

private:
    FunData::Texts m_texts;
    double m_change = 0;
};
