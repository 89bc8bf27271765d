#pragma once
// CL2ViewSettings: the settings record of one Level II window: the order defaults its order entry bar
// offers, what the book shows and how it is coloured, the book feeds, the maker filter and highlighted
// and coloured makers, the grid font and the two column sets. It lives in the window's section
// ("LevelTwo-%d") of the desktop file; a defaults section (a name holding "-0") lives in ".\$JuxDef.ini"
// and never holds the window keys (LinkGroup and the rest, which the frame reads and writes, and
// RqDlgPos, read and written here).
#include <QMap>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>

#include "app/frames/JuxColumn.h"
#include "platform/ColorRef.h"
#include "platform/LogFont.h"

class CSettingsStore;

class CL2ViewSettings {
public:
    // ---- the colour table: six level colours, text, grid, then nine themes of seven (six levels, text)
    enum ThemeNumber {
        ThemeCustom = 0, ThemeClassic = 1, ThemeDark = 2, ThemeNeon = 3, ThemeSoft = 4, ThemeFog = 5,
        ThemeOcean = 6, ThemeGold = 7, ThemeCopper = 8, ThemeLava = 9, ThemeStorm = 10,
    };
    static constexpr int LevelCount = 6;
    // Keys of older versions, removed from a window's section by every save: books, bars and control
    // places of old layouts, the single order defaults and quote-bar highlights, the old bar switches.
    static const std::array<const char*, 61> ObsoleteKeys;
    static constexpr int ThemeSetSize = 7;
    static constexpr int StoredThemeCount = 9; // Classic, Soft, Dark, Ocean, Storm, Fog, Copper, Gold, Lava
    static constexpr int ColourCount = LevelCount + 2 + StoredThemeCount * ThemeSetSize; // 71
    static constexpr int TextIndex = LevelCount;
    static constexpr int GridIndex = LevelCount + 1;
    using ColourTable = std::array<COLORREF, ColourCount>;
    // The built-in table (the keys' defaults).
    static const ColourTable& DefaultColours();
    // Where a theme's seven colours start in the table (the custom ones for 0); -1 for Neon.
    // A number outside 0 to 10 is Soft.
    static int ThemeOffset(int theme);

    // The colours a book line of each level takes, and the marker of routable makers.
    struct LevelColours {
        std::array<COLORREF, LevelCount> back{};
        std::array<COLORREF, LevelCount> text{};
        COLORREF markerBack = 0;
        COLORREF markerText = 0;
    };
    // By the theme and the colour table, with back and text swapped when the colours are flipped.
    LevelColours Levels() const;

    // ---- columns: eight per grid (kind and width)
    static constexpr int ColumnCount = 8;
    static constexpr int SavedColumns = 7;
    using ColumnSet = std::array<CJuxColumn, ColumnCount>;
    static ColumnSet DefaultColumns();

    // A section whose name holds "-0" is a defaults section.
    static bool IsDefaultsSection(const QString& section);
    // ".\$JuxDef.ini" (the store's) for a defaults section, else the desktop file.
    static QString FileOf(const QString& section, const CSettingsStore* store);

    // The global order-entry defaults ([OES-General]) picked by the mask's bits.
    void CopyGlobalDefaults(const CSettingsStore& store, int mask);
    // Reads the whole record from the section's file (missing keys give their defaults), reloads the
    // maker filter from the folder, then Derive.
    void Load(const QString& section, const CSettingsStore* store,
              const QString& filterFolder = QStringLiteral("./Filters"));
    // The values computed from the record and the global settings: precision, scales, route type.
    void Derive(const CSettingsStore* store);
    // Writes the record into the section's file; for a defaults section the section of that name in
    // the desktop file is removed. The symbol is written when not empty.
    void Save(const QString& section, const CSettingsStore* store, const QString& symbol = QString()) const;

    // The active filter from m_strFilter: "<Default>" the selected makers, else its file. A file that
    // does not open empties the name and switches the filter off; so does an empty name.
    void LoadMakerFilter(const QString& filterFolder = QStringLiteral("./Filters"));
    // Whether a maker's lines are shown under the active filter (all are while it is off).
    bool IsMakerShown(const QString& maker) const;
    // Whether a maker is highlighted for the symbol (its own list or the "*" list).
    bool IsHighlightedMaker(const QString& symbol, const QString& maker) const;

    // ---- the keys' value forms (the lists stored inside one key)
    static QMap<QString, QStringList> ParseHighlighted(const QString& value, bool* oldForm = nullptr);
    static QString FormatHighlighted(const QMap<QString, QStringList>& map);
    using MakerColours = QMap<QString, QPair<COLORREF, COLORREF>>; // maker to (back, text)
    static MakerColours ParseMakerColours(const QString& value);
    static QString FormatMakerColours(const MakerColours& map);
    static QStringList ParseSelectedMakers(const QString& value);

    // ---- order defaults (the order entry bar)
    int m_nQtyToOpen = 100;
    int m_nQtyToClose = 100; // above 0 a percentage, else minus a number of shares
    int m_nQtyToInc = 100;   // -1: "Balance"
    bool m_bQtyIsClose = false;
    QString m_strFlatPrice = QStringLiteral("Long");
    QString m_strBuyPrice = QStringLiteral("(Bid)");
    QString m_strSellPrice = QStringLiteral("(Ask)");
    double m_dBuyInc = 0;
    double m_dSellInc = 0;
    int m_nBuyStp = 0;
    int m_nSellStp = 0;
    bool m_bPriceAsNum = false;
    bool m_bPriceDef = false;
    QString m_strDefAcct = QStringLiteral("*");
    QString m_strDefDest = QStringLiteral("*");
    bool m_bUpdatePrice = false;

    // ---- display
    int m_nTheme = ThemeSoft;
    int m_nEcnHilite = 0;   // routable makers: 0 not marked, 1 colours, 2 icon
    int m_nButtonHilite = 3; // 1 all side buttons coloured, 2 none, 3 single
    bool m_bSecondSort = false;
    bool m_bShowLevel2 = true;
    bool m_bShowSeconds = false;
    bool m_bShowScroll = false;
    bool m_bShowHeader = false;
    bool m_bToolTips = false;
    bool m_bGridLines = false;
    bool m_bFlipColors = false;
    int m_nFilterOddLot = 0;
    int m_nAutosizeCols = 1;
    bool m_bHiliteSpecEcn = false;
    bool m_bIncludeOrders = false;
    bool m_bHiliteOrders = false;
    bool m_bDisplayOrderAcct = false;
    bool m_bHiliteAskSize = false;
    bool m_bHiliteAskPrice = false;
    bool m_bHiliteLastPrice = false;
    bool m_bHiliteBidPrice = true;
    bool m_bHiliteBidSize = false;
    QString m_strLocalPrec;
    // Derived.
    int m_nPrecision = 2;      // 2 to 6
    int m_nPriceScale = 100;   // 10 to the precision
    int m_nPriceScaleRest = 100; // 10 to (4 - precision), at least 1
    bool m_bRouteTypeBook = true;
    bool m_bRouteTypeOrder = false;
    QPoint m_ptReserveDlg{-1, -1};
    LOGFONTW m_lfGrid{};
    bool m_bHasGridFont = false; // without one the program's default font applies

    // ---- colours
    ColourTable m_crTable = DefaultColours();
    COLORREF m_crSpecEcnBack = RGB(0, 0, 255);
    COLORREF m_crSpecEcnText = RGB(230, 230, 230);
    COLORREF m_crOrderBack = RGB(0, 128, 0);
    COLORREF m_crOrderText = RGB(230, 230, 230);
    COLORREF m_crSvrStpBack = RGB(0, 128, 0);
    COLORREF m_crSvrStpText = RGB(230, 230, 230);
    COLORREF m_crStpBack = RGB(0, 128, 0);
    COLORREF m_crStpText = RGB(230, 230, 230);

    // ---- book feeds
    bool m_bBookArca = true, m_bBookNyse = true, m_bBookAttn = true, m_bBookAmex = true;
    bool m_bBookNoci = true, m_bBookBats = true;
    bool m_bTotalView = true;
    bool m_bEntireBook = true;
    bool m_bBookFilters = false;
    // Every feed on (the individual switches count only while the book filters are on).
    void ResetBookFilters();

    // ---- makers
    bool m_bSelectEcns = false;
    bool m_bRemoveEcns = false;
    bool m_bFilterHides = false;
    QStringList m_setSelectedEcns;
    QString m_strFilter = QString::fromUtf16(u"<Default>");
    QStringList m_setFilter;
    QMap<QString, QStringList> m_mapHighlighted; // "*": every symbol
    MakerColours m_mapMakerColors;

    // ---- columns
    ColumnSet m_bidColumns = DefaultColumns();
    ColumnSet m_askColumns = DefaultColumns();

private:
    void ReadOrderDefaults(const QString& section, const QString& file);
};
