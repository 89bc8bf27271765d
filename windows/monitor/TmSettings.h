#pragma once
// The trading monitor's own settings: the keys of its window section (".\$JuxLast.ini"), their
// defaults, the colour schemes and the column sets and sort codes they carry. Widget-free.
#include <QString>
#include <array>

#include "platform/ColorRef.h"
#include "platform/LogFont.h"

class CTmColumnLayout;

struct CTmScheme {
    COLORREF back, alternate, text, grid, buy, sell, shortSale;
};

struct CTmSettings {
    int SkinTheme = 100;
    bool SkinGridLines = true;
    COLORREF PartialColor = 0x80ffff;
    COLORREF CxlColor = 0x0080ff;
    int StartupTab = 0;
    bool ColorBySide = false;
    bool ColorPartial = false;
    bool AbbrevSide = false;
    bool RestoreFilter = false;
    bool SameExpFile = false;
    bool TradeSound = false;
    bool TradePopup = false;
    bool TradeBeep = false;
    bool OrangeCxl = false;
    bool ActionPopup = true;
    bool AlwaysHilite = false;
    bool LiveSort = false;
    bool SaveSort = false;
    // Equity, Options, Futures, Forex: rows of that instrument are shown.
    std::array<bool, 4> Instruments{true, true, true, true};
    QString TradeWav;
    QString PartialTradeWav;
    QString ExportFile;
    QString StartupFilter;
    QString LastFilter;
    // The list font ("SkinFont"); without one the list keeps the program's font.
    bool HasFont = false;
    LOGFONTW Font{};

    // The scheme of a SkinTheme number (7 and 11 light, any unknown number the dark one).
    static CTmScheme Scheme(int theme);
    CTmScheme Scheme() const { return Scheme(SkinTheme); }
    // A start tab outside 0 to 4 is the all-orders tab.
    int StartTab() const { return StartupTab >= 0 && StartupTab <= 4 ? StartupTab : 0; }

    // Reads the section: a template section ("-0" in its name) leaves the instrument switches.
    // The column sets and, with SaveSort, the five sort codes go to the layout.
    void Read(const QString& section, const QString& file, CTmColumnLayout& layout);
    // Writes every key of the view (the control bars are the frame's).
    void Write(const QString& section, const QString& file, const CTmColumnLayout& layout) const;
};

// The instrument letter of an instrument switch (E, O, F, X) and back; -1 for another letter.
int TmInstrumentIndex(char instrument);
