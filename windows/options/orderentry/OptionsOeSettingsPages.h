#pragma once
// The Options Order Entry window's "Settings..." sheet. Its "General" page edits the book's colour
// theme and the colours of every theme, the three grids' columns, the Level I highlighting, the price
// decimals, the grid font and the window's default account and destination; its "Level II" page how
// the book shows: seconds in the time, auto-sized columns, the specific exchanges highlighted and
// their colours, and the exchanges the window takes quotes from. The view fills the pages before the
// sheet runs and takes them back on OK or Apply; the pages never touch the settings file.
#include <QFont>
#include <QStringList>
#include <array>
#include <functional>

#include "controls/PageUtil.h"
#include "platform/ColorRef.h"
#include "core/trading/LevelThemes.h"
#include "platformgui/PropertyPage.h"
#include "windows/options/orderentry/OptionsOeBook.h"
#include "windows/options/orderentry/OptionsOeCells.h"
#include "windows/options/orderentry/OptionsOeIds.h"

class CDragCheckListBox;

class COptionsOeGeneralPg : public CPropertyPage {
public:
    COptionsOeGeneralPg();

    // ---- the working copy (in before the sheet runs, out after OK)
    int m_theme = LevelThemes::Soft;
    LevelThemes::ThemeRow m_customColours = LevelThemes::BuiltInRow(1);
    LevelThemes::StoredRows m_themeRows = LevelThemes::BuiltInRows();
    // In the stored order: ask price, last, bid price, bid size, ask size, change, % change.
    std::array<bool, 7> m_levelOneHilite{};
    bool m_noChain = false;
    QString m_decimalText; // "2" to "6", or empty for the program's precision
    QFont m_font;          // the grids' font
    QFont m_defaultFont;   // the program's default (Restore Defaults)
    QString m_account = QStringLiteral("*"), m_destination = QStringLiteral("*");
    bool m_exchangeView = false; // the exchange list shown, else the bid and ask lists
    // In: the grids' present columns (bid, ask, exchange); out: the lists in the pages' order.
    std::array<OptionsOeGrids::Columns, 3> m_layouts{};
    std::array<OptionsOeGrids::Columns, 3> m_columns{};

    // The theme list's entries in order and their numbers.
    static int ThemeAt(int index);
    static int IndexOfTheme(int theme);
    void OnThemeChosen();
    void OnRestoreDefaults() override;
    void OnColumnCheck(int grid);
    void OnExchanges();
    CDragCheckListBox* ColumnList(int grid) const;
    bool OnKillActive() override;

protected:
    bool OnInitDialog() override;

private:
    void OnFont();
    void StoreShownColours();
    void ShowTheme(int theme);
    int SelectedTheme() const;
    LevelThemes::ThemeRow* Slot(int theme);
    void FillColumns(int grid, const OptionsOeGrids::Columns& layout);
    void ShowLevelOne();
    PageUtil::CPlacedControls m_placed;
    int m_shownTheme = LevelThemes::Soft;
};

class COptionsOeL2Pg : public CPropertyPage {
public:
    static constexpr COLORREF DefaultSpecBack = RGB(0, 0, 255);
    static constexpr COLORREF DefaultSpecText = RGB(255, 255, 255);

    COptionsOeL2Pg();

    bool m_showSeconds = true;
    bool m_autosizeColumns = false;
    bool m_hiliteSpecific = false;
    COLORREF m_specBack = DefaultSpecBack;
    COLORREF m_specText = DefaultSpecText;
    QStringList m_specificExchanges;
    // In the book's exchange order.
    std::array<bool, OptionsOeExchanges::Count> m_exchanges{};

    // The check box of an exchange of the book's list.
    static UINT ExchangeControl(int exchange);
    void OnRestoreDefaults() override;
    bool OnKillActive() override;

protected:
    bool OnInitDialog() override;

private:
    void ShowValues();
    void ShowSpecState();
    void OnExchanges();
    PageUtil::CPlacedControls m_placed;
};

class COptionsOeView;
// Runs the sheet on the view's settings; true after OK. beforeRun lets a test drive the pages.
bool RunOptionsOeSettings(COptionsOeView& view,
                          const std::function<void(COptionsOeGeneralPg&, COptionsOeL2Pg&)>& beforeRun = {});
