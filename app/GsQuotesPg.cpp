/*
 * Edits the quote display, the quote login, the option pricing settings and a copy of the interest
 * rates. LoadFrom takes the values from the store and the cache and remembers the ones whose
 * change matters later; OnInitDialog and ShowValues then display them. OnKillActive insists on a
 * pricing model and lets ReadControls take the input back. SaveTo works in a fixed order: the
 * store, the desktop file written from the store, then the cache, which rereads its settings and
 * recalculates option quotes only if the pricing inputs changed.
 */
#include "app/GsQuotesPg.h"

#include <limits>

#include "app/InterestRateDlg.h"
#include "app/ModalDialog.h"
#include "app/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "core/session/IniTranslate.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"

// These two fixed words are what the page keeps for the volatility source. The box shows resource
// texts instead, so ReadControls has to turn a shown text back into one of these.
const QString CGsQuotesPg::ServerVolatility = QStringLiteral("Server Volatility");
const QString CGsQuotesPg::ImpliedVolatility = QStringLiteral("Implied Volatility");

namespace {
const QString kQuotesGeneral = QStringLiteral("General");
const QString kLevelTwo = QStringLiteral("OES-LevelTwo");
// The precision list runs from 2 to 6, so a precision of 4 stands at index 2.
constexpr int MinPrecision = 2;
constexpr int MaxPrecision = 6;
constexpr int DefaultThreshold = 1000000;
} // namespace

CGsQuotesPg::CGsQuotesPg() : CPropertyPage(TemplateId)
{
    MapCommand(IdVolThousands, [this] { UpdateEnabling(); });
    MapCommand(IdESignalQuotes, [this] { UpdateEnabling(); });
    MapCommand(IdServerIntRates, [this] { UpdateEnabling(); });
    MapCommand(IdConfigure, [this] { OnConfigure(); });
    MapNotify(IdGreekModel, CBN_SELCHANGE, [this] { UpdateEnabling(); });
    // The threshold is a quantity: grouped again when the user leaves it.
    MapNotify(IdVolThreshold, EN_KILLFOCUS, [this] {
        // Parsing and formatting again gives each entry one shape: "2500000" and "2,500,000" both
        // become the number 2500000, and text without digits becomes 0.
        SetDlgItemText(IdVolThreshold, FormatThreshold(ParseThreshold(GetDlgItemText(IdVolThreshold))));
    });
}

CComboBox* CGsQuotesPg::Combo(int id) const
{
    return dynamic_cast<CComboBox*>(GetDlgItem(id));
}

QString CGsQuotesPg::FormatThreshold(int value)
{
    return Global().FormatNumber(double(value), 0, 0, true);
}

// The digits of the text with the separators removed (the leading number, as the box
// groups it); 0 when there are none.
int CGsQuotesPg::ParseThreshold(const QString& text)
{
    QString digits = text.trimmed();
    // The comma is removed whatever the configured separator is, so text grouped either way can be
    // read.
    digits.remove(QLatin1Char(','));
    const QString& sep = Global().m_numberSettings.thousandsSep;
    if (!sep.isEmpty()) digits.remove(sep);
    qint64 value = 0;
    // Reading stops at the first character that is not a digit: "1,500abc" gives 1500, and "-5"
    // gives 0.
    for (QChar c : digits) {
        if (!c.isDigit()) break;
        value = value * 10 + c.digitValue();
        // The limit is tested after each digit, so the 64-bit value cannot overflow however long
        // the text is. "3000000000" returns 2147483647.
        if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    }
    return int(value);
}

void CGsQuotesPg::LoadFrom(const CSettingsStore& s, const CBaseCache& cache)
{
    m_nPrecision = s.m_Precision;
    m_bMinPrecision = s.m_MinPrecision;
    m_bPrePostTrades = s.m_PrePostTrades;
    m_bShowLastTick = s.m_ShowLastTick;
    m_bParentheses = s.m_Parentheses;
    m_bSizeHundreds = s.m_SizeHundreds;
    m_bVolThousands = s.m_VolThousands;
    m_nVolThreshold = s.m_VolThreshold;
    m_bAxCombineQuotes = s.m_AxCombineQuotes;
    m_bFullBrazil = s.m_L2FullBrazil;
    m_bESignalQuotes = s.m_ESignalQuotes;
    m_strESignalUsername = s.m_ESignalUsername;
    m_strESignalPassword = s.m_ESignalPassword;
    m_nGreekModel = s.m_GreekModel;
    m_nBinomSteps = s.m_BinomSteps;
    m_strVolatility = s.GetVolatilityChoice();
    m_bServerIntRates = s.m_ServerIntRates;
    // Emptied first, so that loading again leaves no month behind that the cache has dropped.
    m_interestRates.clear();
    for (const auto& [month, rate] : cache.m_interestRates)
        m_interestRates.insert(month, rate);
    const CGlobal& g = Global();
    // The combine option is offered only to a session that is not a manager's and may send
    // automation events.
    m_bShowAxCombine = !g.m_cmdInfo.m_bMgr && g.CanSendAutomationEvents();

    // Taken at load, so SaveTo can compare correctly even if the page was never displayed.
    m_nGreekModelLoaded = m_nGreekModel;
    m_nBinomStepsLoaded = m_nBinomSteps;
    m_strVolatilityLoaded = m_strVolatility;
    m_bAxCombineLoaded = m_bAxCombineQuotes;
    m_bAxCombineChanged = false;
}

bool CGsQuotesPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (CComboBox* precision = Combo(IdPrecision)) {
        precision->ResetContent();
        for (int i = MinPrecision; i <= MaxPrecision; ++i)
            precision->AddString(QString::number(i));
    }
    if (CComboBox* model = Combo(IdGreekModel)) {
        model->ResetContent();
        // The index is the stored model number: 0 for Black-Scholes, 1 for binomial.
        // UpdateEnabling relies on the 1 to offer the number of steps.
        model->AddString(LoadResString(TextBlackScholes));
        model->AddString(LoadResString(TextBinomial));
    }
    if (CComboBox* volatility = Combo(IdVolatility)) {
        volatility->ResetContent();
        // The order is fixed: ShowValues selects the server source as 0 and the implied one as 1,
        // and ReadControls compares with the same two entries.
        volatility->AddString(LoadResString(TextServerVolatility));
        volatility->AddString(LoadResString(TextImpliedVolatility));
    }
    if (!m_bShowAxCombine) {
        // A hidden option returns to its loaded value, so saving writes back what was there.
        m_bAxCombineQuotes = m_bAxCombineLoaded;
        GetDlgItem(IdAxCombineQuotes)->ShowWindow(SW_HIDE);
    }
    ShowValues();
    return true;
}

void CGsQuotesPg::ShowValues()
{
    CComboBox* precision = Combo(IdPrecision);
    // A precision outside the list is not found and leaves the box without a selection;
    // ReadControls then keeps the stored number.
    precision->SetCurSel(precision->FindStringExact(-1, QString::number(m_nPrecision)));
    CheckDlgButton(IdMinPrecision, m_bMinPrecision);
    CheckDlgButton(IdPrePostTrades, m_bPrePostTrades);
    CheckDlgButton(IdShowLastTick, m_bShowLastTick);
    CheckDlgButton(IdParentheses, m_bParentheses);
    CheckDlgButton(IdSizeHundreds, m_bSizeHundreds);
    CheckDlgButton(IdVolThousands, m_bVolThousands);
    SetDlgItemText(IdVolThreshold, FormatThreshold(m_nVolThreshold));
    CheckDlgButton(IdAxCombineQuotes, m_bAxCombineQuotes);
    CheckDlgButton(IdFullBrazil, m_bFullBrazil);
    CheckDlgButton(IdESignalQuotes, m_bESignalQuotes);
    SetDlgItemText(IdESignalUsername, m_strESignalUsername);
    SetDlgItemText(IdESignalPassword, m_strESignalPassword);
    // A stored model other than 0 or 1 shows as no selection, and OnKillActive holds the page
    // until one is chosen.
    Combo(IdGreekModel)->SetCurSel(m_nGreekModel >= 0 && m_nGreekModel <= 1 ? m_nGreekModel : -1);
    SetDlgItemText(IdBinomSteps, QString::number(m_nBinomSteps));
    CComboBox* volatility = Combo(IdVolatility);
    // -1 stands for a percentage typed by the user, such as "25", which matches neither source.
    const int source = m_strVolatility == ServerVolatility ? 0 : m_strVolatility == ImpliedVolatility ? 1 : -1;
    volatility->SetCurSel(source);
    // Has to follow SetCurSel, because selecting -1 clears the text of the box.
    if (source < 0) volatility->SetWindowText(m_strVolatility);
    CheckDlgButton(IdServerIntRates, m_bServerIntRates);
    UpdateEnabling();
}

// Reads the controls, so it is right both after ShowValues and in the middle of editing. The rates
// can be configured only while the server's rates are switched off, and the steps only for the
// binomial model.
void CGsQuotesPg::UpdateEnabling()
{
    GetDlgItem(IdVolThreshold)->EnableWindow(IsDlgButtonChecked(IdVolThousands) != 0);
    const bool esignal = IsDlgButtonChecked(IdESignalQuotes) != 0;
    GetDlgItem(IdESignalUsername)->EnableWindow(esignal);
    GetDlgItem(IdESignalPassword)->EnableWindow(esignal);
    GetDlgItem(IdBinomSteps)->EnableWindow(Combo(IdGreekModel)->GetCurSel() == 1);
    GetDlgItem(IdConfigure)->EnableWindow(IsDlgButtonChecked(IdServerIntRates) == 0);
}

void CGsQuotesPg::OnConfigure()
{
    CInterestRateDlg dlg(this);
    DoModalDialog(dlg, false);
}

void CGsQuotesPg::ReadControls()
{
    CComboBox* precision = Combo(IdPrecision);
    // Reads the number from the text, not the index: the entry at index 2 gives 4.
    if (precision->GetCurSel() >= 0) m_nPrecision = precision->GetLBText(precision->GetCurSel()).toInt();
    m_bMinPrecision = IsDlgButtonChecked(IdMinPrecision) != 0;
    m_bPrePostTrades = IsDlgButtonChecked(IdPrePostTrades) != 0;
    m_bShowLastTick = IsDlgButtonChecked(IdShowLastTick) != 0;
    m_bParentheses = IsDlgButtonChecked(IdParentheses) != 0;
    m_bSizeHundreds = IsDlgButtonChecked(IdSizeHundreds) != 0;
    m_bVolThousands = IsDlgButtonChecked(IdVolThousands) != 0;
    m_nVolThreshold = ParseThreshold(GetDlgItemText(IdVolThreshold));
    // While the option is hidden its box is not read, so the loaded value stands.
    if (m_bShowAxCombine) m_bAxCombineQuotes = IsDlgButtonChecked(IdAxCombineQuotes) != 0;
    m_bFullBrazil = IsDlgButtonChecked(IdFullBrazil) != 0;
    m_bESignalQuotes = IsDlgButtonChecked(IdESignalQuotes) != 0;
    m_strESignalUsername = GetDlgItemText(IdESignalUsername);
    m_strESignalPassword = GetDlgItemText(IdESignalPassword);
    m_nGreekModel = Combo(IdGreekModel)->GetCurSel();
    // Text that is not a whole number gives 0.
    m_nBinomSteps = GetDlgItemText(IdBinomSteps).trimmed().toInt();
    // One of the two sources when the box shows its text, else the typed percentage.
    CComboBox* volatility = Combo(IdVolatility);
    // The text is compared with the displayed entries, so picking a source and typing its name
    // have the same effect. Typing " 25 " matches neither and is kept as "25".
    m_strVolatility = volatility->GetWindowText().trimmed();
    if (m_strVolatility == volatility->GetLBText(0))
        m_strVolatility = ServerVolatility;
    else if (m_strVolatility == volatility->GetLBText(1))
        m_strVolatility = ImpliedVolatility;
    m_bServerIntRates = IsDlgButtonChecked(IdServerIntRates) != 0;
}

// The model is the one field that blocks leaving the page; returning false comes before
// ReadControls, so the copies stay as they were.
bool CGsQuotesPg::OnKillActive()
{
    if (Combo(IdGreekModel)->GetCurSel() < 0) {
        PlatformMessageBox(this, LoadResString(TextGreekModel), LoadResString(TextCaption), MB_OK | MB_ICONWARNING);
        GotoDlgCtrl(GetDlgItem(IdGreekModel));
        return false;
    }
    ReadControls();
    return true;
}

// Resets the copies and the screen; the store, the file and the cache are not touched until
// SaveTo. The interest rates have no default here and stay as they are.
void CGsQuotesPg::OnRestoreDefaults()
{
    m_nPrecision = 2;
    m_strVolatility = ImpliedVolatility;
    m_bShowLastTick = true;
    m_bSizeHundreds = true;
    m_bVolThousands = true;
    m_nVolThreshold = DefaultThreshold;
    m_bParentheses = false;
    m_bMinPrecision = false;
    m_bPrePostTrades = false;
    m_bESignalQuotes = false;
    // A hidden option is left alone, as the user could not see that it had been reset.
    if (m_bShowAxCombine) m_bAxCombineQuotes = false;
    m_bFullBrazil = false;
    m_bServerIntRates = true;
    m_nGreekModel = 0;
    // Kept ready although the default model is Black-Scholes; the box is greyed until the binomial
    // model is chosen.
    m_nBinomSteps = 30;
    m_strESignalUsername.clear();
    m_strESignalPassword.clear();
    ShowValues();
}

void CGsQuotesPg::SaveTo(CSettingsStore& s, CBaseCache& cache)
{
    const QString& desktop = Global().m_desktopFile;
    // The store is filled completely before any key is written, since the writes below take their
    // values from it.
    s.m_Precision = m_nPrecision;
    s.m_MinPrecision = m_bMinPrecision;
    s.m_PrePostTrades = m_bPrePostTrades;
    s.m_ShowLastTick = m_bShowLastTick;
    s.m_Parentheses = m_bParentheses;
    s.m_SizeHundreds = m_bSizeHundreds;
    s.m_VolThousands = m_bVolThousands;
    s.m_VolThreshold = m_nVolThreshold;
    s.m_AxCombineQuotes = m_bAxCombineQuotes;
    s.m_L2FullBrazil = m_bFullBrazil;
    s.m_ESignalQuotes = m_bESignalQuotes;
    s.m_ESignalUsername = m_strESignalUsername;
    s.m_ESignalPassword = m_strESignalPassword;
    s.m_GreekModel = m_nGreekModel;
    s.m_BinomSteps = m_nBinomSteps;
    s.SetVolatilityChoice(m_strVolatility);
    s.m_ServerIntRates = m_bServerIntRates;

    WriteIniInt(kQuotesGeneral, QStringLiteral("Precision"), s.m_Precision, desktop);
    WriteIniInt(kQuotesGeneral, QStringLiteral("MinPrecision"), s.m_MinPrecision ? 1 : 0, desktop);
    WriteIniInt(kQuotesGeneral, QStringLiteral("PrePostTrades"), s.m_PrePostTrades ? 1 : 0, desktop);
    WriteIniInt(kQuotesGeneral, QStringLiteral("ShowLastTick"), s.m_ShowLastTick ? 1 : 0, desktop);
    WriteIniInt(kQuotesGeneral, QStringLiteral("Parentheses"), s.m_Parentheses ? 1 : 0, desktop);
    WriteIniInt(kQuotesGeneral, QStringLiteral("SizeHundreds"), s.m_SizeHundreds ? 1 : 0, desktop);
    WriteIniInt(kQuotesGeneral, QStringLiteral("VolThousands"), s.m_VolThousands ? 1 : 0, desktop);
    WriteIniInt(kQuotesGeneral, QStringLiteral("VolThreshold"), s.m_VolThreshold, desktop);
    WriteIniInt(kQuotesGeneral, QStringLiteral("AxCombineQuotes"), s.m_AxCombineQuotes ? 1 : 0, desktop);
    WriteIniInt(kLevelTwo, QStringLiteral("FullBrazil"), s.m_L2FullBrazil ? 1 : 0, desktop);
    WriteIniInt(kQuotesGeneral, QStringLiteral("ESignalQuotes"), s.m_ESignalQuotes ? 1 : 0, desktop);
    // The user name as typed: no translation of stored words.
    Ini::WriteString(kQuotesGeneral, QStringLiteral("ESignalUsername"), s.m_ESignalUsername, desktop);
    // Has to come after the password has been assigned to the store above, because the call is
    // given no value of its own.
    s.WriteESignalPassword();
    WriteIniInt(kQuotesGeneral, QStringLiteral("GreekModel"), s.m_GreekModel, desktop);
    WriteIniInt(kQuotesGeneral, QStringLiteral("BinomSteps"), s.m_BinomSteps, desktop);
    // The file holds a type and a number rather than the choice text, so both are written only
    // after SetVolatilityChoice has run.
    WriteIniInt(kQuotesGeneral, QStringLiteral("VolType"), s.m_VolType, desktop);
    WriteIniDouble(kQuotesGeneral, QStringLiteral("Volatility"), s.m_Volatility, desktop);
    WriteIniInt(kQuotesGeneral, QStringLiteral("ServerIntRates"), s.m_ServerIntRates ? 1 : 0, desktop);

    // Cleared first so that months missing from the page's table disappear; insert_or_assign alone
    // would only add or overwrite.
    cache.m_interestRates.clear();
    for (auto it = m_interestRates.cbegin(); it != m_interestRates.cend(); ++it)
        cache.m_interestRates.insert_or_assign(it.key(), it.value());
    cache.SaveInterestRates();

    // The cache's pricing follows the keys just written.
    cache.LoadQuoteSettings();
    // Runs after LoadQuoteSettings, so the new settings are in place. Going from 30 to 50 steps
    // triggers the recalculation; a changed precision does not, as it is not among the values
    // compared.
    if (m_nGreekModel != m_nGreekModelLoaded || m_nBinomSteps != m_nBinomStepsLoaded ||
        m_strVolatility != m_strVolatilityLoaded)
        cache.RecalcOptionQuotes(QString(), true);

    // Must be worked out before the loaded value is replaced below; afterwards the two would be
    // equal and the change would be lost.
    m_bAxCombineChanged = m_bAxCombineQuotes != m_bAxCombineLoaded;
    // The saved values become the new basis, so a second save without edits does not recalculate
    // the quotes again.
    m_nGreekModelLoaded = m_nGreekModel;
    m_nBinomStepsLoaded = m_nBinomSteps;
    m_strVolatilityLoaded = m_strVolatility;
    m_bAxCombineLoaded = m_bAxCombineQuotes;
}
