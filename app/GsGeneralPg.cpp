/*
 * Moves the general settings between the settings store and the page's controls by way of member
 * copies. LoadFrom fills the copies and has to come before the dialog is built, because
 * OnInitDialog shapes the lists by them and ShowValues puts them on screen. Leaving the page runs
 * OnKillActive, which checks the input and only then lets ReadControls take it into the copies.
 * SaveTo works from the copies, never from the controls, and compares three of them with the
 * values kept at initialisation to choose its messages.
 */
#include "app/GsGeneralPg.h"

#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>

#include "app/BaseApp.h"
#include "app/SettingsStore.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Edit.h"
#include "platformgui/MessageBox.h"

namespace {
const QString kGeneral = QStringLiteral("General");

// Empties the list first, so an entry's index is its place in the braces. The page stores most
// choices as that index, so reordering the items of a call changes the meaning of settings already
// saved. A null combo is skipped.
void Fill(CComboBox* combo, std::initializer_list<const char*> items)
{
    if (!combo) return;
    combo->ResetContent();
    for (const char* item : items)
        combo->AddString(QString::fromUtf8(item));
}

// The file name of a path: the text after the last separator.
QString FileNameOf(const QString& path)
{
    // lastIndexOf gives -1 when a separator is absent, so the larger result is the last separator
    // of either kind. "C:\Layouts/a.lyt" has them at 2 and 10 and yields "a.lyt"; with neither,
    // mid(0) returns the whole text.
    const int at = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(at + 1);
}
} // namespace

CGsGeneralPg::CGsGeneralPg() : CPropertyPage(TemplateId)
{
    MapCommand(IdBrowse, [this] { OnBrowse(); });
    // These commands share one enabling pass that recomputes everything from the controls, so the
    // order of the clicks does not matter.
    MapCommand(IdPrevious, [this] { UpdateEnabling(); });
    MapCommand(IdLoadLayout, [this] { UpdateEnabling(); });
    MapCommand(IdExitConfirm, [this] { UpdateEnabling(); });
    // The check is cleared before UpdateEnabling greys the box, so switching to the first entry
    // does not leave a disabled box checked.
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

// The cast gives null for an id that is no combo box. ShowValues and ReadControls use the result
// directly, so the template must hold a combo box for each id they pass.
CComboBox* CGsGeneralPg::Combo(int id) const
{
    return dynamic_cast<CComboBox*>(GetDlgItem(id));
}

// Touches no control, so it can run before the page has a window.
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
    // A negative stored value becomes 0, the first entry. A value too large for the list is kept
    // here and dealt with in ShowValues.
    m_nOeWnd = std::max(0, s.m_OeWnd);
    m_bRealTime = s.m_RealTime;
    // The language is read straight from the global ini file, with 0 for a missing key. SaveTo
    // writes it back under the same section and key.
    m_nLanguage = Ini::ReadInt(kGeneral, QStringLiteral("Language"), 0, s.m_globalIni);
    m_strCountryCode = s.m_CountryCode;
    m_strDelimiter = s.m_Delimiter;
    m_nAvgPricePrec = s.m_AvgPricePrec;
    m_nClassicMode = s.m_ClassicMode;
    m_bSymAutoComplete = s.m_SymAutoComplete;
    m_bSymOnLeft = s.m_SymOnLeft;
    m_bBringToFront = s.m_BringToFront;
    // Both flags are a snapshot: the page follows what they were at load time and does not ask
    // again.
    m_bManager = Global().m_cmdInfo.m_bMgr;
    m_bListOeEnabled = Global().m_cmdInfo.m_bListOe;
}

bool CGsGeneralPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    Fill(Combo(IdExitCondition),
         {"Always", "Only if open orders", "Only if open positions", "Only if open orders or positions"});
    // This list is stored as 1 and 2, one above its index, unlike the lists that store the index
    // itself.
    Fill(Combo(IdUnrealPrice), {"Bid/Ask price", "Last price"});
    Fill(Combo(IdUnrealOpt), {"Bid/Ask price", "Mid-pt of Bid/Ask prices"});
    Fill(Combo(IdOptDailyPnl), {"Close", "Opening Pos"});
    Fill(Combo(IdClickDrag), {"Drag symbol", "Select rows"});
    Fill(Combo(IdRowHilite), {"Solid", "Border"});
    Fill(Combo(IdOeWnd), {"Level I", "List"});
    // Removes "List" and leaves "Level I" alone at index 0. A stored 1 then has no entry to
    // select, and OnKillActive asks for a choice.
    if (!m_bListOeEnabled) Combo(IdOeWnd)->DeleteString(1);
    // The setting is the number in the text, not the index, so it is looked up and read back as
    // text.
    Fill(Combo(IdAvgPricePrec), {"2", "4", "8"});
    // Each entry carries its language index as item data, so the stored number does not depend on
    // where the name stands in the list.
    if (CComboBox* language = Combo(IdLanguage)) {
        language->ResetContent();
        for (const auto& [index, name] : OfferedLanguages())
            language->SetItemData(language->AddString(name), quintptr(index));
    }
    if (auto* delimiter = dynamic_cast<CEdit*>(GetDlgItem(IdDelimiter))) delimiter->SetLimitText(1);
    // A manager has no real-time choice: the copy is forced off here and ReadControls keeps it
    // off, whatever the hidden box says.
    if (m_bManager) {
        m_bRealTime = false;
        GetDlgItem(IdRealTime)->ShowWindow(SW_HIDE);
    }
    // The starting point for the comparisons in SaveTo, taken before the user can edit anything.
    m_nLanguageLoaded = m_nLanguage;
    m_nClassicModeLoaded = m_nClassicMode;
    m_strCountryCodeLoaded = m_strCountryCode;
    ShowValues();
    return true;
}

// Serves both the first display and the restored defaults. UpdateEnabling has to come last, since
// it reads the checks and selections set here.
void CGsGeneralPg::ShowValues()
{
    // An empty path is the stored form of "previous layout"; there is no separate flag, and
    // ReadControls clears the path to express it.
    const bool layout = !m_strStartingLayout.isEmpty();
    CheckDlgButton(IdPrevious, layout ? 0 : 1);
    CheckDlgButton(IdLoadLayout, layout ? 1 : 0);
    SetDlgItemText(IdLayoutName, FileNameOf(m_strStartingLayout));
    CheckDlgButton(IdSaveExitLayout, m_bSaveExitLayout);
    CheckDlgButton(IdExitConfirm, m_bExitConfirm);
    Combo(IdExitCondition)->SetCurSel(m_nExitCfrmCond);
    // Stored 1 selects index 0 and stored 2 selects index 1; ReadControls adds the 1 again.
    Combo(IdUnrealPrice)->SetCurSel(m_nUnrealPrice - 1);
    CheckDlgButton(IdUseClosePrice, m_bUseClosePrice);
    Combo(IdUnrealOpt)->SetCurSel(m_nUnrealOpt);
    CheckDlgButton(IdUnrealNoQuote, m_bUnrealNoQuote);
    Combo(IdOptDailyPnl)->SetCurSel(m_nOppDailyPnl);
    Combo(IdClickDrag)->SetCurSel(m_nClickDrag);
    Combo(IdRowHilite)->SetCurSel(m_nRowHilite);
    // With one entry in the list the count is 1, so a stored 1 fails the test and the box is left
    // without a selection.
    Combo(IdOeWnd)->SetCurSel(m_nOeWnd < Combo(IdOeWnd)->GetCount() ? m_nOeWnd : -1);
    CheckDlgButton(IdRealTime, m_bRealTime);
    CComboBox* language = Combo(IdLanguage);
    // Cleared first, so a language that is not offered shows as no selection; ReadControls then
    // keeps the stored number.
    language->SetCurSel(-1);
    for (int i = 0; i < language->GetCount(); ++i) {
        if (int(language->GetItemData(i)) == m_nLanguage) language->SetCurSel(i);
    }
    SetDlgItemText(IdCountryCode, m_strCountryCode);
    SetDlgItemText(IdDelimiter, m_strDelimiter);
    // A precision of 4 finds "4" at index 1. A number that is not in the list, such as 3, is not
    // found and selects nothing.
    Combo(IdAvgPricePrec)->SetCurSel(Combo(IdAvgPricePrec)->FindStringExact(-1, QString::number(m_nAvgPricePrec)));
    // Any value but 0 shows as checked, and a checked box is read back as 1.
    CheckDlgButton(IdClassicMode, m_nClassicMode != 0);
    CheckDlgButton(IdSymAutoComplete, m_bSymAutoComplete);
    CheckDlgButton(IdSymOnLeft, m_bSymOnLeft);
    CheckDlgButton(IdBringToFront, m_bBringToFront);
    UpdateEnabling();
}

// Works from the controls and not from the copies, because the copies lag behind the screen until
// the page is left. The closing price is offered only with "Last price", index 1.
void CGsGeneralPg::UpdateEnabling()
{
    GetDlgItem(IdBrowse)->EnableWindow(IsDlgButtonChecked(IdLoadLayout) != 0);
    GetDlgItem(IdExitCondition)->EnableWindow(IsDlgButtonChecked(IdExitConfirm) != 0);
    GetDlgItem(IdUseClosePrice)->EnableWindow(Combo(IdUnrealPrice)->GetCurSel() == 1);
}

// The full path goes into the copy at once, because the label shows just the file name and the
// path could not be read back from it. Cancelling gives an empty path and changes nothing.
void CGsGeneralPg::OnBrowse()
{
    const QString path = QFileDialog::getOpenFileName(GetWidget(), QString(), QStringLiteral("./Layouts"),
                                                      QStringLiteral("Layout Files (*.lyt);;All Files (*)"));
    if (path.isEmpty()) return;
    m_strStartingLayout = path;
    SetDlgItemText(IdLayoutName, FileNameOf(path));
}

void CGsGeneralPg::ReadControls()
{
    // Only the clearing is needed here: a chosen layout is already in the copy, from LoadFrom or
    // OnBrowse.
    if (IsDlgButtonChecked(IdPrevious)) m_strStartingLayout.clear();
    m_bSaveExitLayout = IsDlgButtonChecked(IdSaveExitLayout) != 0;
    m_bExitConfirm = IsDlgButtonChecked(IdExitConfirm) != 0;
    m_nExitCfrmCond = Combo(IdExitCondition)->GetCurSel();
    m_nUnrealPrice = Combo(IdUnrealPrice)->GetCurSel() + 1;
    // The closing price counts only with "Last price": index 1 gives 2 and the check is used,
    // index 0 gives 1 and the result is false.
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
    // Index 2 reads the text "8" and stores 8. OnKillActive has already turned away a missing
    // selection, so the 0 is a fallback.
    m_nAvgPricePrec = prec >= 0 ? Combo(IdAvgPricePrec)->GetLBText(prec).toInt() : 0;
    m_nClassicMode = IsDlgButtonChecked(IdClassicMode) ? 1 : 0;
    m_bSymAutoComplete = IsDlgButtonChecked(IdSymAutoComplete) != 0;
    m_bSymOnLeft = IsDlgButtonChecked(IdSymOnLeft) != 0;
    m_bBringToFront = IsDlgButtonChecked(IdBringToFront) != 0;
}

// Returns false so that a check in OnKillActive can report, move the focus and keep the page open
// in one return statement.
bool CGsGeneralPg::Refuse(const QString& text, int focusId)
{
    PlatformMessageBox(this, text, LoadResString(TextCaption), MB_OK | MB_ICONWARNING);
    GotoDlgCtrl(GetDlgItem(focusId));
    return false;
}

// Returning false keeps the page active with the copies untouched. The checks stop at the first
// failure, so the user sees one message per attempt.
bool CGsGeneralPg::OnKillActive()
{
    if (IsDlgButtonChecked(IdLoadLayout) && m_strStartingLayout.isEmpty())
        return Refuse(LoadResString(TextSelectLayout), IdBrowse);
    // The table's order decides which missing choice is reported first. The language is not
    // listed, since ReadControls copes without a selection there.
    const struct {
        int id;
        UINT text;
    } combos[] = {{IdClickDrag, TextClickDrag},       {IdRowHilite, TextRowHilite}, {IdOeWnd, TextOeWnd},
                  {IdAvgPricePrec, TextAvgPrec},      {IdOptDailyPnl, TextOptDailyPnl},
                  {IdUnrealOpt, TextUnrealOpt},       {IdUnrealPrice, TextUnrealPrice}};
    for (const auto& c : combos) {
        if (Combo(c.id)->GetCurSel() < 0) return Refuse(LoadResString(c.text), c.id);
    }
    // The condition matters only while confirmation is on, so an empty choice passes when it is
    // off.
    if (IsDlgButtonChecked(IdExitConfirm) && Combo(IdExitCondition)->GetCurSel() < 0)
        return Refuse(LoadResString(TextExitCondition), IdExitCondition);
    const QString delimiter = GetDlgItemText(IdDelimiter);
    if (delimiter.isEmpty()) return Refuse(QStringLiteral("Please enter a delimiter."), IdDelimiter);
    if (delimiter == QLatin1String("~") || delimiter == QLatin1String("="))
        return Refuse(QStringLiteral("Delimiter cannot be '~' or '='."), IdDelimiter);
    ReadControls();
    return true;
}

// Changes the copies and the screen only; the store keeps its values until SaveTo. The 2 for the
// price is "Last price", the 1 for options is the mid-point entry.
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
    // Read before ShowValues, which would otherwise replace freshly typed text with the older
    // copy.
    m_strCountryCode = GetDlgItemText(IdCountryCode);
    ShowValues();
}

void CGsGeneralPg::SaveTo(CSettingsStore& s)
{
    s.m_SaveExitLayout = m_bSaveExitLayout;
    s.m_ExitConfirm = m_bExitConfirm;
    s.m_ExitCfrmCond = m_nExitCfrmCond;
    s.m_UnrealPrice = m_nUnrealPrice;
    // Repeats the rule of ReadControls, because the copies may come straight from LoadFrom if the
    // page was never left.
    s.m_UseClosePrice = m_nUnrealPrice == 1 ? false : m_bUseClosePrice;
    s.m_UnrealOpt = m_nUnrealOpt;
    s.m_UnrealNoQuote = m_bUnrealNoQuote;
    s.m_OppDailyPnl = m_nOppDailyPnl;
    s.m_ClickDrag = m_nClickDrag;
    s.m_RowHilite = m_nRowHilite;
    s.m_OeWnd = m_nOeWnd;
    s.m_RealTime = m_bRealTime;
    s.m_CountryCode = m_strCountryCode;
    s.m_Delimiter = m_strDelimiter;
    s.m_AvgPricePrec = m_nAvgPricePrec;
    s.m_ClassicMode = m_nClassicMode;
    s.m_SymAutoComplete = m_bSymAutoComplete;
    s.m_SymOnLeft = m_bSymOnLeft;
    s.m_BringToFront = m_bBringToFront;
    Ini::WriteString(kGeneral, QStringLiteral("Language"), QString::number(m_nLanguage), s.m_globalIni);
    s.WriteStartingLayout(m_strStartingLayout);
    // The messages belong to the main window and come after the values have been handed over, so
    // they inform and cannot stop the save.
    CWnd* owner = CWnd::GetMainWnd();
    const QString title = Global().m_productTitle;
    if (m_nClassicMode != m_nClassicModeLoaded)
        PlatformMessageBox(owner, LoadResString(TextClassicRestart), title, MB_OK);
    if (m_nLanguage != m_nLanguageLoaded)
        PlatformMessageBox(owner, LoadResString(TextLanguageRestart), title, MB_OK);
    if (m_strCountryCode != m_strCountryCodeLoaded)
        PlatformMessageBox(owner, LoadResString(TextCountryCode), title, MB_OK | MB_ICONINFORMATION);
    // The saved values become the new starting point, so saving again without a change repeats no
    // message.
    m_nLanguageLoaded = m_nLanguage;
    m_nClassicModeLoaded = m_nClassicMode;
    m_strCountryCodeLoaded = m_strCountryCode;
}
