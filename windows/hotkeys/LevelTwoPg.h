#pragma once
// CLevelTwoPg (dialog 126, "Level II OE"): the Level II window's behaviour, colours, routes and tab order.
// The settings sheet fills it from the settings store (LoadFrom, which copies the custom equity
// routes and the tab order) before it is shown and, after OK, has it write its keys and update
// the store (SaveTo, which saves the routes and the tab order too).
#include <QMap>
#include <QString>

#include "app/settings/SettingsBinding.h"
#include "app/settings/SettingsStore.h"
#include "platform/ColorRef.h"
#include "platformgui/PropertyPage.h"
#include "windows/hotkeys/OePageUtil.h"
#include "windows/hotkeys/HotkeysIds.h"

class CColourButton;

class CLevelTwoPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = HotkeysIds::IddLevelTwoPg;
    enum Controls {
        IdDoubleClickAct = HotkeysIds::IdcLevelTwoPgDoubleClickAct,
        IdOpenTasChart = HotkeysIds::IdcLevelTwoPgOpenTasChart,
        IdAutoLink = HotkeysIds::IdcLevelTwoPgAutoLink,
        IdSingleClick = HotkeysIds::IdcLevelTwoPgSingleClick,
        IdRouteType = HotkeysIds::IdcLevelTwoPgRouteType,
        IdCustomRoutes = HotkeysIds::IdcLevelTwoPgCustomRoutes,
        IdDisableButtons = HotkeysIds::IdcLevelTwoPgDisableButtons,
        IdDisablePrices = HotkeysIds::IdcLevelTwoPgDisablePrices,
        IdDisableSides = HotkeysIds::IdcLevelTwoPgDisableSides,
        IdDisableQty = HotkeysIds::IdcLevelTwoPgDisableQty,
        IdL1Click = HotkeysIds::IdcLevelTwoPgL1Click,
        IdLeftAlignVol = HotkeysIds::IdcLevelTwoPgLeftAlignVol,
        IdPctChange = HotkeysIds::IdcLevelTwoPgPctChange,
        IdLevelTwoBBO = HotkeysIds::IdcLevelTwoPgLevelTwoBBO,
        IdBboWithBooks = HotkeysIds::IdcLevelTwoPgBboWithBooks,
        IdPriceByDest = HotkeysIds::IdcLevelTwoPgPriceByDest,
        IdRoundBidAskPrice = HotkeysIds::IdcLevelTwoPgRoundBidAskPrice,
        IdDisplayOpenBidAsk = HotkeysIds::IdcLevelTwoPgDisplayOpenBidAsk,
        IdRmvWhenOpen = HotkeysIds::IdcLevelTwoPgRmvWhenOpen,
        IdRoundMixedLots = HotkeysIds::IdcLevelTwoPgRoundMixedLots,
        IdExemptBtn = HotkeysIds::IdcLevelTwoPgExemptBtn,
        IdBuyOnLeft = HotkeysIds::IdcLevelTwoPgBuyOnLeft,
        IdSizeHundreds = HotkeysIds::IdcLevelTwoPgSizeHundreds,
        IdTraderOrders = HotkeysIds::IdcLevelTwoPgTraderOrders,
        IdBookPrefix = HotkeysIds::IdcLevelTwoPgBookPrefix,
        IdBookSuffix = HotkeysIds::IdcLevelTwoPgBookSuffix,
        IdMdxBack = HotkeysIds::IdcLevelTwoPgMdxBack,
        IdMdxText = HotkeysIds::IdcLevelTwoPgMdxText,
        IdBestBack = HotkeysIds::IdcLevelTwoPgBestBack,
        IdBestText = HotkeysIds::IdcLevelTwoPgBestText,
        IdPrefill = HotkeysIds::IdcLevelTwoPgPrefill,
        IdTabOrder = HotkeysIds::IdcLevelTwoPgTabOrder,
    };

    CLevelTwoPg();

    // ClearAction, AfterAction, AfterFocus, PosChg, SymAcctChg (edited in CLevelTwoMiscDlg).
    int m_nPrefill[5] = {1, 3, 0, 0, 0};
    int m_nDoubleClickAct = 0;
    bool m_bOpenTasChart = false;
    bool m_bAutoLink = false;
    int m_nRouteType = 0; // -1: single-click routing off
    bool m_bDisableButtons = false;
    bool m_bDisablePrices = false;
    bool m_bDisableSides = false;
    bool m_bDisableQty = true;
    bool m_bL1Click = false;
    bool m_bLeftAlignVol = false;
    bool m_bPctChange = false;
    bool m_bLevelTwoBBO = false;
    bool m_bBboWithBooks = false;
    bool m_bPriceByDest = false;
    bool m_bRoundBidAskPrice = false;
    bool m_bDisplayOpenBidAsk = false;
    bool m_bRmvWhenOpen = false;
    bool m_bRoundMixedLots = false;
    bool m_bExemptBtn = false;
    bool m_bBuyOnLeft = false;
    bool m_bSizeHundreds = true;
    bool m_bTraderOrders = false;
    QString m_strBookPrefix;
    QString m_strBookSuffix;
    COLORREF m_clrMdxBack = RGB(0, 0, 0);
    COLORREF m_clrMdxText = RGB(255, 255, 0);
    COLORREF m_clrBestBack = RGB(0, 64, 128);
    COLORREF m_clrBestText = RGB(255, 255, 255);
    QMap<QString, QString> m_routes;      // a copy of the custom equity routes
    CSettingsStore::CTabOrder m_tabOrder; // a copy of the store's Level II table

    void LoadFrom(const CSettingsStore& store);
    // The store's equity routes into the page's map (pairs with an empty key or value left out).
    void CopyRoutesFromGlobal(const CSettingsStore& store);
    // Writes [OES-LevelTwo] in the run's order and sets the store's members, then SaveRoutes and
    // SaveTabOrder.
    void SaveTo(CSettingsStore& store);
    void SaveRoutes(CSettingsStore& store);
    void SaveTabOrder(CSettingsStore& store);

    bool OnInitDialog() override;
    bool OnKillActive() override;

private:
    void ShowValues();
    void OnCustomRoutes();
    void OnPrefill();
    void OnTabOrder();
    bool ClicksOpenLevelOne() const;
    OePage::CPlacedControls m_placed;
    CSettingsBinding m_binding;
};
