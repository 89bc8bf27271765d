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
#include "platform/ResourceIds.h"

class CSettingsStore;
class CComboBox;

class CGsGeneralPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = IDD_GS_GENERAL_PG;
    enum Controls {
        IdPrevious = IDC_GS_GENERAL_PG_PREVIOUS,
        IdLoadLayout = IDC_GS_GENERAL_PG_LOAD_LAYOUT,
        IdBrowse = IDC_GS_GENERAL_PG_BROWSE,
        IdLayoutName = IDC_GS_GENERAL_PG_LAYOUT_NAME,
        IdSaveExitLayout = IDC_GS_GENERAL_PG_SAVE_EXIT_LAYOUT,
        IdExitConfirm = IDC_GS_GENERAL_PG_EXIT_CONFIRM,
        IdExitCondition = IDC_GS_GENERAL_PG_EXIT_CONDITION,
        IdUnrealPrice = IDC_GS_GENERAL_PG_UNREAL_PRICE,
        IdUseClosePrice = IDC_GS_GENERAL_PG_USE_CLOSE_PRICE,
        IdUnrealOpt = IDC_GS_GENERAL_PG_UNREAL_OPT,
        IdUnrealNoQuote = IDC_GS_GENERAL_PG_UNREAL_NO_QUOTE,
        IdOptDailyPnl = IDC_GS_GENERAL_PG_OPT_DAILY_PNL,
        IdClickDrag = IDC_GS_GENERAL_PG_CLICK_DRAG,
        IdRowHilite = IDC_GS_GENERAL_PG_ROW_HILITE,
        IdOeWnd = IDC_GS_GENERAL_PG_OE_WND,
        IdRealTime = IDC_GS_GENERAL_PG_REAL_TIME,
        IdLanguage = IDC_GS_GENERAL_PG_LANGUAGE,
        IdCountryCode = IDC_GS_GENERAL_PG_COUNTRY_CODE,
        IdDelimiter = IDC_GS_GENERAL_PG_DELIMITER,
        IdAvgPricePrec = IDC_GS_GENERAL_PG_AVG_PRICE_PREC,
        IdClassicMode = IDC_GS_GENERAL_PG_CLASSIC_MODE,
        IdSymAutoComplete = IDC_GS_GENERAL_PG_SYM_AUTO_COMPLETE,
        IdSymOnLeft = IDC_GS_GENERAL_PG_SYM_ON_LEFT,
        IdBringToFront = IDC_GS_GENERAL_PG_BRING_TO_FRONT
    };
    // The caption of the page's warnings and their texts.
    enum Texts : UINT {
        TextSelectLayout = IDS_GS_GENERAL_PG_SELECT_LAYOUT,
        TextCaption = IDS_GS_GENERAL_PG_CAPTION,
        TextClickDrag = IDS_GS_GENERAL_PG_CLICK_DRAG,
        TextRowHilite = IDS_GS_GENERAL_PG_ROW_HILITE,
        TextOeWnd = IDS_GS_GENERAL_PG_OE_WND,
        TextAvgPrec = IDS_GS_GENERAL_PG_AVG_PREC,
        TextOptDailyPnl = IDS_GS_GENERAL_PG_OPT_DAILY_PNL,
        TextUnrealOpt = IDS_GS_GENERAL_PG_UNREAL_OPT,
        TextUnrealPrice = IDS_GS_GENERAL_PG_UNREAL_PRICE,
        TextExitCondition = IDS_GS_GENERAL_PG_EXIT_CONDITION,
        TextLanguageRestart = IDS_GS_GENERAL_PG_LANGUAGE_RESTART,
        TextCountryCode = IDS_GS_GENERAL_PG_COUNTRY_CODE,
        TextClassicRestart = IDS_GS_GENERAL_PG_CLASSIC_RESTART,
        // The items of the combo boxes, in item order.
        TextExitAlways = IDS_GS_GENERAL_PG_EXIT_ALWAYS, // ... 29403: the exit confirmation conditions
        TextBidAskPrice = IDS_GS_GENERAL_PG_BID_ASK_PRICE,
        TextLastPrice = IDS_GS_GENERAL_PG_LAST_PRICE,
        TextMidPoint = IDS_GS_GENERAL_PG_MID_POINT,
        TextDailyPnlClose = IDS_GS_GENERAL_PG_DAILY_PNL_CLOSE,
        TextDailyPnlOpeningPos = IDS_GS_GENERAL_PG_DAILY_PNL_OPENING_POS,
        TextDragSymbol = IDS_GS_GENERAL_PG_DRAG_SYMBOL,
        TextSelectRows = IDS_GS_GENERAL_PG_SELECT_ROWS,
        TextHiliteSolid = IDS_GS_GENERAL_PG_HILITE_SOLID,
        TextHiliteBorder = IDS_GS_GENERAL_PG_HILITE_BORDER,
        TextOeLevelOne = IDS_GS_GENERAL_PG_OE_LEVEL_ONE,
        TextOeList = IDS_GS_GENERAL_PG_OE_LIST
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
