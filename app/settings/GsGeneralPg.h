#pragma once
// CGsGeneralPg (dialog 106, "General"): start-up and exit, profit and loss, list behaviour,
// language, country code and delimiter. The settings sheet fills it from the settings store
// (LoadFrom) before it is shown, it checks itself when the user leaves it (OnKillActive), and
// after OK the sheet has it write its keys (SaveTo). Only languages whose bundle is installed
// are offered.
#include <QList>
#include <QPair>
#include <QString>

#include "app/settings/SettingsBinding.h"
#include "platformgui/PropertyPage.h"

class CSettingsStore;
class CComboBox;

class CGsGeneralPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 106;
    enum Controls {
        IdPrevious = 1073,
        IdLoadLayout = 1074,
        IdBrowse = 1071,
        IdLayoutName = 1072,
        IdSaveExitLayout = 2165,
        IdExitConfirm = 1834,
        IdExitCondition = 2270,
        IdUnrealPrice = 1060,
        IdUseClosePrice = 1136,
        IdUnrealOpt = 1062,
        IdUnrealNoQuote = 1947,
        IdOptDailyPnl = 2111,
        IdClickDrag = 1262,
        IdRowHilite = 1263,
        IdOeWnd = 1264,
        IdRealTime = 1790,
        IdLanguage = 2299,
        IdCountryCode = 2310,
        IdDelimiter = 1339,
        IdAvgPricePrec = 1265,
        IdClassicMode = 2333,
        IdSymAutoComplete = 1058,
        IdSymOnLeft = 1061,
        IdBringToFront = 2326
    };
    // The caption of the page's warnings and their texts.
    enum Texts : UINT {
        TextSelectLayout = 3622,
        TextCaption = 3623,
        TextClickDrag = 3624,
        TextRowHilite = 3625,
        TextOeWnd = 3626,
        TextAvgPrec = 3627,
        TextOptDailyPnl = 3628,
        TextUnrealOpt = 3629,
        TextUnrealPrice = 3630,
        TextExitCondition = 3631,
        TextLanguageRestart = 6609,
        TextCountryCode = 6697,
        TextClassicRestart = 7485,
        // The items of the combo boxes, in item order.
        TextExitAlways = 29400, // ... 29403: the exit confirmation conditions
        TextBidAskPrice = 29404,
        TextLastPrice = 29405,
        TextMidPoint = 29406,
        TextDailyPnlClose = 29407,
        TextDailyPnlOpeningPos = 29408,
        TextDragSymbol = 29409,
        TextSelectRows = 29410,
        TextHiliteSolid = 29411,
        TextHiliteBorder = 29412,
        TextOeLevelOne = 29413,
        TextOeList = 29414
    };

    CGsGeneralPg();

    // The values the page shows and returns.
    QString m_strStartingLayout; // a path, or empty for the settings of the last shutdown
    bool m_bSaveExitLayout = false;
    bool m_bExitConfirm = true;
    int m_nExitCfrmCond = 0;
    int m_nUnrealPrice = 2; // 1 bid/ask, 2 last
    bool m_bUseClosePrice = false;
    int m_nUnrealOpt = 1;
    bool m_bUnrealNoQuote = false;
    int m_nOppDailyPnl = 0;
    int m_nClickDrag = 0;
    int m_nRowHilite = 0;
    int m_nOeWnd = 0;
    bool m_bRealTime = false;
    int m_nLanguage = 0;
    QString m_strCountryCode;
    QString m_strDelimiter = QStringLiteral(",");
    int m_nAvgPricePrec = 4;
    int m_nClassicMode = 0;
    bool m_bSymAutoComplete = true;
    bool m_bSymOnLeft = false;
    bool m_bBringToFront = false;
    // Manager stations have no live position values; the list order entry may be off.
    bool m_bManager = false;
    bool m_bListOeEnabled = true;

    // The country code is the one stored for the next run: the store keeps the one read at
    // start-up for the whole run.
    void LoadFrom(const CSettingsStore& store);
    // Writes the page's keys and sets the store's members (all but the country code, which
    // takes effect at the next start), and tells the trader what needs a restart. The
    // changes that other parts must hear of (the account totals) are the sheet's.
    void SaveTo(CSettingsStore& store);

    bool OnInitDialog() override;
    bool OnKillActive() override;
    void OnRestoreDefaults() override;

    // The languages offered: installed bundles only.
    static QList<QPair<int, QString>> OfferedLanguages();

private:
    void ShowValues();
    void ReadControls();
    void UpdateEnabling();
    void OnBrowse();
    bool Refuse(const QString& text, int focusId);

    CSettingsBinding m_binding;
    int m_nLanguageLoaded = 0;
    int m_nClassicModeLoaded = 0;
    QString m_strCountryCodeLoaded;
};
