#pragma once
// CSwGeneralPg: the General page of the stock watch settings: the colour theme and its six colours,
// grid lines, decimal places, the list font, the shown columns and propagation to the other stock
// watches. The window fills the fields before the sheet opens and reads them after OK.
#include <QFont>
#include <QString>
#include <QStringList>
#include <array>

#include "controls/PageUtil.h"
#include "platform/ColorRef.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/PropertyPage.h"

class CSwGeneralPg : public CPropertyPage {
public:
    static constexpr int ColumnCount = 61;
    // The six colours, in the order of the buttons.
    enum Colour { Back1, Back2, Grid, Text, Positive, Negative, ColourCount };
    using Colours = std::array<COLORREF, ColourCount>;
    // Theme numbers.
    static constexpr int ThemeCustom = 10;
    static constexpr int ThemeDark = 100;

    CSwGeneralPg();

    // The theme's colours; false for "Custom" (colours unchanged). A number not known gives Dark's.
    static bool ThemeColours(int theme, Colours& colours);
    // The font as the page describes it: "%s %d pt", then " Bold" for weight 700 and " Italic".
    static QString FontText(const QFont& font);

    // ---- fields
    int m_nTheme = ThemeDark;
    Colours m_colours{};
    bool m_bGridLines = false;
    QString m_strLocalPrec; // "2".."6", empty: the global setting
    QFont m_font;           // the list font
    QFont m_globalFont;     // the global list font (Defaults)
    QStringList m_columnNames; // the view's header texts of columns 0-60
    std::array<bool, ColumnCount> m_columns{};
    bool m_bPropagate = false;
    int m_nPropagateMode = 0; // 0 all settings, 1 changes only

    // ---- the page's operations (the buttons and combos call them; tests may too)
    void SelectTheme(int theme);
    void OnThemeChosen();
    void OnColourChosen(int id);
    void OnDefaults();
    void CheckAllColumns(bool check);

protected:
    bool OnInitDialog() override;
    bool OnKillActive() override;

private:
    void OnFont();
    void ShowColours(const Colours& colours);
    QString ThemeName(int theme) const;

    CCheckListBox m_listColumns;
    PageUtil::CPlacedControls m_placed;
    Colours m_shown{}; // the buttons' colours as last seen
};
