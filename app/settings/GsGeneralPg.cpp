#include "app/settings/GsGeneralPg.h"

#include <algorithm>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "app/shell/LayoutsBar.h"
#include "core/global/Global.h"
#include "core/session/IniTranslate.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Edit.h"
#include "platformgui/MessageBox.h"

namespace {
const QString kGeneral = QStringLiteral("General");
const QString kPositionSummary = QStringLiteral("PositionSummary-0");

// The items' texts from the resource library, in item order.
void Fill(CComboBox* combo, std::initializer_list<UINT> texts)
{
    if (!combo) return;
    combo->ResetContent();
    for (UINT text : texts)
        combo->AddString(LoadResString(text));
}

// The file name of a path: the text after the last separator.
QString FileNameOf(const QString& path)
{
    const int at = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(at + 1);
}
} // namespace

CGsGeneralPg::CGsGeneralPg() : CPropertyPage(TemplateId)
{
    MapCommand(IdBrowse, [this] { OnBrowse(); });
    MapCommand(IdPrevious, [this] { UpdateEnabling(); });
    MapCommand(IdLoadLayout, [this] { UpdateEnabling(); });
    MapCommand(IdExitConfirm, [this] { UpdateEnabling(); });
    MapNotify(IdUnrealPrice, CBN_SELCHANGE, [this] {
        // "Bid/Ask price" has no closing price to use.
        if (Combo(IdUnrealPrice)->GetCurSel() == 0) CheckDlgButton(IdUseClosePrice, 0);
        UpdateEnabling();
    });
}

QList<QPair<int, QString>> CGsGeneralPg::OfferedLanguages()
{
    return CBaseApp::AvailableLanguages();
}

CComboBox* CGsGeneralPg::Combo(int id) const
{
    return dynamic_cast<CComboBox*>(GetDlgItem(id));
}

void CGsGeneralPg::LoadFrom(const CSettingsStore& s)
{
    m_strStartingLayout = s.ReadStartingLayout();
    m_bSaveExitLayout = s.m_SaveExitLayout;
    m_bExitConfirm = s.m_ExitConfirm;
    m_nExitCfrmCond = s.m_ExitCfrmCond;
    m_nUnrealPrice = s.m_UnrealPrice;
    m_bUseClosePrice = s.m_UseClosePrice;
    m_nUnrealOpt = s.m_UnrealOpt;
    m_bUnrealNoQuote = s.m_UnrealNoQuote;
    m_nOppDailyPnl = s.m_OppDailyPnl;
    m_nClickDrag = s.m_ClickDrag;
    m_nRowHilite = s.m_RowHilite;
    m_nOeWnd = std::max(0, s.m_OeWnd);
    m_bRealTime = s.m_RealTime;
    m_nLanguage = Ini::ReadInt(kGeneral, QStringLiteral("Language"), 0, s.m_globalIni);
    m_strCountryCode = Ini::ReadString(kGeneral, QStringLiteral("CountryCode"), s.m_CountryCode, s.m_globalIni);
    m_strDelimiter = s.m_Delimiter;
    m_nAvgPricePrec = s.m_AvgPricePrec;
    m_nClassicMode = s.m_ClassicMode;
    m_bSymAutoComplete = s.m_SymAutoComplete;
    m_bSymOnLeft = s.m_SymOnLeft;
    m_bBringToFront = s.m_BringToFront;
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
    Fill(Combo(IdExitCondition), {TextExitAlways, TextExitAlways + 1, TextExitAlways + 2, TextExitAlways + 3});
    Fill(Combo(IdUnrealPrice), {TextBidAskPrice, TextLastPrice});
    Fill(Combo(IdUnrealOpt), {TextBidAskPrice, TextMidPoint});
    Fill(Combo(IdOptDailyPnl), {TextDailyPnlClose, TextDailyPnlOpeningPos});
    Fill(Combo(IdClickDrag), {TextDragSymbol, TextSelectRows});
    Fill(Combo(IdRowHilite), {TextHiliteSolid, TextHiliteBorder});
    Fill(Combo(IdOeWnd), {TextOeLevelOne, TextOeList});
    if (!m_bListOeEnabled) Combo(IdOeWnd)->DeleteString(1);
    if (CComboBox* prec = Combo(IdAvgPricePrec)) {
        prec->ResetContent();
        for (const char* places : {"2", "4", "8"})
            prec->AddString(QLatin1String(places));
    }
    if (CComboBox* language = Combo(IdLanguage)) {
        language->ResetContent();
        for (const auto& [index, name] : OfferedLanguages())
            language->SetItemData(language->AddString(name), quintptr(index));
    }
    if (auto* delimiter = dynamic_cast<CEdit*>(GetDlgItem(IdDelimiter))) delimiter->SetLimitText(1);
    if (m_bManager) {
        m_bRealTime = false;
        GetDlgItem(IdRealTime)->ShowWindow(SW_HIDE);
    }
    ShowValues();
    return true;
}

void CGsGeneralPg::ShowValues()
{
    const bool layout = !m_strStartingLayout.isEmpty();
    CheckDlgButton(IdPrevious, layout ? 0 : 1);
    CheckDlgButton(IdLoadLayout, layout ? 1 : 0);
    SetDlgItemText(IdLayoutName, FileNameOf(m_strStartingLayout));
    CheckDlgButton(IdSaveExitLayout, m_bSaveExitLayout);
    CheckDlgButton(IdExitConfirm, m_bExitConfirm);
    Combo(IdExitCondition)->SetCurSel(m_nExitCfrmCond);
    Combo(IdUnrealPrice)->SetCurSel(m_nUnrealPrice - 1);
    CheckDlgButton(IdUseClosePrice, m_bUseClosePrice);
    Combo(IdUnrealOpt)->SetCurSel(m_nUnrealOpt);
    CheckDlgButton(IdUnrealNoQuote, m_bUnrealNoQuote);
    Combo(IdOptDailyPnl)->SetCurSel(m_nOppDailyPnl);
    Combo(IdClickDrag)->SetCurSel(m_nClickDrag);
    Combo(IdRowHilite)->SetCurSel(m_nRowHilite);
    Combo(IdOeWnd)->SetCurSel(m_nOeWnd < Combo(IdOeWnd)->GetCount() ? m_nOeWnd : -1);
    CheckDlgButton(IdRealTime, m_bRealTime);
    CComboBox* language = Combo(IdLanguage);
    language->SetCurSel(-1);
    for (int i = 0; i < language->GetCount(); ++i) {
        if (int(language->GetItemData(i)) == m_nLanguage) language->SetCurSel(i);
    }
    SetDlgItemText(IdCountryCode, m_strCountryCode);
    SetDlgItemText(IdDelimiter, m_strDelimiter);
    Combo(IdAvgPricePrec)->SetCurSel(Combo(IdAvgPricePrec)->FindStringExact(-1, QString::number(m_nAvgPricePrec)));
    CheckDlgButton(IdClassicMode, m_nClassicMode != 0);
    CheckDlgButton(IdSymAutoComplete, m_bSymAutoComplete);
    CheckDlgButton(IdSymOnLeft, m_bSymOnLeft);
    CheckDlgButton(IdBringToFront, m_bBringToFront);
    UpdateEnabling();
}

void CGsGeneralPg::UpdateEnabling()
{
    GetDlgItem(IdBrowse)->EnableWindow(IsDlgButtonChecked(IdLoadLayout) != 0);
    GetDlgItem(IdExitCondition)->EnableWindow(IsDlgButtonChecked(IdExitConfirm) != 0);
    GetDlgItem(IdUseClosePrice)->EnableWindow(Combo(IdUnrealPrice)->GetCurSel() == 1);
}

void CGsGeneralPg::OnBrowse()
{
    // The sheet has the windows disabled already.
    const QString path = AskLayoutFile(true, QString(), this, false);
    if (path.isEmpty()) return;
    m_strStartingLayout = path;
    SetDlgItemText(IdLayoutName, FileNameOf(path));
}

void CGsGeneralPg::ReadControls()
{
    if (IsDlgButtonChecked(IdPrevious)) m_strStartingLayout.clear();
    m_bSaveExitLayout = IsDlgButtonChecked(IdSaveExitLayout) != 0;
    m_bExitConfirm = IsDlgButtonChecked(IdExitConfirm) != 0;
    m_nExitCfrmCond = Combo(IdExitCondition)->GetCurSel();
    m_nUnrealPrice = Combo(IdUnrealPrice)->GetCurSel() + 1;
    m_bUseClosePrice = m_nUnrealPrice == 2 && IsDlgButtonChecked(IdUseClosePrice) != 0;
    m_nUnrealOpt = Combo(IdUnrealOpt)->GetCurSel();
    m_bUnrealNoQuote = IsDlgButtonChecked(IdUnrealNoQuote) != 0;
    m_nOppDailyPnl = Combo(IdOptDailyPnl)->GetCurSel();
    m_nClickDrag = Combo(IdClickDrag)->GetCurSel();
    m_nRowHilite = Combo(IdRowHilite)->GetCurSel();
    m_nOeWnd = Combo(IdOeWnd)->GetCurSel();
    m_bRealTime = !m_bManager && IsDlgButtonChecked(IdRealTime) != 0;
    CComboBox* language = Combo(IdLanguage);
    if (language->GetCurSel() >= 0) m_nLanguage = int(language->GetItemData(language->GetCurSel()));
    m_strCountryCode = GetDlgItemText(IdCountryCode);
    m_strDelimiter = GetDlgItemText(IdDelimiter);
    const int prec = Combo(IdAvgPricePrec)->GetCurSel();
    m_nAvgPricePrec = prec >= 0 ? Combo(IdAvgPricePrec)->GetLBText(prec).toInt() : 0;
    m_nClassicMode = IsDlgButtonChecked(IdClassicMode) ? 1 : 0;
    m_bSymAutoComplete = IsDlgButtonChecked(IdSymAutoComplete) != 0;
    m_bSymOnLeft = IsDlgButtonChecked(IdSymOnLeft) != 0;
    m_bBringToFront = IsDlgButtonChecked(IdBringToFront) != 0;
}

bool CGsGeneralPg::Refuse(const QString& text, int focusId)
{
    PlatformMessageBox(this, text, LoadResString(TextCaption), MB_OK | MB_ICONWARNING);
    GotoDlgCtrl(GetDlgItem(focusId));
    return false;
}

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
        if (Combo(c.id)->GetCurSel() < 0) return Refuse(LoadResString(c.text), c.id);
    }
    if (IsDlgButtonChecked(IdExitConfirm) && Combo(IdExitCondition)->GetCurSel() < 0)
        return Refuse(LoadResString(TextExitCondition), IdExitCondition);
    const QString delimiter = GetDlgItemText(IdDelimiter);
    if (delimiter.isEmpty()) return Refuse(QStringLiteral("Please enter a delimiter."), IdDelimiter);
    if (delimiter == QLatin1String("~") || delimiter == QLatin1String("="))
        return Refuse(QStringLiteral("Delimiter cannot be '~' or '='."), IdDelimiter);
    ReadControls();
    return true;
}

void CGsGeneralPg::OnRestoreDefaults()
{
    m_strStartingLayout.clear();
    m_bSaveExitLayout = false;
    m_bExitConfirm = true;
    m_nExitCfrmCond = 0;
    m_nUnrealPrice = 2;
    m_bUseClosePrice = false;
    m_nUnrealOpt = 1;
    m_bUnrealNoQuote = false;
    m_nOppDailyPnl = 0;
    m_nClickDrag = 0;
    m_nRowHilite = 0;
    m_nOeWnd = 0;
    m_bRealTime = false;
    m_strDelimiter = QStringLiteral(",");
    m_nAvgPricePrec = 4;
    m_nClassicMode = 0;
    m_bSymAutoComplete = false;
    m_bSymOnLeft = false;
    m_bBringToFront = false;
    // The language and the country code keep what the page shows.
    if (CComboBox* language = Combo(IdLanguage); language && language->GetCurSel() >= 0)
        m_nLanguage = int(language->GetItemData(language->GetCurSel()));
    m_strCountryCode = GetDlgItemText(IdCountryCode);
    ShowValues();
}

void CGsGeneralPg::SaveTo(CSettingsStore& s)
{
    s.m_SaveExitLayout = m_bSaveExitLayout;
    s.m_ExitConfirm = m_bExitConfirm;
    s.m_ExitCfrmCond = m_nExitCfrmCond;
    s.m_UnrealPrice = m_nUnrealPrice;
    s.m_UseClosePrice = m_nUnrealPrice == 1 ? false : m_bUseClosePrice;
    s.m_UnrealOpt = m_nUnrealOpt;
    s.m_UnrealNoQuote = m_bUnrealNoQuote;
    s.m_OppDailyPnl = m_nOppDailyPnl;
    s.m_ClickDrag = m_nClickDrag;
    s.m_RowHilite = m_nRowHilite;
    s.m_OeWnd = m_nOeWnd;
    s.m_RealTime = m_bRealTime;
    s.m_Delimiter = m_strDelimiter;
    s.m_AvgPricePrec = m_nAvgPricePrec;
    s.m_ClassicMode = m_nClassicMode;
    s.m_SymAutoComplete = m_bSymAutoComplete;
    s.m_SymOnLeft = m_bSymOnLeft;
    s.m_BringToFront = m_bBringToFront;

    const QString& desktop = Global().m_desktopFile;
    const auto flag = [&](const char* key, bool on, const QString& section = kGeneral) {
        WriteIniInt(section, QLatin1String(key), on ? 1 : 0, desktop);
    };
    const auto number = [&](const char* key, int value) { WriteIniInt(kGeneral, QLatin1String(key), value, desktop); };
    flag("SaveExitLayout", s.m_SaveExitLayout);
    flag("ExitConfirm", s.m_ExitConfirm);
    number("UnrealPrice", s.m_UnrealPrice);
    flag("UseClosePrice", s.m_UseClosePrice);
    number("UnrealOpt", s.m_UnrealOpt);
    flag("UnrealNoQuote", s.m_UnrealNoQuote);
    number("OppDailyPnl", s.m_OppDailyPnl);
    number("ClickDrag", s.m_ClickDrag);
    number("RowHilite", s.m_RowHilite);
    number("OeWnd", s.m_OeWnd);
    flag("RealTime", s.m_RealTime, kPositionSummary);
    number("AvgPricePrec", s.m_AvgPricePrec);
    flag("SymAutoComplete", s.m_SymAutoComplete);
    flag("SymOnLeft", s.m_SymOnLeft);
    flag("BringToFront", s.m_BringToFront);
    number("ExitCfrmCond", s.m_ExitCfrmCond); // last of the general keys, with the DESK ones
    // The settings of the station rather than of the layout.
    Ini::WriteString(kGeneral, QStringLiteral("Language"), QString::number(m_nLanguage), s.m_globalIni);
    WriteIniInt(kGeneral, QStringLiteral("ClassicMode"), s.m_ClassicMode, s.m_globalIni);
    WriteIniString(kGeneral, QStringLiteral("Delimiter"), s.m_Delimiter, s.m_globalIni);
    // An empty code is kept as an empty text: the run's code stays in the store.
    WriteIniString(kGeneral, QStringLiteral("CountryCode"), m_strCountryCode.isEmpty() ? QStringLiteral("") : m_strCountryCode,
                   s.m_globalIni);

    CWnd* owner = CWnd::GetMainWnd();
    const QString title = Global().m_productTitle;
    if (m_nClassicMode != m_nClassicModeLoaded)
        PlatformMessageBox(owner, LoadResString(TextClassicRestart), title, MB_OK);
    if (m_nLanguage != m_nLanguageLoaded)
        PlatformMessageBox(owner, LoadResString(TextLanguageRestart), title, MB_OK);
    if (m_strCountryCode != m_strCountryCodeLoaded)
        PlatformMessageBox(owner, LoadResString(TextCountryCode), title, MB_OK | MB_ICONINFORMATION);
    m_nLanguageLoaded = m_nLanguage;
    m_nClassicModeLoaded = m_nClassicMode;
    m_strCountryCodeLoaded = m_strCountryCode;
    s.WriteStartingLayout(m_strStartingLayout);
}
