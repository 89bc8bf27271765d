#pragma once
// CDomeSettings: the futures ladder's columns, colours and display options as its window section
// ("Dome-%d", "Dome-0" the defaults of a new window) of the desktop file holds them. Colours are
// "r g b" texts; the themes give the six colour levels of the book panels' rows.
#include <functional>
#include <QFont>
#include <QString>
#include <array>
#include <optional>

#include "app/frames/JuxColumn.h"
#include "core/trading/LevelThemes.h"
#include "platform/ColorRef.h"

class CDomeSettings {
public:
    // ---- ladder columns: kinds in the default order
    enum LadderKind { BidTot = 0, Bid = 1, Price = 2, Ask = 3, AskTot = 4, Open = 5, Last = 6 };
    static constexpr int LadderKindCount = 7;
    using LadderColumns = std::array<CJuxColumn, LadderKindCount>;
    static LadderColumns DefaultLadderColumns();
    static int DefaultLadderWidth(int kind);
    // Right for every kind but Last, which is centred.
    static bool IsLadderKindCentred(int kind) { return kind == Last; }
    // ---- book panel columns (always in this order)
    enum PanelKind { PanelPrice = 0, PanelSize = 1, PanelTotal = 2, PanelCode = 3, PanelBrokerName = 4 };
    static constexpr int PanelKindCount = 5;
    using PanelColumns = std::array<CJuxColumn, PanelKindCount>;

    // The grid's column 0 is its fixed heading column: column i + 1 shows the i-th descriptor.
    int LadderColumnOf(int kind) const;
    int LadderKindOf(int gridColumn) const;

    // ---- themes
    using Theme = LevelThemes::Theme;
    using enum LevelThemes::Theme;
    static constexpr int LevelCount = LevelThemes::LevelCount;
    using ThemeRow = LevelThemes::ThemeRow; // six backs, then the text colour
    static constexpr int StoredThemeCount = LevelThemes::StoredThemeCount;
    // The stored themes' keys and built-in rows, in key order (Classic, Soft, Dark, Ocean, Storm, Fog,
    // Copper, Gold, Lava), and each one's theme number.
    static const char* StoredThemeKey(int stored);
    static Theme StoredThemeNumber(int stored);
    static const ThemeRow& BuiltInRow(int stored);
    // "%d,%d,%d,%d,%d,%d,%d" of COLORREF numbers over row (the numbers given replace the first ones).
    static void ParseThemeRow(const QString& text, ThemeRow& row);
    // The six level colours of the current theme (a number above 10 is Soft).
    void ApplyTheme();

    // Reads every key of the section (missing keys give their defaults) and applies the theme.
    void Load(const QString& section, const QString& file);
    // Writes every key Load reads, in the same forms (the ladder's columns in their order, every
    // width written). The window's own keys (its tree path, quantity, symbol, bars, place and
    // links) have their place after QtyButtons: frameKeys writes them there.
    void Save(const QString& section, const QString& file, const std::function<void()>& frameKeys = {}) const;
    // "%d,%d,%d,%d,%d,%d,%d" of the row's COLORREF numbers.
    static QString ThemeRowText(const ThemeRow& row);
    // The six quantity buttons' values, the sixth stored apart.
    int QtyButton(int index) const { return index == 5 ? m_nQtyButtonSixth : m_qtyButtons[size_t(index)]; }
    void SetQtyButton(int index, int value);
    // The backs of Bid and Ask cells of rows without a level: the bid and ask backs darkened by 60.
    void DeriveDarkBacks();

    // ---- skin colours of the ladder
    COLORREF m_crBack = RGB(24, 24, 24);
    COLORREF m_crText = RGB(230, 230, 230);
    COLORREF m_crGridLines = RGB(45, 45, 45);
    COLORREF m_crLastBack = RGB(68, 68, 68);
    COLORREF m_crLastText = RGB(230, 230, 230);
    COLORREF m_crBidBack = RGB(0, 0, 255);
    COLORREF m_crBidText = RGB(230, 230, 230);
    COLORREF m_crAskBack = RGB(255, 0, 0);
    COLORREF m_crAskText = RGB(230, 230, 230);
    COLORREF m_crBidBackDark = RGB(0, 0, 195);
    COLORREF m_crAskBackDark = RGB(195, 0, 0);

    // ---- theme
    int m_nTheme = Soft;
    // The ladder layout (the station's futures flag): the unskinned build's grid-line default depends on it.
    bool m_bGridLayout = false;
    // The book panels' background: the ladder's in the standard build; in the unskinned build black for
    // the "Dark" and "Neon" themes and white for the others.
    COLORREF BookBack() const;
    ThemeRow m_custom;
    std::array<ThemeRow, StoredThemeCount> m_themes;
    std::array<COLORREF, LevelCount> m_levelBack{};
    std::array<COLORREF, LevelCount> m_levelText{};

    // ---- options
    std::array<bool, 5> m_bboHilite{}; // ask size, ask price, last price, bid price, bid size
    bool m_bOeBar = true;
    bool m_bPosBar = true;
    bool m_bTradeSound = false;
    QString m_strTradeWavFile;
    bool m_bBrokerCode = false;
    bool m_bBrokerName = false;
    bool m_bShowHeader = false;
    bool m_bAutosizeCols = true;
    bool m_bShowScroll = false;
    bool m_bShowGrid = false;
    std::array<int, 5> m_qtyButtons{100, 50, 20, 10, 5};
    int m_nQtyButtonSelected = 5;
    int m_nQtyButtonSixth = 1;
    QString m_strHkButtons;
    // The grids' font ("SkinFont"); none: the grids' own.
    std::optional<QFont> m_font;
    // Copies of the order entry settings the cells and clicks read ([OES-Foe]).
    int m_nLastSzDisplay = 1; // 0 price only, 1 "price / size" on the last-price row, 2 size in the header
    bool m_bDisplayOrders = false;

    LadderColumns m_ladderColumns = DefaultLadderColumns();
    PanelColumns m_bidColumns{};
    PanelColumns m_askColumns{};

    CDomeSettings();
};
