#pragma once
// CL2GeneralPg (dialog 252, "General" of "Level II Settings"): a working copy of the window's look:
// the colour theme and the editable colours of every theme, grid lines and flipped colours, the Level I
// bar's highlighted fields, the decimal places, the side-button highlight style, the grid font and the
// order and visibility of the bid and ask columns. The window fills the members before the sheet runs
// and takes them back after OK.
#include <QFont>
#include <QString>
#include <array>

#include "controls/PageUtil.h"
#include "platformgui/PropertyPage.h"
#include "windows/leveltwo/L2ViewSettings.h"
#include "windows/leveltwo/LevelTwoSettingsIds.h"

class CDragCheckListBox;

class CL2GeneralPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = LevelTwoSettingsIds::IddL2GeneralPg;
    enum Controls {
        IdTheme = LevelTwoSettingsIds::IdcL2GenTheme,
        IdLevel1 = LevelTwoSettingsIds::IdcL2GenLevel1,
        IdText = LevelTwoSettingsIds::IdcL2GenText,
        IdGrid = LevelTwoSettingsIds::IdcL2GenGrid,
        IdFlip = LevelTwoSettingsIds::IdcL2GenFlip,
        IdGridLines = LevelTwoSettingsIds::IdcL2GenGridLines,
        IdBidColumns = LevelTwoSettingsIds::IdcL2GenBidColumns,
        IdAskColumns = LevelTwoSettingsIds::IdcL2GenAskColumns,
        IdHiliteBidPrice = LevelTwoSettingsIds::IdcL2GenHiliteBidPrice,
        IdHiliteBidSize = LevelTwoSettingsIds::IdcL2GenHiliteBidSize,
        IdHiliteLast = LevelTwoSettingsIds::IdcL2GenHiliteLast,
        IdHiliteAskPrice = LevelTwoSettingsIds::IdcL2GenHiliteAskPrice,
        IdHiliteAskSize = LevelTwoSettingsIds::IdcL2GenHiliteAskSize,
        IdPrecision = LevelTwoSettingsIds::IdcL2GenPrecision,
        IdButtonHilite = LevelTwoSettingsIds::IdcL2GenButtonHilite,
        IdFont = LevelTwoSettingsIds::IdcL2GenFont,
        IdFontText = LevelTwoSettingsIds::IdcL2GenFontText,
        IdDefaults = LevelTwoSettingsIds::IdcL2GenDefaults,
    };
    // Column kinds of the book grids (0: the hidden column).
    enum ColumnKind { ColHidden, ColMaker, ColImages, ColPrice, ColSize, ColTime, ColBroker, ColKindCount };
    using Columns = std::array<CJuxColumn, CL2ViewSettings::SavedColumns>;

    CL2GeneralPg();

    // ---- the working copy (in before the sheet runs, out after OK)
    int m_nTheme = CL2ViewSettings::ThemeSoft;
    CL2ViewSettings::ColourTable m_crTable = CL2ViewSettings::DefaultColours();
    QString m_strPrecision; // "2" to "6", or empty for the global precision
    int m_nButtonHilite = 3;
    bool m_bHiliteAskPrice = false, m_bHiliteAskSize = false, m_bHiliteBidPrice = true, m_bHiliteBidSize = false,
         m_bHiliteLastPrice = false;
    bool m_bGridLines = false;
    bool m_bFlipColors = false;
    QFont m_font;        // the grids' font
    QFont m_defaultFont; // the program's default (Restore Defaults)
    // In: the grids' current layouts in grid order (kind and width); out: seven entries each.
    CL2ViewSettings::ColumnSet m_bidLayout = CL2ViewSettings::DefaultColumns();
    CL2ViewSettings::ColumnSet m_askLayout = CL2ViewSettings::DefaultColumns();
    Columns m_arrBidColumns{};
    Columns m_arrAskColumns{};

    static QString ColumnName(int kind);
    // The theme list's texts in order and their numbers.
    static int ThemeAt(int index);

    // ---- operations (the controls call them; tests may too)
    void OnThemeChosen();
    void OnRestoreDefaults() override;
    void OnColumnCheck(int id);
    CDragCheckListBox* ColumnList(int id) const;

    bool OnKillActive() override;

protected:
    bool OnInitDialog() override;

private:
    void OnFont();
    void StoreShownColours();
    void ShowTheme(int theme);
    void FillColumns(int id, const CL2ViewSettings::ColumnSet& layout);
    void ReadColumns(int id, const CL2ViewSettings::ColumnSet& layout, Columns& out);
    int SelectedTheme() const;

    PageUtil::CPlacedControls m_placed;
    int m_shownTheme = CL2ViewSettings::ThemeSoft; // the theme whose colours the buttons show
};
