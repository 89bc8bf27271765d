/*
 * Moves the quote settings between the store, the page's members and its controls, mostly through
 * the binding object. The password, the volatility choice and the interest rates are not bound, so
 * LoadFrom, ShowValues, ReadControls and SaveTo carry them by hand where they apply. LoadFrom also
 * records the values the page started with, and SaveTo compares against them to decide whether
 * options must be priced again and whether the combined-quotes choice changed. LoadFrom has to
 * come before the dialog is shown, and ReadControls before SaveTo, which looks only at the
 * members.
 */
#include "app/settings/GsQuotesPg.h"

#include <limits>

#include "app/frames/ModalDialog.h"
#include "app/settings/InterestRateDlg.h"
#include "app/settings/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "core/session/IniTranslate.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/Resources.h"
#include "platform/UserNumber.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"

// These two texts are compared exactly and are not translated. A new page copies ImpliedVolatility
// in a member initializer, so no page may be constructed during another file's static
// initialization.
const QString CGsQuotesPg::ServerVolatility = QStringLiteral("Server Volatility");
const QString CGsQuotesPg::ImpliedVolatility = QStringLiteral("Implied Volatility");

namespace {
constexpr int MinPrecision = 2;
constexpr int MaxPrecision = 6;

// The threshold is a quantity: shown grouped.
const CSettingsBinding::CConverter kThreshold = {
    [](const QVariant& value) { return QVariant(CGsQuotesPg::FormatThreshold(value.toInt())); },
    [](const QVariant& shown) { return QVariant(CGsQuotesPg::ParseThreshold(shown.toString())); },
};
} // namespace

CGsQuotesPg::CGsQuotesPg() : CPropertyPage(TemplateId)
{
    using S = CSettingsStore;
    using C = CSettingsBinding::Control;
    m_binding.Bind(IdPrecision, C::ComboText, m_nPrecision, &S::m_Precision);
    m_binding.Bind(IdMinPrecision, C::Check, m_bMinPrecision, &S::m_MinPrecision);
    // Restoring defaults uses false here, although the member itself starts out true.
    m_binding.Bind(IdPrePostTrades, C::Check, m_bPrePostTrades, &S::m_PrePostTrades).RestoreTo(false);
    m_binding.Bind(IdShowLastTick, C::Check, m_bShowLastTick, &S::m_ShowLastTick);
    m_binding.Bind(IdParentheses, C::Check, m_bParentheses, &S::m_Parentheses);
    m_binding.Bind(IdSizeHundreds, C::Check, m_bSizeHundreds, &S::m_SizeHundreds);
    m_binding.Bind(IdVolThousands, C::Check, m_bVolThousands, &S::m_VolThousands);
    m_binding.Bind(IdVolThreshold, C::Edit, m_nVolThreshold, &S::m_VolThreshold, &kThreshold);
    m_binding.Bind(IdAxCombineQuotes, C::Check, m_bAxCombineQuotes, &S::m_AxCombineQuotes);
    m_binding.Bind(IdFullBrazil, C::Check, m_bFullBrazil, &S::m_L2FullBrazil);
    m_binding.Bind(IdESignalQuotes, C::Check, m_bESignalQuotes, &S::m_ESignalQuotes);
    // The password has no binding of its own, so it is handed to the store and written along with
    // the user name.
    m_binding.Bind(IdESignalUsername, C::Edit, m_strESignalUsername, &S::m_ESignalUsername)
        .AfterSave([this](S& s) {
            s.m_ESignalPassword = m_strESignalPassword;
            s.WriteESignalPassword();
        });
    m_binding.Bind(IdGreekModel, C::ComboIndex, m_nGreekModel, &S::m_GreekModel);
    // The volatility choice is not bound either; it is saved in the callback of the steps'
    // binding.
    m_binding.Bind(IdBinomSteps, C::Edit, m_nBinomSteps, &S::m_BinomSteps).AfterSave([this](S& s) {
        // The volatility choice is two keys.
        s.SetVolatilityChoice(m_strVolatility);
        s.WriteKey(*S::KeyOf(&S::m_VolType));
        s.WriteKey(*S::KeyOf(&S::m_Volatility));
    });
    m_binding.Bind(IdServerIntRates, C::Check, m_bServerIntRates, &S::m_ServerIntRates);

    MapCommand(IdVolThousands, [this] { UpdateEnabling(); });
    MapCommand(IdESignalQuotes, [this] { UpdateEnabling(); });
    MapCommand(IdServerIntRates, [this] { UpdateEnabling(); });
    MapCommand(IdConfigure, [this] { OnConfigure(); });
    MapNotify(IdGreekModel, CBN_SELCHANGE, [this] { UpdateEnabling(); });
    // The threshold is a quantity: grouped again when the user leaves it.
    MapNotify(IdVolThreshold, EN_KILLFOCUS, [this] {
        SetDlgItemText(IdVolThreshold, FormatThreshold(ParseThreshold(GetDlgItemText(IdVolThreshold))));
    });
}

QString CGsQuotesPg::FormatThreshold(int value)
{
    // No decimals and with grouping, so that 1000000 shows as 1,000,000 where the separator is a
    // comma.
    return Global().FormatNumber(double(value), 0, 0, true);
}

// The digits of the text with the separators removed (the leading number, as the box
// groups it); 0 when there are none.
int CGsQuotesPg::ParseThreshold(const QString& text)
{
    QString digits = text.trimmed();
    // Commas are dropped whatever the user's separator is, and then that separator as well.
    digits.remove(QLatin1Char(','));
    const QString& sep = Global().m_numberSettings.thousandsSep;
    if (!sep.isEmpty()) digits.remove(sep);
    qint64 value = 0;
    for (QChar c : digits) {
        // Parsing stops at the first character that is not a digit: "12a3" gives 12, and "-5"
        // gives 0.
        if (!c.isDigit()) break;
        value = value * 10 + c.digitValue();
        // The limit is tested after each digit, so value is at most the int maximum before the
        // next multiplication and cannot overflow 64 bits. "9999999999" gives 2147483647.
        if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    }
    return int(value);
}

void CGsQuotesPg::LoadFrom(const CSettingsStore& s, const CBaseCache& cache)
{
    m_binding.Load(s);
    m_strESignalPassword = s.m_ESignalPassword;
    m_strVolatility = s.GetVolatilityChoice();
    // The page takes a fresh copy, so months left from an earlier load do not survive.
    m_interestRates.clear();
    for (const auto& [month, rate] : cache.m_interestRates)
        m_interestRates.insert(month, rate);
    const CGlobal& g = Global();
    m_bShowAxCombine = !g.m_cmdInfo.m_bMgr && g.CanSendAutomationEvents();

    // The starting values must be taken after the binding has loaded the members, as SaveTo
    // measures changes against them.
    m_nGreekModelLoaded = m_nGreekModel;
    m_nBinomStepsLoaded = m_nBinomSteps;
    m_strVolatilityLoaded = m_strVolatility;
    m_bAxCombineLoaded = m_bAxCombineQuotes;
    m_bAxCombineChanged = false;
}

bool CGsQuotesPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The combo boxes are filled before ShowValues, which selects among their items.
    if (CComboBox* precision = GetDlgItemAs<CComboBox>(IdPrecision)) {
        precision->ResetContent();
        for (int i = MinPrecision; i <= MaxPrecision; ++i)
            precision->AddString(QString::number(i));
    }
    if (CComboBox* model = GetDlgItemAs<CComboBox>(IdGreekModel)) {
        model->ResetContent();
        // The item order is the meaning of m_nGreekModel: index 0 is Black Scholes, and index 1 is
        // Binomial, the one UpdateEnabling tests for.
        model->AddString(LoadResString(TextBlackScholes));
        model->AddString(LoadResString(TextBinomial));
    }
    if (CComboBox* volatility = GetDlgItemAs<CComboBox>(IdVolatility)) {
        volatility->ResetContent();
        volatility->AddString(LoadResString(TextServerVolatility));
        volatility->AddString(LoadResString(TextImpliedVolatility));
    }
    if (!m_bShowAxCombine) {
        m_bAxCombineQuotes = m_bAxCombineLoaded;
        GetDlgItem(IdAxCombineQuotes)->ShowWindow(SW_HIDE);
    }
    ShowValues();
    return true;
}

void CGsQuotesPg::ShowValues()
{
    m_binding.Show(*this);
    SetDlgItemText(IdESignalPassword, m_strESignalPassword);
    CComboBox* volatility = GetDlgItemAs<CComboBox>(IdVolatility);
    // A choice that is neither of the two sources is a percentage and selects no item.
    const int source = m_strVolatility == ServerVolatility ? 0 : m_strVolatility == ImpliedVolatility ? 1 : -1;
    volatility->SetCurSel(source);
    // The percentage is put in after SetCurSel, because clearing the selection of a combo box also
    // clears its edit text.
    if (source < 0) volatility->SetWindowText(UserNumber::FromPlain(m_strVolatility));
    UpdateEnabling();
}

void CGsQuotesPg::UpdateEnabling()
{
    GetDlgItem(IdVolThreshold)->EnableWindow(IsDlgButtonChecked(IdVolThousands) != 0);
    const bool esignal = IsDlgButtonChecked(IdESignalQuotes) != 0;
    GetDlgItem(IdESignalUsername)->EnableWindow(esignal);
    GetDlgItem(IdESignalPassword)->EnableWindow(esignal);
    // The number of steps matters to the binomial model only.
    GetDlgItem(IdBinomSteps)->EnableWindow(GetDlgItemAs<CComboBox>(IdGreekModel)->GetCurSel() == 1);
    GetDlgItem(IdConfigure)->EnableWindow(IsDlgButtonChecked(IdServerIntRates) == 0);
}

void CGsQuotesPg::OnConfigure()
{
    CInterestRateDlg dlg(this);
    DoModalDialog(dlg, false);
}

void CGsQuotesPg::ReadControls()
{
    // When the box is hidden, the binding would still read it, so the member's value is kept aside
    // and put back.
    const bool axCombine = m_bAxCombineQuotes;
    m_binding.Read(*this);
    if (!m_bShowAxCombine) m_bAxCombineQuotes = axCombine;
    m_strESignalPassword = GetDlgItemText(IdESignalPassword);
    // One of the two sources when the box shows its text, else the typed percentage.
    CComboBox* volatility = GetDlgItemAs<CComboBox>(IdVolatility);
    m_strVolatility = volatility->GetWindowText().trimmed();
    // The comparison is with the item texts in the user's language, so typing an item's full text
    // counts the same as picking it.
    if (m_strVolatility == volatility->GetLBText(0))
        m_strVolatility = ServerVolatility;
    else if (m_strVolatility == volatility->GetLBText(1))
        m_strVolatility = ImpliedVolatility;
    else // a percentage the trader typed, kept in the settings' form
        m_strVolatility = UserNumber::ToPlain(m_strVolatility);
}

bool CGsQuotesPg::OnKillActive()
{
    // This test comes before ReadControls, so that an index of -1 for "no selection" does not
    // reach m_nGreekModel.
    if (GetDlgItemAs<CComboBox>(IdGreekModel)->GetCurSel() < 0)
        return WarnAndFocus(LoadResString(TextGreekModel), LoadResString(TextCaption), IdGreekModel);
    ReadControls();
    return true;
}

void CGsQuotesPg::OnRestoreDefaults()
{
    const bool axCombine = m_bAxCombineQuotes;
    m_binding.RestoreDefaults();
    if (!m_bShowAxCombine) m_bAxCombineQuotes = axCombine;
    // The volatility and the password are outside the binding, so its defaults do not cover them.
    // The local interest rates are left as they are.
    m_strVolatility = ImpliedVolatility;
    m_strESignalPassword.clear();
    ShowValues();
}

void CGsQuotesPg::SaveTo(CSettingsStore& s, CBaseCache& cache)
{
    m_binding.Save(s);

    // The cache's table is emptied first, so that months deleted in the dialog disappear from it
    // too.
    cache.m_interestRates.clear();
    for (auto it = m_interestRates.cbegin(); it != m_interestRates.cend(); ++it)
        cache.m_interestRates.insert_or_assign(it.key(), it.value());
    cache.SaveInterestRates();

    // The cache's pricing follows the keys just written.
    cache.LoadQuoteSettings();
    if (m_nGreekModel != m_nGreekModelLoaded || m_nBinomSteps != m_nBinomStepsLoaded ||
        m_strVolatility != m_strVolatilityLoaded)
        cache.RecalcOptionQuotes(QString(), true);

    // The change is worked out before the starting values are renewed below. After that, a second
    // SaveTo without edits neither prices options again nor reports a change.
    m_bAxCombineChanged = m_bAxCombineQuotes != m_bAxCombineLoaded;
    m_nGreekModelLoaded = m_nGreekModel;
    m_nBinomStepsLoaded = m_nBinomSteps;
    m_strVolatilityLoaded = m_strVolatility;
    m_bAxCombineLoaded = m_bAxCombineQuotes;
}
