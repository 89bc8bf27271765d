#pragma once
// CGsQuotesPg (dialog 1723, "Quotes"): price display, eSignal market data, the Greeks'
// pricing model and the interest rates. The settings sheet fills it from the settings store
// and the data cache (LoadFrom) before it is shown, it checks itself when the user leaves it
// (OnKillActive), and after OK the sheet has it write its keys (SaveTo). The page works on
// its own copy of the cache's local interest rates, which "Configure..." edits
// (CInterestRateDlg); nothing in the cache changes before SaveTo.
#include <QMap>
#include <QString>

#include "app/settings/SettingsBinding.h"
#include "platformgui/PropertyPage.h"
#include "platform/ResourceIds.h"

class CBaseCache;
class CComboBox;
class CSettingsStore;

class CGsQuotesPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = IDD_GS_QUOTES_PG;
    enum Controls {
        IdPrecision = IDC_GS_QUOTES_PG_PRECISION,
        IdMinPrecision = IDC_GS_QUOTES_PG_MIN_PRECISION,
        IdPrePostTrades = IDC_GS_QUOTES_PG_PRE_POST_TRADES,
        IdShowLastTick = IDC_GS_QUOTES_PG_SHOW_LAST_TICK,
        IdParentheses = IDC_GS_QUOTES_PG_PARENTHESES,
        IdSizeHundreds = IDC_GS_QUOTES_PG_SIZE_HUNDREDS,
        IdVolThousands = IDC_GS_QUOTES_PG_VOL_THOUSANDS,
        IdVolThreshold = IDC_GS_QUOTES_PG_VOL_THRESHOLD,
        IdAxCombineQuotes = IDC_GS_QUOTES_PG_AX_COMBINE_QUOTES,
        IdFullBrazil = IDC_GS_QUOTES_PG_FULL_BRAZIL,
        IdESignalQuotes = IDC_GS_QUOTES_PG_E_SIGNAL_QUOTES,
        IdESignalUsername = IDC_GS_QUOTES_PG_E_SIGNAL_USERNAME,
        IdESignalPassword = IDC_GS_QUOTES_PG_E_SIGNAL_PASSWORD,
        IdGreekModel = IDC_GS_QUOTES_PG_GREEK_MODEL,
        IdBinomSteps = IDC_GS_QUOTES_PG_BINOM_STEPS,
        IdVolatility = IDC_GS_QUOTES_PG_VOLATILITY,
        IdServerIntRates = IDC_GS_QUOTES_PG_SERVER_INT_RATES,
        IdConfigure = IDC_GS_QUOTES_PG_CONFIGURE
    };
    enum Texts : UINT {
        TextCaption = IDS_GS_GENERAL_PG_CAPTION,
        TextGreekModel = IDS_GS_QUOTES_PG_GREEK_MODEL,
        // The items of the combo boxes, in item order.
        TextBlackScholes = IDS_GS_QUOTES_PG_BLACK_SCHOLES,
        TextBinomial = IDS_GS_QUOTES_PG_BINOMIAL,
        TextServerVolatility = IDS_GS_QUOTES_PG_SERVER_VOLATILITY,
        TextImpliedVolatility = IDS_GS_QUOTES_PG_IMPLIED_VOLATILITY
    };
    // The two volatility sources as the store keeps them (the box shows them in the user's
    // language); any other text of the box is a percentage.
    static const QString ServerVolatility;
    static const QString ImpliedVolatility;

    CGsQuotesPg();

    // The values the page shows and returns.
    int m_nPrecision = 2; // 2 to 6
    bool m_bMinPrecision = false;
    bool m_bPrePostTrades = true;
    bool m_bShowLastTick = true;
    bool m_bParentheses = false;
    bool m_bSizeHundreds = true;
    bool m_bVolThousands = true;
    int m_nVolThreshold = 1000000;
    bool m_bAxCombineQuotes = false;
    bool m_bFullBrazil = false; // [OES-LevelTwo]
    bool m_bESignalQuotes = false;
    QString m_strESignalUsername;
    QString m_strESignalPassword; // in memory only; stored protected
    int m_nGreekModel = 0;        // 0 Black Scholes, 1 Binomial
    int m_nBinomSteps = 30;
    QString m_strVolatility = ImpliedVolatility; // the store's volatility choice text
    bool m_bServerIntRates = true;
    // The copy of the local interest rates: month "YYYYMM" -> rate as a fraction.
    QMap<QString, double> m_interestRates;
    // Manager stations and stations without the automation right have no combined quotes.
    bool m_bShowAxCombine = true;

    void LoadFrom(const CSettingsStore& store, const CBaseCache& cache);
    // Writes the page's keys, sets the store's members, hands the rates to the cache (and
    // its file), and has the cache price its options again when the model, the steps or
    // the volatility changed.
    void SaveTo(CSettingsStore& store, CBaseCache& cache);
    // After SaveTo: whether "Combine queued ActiveX quotes" changed, so that the run can
    // empty the automation server's queue of combined quotes.
    bool AxCombineQuotesChanged() const { return m_bAxCombineChanged; }

    bool OnInitDialog() override;
    bool OnKillActive() override;
    void OnRestoreDefaults() override;

    // The threshold as the edit shows it (grouped by the user's separator) and back.
    static QString FormatThreshold(int value);
    static int ParseThreshold(const QString& text);

private:
    CSettingsBinding m_binding;
    void ShowValues();
    void ReadControls();
    void UpdateEnabling();
    void OnConfigure();

    int m_nGreekModelLoaded = 0;
    int m_nBinomStepsLoaded = 30;
    QString m_strVolatilityLoaded;
    bool m_bAxCombineLoaded = false;
    bool m_bAxCombineChanged = false;
};
