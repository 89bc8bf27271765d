#pragma once
// The options chain view's settings: the keys of the window's section with their defaults, and the
// column layouts of the underlying grid and of the call and put sides.
#include <QString>
#include <vector>

#include "app/frames/JuxColumn.h"
#include "platform/ColorRef.h"

namespace OcColumns {
constexpr int SideKinds = 30; // call kinds 0..29, put kinds 100..129
constexpr int PutOffset = 100;
constexpr int DescKind = 99;
constexpr int L1Kinds = 22;
constexpr int DefaultDescWidth = 80;
// The column kinds by content.
enum Kind : int {
    Sym = 0,
    Last,
    LastSz,
    BidSz,
    Bid,
    Ask,
    AskSz,
    Vol,
    OpenInt,
    BidEx,
    AskEx,
    Pos,
    Delta,
    Gamma,
    Theta,
    Vega,
    Rho,
    TheoPrice,
    ImpVol,
    Volatility,
    PosDelta,
    Close,
    Chg,
    High,
    Low,
    HistVol,
    PosGamma,
    SharesPerCon,
    PremMulti,
    PosTheta
};
enum L1Kind : int {
    L1Last = 0,
    L1LastSz,
    L1Chg,
    L1Bid,
    L1Ask,
    L1BidSz,
    L1AskSz,
    L1High,
    L1Low,
    L1Vol,
    L1Pos,
    L1Real,
    L1Unreal,
    L1Total,
    L1Div1,
    L1Div2,
    L1Div3,
    L1Div4,
    L1SharesPerCon,
    L1PosDelta,
    L1PosGamma,
    L1PosTheta
};
using Layout = std::vector<CJuxColumn>;
// A side's default layout (put kinds with put set).
Layout DefaultSide(bool put);
Layout DefaultL1();
// Bid side 1, ask side -1, other 0 of a chain column kind (either side).
int PriceSide(int kind);
// The layout read over the defaults: a kind outside the range or repeated is dropped, the missing
// kinds appended hidden.
void Normalize(Layout& layout, const Layout& defaults);
} // namespace OcColumns

struct COcSettings {
    // The defaults of the build the program runs as (the unskinned build's first rows are black and
    // its description cells a shade lighter).
    COcSettings();

    COLORREF firstColor = RGB(12, 12, 12);
    COLORREF secondColor = RGB(24, 24, 24);
    COLORREF gridColor = RGB(45, 45, 45);
    COLORREF textColor = RGB(230, 230, 230);
    COLORREF descBack = RGB(64, 64, 64);
    COLORREF descText = RGB(230, 230, 230);
    COLORREF posColor = RGB(64, 255, 64);
    COLORREF negColor = RGB(255, 72, 72);
    COLORREF inTheMoneyColor = RGB(0, 64, 0);
    COLORREF monthlyColor = RGB(32, 32, 255);
    bool gridLines = true;
    bool showInTheMoney = false;
    bool showMonthly = false;
    bool hiliteLast = false;
    bool hiliteBidAsk = true;
    int hilite = 3;
    int hiliteDuration = 0;
    bool finiteHilite = false;
    int doubleClickAction = 3;
    int expanded = 1;
    int strikes = 5;
    bool showZeroBids = true;
    bool sortTabs = false;
    bool symRoot = false;
    bool miniOptions = true;
    bool jumboOptions = true;
    bool keepOpenClose = false;
    bool filterBySym = false;
    OcColumns::Layout l1 = OcColumns::DefaultL1();
    OcColumns::Layout calls = OcColumns::DefaultSide(false);
    OcColumns::Layout puts = OcColumns::DefaultSide(true);
    int descWidth = OcColumns::DefaultDescWidth;

    // The cells' colour of positive positions: pure blue on black text, else a light blue.
    COLORREF AccentColor() const { return textColor == RGB(0, 0, 0) ? RGB(0, 0, 255) : RGB(88, 184, 254); }
    // Reads the section's keys over the defaults; writes them (the colour keys and the grid-line
    // switch under this build's names).
    void Read(const QString& section, const QString& file);
    void Write(const QString& section, const QString& file) const;
};
