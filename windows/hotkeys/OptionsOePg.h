#pragma once
// COptionsOePg (dialog 477, "Options OE"): the options order entry window's behaviour, colours and routes.
// The settings sheet fills it from the settings store (LoadFrom, which copies the custom options
// routes) before it is shown and, after OK, has it write its keys and update the store (SaveTo,
// which saves the routes too).
#include <QMap>
#include <QString>

#include "app/settings/SettingsBinding.h"
#include "platform/ColorRef.h"
#include "platformgui/PropertyPage.h"
#include "windows/hotkeys/HotkeysIds.h"
#include "windows/hotkeys/OePageUtil.h"

class CColourButton;
class CComboBox;
class CPriceSpinCombo;
class CSettingsStore;

class COptionsOePg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = HotkeysIds::IddOptionsOePg;
    enum Controls {
        IdDefQty = HotkeysIds::IdcOptionsOePgDefQty,
        IdCovered = HotkeysIds::IdcOptionsOePgCovered,
        IdPrefillOpenClose = HotkeysIds::IdcOptionsOePgPrefillOpenClose,
        IdPriceDef = HotkeysIds::IdcOptionsOePgPriceDef,
        IdBuyStp = HotkeysIds::IdcOptionsOePgBuyStp,
        IdSellStp = HotkeysIds::IdcOptionsOePgSellStp,
        IdBuyPrice = HotkeysIds::IdcOptionsOePgBuyPrice,
        IdSellPrice = HotkeysIds::IdcOptionsOePgSellPrice,
        IdClickUsePrice = HotkeysIds::IdcOptionsOePgClickUsePrice,
        IdClickUseQty = HotkeysIds::IdcOptionsOePgClickUseQty,
        IdClickUseQtyClicked = HotkeysIds::IdcOptionsOePgClickUseQtyClicked,
        IdClickUseDest = HotkeysIds::IdcOptionsOePgClickUseDest,
        IdRouteType = HotkeysIds::IdcOptionsOePgRouteType,
        IdCustomRoutes = HotkeysIds::IdcOptionsOePgCustomRoutes,
        IdJoinTake = HotkeysIds::IdcOptionsOePgJoinTake,
        IdIncludeOrders = HotkeysIds::IdcOptionsOePgIncludeOrders,
        IdHiliteOrders = HotkeysIds::IdcOptionsOePgHiliteOrders,
        IdOrderBack = HotkeysIds::IdcOptionsOePgOrderBack,
        IdOrderText = HotkeysIds::IdcOptionsOePgOrderText,
        IdExchCode = HotkeysIds::IdcOptionsOePgExchCode,
        IdSortAlphabetical = HotkeysIds::IdcOptionsOePgSortAlphabetical,
        IdHiliteBorder = HotkeysIds::IdcOptionsOePgHiliteBorder,
        IdHiliteBorderClr = HotkeysIds::IdcOptionsOePgHiliteBorderClr,
        IdExchView = HotkeysIds::IdcOptionsOePgExchView,
        IdShowZeroBid = HotkeysIds::IdcOptionsOePgShowZeroBid,
        IdShowZeroAsk = HotkeysIds::IdcOptionsOePgShowZeroAsk,
        IdButtonHilite = HotkeysIds::IdcOptionsOePgButtonHilite,
        IdSellOnLeft = HotkeysIds::IdcOptionsOePgSellOnLeft,
        IdOpenTas = HotkeysIds::IdcOptionsOePgOpenTas,
        IdAutoLink = HotkeysIds::IdcOptionsOePgAutoLink,
        IdPrefill = HotkeysIds::IdcOptionsOePgPrefill,
    };

    COptionsOePg();

    // ClearAction, AfterAction, AfterFocus, PosChg, SymAcctChg (edited in COoeMiscDlg).
    int m_nPrefill[5] = {1, 2, 0, 1, 0};
    int m_nDefQty = 1;
    bool m_bUsePosAsDefQty = false;
    QString m_strCovered;
    bool m_bPrefillOpenClose = true;
    int m_nPriceDef = 0; // 0 or 1
    QString m_strBuyPrice, m_strSellPrice;
    double m_dBuyInc = 0, m_dSellInc = 0;
    int m_nBuyStp = 0, m_nSellStp = 0;
    bool m_bClickUsePrice = false;
    bool m_bClickUseQty = false;
    bool m_bClickUseQtyClicked = false;
    bool m_bClickUseDest = false;
    int m_nRouteType = 0; // the list index; written -1 while "Use destination" is clear
    QString m_strJoinTake;
    bool m_bIncludeOrders = false;
    bool m_bHiliteOrders = false;
    COLORREF m_clrOrderBack = RGB(0, 128, 0);
    COLORREF m_clrOrderText = RGB(255, 255, 255);
    bool m_bExchCode = false;
    bool m_bSortAlphabetical = false;
    bool m_bHiliteBorder = false;
    COLORREF m_clrHiliteBorder = RGB(0, 0, 255);
    bool m_bExchView = false;
    bool m_bShowZeroBid = true;
    bool m_bShowZeroAsk = true;
    int m_nButtonHilite = 3; // 1 All, 2 None, 3 Single
    bool m_bSellOnLeft = false;
    bool m_bOpenTas = false;
    bool m_bAutoLink = false;
    QMap<QString, QString> m_routes; // a copy of the custom options routes
    bool m_bOfferStp = true;
    bool m_bOfferSStp = false;

    void LoadFrom(const CSettingsStore& store);
    // The store's options routes into the page's map (pairs with an empty key or value left out).
    void CopyRoutesFromGlobal(const CSettingsStore& store);
    // Writes [OES-Ooe] in the run's order and sets the store's members, then SaveRoutes.
    void SaveTo(CSettingsStore& store);
    void SaveRoutes(CSettingsStore& store);

    bool OnInitDialog() override;
    bool OnKillActive() override;
    // While the page is active, on each idle pass of the sheet: the price combos follow "Prefill
    // price", a stop list is usable only for a price with a base in parentheses.
    void OnIdleRefresh();

    static QString CurrentPosText() { return OePage::Text(HotkeysIds::IDS_OE_CurrentPos, "(Current Pos)"); }

private:
    void ShowValues();
    void OnPrefill();
    OePage::CPlacedControls m_placed;
    // "RouteType" as stored: -1 while "Use destination" is clear.
    int m_nStoredRouteType = 0;
    CSettingsBinding m_binding;
};
