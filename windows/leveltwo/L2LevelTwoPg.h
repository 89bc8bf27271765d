#pragma once
// CL2LevelTwoPg (dialog 253, "Level II" of "Level II Settings"): a working copy of how the window shows
// its book: the book shown or not, seconds, the odd-lot filter, auto-sized columns, own open orders and
// their colours, the sort within a price level, the books taken in, the marking of routable makers, the
// makers highlighted per symbol with their colours, and the active maker filter. "Makers..." and
// "More Colors..." edit the page's copies; "Filters..." acts at once on the filter files and on the
// window's "<Default>" filter (m_pLive).
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

#include "platformgui/PropertyPage.h"
#include "windows/leveltwo/L2ViewSettings.h"
#include "windows/leveltwo/LevelTwoSettingsIds.h"
#include "controls/PageUtil.h"

class CL2LevelTwoPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = LevelTwoSettingsIds::IddL2LevelTwoPg;
    enum Controls {
        IdShowLevel2 = LevelTwoSettingsIds::IdcL2LtShowLevel2,
        IdShowSeconds = LevelTwoSettingsIds::IdcL2LtShowSeconds,
        IdFilterOddLot = LevelTwoSettingsIds::IdcL2LtFilterOddLot,
        IdAutosize = LevelTwoSettingsIds::IdcL2LtAutosize,
        IdSort = LevelTwoSettingsIds::IdcL2LtSort,
        IdIncludeOrders = LevelTwoSettingsIds::IdcL2LtIncludeOrders,
        IdHiliteOrders = LevelTwoSettingsIds::IdcL2LtHiliteOrders,
        IdOrderAcct = LevelTwoSettingsIds::IdcL2LtOrderAcct,
        IdOrderText = LevelTwoSettingsIds::IdcL2LtOrderText,
        IdOrderBack = LevelTwoSettingsIds::IdcL2LtOrderBack,
        IdSvrStpText = LevelTwoSettingsIds::IdcL2LtSvrStpText,
        IdSvrStpBack = LevelTwoSettingsIds::IdcL2LtSvrStpBack,
        IdStpText = LevelTwoSettingsIds::IdcL2LtStpText,
        IdStpBack = LevelTwoSettingsIds::IdcL2LtStpBack,
        IdHiliteDests = LevelTwoSettingsIds::IdcL2LtHiliteDests,
        IdDestStyle = LevelTwoSettingsIds::IdcL2LtDestStyle,
        IdHiliteSpec = LevelTwoSettingsIds::IdcL2LtHiliteSpec,
        IdMakers = LevelTwoSettingsIds::IdcL2LtMakers,
        IdSpecText = LevelTwoSettingsIds::IdcL2LtSpecText,
        IdSpecBack = LevelTwoSettingsIds::IdcL2LtSpecBack,
        IdMoreColors = LevelTwoSettingsIds::IdcL2LtMoreColors,
        IdSelectEcns = LevelTwoSettingsIds::IdcL2LtSelectEcns,
        IdFilters = LevelTwoSettingsIds::IdcL2LtFilters,
        IdFilterName = LevelTwoSettingsIds::IdcL2LtFilterName,
        IdBookFilters = LevelTwoSettingsIds::IdcL2LtBookFilters,
        IdBookNoci = LevelTwoSettingsIds::IdcL2LtBookNoci,
        IdBookNyse = LevelTwoSettingsIds::IdcL2LtBookNyse,
        IdBookAmex = LevelTwoSettingsIds::IdcL2LtBookAmex,
        IdBookAttn = LevelTwoSettingsIds::IdcL2LtBookAttn,
        IdBookArca = LevelTwoSettingsIds::IdcL2LtBookArca,
        IdBookBats = LevelTwoSettingsIds::IdcL2LtBookBats,
        IdTotalView = LevelTwoSettingsIds::IdcL2LtTotalView,
        IdPriceLevel = LevelTwoSettingsIds::IdcL2LtPriceLevel,
    };

    CL2LevelTwoPg();

    // Copies the page's part of the record in, and back out after OK.
    void LoadFrom(const CL2ViewSettings& s);
    void SaveTo(CL2ViewSettings& s) const;

    // ---- the working copy
    bool m_bHiliteSpecEcn = false;
    bool m_bShowLevel2 = true;
    bool m_bShowSeconds = false;
    bool m_bSelectEcns = false;
    bool m_bIncludeOrders = false;
    bool m_bHiliteOrders = false;
    bool m_bDisplayOrderAcct = false;
    int m_nSecondSort = 1; // 0 "Time", 1 "Size"
    bool m_bFilterOddLot = false;
    bool m_bAutosizeCols = true;
    QString m_strFilter = QString::fromUtf16(u"<Default>");
    int m_nPriceLevel = 1; // 0 "Top only", 1 "All"
    bool m_bBookFilters = false;
    bool m_bBookArca = true, m_bBookAttn = true, m_bBookNyse = true, m_bBookAmex = true, m_bBookNoci = true,
         m_bBookBats = true, m_bTotalView = true;
    int m_nEcnHilite = 0; // 0 off, 1 solid colours, 2 image
    COLORREF m_crSpecEcnBack = RGB(0, 0, 255), m_crSpecEcnText = RGB(255, 255, 255);
    COLORREF m_crOrderBack = RGB(0, 128, 0), m_crOrderText = RGB(255, 255, 255);
    COLORREF m_crSvrStpBack = RGB(0, 128, 0), m_crSvrStpText = RGB(255, 255, 255);
    COLORREF m_crStpBack = RGB(0, 128, 0), m_crStpText = RGB(255, 255, 255);
    QMap<QString, QStringList> m_mapHighlighted;
    CL2ViewSettings::MakerColours m_mapMakerColors;

    // ---- what the page reaches beyond its copy
    bool m_bManager = false;            // a manager station includes no open orders
    CL2ViewSettings* m_pLive = nullptr; // the window's record ("<Default>" filter), not owned
    QString m_filterFolder = QStringLiteral("./Filters");
    // Tells the open windows that a filter file changed (the window manager's broadcast by default).
    std::function<void(const QString&)> m_onFilterChanged;

    // ---- operations (the controls call them; tests may too)
    void OnFilters();
    void OnMakers();
    void OnMoreColors();
    void OnRestoreDefaults() override;
    void ShowFilterName(const QString& name);
    QString ShownFilterName() const;
    void TellFilterChanged(const QString& name) const;

    bool OnKillActive() override;

protected:
    bool OnInitDialog() override;

private:
    void FillControls();
    void ShowSpecState();
    void ShowChecks();

    PageUtil::CPlacedControls m_placed;
};
