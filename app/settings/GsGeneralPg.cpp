/*
 * Holds the general page of the settings sheet. Most values go through m_binding, which links a
 * control, a member and a store key; the layout, language and country code are handled by hand
 * beside it. LoadFrom fills the members, ShowValues puts them into the controls, OnKillActive
 * checks the controls and reads them back, and SaveTo writes the members. LoadFrom has to come
 * first, as OnInitDialog depends on flags it sets.
 */
#include "app/settings/GsGeneralPg.h"

#include <algorithm>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "app/shell/LayoutsBar.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Edit.h"
#include "platformgui/MessageBox.h"

namespace {
const QString kGeneral = QStringLiteral("General");

// The items' texts from the resource library, in item order.
void Fill(CComboBox* combo, std::initializer_list<UINT> texts)
{
    // A template without this combo box is tolerated.
    if (!combo) return;
    combo->ResetContent();
    for (UINT text : texts)
        combo->AddString(LoadResString(text));
}

// The file name of a path: the text after the last separator.
QString FileNameOf(const QString& path)
{
    // Either kind of separator counts, whichever comes last. With none the index is -1, so mid(0)
    // gives the whole text.
    const int at = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(at + 1);
}
} // namespace

// Sets up the bindings and handlers; values arrive later with LoadFrom.
CGsGeneralPg::CGsGeneralPg() : CPropertyPage(TemplateId)
{
    using S = CSettingsStore;
    using C = CSettingsBinding::Control;
    // In the order the keys are written ("ExitCfrmCond" last of the desktop file's).
    m_binding.Bind(IdSaveExitLayout, C::Check, m_bSaveExitLayout, &S::m_SaveExitLayout);
    m_binding.Bind(IdExitConfirm, C::Check, m_bExitConfirm, &S::m_ExitConfirm);
    // The stored value counts from one while the combo box counts from zero, so index 1 is the
    // value 2. Code that tests the member must use 1 and 2, and code that tests the selection 0
    // and 1.
    m_binding.Bind(IdUnrealPrice, C::ComboIndex, m_nUnrealPrice, &S::m_UnrealPrice, &SettingsConverters::IndexFromOne);
    m_binding.Bind(IdUseClosePrice, C::Check, m_bUseClosePrice, &S::m_UseClosePrice);
    m_binding.Bind(IdUnrealOpt, C::ComboIndex, m_nUnrealOpt, &S::m_UnrealOpt);
    m_binding.Bind(IdUnrealNoQuote, C::Check, m_bUnrealNoQuote, &S::m_UnrealNoQuote);
    m_binding.Bind(IdOptDailyPnl, C::ComboIndex, m_nOppDailyPnl, &S::m_OppDailyPnl);
    m_binding.Bind(IdClickDrag, C::ComboIndex, m_nClickDrag, &S::m_ClickDrag);
    m_binding.Bind(IdRowHilite, C::ComboIndex, m_nRowHilite, &S::m_RowHilite);
    m_binding.Bind(IdOeWnd, C::ComboIndex, m_nOeWnd, &S::m_OeWnd);
    m_binding.Bind(IdRealTime, C::Check, m_bRealTime, &S::m_RealTime);
    // Bound by text, so the number is the one shown, such as 4, and not its position in the list.
    m_binding.Bind(IdAvgPricePrec, C::ComboText, m_nAvgPricePrec, &S::m_AvgPricePrec);
    // Restoring the defaults turns this one off explicitly.
    m_binding.Bind(IdSymAutoComplete, C::Check, m_bSymAutoComplete, &S::m_SymAutoComplete).RestoreTo(false);
    m_binding.Bind(IdSymOnLeft, C::Check, m_bSymOnLeft, &S::m_SymOnLeft);
    m_binding.Bind(IdBringToFront, C::Check, m_bBringToFront, &S::m_BringToFront);
    m_binding.Bind(IdExitCondition, C::ComboIndex, m_nExitCfrmCond, &S::m_ExitCfrmCond);
    // The station's settings rather than the layout's (".\$JuxGlobal.ini").
    m_binding.Bind(IdClassicMode, C::Check, m_nClassicMode, &S::m_ClassicMode);
    m_binding.Bind(IdDelimiter, C::Edit, m_strDelimiter, &S::m_Delimiter);

    MapCommand(IdBrowse, [this] { OnBrowse(); });
    MapCommand(IdPrevious, [this] { UpdateEnabling(); });
    MapCommand(IdLoadLayout, [this] { UpdateEnabling(); });
    MapCommand(IdExitConfirm, [this] { UpdateEnabling(); });
    MapNotify(IdUnrealPrice, CBN_SELCHANGE, [this] {
        // "Bid/Ask price" has no closing price to use.
        if (GetDlgItemAs<CComboBox>(IdUnrealPrice)->GetCurSel() == 0) CheckDlgButton(IdUseClosePrice, 0);
        UpdateEnabling();
    });
}

QList<QPair<int, QString>> CGsGeneralPg::OfferedLanguages()
{
    return CBaseApp::AvailableLanguages();
}

void CGsGeneralPg::LoadFrom(const CSettingsStore& s)
{
    m_binding.Load(s);
    m_strStartingLayout = s.ReadStartingLayout();
    // A negative stored value would select nothing, so it becomes the first entry.
    m_nOeWnd = std::max(0, m_nOeWnd);
    m_nLanguage = Ini::ReadInt(kGeneral, QStringLiteral("Language"), 0, s.m_globalIni);
    const CSettingsStore::KeyDef& country = *CSettingsStore::KeyOf(&CSettingsStore::m_CountryCode);
    // Read from the key's own file, with the store's current code used only when the file has
    // none.
    m_strCountryCode = Ini::ReadString(QLatin1String(country.section), QLatin1String(country.key), s.m_CountryCode,
                                       s.FileOf(country));
    m_bManager = Global().m_cmdInfo.m_bMgr;
    m_bListOeEnabled = Global().m_cmdInfo.m_bListOe;
    // What the restart messages compare with, whether or not the page is ever shown.
    m_nLanguageLoaded = m_nLanguage;
    m_nClassicModeLoaded = m_nClassicMode;
    m_strCountryCodeLoaded = m_strCountryCode;
}

bool CGsGeneralPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    Fill(GetDlgItemAs<CComboBox>(IdExitCondition), {TextExitAlways, TextExitAlways + 1, TextExitAlways + 2, TextExitAlways + 3});
    Fill(GetDlgItemAs<CComboBox>(IdUnrealPrice), {TextBidAskPrice, TextLastPrice});
    Fill(GetDlgItemAs<CComboBox>(IdUnrealOpt), {TextBidAskPrice, TextMidPoint});
    Fill(GetDlgItemAs<CComboBox>(IdOptDailyPnl), {TextDailyPnlClose, TextDailyPnlOpeningPos});
    Fill(GetDlgItemAs<CComboBox>(IdClickDrag), {TextDragSymbol, TextSelectRows});
    Fill(GetDlgItemAs<CComboBox>(IdRowHilite), {TextHiliteSolid, TextHiliteBorder});
    Fill(GetDlgItemAs<CComboBox>(IdOeWnd), {TextOeLevelOne, TextOeList});
    // The second entry goes away when the list form is not enabled for this run.
    if (!m_bListOeEnabled) GetDlgItemAs<CComboBox>(IdOeWnd)->DeleteString(1);
    if (CComboBox* prec = GetDlgItemAs<CComboBox>(IdAvgPricePrec)) {
        prec->ResetContent();
        for (const char* places : {"2", "4", "8"})
            prec->AddString(QLatin1String(places));
    }
    if (CComboBox* language = GetDlgItemAs<CComboBox>(IdLanguage)) {
        language->ResetContent();
        // The language's number travels as item data, so it need not equal the entry's position.
        for (const auto& [index, name] : OfferedLanguages())
            language->SetItemData(language->AddString(name), quintptr(index));
    }
    if (auto* delimiter = GetDlgItemAs<CEdit>(IdDelimiter)) delimiter->SetLimitText(1);
    if (m_bManager) {
        // Cleared before ShowValues, so the hidden check box does not get a set value.
        m_bRealTime = false;
        GetDlgItem(IdRealTime)->ShowWindow(SW_HIDE);
    }
    ShowValues();
    return true;
}

// Copies the members into the controls, overwriting whatever was entered, and then brings the
// enabling into line.
void CGsGeneralPg::ShowValues()
{
    m_binding.Show(*this);
    // There is no separate flag for the two buttons: an empty path means the previous layout.
    const bool layout = !m_strStartingLayout.isEmpty();
    CheckDlgButton(IdPrevious, layout ? 0 : 1);
    CheckDlgButton(IdLoadLayout, layout ? 1 : 0);
    SetDlgItemText(IdLayoutName, FileNameOf(m_strStartingLayout));
    CComboBox* language = GetDlgItemAs<CComboBox>(IdLanguage);
    // Cleared first, so a stored language that is not offered shows as no selection; ReadControls
    // then leaves its number alone.
    language->SetCurSel(-1);
    for (int i = 0; i < language->GetCount(); ++i) {
        if (int(language->GetItemData(i)) == m_nLanguage) language->SetCurSel(i);
    }
    SetDlgItemText(IdCountryCode, m_strCountryCode);
    UpdateEnabling();
}

void CGsGeneralPg::UpdateEnabling()
{
    GetDlgItem(IdBrowse)->EnableWindow(IsDlgButtonChecked(IdLoadLayout) != 0);
    GetDlgItem(IdExitCondition)->EnableWindow(IsDlgButtonChecked(IdExitConfirm) != 0);
    // The closing price applies only to the second entry, the last price.
    GetDlgItem(IdUseClosePrice)->EnableWindow(GetDlgItemAs<CComboBox>(IdUnrealPrice)->GetCurSel() == 1);
}

void CGsGeneralPg::OnBrowse()
{
    // The sheet has the windows disabled already.
    const QString path = AskLayoutFile(true, QString(), this, false);
    // An empty path changes nothing, so an earlier choice remains.
    if (path.isEmpty()) return;
    m_strStartingLayout = path;
    SetDlgItemText(IdLayoutName, FileNameOf(path));
}

void CGsGeneralPg::ReadControls()
{
    m_binding.Read(*this);
    // Choosing the previous layout drops the path, since the empty path is what stands for that
    // choice.
    if (IsDlgButtonChecked(IdPrevious)) m_strStartingLayout.clear();
    // The closing price is kept only with the last price, whatever the check box holds.
    m_bUseClosePrice = m_nUnrealPrice == 2 && m_bUseClosePrice;
    m_bRealTime = !m_bManager && m_bRealTime;
    CComboBox* language = GetDlgItemAs<CComboBox>(IdLanguage);
    if (language->GetCurSel() >= 0) m_nLanguage = int(language->GetItemData(language->GetCurSel()));
    m_strCountryCode = GetDlgItemText(IdCountryCode);
}

bool CGsGeneralPg::Refuse(const QString& text, int focusId)
{
    return WarnAndFocus(text, LoadResString(TextCaption), focusId);
}

// Checks the controls before any member changes, and reads them only when all checks pass. A
// refusal returns with the focus on the control concerned.
bool CGsGeneralPg::OnKillActive()
{
    if (IsDlgButtonChecked(IdLoadLayout) && m_strStartingLayout.isEmpty())
        return Refuse(LoadResString(TextSelectLayout), IdBrowse);
    const struct {
        int id;
        UINT text;
    } combos[] = {{IdClickDrag, TextClickDrag},       {IdRowHilite, TextRowHilite}, {IdOeWnd, TextOeWnd},
                  {IdAvgPricePrec, TextAvgPrec},      {IdOptDailyPnl, TextOptDailyPnl},
                  {IdUnrealOpt, TextUnrealOpt},       {IdUnrealPrice, TextUnrealPrice}};
    for (const auto& c : combos) {
        if (GetDlgItemAs<CComboBox>(c.id)->GetCurSel() < 0) return Refuse(LoadResString(c.text), c.id);
    }
    // The exit condition matters only while the confirmation is on, which is also when its combo
    // box is enabled.
    if (IsDlgButtonChecked(IdExitConfirm) && GetDlgItemAs<CComboBox>(IdExitCondition)->GetCurSel() < 0)
        return Refuse(LoadResString(TextExitCondition), IdExitCondition);
    const QString delimiter = GetDlgItemText(IdDelimiter);
    if (delimiter.isEmpty()) return Refuse(QStringLiteral("Please enter a delimiter."), IdDelimiter);
    if (delimiter == QLatin1String("~") || delimiter == QLatin1String("="))
        return Refuse(QStringLiteral("Delimiter cannot be '~' or '='."), IdDelimiter);
    ReadControls();
    return true;
}

// Changes only the page; the store is written by SaveTo.
void CGsGeneralPg::OnRestoreDefaults()
{
    m_binding.RestoreDefaults();
    m_strStartingLayout.clear();
    // The language and the country code keep what the page shows.
    if (CComboBox* language = GetDlgItemAs<CComboBox>(IdLanguage); language && language->GetCurSel() >= 0)
        m_nLanguage = int(language->GetItemData(language->GetCurSel()));
    // Taken from the edit before ShowValues, which would otherwise put the older text back over
    // what was typed.
    m_strCountryCode = GetDlgItemText(IdCountryCode);
    ShowValues();
}

// Writes the members to the store and then tells the user about changes to the classic mode,
// language or country code, comparing with the values last loaded or saved.
void CGsGeneralPg::SaveTo(CSettingsStore& s)
{
    // Repeats the rule of ReadControls, which has not run if the page was never opened.
    if (m_nUnrealPrice == 1) m_bUseClosePrice = false;
    // The language before the other keys of the global file.
    Ini::WriteString(kGeneral, QStringLiteral("Language"), QString::number(m_nLanguage), s.m_globalIni);
    m_binding.Save(s);
    // An empty code is kept as an empty text: the run's code stays in the store.
    s.WriteKey(*CSettingsStore::KeyOf(&CSettingsStore::m_CountryCode), m_strCountryCode);

    CWnd* owner = CWnd::GetMainWnd();
    const QString title = Global().m_productTitle;
    if (m_nClassicMode != m_nClassicModeLoaded)
        PlatformMessageBox(owner, LoadResString(TextClassicRestart), title, MB_OK);
    if (m_nLanguage != m_nLanguageLoaded)
        PlatformMessageBox(owner, LoadResString(TextLanguageRestart), title, MB_OK);
    if (m_strCountryCode != m_strCountryCodeLoaded)
        PlatformMessageBox(owner, LoadResString(TextCountryCode), title, MB_OK | MB_ICONINFORMATION);
    // The saved values become the new basis, so saving again without a change shows no message
    // twice.
    m_nLanguageLoaded = m_nLanguage;
    m_nClassicModeLoaded = m_nClassicMode;
    m_strCountryCodeLoaded = m_strCountryCode;
    s.WriteStartingLayout(m_strStartingLayout);
}
