#pragma once
// The Options Order Entry window's Level I bars: each value's text and its colour (plain, up, down
// or opening by its tick, its size change or its net change, when the trader's highlight switch
// for it is on).
#include <QColor>
#include <QString>
#include <QtGlobal>
#include <array>
#include <vector>

class CQuoteInfo;

namespace OptionsOeLevelOne {

enum class Look { Plain, Up, Down, Opening };

// The highlight switches in their stored order (key LevelOneHilite).
enum Switch { AskPrice, Last, BidPrice, BidSize, AskSize, Change, PctChange };
using Switches = std::array<bool, 7>;

// 'U' or '+' up, 'D' or '-' down; plain while the switch is off.
Look TickLook(char tick, bool on);
// Up when the size grew, down when it shrank.
Look SizeLook(qint32 change, bool on);
// By the sign of the net change.
Look ChangeLook(double change, bool on);
// The last: opening before the first trade of the day (open price 0), else by its tick.
Look LastLook(double openPrice, char tick, bool on);
// The bid or ask: opening while an opening indication stands before the open, else by its tick.
Look BidAskLook(bool openingIndication, double openPrice, char tick, bool on);

QColor TextColour(Look look);
QColor BackColour(Look look, const QColor& plainBack);

// The values of a bar, left to right.
enum Value {
    LastValue,
    ChangeValue,
    PctChangeValue,
    HighValue,
    LowValue,
    VolumeValue,
    BidValue,
    AskValue,
    BidSizeValue,
    AskSizeValue,
    ValueCount
};

// How the values are written: the window's price decimals, "+ "/"- " before the last after an up or
// down tick, sizes in hundreds, at least the decimals asked (more when the price has them).
struct Format {
    int decimals = 2;
    bool showLastTick = true;
    bool sizeHundreds = true;
    bool minPrecision = false;
    // The underlying bar with DisplayOpenBidAsk on while its row holds an opening indicator: bid and
    // ask in the opening colour until the symbol opens.
    bool openingBidAsk = false;
    // The station's entitlement to the record's market: without it the trade values (last, change,
    // high, low, volume) or the bid and ask with their sizes stay empty.
    bool tradesEntitled = true;
    bool quotesEntitled = true;
};

// One bar as shown: its texts, their looks, the tick its arrow shows ('U', 'D', else none), and
// the bid and ask sizes last shown with their change then (a first size has none).
struct BarValues {
    std::array<QString, ValueCount> text;
    std::array<Look, ValueCount> look{};
    char arrow = '?';
    std::array<qint32, 2> sizeSeen{}, sizeChange{};
};

// The bar from a quote record (none: every value empty and plain, the sizes forgotten).
void Update(BarValues& bar, const CQuoteInfo* quote, const Format& format, const Switches& on);

// The greeks bar's places: for each used slot (items 1 to 9, 0 unused) its item, left edge and width
// within a bar that ends at right (the C/P box's right edge): the width shared by the items, the
// position delta half as wide again, the last stretched to the right edge.
struct GreekPlace {
    int item = 0, left = 0, width = 0;
};
std::vector<GreekPlace> GreekPlaces(const std::array<int, 7>& items, int right);

} // namespace OptionsOeLevelOne
