#pragma once
// The settings of one Top Ten window in its section of the desktop file: colours, highlighting,
// decimals, the double-click action, the list shown and the column layout; and the list keys of
// the types and markets.
#include <QFont>
#include <QString>
#include <array>

#include "platform/ColorRef.h"
#include "platform/GridSkin.h"
#include "platform/LogFont.h"

struct CTopTenSettings : CGridSkin {
    static constexpr int ColumnCount = 31; // the filler column comes after these
    enum HiliteTypes { HiliteNone = 1, HiliteRow = 2, HiliteColumn = 3 };
    enum HiliteStyles { StyleBorder = 1, StyleSolid = 2, StyleText = 3 };
    enum BasedOnValues { BasedOnLast = 2, BasedOnChange = 3, BasedOnOpenChg = 22 };
    enum MarketCodes { MarketUs = 7, MarketCanada = 3, MarketBrazil = 1 };

    COLORREF SkinHighColor = RGB(255, 255, 64);
    COLORREF SkinLowColor = RGB(88, 184, 254);
    bool HiliteSymbol = false;
    bool HiliteLast = false;
    bool HiliteBidAsk = true;
    bool HiliteHiLow = false;
    bool FiniteHilite = false;
    int HiliteDuration = 0;
    int HiliteType = HiliteColumn;
    int Hilite = StyleText;
    int BasedOn = BasedOnChange;
    int LocalPrec = 3;
    int DoubleClkAct = 0;
    bool ColDblClk = false;
    int MarketSearch = -1;
    int SearchType = -1;
    // The list font ("SkinFont"); without one the list keeps the program's font.
    bool hasFont = false;
    LOGFONTW font{};
    // Column widths (0: hidden) and the display order of the 31 columns.
    std::array<int, ColumnCount> widths{};
    std::array<int, ColumnCount> order{};
    // The section held "ColWidths"; without, the shown columns fit their texts in the list's font.
    bool widthsStored = false;

    CTopTenSettings();
    // The keys of the table (colours, switches, numbers) and the column layout.
    void Read(const QString& section, const QString& file);
    void Write(const QString& section, const QString& file) const;
    // The list font as a QFont and back.
    QFont ListFont() const;
    void SetListFont(const QFont& f);
    // Decimal places of the prices: LocalPrec + 2, or the global precision for 5; at most 6.
    int Decimals(int globalPrecision) const;
    // The default widths: 60 for columns 0 to 9 and 14, the others hidden.
    static std::array<int, ColumnCount> DefaultWidths();
    // A display order from the numbers read: each column once, those not listed after the listed
    // ones in their own order.
    static std::array<int, ColumnCount> CompleteOrder(const int* listed, int count);

    // The list key and title text of a type (0 to 4) and market (7, 3, 1); both empty outside.
    static void ListKeyAndTitle(int type, int market, QString& key, QString& title);
    // The type's name ("Most Active" ...), empty outside 0 to 4.
    static QString TypeName(int type);
    static QString MarketName(int market);
};
