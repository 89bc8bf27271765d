#pragma once
// CSwMiscPg: the Miscellaneous page of the stock watch settings: quote highlighting, alert and
// imbalance highlighting, the double-click action, auto-sort and the bid/ask column options. The
// window fills the fields before the sheet opens and reads them after OK; leaving the page checks them.
#include "controls/PageUtil.h"
#include "platform/ColorRef.h"
#include "platformgui/PropertyPage.h"

class CSwMiscPg : public CPropertyPage {
public:
    CSwMiscPg();

    // ---- fields (the settings' own values)
    int m_nHiliteType = 3;   // 1 none, 2 row, 3 column
    int m_nHilite = 3;       // 3 text, 2 solid, 1 border
    int m_nBasedOn = 3;      // 2 last, 3 change, 22 open change
    bool m_bFiniteHilite = false;
    bool m_bHiliteAll = true;
    int m_nDuration = 0;     // seconds
    int m_nSortInterval = -1; // the interval's index, -1 without auto-sort
    bool m_bHiliteSymbol = false;
    bool m_bHiliteLast = false;
    bool m_bHiliteBidAsk = true;
    bool m_bHiliteHiLow = false;
    COLORREF m_clrHigh = RGB(255, 255, 0);
    COLORREF m_clrLow = RGB(0, 128, 255);
    int m_nDoubleClkAct = 1;
    bool m_bListOeAllowed = false; // "Open List OE" offered
    bool m_bHiliteAlerts = false;
    COLORREF m_clrAlertBg = RGB(255, 104, 32);
    COLORREF m_clrAlertTxt = RGB(255, 255, 255);
    int m_nAlertDuration = 0; // 0 infinite
    bool m_bHiliteBuy = false, m_bHiliteSell = false, m_bHiliteBuyDay = false, m_bHiliteSellDay = false;
    bool m_bHiliteOpenBuy = false, m_bHiliteOpenSell = false, m_bHiliteOpgInd = false;
    COLORREF m_clrBuy = RGB(0, 128, 255), m_clrSell = RGB(255, 0, 0);
    COLORREF m_clrDayBuy = RGB(0, 0, 255), m_clrDaySell = RGB(255, 0, 255);
    COLORREF m_clrOpenBuy = RGB(0, 128, 255), m_clrOpenSell = RGB(255, 0, 0);
    COLORREF m_clrOpgInd = RGB(255, 255, 0);
    bool m_bOpgBidAsk = false;
    bool m_bColDblClk = false;

    // ---- the page's operations
    void OnDefaults();
    // The spin beside the duration: adds delta to the number in the edit (never below 0).
    void StepDuration(int delta);

protected:
    bool OnInitDialog() override;
    bool OnKillActive() override;
    // The spin beside the duration steps the edit's number itself.
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    struct ColourField {
        int id;
        COLORREF CSwMiscPg::*colour;
        COLORREF byDefault;
    };
    struct CheckField {
        int id;
        bool CSwMiscPg::*flag;
    };
    static const ColourField kColours[];
    static const CheckField kChecks[];

    void MapEnableRules();
    int Sel(int id) const;
    bool Refuse(UINT text, const char* english, int focusId);

    PageUtil::CPlacedControls m_placed;
};
