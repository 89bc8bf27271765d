#pragma once
// CStockWatchSettings: the look and behaviour of one stock watch as its section of the desktop file
// keeps them ("SkinTheme" ... "ColDblClk", "LocalPrec", "HiliteSyms", "ControlBars"), the copy every
// stock watch shares in [StockWatch-Prop] of ".\$JuxDef.ini" (the same keys without "Skin"), and
// the exchange with the settings sheet's two pages.
#include <QString>
#include <array>

#include "platform/ColorRef.h"
#include "platform/LogFont.h"
#include "windows/quotes/StockWatchRows.h"

class CSwGeneralPg;
class CSwMiscPg;

struct CStockWatchSettings : CStockWatchLook {
    // The theme's six colours, in the General page's order.
    enum Colour { First, Second, Grid, Text, Positive, Negative, ColourCount };
    static constexpr int ThemeDark = 100;
    static constexpr int ThemeNight = 9; // the unskinned build's default
    static constexpr int UntilCleared = 99999;

    CStockWatchSettings();

    int theme = ThemeDark;
    std::array<COLORREF, ColourCount> colours{};
    bool gridLines = true;
    COLORREF highColour = RGB(255, 255, 64);
    COLORREF lowColour = RGB(88, 184, 254);
    COLORREF alertBack = RGB(255, 104, 32);
    COLORREF alertText = RGB(255, 255, 255);
    COLORREF buyColour = RGB(0, 128, 255);
    COLORREF sellColour = RGB(255, 0, 0);
    COLORREF dayBuyColour = RGB(0, 0, 255);
    COLORREF daySellColour = RGB(255, 0, 255);
    COLORREF openBuyColour = RGB(0, 128, 255);
    COLORREF openSellColour = RGB(255, 0, 0);
    COLORREF opgIndColour = RGB(255, 255, 0);
    // Positive quantities (imbalance, position, position Greeks).
    COLORREF accentColour = RGB(88, 184, 254);
    int hilite = 3;   // 1 border, 2 solid, 3 text
    int basedOn = 3;  // 2 last, 3 change, 22 open change
    bool hiliteSymbol = false;
    bool hiliteLast = false;
    bool hiliteBidAsk = true;
    int sortInterval = -1;
    int doubleClickAction = 1;
    bool hiliteAlerts = false;
    int alertDuration = 5; // 0: until cleared
    bool hiliteBuy = false, hiliteSell = false, hiliteOpgInd = false, hiliteBuyDay = false, hiliteSellDay = false;
    bool hiliteOpenBuy = false, hiliteOpenSell = false;
    bool colDblClk = false;
    QString localPrec;
    // The list font ("SkinFont"); without one the program's list font.
    bool hasFont = false;
    LOGFONTW font{};
    // The bars: title, menu, status and column header.
    bool showTitle = true;
    bool showMenu = true;
    bool showStatus = false;
    bool showHeader = true;

    // The precision of "LocalPrec": 2 to 6, the global precision for anything below 2.
    static int PrecisionOf(const QString& localPrec, int globalPrecision);
    // The alert countdown a triggered alert starts.
    int AlertTicks() const { return alertDuration > 0 ? alertDuration : UntilCleared; }

    // The window's own section (missing keys take their defaults).
    void Read(const QString& section, const QString& file);
    void Write(const QString& section, const QString& file) const;
    // [StockWatch-Prop]: read over the current values (a missing key leaves its value).
    void ReadShared(const QString& section, const QString& file);
    // Replaces the section; with before, only the values that differ from it are written.
    void WriteShared(const QString& section, const QString& file, const CStockWatchSettings* before) const;
    // "HiliteSyms": each symbol followed by a comma; a last part without its comma is not taken
    // and an empty part ends the list.
    static QStringList ParseHiliteSymbols(const QString& text);
    // "SkinFont" of the section, when it has one.
    void ReadFont(const QString& section, const QString& file);
    // The highlight-symbol set only counts with specific symbols and specific durations.
    void DropUnusedHiliteSymbols();

    // The pages' fields before the sheet opens, and the values back after OK.
    void ToPages(CSwGeneralPg& general, CSwMiscPg& misc) const;
    void FromPages(const CSwGeneralPg& general, const CSwMiscPg& misc);
};
