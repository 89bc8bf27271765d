/*
 * Runs the settings sheet on copies: the constructor gives both pages the whole CTsSettings, and
 * each page edits its own m_values. On both pages OnInitDialog and ShowValues carry values into
 * the controls, UpdateEnabling greys what the current choice makes pointless, and OnKillActive
 * reads the controls back. OnOK must get the active page hidden before TakePages merges the two
 * copies into m_settings, because the merge reads m_values and not the controls. Columns and font
 * are not part of CTsSettings, so they stay on the General page for the caller to pick up there.
 */
#include "windows/quotes/TsSettingsDlg.h"

#include <QWidget>
#include <initializer_list>

#include "controls/FontChoice.h"
#include "platform/Appearance.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/ColourButton.h"
#include "platformgui/MessageBox.h"
#include "windows/quotes/TimeSalesIds.h"
#include "windows/quotes/TsFilterDlgs.h"
#include "platform/ResourceIds.h"

using namespace TimeSalesIds;

std::function<bool(const QFont&, QFont&)> CTsGeneralPage::s_fontDialog;

namespace {
// The columns that a display mode checks and unchecks: Price, Last Sz, Bid, Ask, Size.
constexpr int kTsModeKinds[] = {TsKind::Price, TsKind::LastSz, TsKind::Bid, TsKind::Ask, TsKind::Size};

// The arrow keys move among a group's radio buttons (Tab stops only at the group's first).
void TsArrowsWalkRadios(CDialog* page, std::initializer_list<int> ids)
{
    for (int id : ids)
        if (CWnd* w = page->GetDlgItem(id); w && w->GetWidget()) w->GetWidget()->setFocusPolicy(Qt::StrongFocus);
}
} // namespace

// ------------------------------------------------------------------------------- General

CTsGeneralPage::CTsGeneralPage() : CPropertyPage(IddTsGeneralPage)
{
    m_listColumns.SubclassDlgItem(IdcTsColumns, this);
    MapCommand(IdcTsModeAll, [this] { OnModeClicked(1); });
    MapCommand(IdcTsModeTrades, [this] { OnModeClicked(2); });
    MapCommand(IdcTsModeQuotes, [this] { OnModeClicked(3); });
    // These controls decide whether another control is usable, so a click on one must re-run the
    // enabling. Mixed lots, multiple symbols and newest at the bottom govern no other control and
    // are just read in OnKillActive.
    for (int id :
         {IdcTsSizeFilter, IdcTsIrregular, IdcTsUseExceptions, IdcTsMarketSymbol, IdcTsMarketAll, IdcTsMarketList})
        MapCommand(UINT(id), [this] { UpdateEnabling(); });
    MapCommand(IdcTsMarkets, [this] { OnMarkets(); });
    MapCommand(IdcTsCodes, [this] { OnCodes(); });
    MapCommand(IdcTsFont, [this] { OnFont(); });
    MapCommand(IdcTsRestoreDefaults, [this] { OnRestoreDefaults(); });
}

QString CTsGeneralPage::FontText(const QFont& font)
{
    return FontChoice::PixelFontDescription(font, LoadResString(IdsTsFontText), LoadResString(IdsTsFontBold),
                                            LoadResString(IdsTsFontItalic));
}

// Compares with BST_CHECKED instead of testing for nonzero, so an indeterminate button counts as
// unchecked.
bool CTsGeneralPage::Checked(int id) const
{
    return IsDlgButtonChecked(id) == BST_CHECKED;
}

bool CTsGeneralPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    TsArrowsWalkRadios(
        this, {IdcTsModeAll, IdcTsModeTrades, IdcTsModeQuotes, IdcTsMarketSymbol, IdcTsMarketAll, IdcTsMarketList});
    m_listColumns.ResetContent();
    // Rows are added in m_columns order, and OnKillActive pairs row i with m_columns[i] again, so
    // the list must keep this order. The kind goes along as item data because OnModeClicked
    // recognises columns by kind, not by position.
    for (const Column& c : m_columns) {
        const int at = m_listColumns.AddString(c.header);
        m_listColumns.SetItemData(at, quintptr(c.kind));
        m_listColumns.SetCheck(at, c.shown ? 1 : 0);
    }
    ShowValues();
    return true;
}

// Also serves OnRestoreDefaults, so it must run with the page's controls present. A mode other
// than 1 or 3 shows as trades only and a market other than 1 or 2 as the symbol's market;
// OnKillActive then stores 2 or 0 for them. The column checks are not touched here.
void CTsGeneralPage::ShowValues()
{
    const CTsSettings& s = m_values;
    const int mode = s.mode == 1 ? IdcTsModeAll : s.mode == 3 ? IdcTsModeQuotes : IdcTsModeTrades;
    for (int id : {IdcTsModeAll, IdcTsModeTrades, IdcTsModeQuotes})
        CheckDlgButton(id, id == mode ? BST_CHECKED : BST_UNCHECKED);
    const int market = s.market == 1 ? IdcTsMarketAll : s.market == 2 ? IdcTsMarketList : IdcTsMarketSymbol;
    for (int id : {IdcTsMarketSymbol, IdcTsMarketAll, IdcTsMarketList})
        CheckDlgButton(id, id == market ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdcTsSizeFilter, s.sizeFilter);
    SetDlgItemText(IdcTsFilterSize, QString::number(s.filterSize));
    CheckDlgButton(IdcTsMixedLots, s.mixedLotFilter);
    CheckDlgButton(IdcTsIrregular, s.irregularFilter);
    CheckDlgButton(IdcTsUseExceptions, s.useExceptions);
    CheckDlgButton(IdcTsMultiSymbol, s.multiSymbol);
    CheckDlgButton(IdcTsNewestAtBottom, s.newestAtBottom);
    SetDlgItemText(IdcTsFontText, m_hasFont ? FontText(m_font) : QString());
    UpdateEnabling();
}

void CTsGeneralPage::UpdateEnabling()
{
    const auto enable = [this](int id, bool on) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
    };
    enable(IdcTsFilterSize, Checked(IdcTsSizeFilter));
    enable(IdcTsUseExceptions, Checked(IdcTsIrregular));
    enable(IdcTsCodes, Checked(IdcTsUseExceptions));
    enable(IdcTsMarkets, Checked(IdcTsMarketList));
}

// Presets the column checks for a display mode; the trader can still change single columns
// afterwards. Kinds outside the mode's set, such as Cond or BidName, keep their check.
void CTsGeneralPage::OnModeClicked(int mode)
{
    for (int i = 0; i < m_listColumns.GetCount(); ++i) {
        const int kind = int(m_listColumns.GetItemData(i));
        // Time and Mkt are checked in all three modes, so they are settled before the mode's kinds
        // are looked at.
        if (kind == TsKind::Time || kind == TsKind::Mkt) {
            m_listColumns.SetCheck(i, 1);
            continue;
        }
        for (int k : kTsModeKinds) {
            if (k != kind) continue;
            const bool trade = kind == TsKind::Price || kind == TsKind::LastSz;
            // Mode 1 checks all five kinds. Otherwise the check is set when "trades mode" and
            // "trade column" agree: in mode 2 Price gives true == true and is checked, Bid gives
            // true == false and is cleared; in mode 3 Price gives false == true and is cleared,
            // Bid gives false == false and is checked.
            m_listColumns.SetCheck(i, mode == 1 || (mode == 2) == trade ? 1 : 0);
        }
    }
}

// Writes straight into m_values, and only on OK. OnKillActive leaves marketList alone, so the
// letters chosen here survive until TakePages.
void CTsGeneralPage::OnMarkets()
{
    CTsMarketsDlg dlg(m_values.marketList, this);
    if (dlg.DoModal() == IDOK) m_values.marketList = dlg.m_letters;
}

void CTsGeneralPage::OnCodes()
{
    CTsExceptionListDlg dlg(m_values.exceptions, this);
    dlg.DoModal();
    m_values.exceptions = dlg.m_codes;
}

void CTsGeneralPage::OnFont()
{
    if (!FontChoice::Choose(this, m_font, s_fontDialog)) return;
    m_hasFont = true;
    SetDlgItemText(IdcTsFontText, FontText(m_font));
}

void CTsGeneralPage::OnRestoreDefaults()
{
    // Without a font of its own the page shows an empty font text, and there is nothing to reset.
    // The market letters, the exception codes and the colours also keep their values here.
    if (m_hasFont) m_font = m_defaultFont;
    // The exception switch stays as the trader left it.
    m_values.useExceptions = Checked(IdcTsUseExceptions);
    m_values.mode = 2;
    m_values.market = 0;
    m_values.multiSymbol = m_values.sizeFilter = m_values.mixedLotFilter = m_values.irregularFilter = false;
    m_values.filterSize = 0;
    m_values.newestAtBottom = false;
    ShowValues();
    // ShowValues has set only the mode buttons; this call brings the column checks in line with
    // trades only.
    OnModeClicked(2);
}

// Both size checks come before the first write, so a rejected size leaves m_values as it was.
bool CTsGeneralPage::OnKillActive()
{
    bool sizeOk = false;
    const QString sizeText = GetDlgItemText(IdcTsFilterSize).trimmed();
    // An empty field counts as 0 and leaves sizeOk false, which is why the next test asks for text
    // as well. Text that is no number, such as "abc", is turned down even with the size filter
    // off.
    const int size = sizeText.isEmpty() ? 0 : sizeText.toInt(&sizeOk);
    if (!sizeText.isEmpty() && !sizeOk)
        return WarnAndFocus(LoadResString(IdsTsEnterFilterSize), LoadResString(IdsTsSettingsCaption), IdcTsFilterSize);
    // An active filter needs a size of at least 1. With the filter off, 0 or a negative number
    // passes, and a negative one is stored as 0 below.
    if (Checked(IdcTsSizeFilter) && size < 1)
        return WarnAndFocus(LoadResString(IdsTsEnterFilterSize), LoadResString(IdsTsSettingsCaption), IdcTsFilterSize);
    CTsSettings& s = m_values;
    s.mode = Checked(IdcTsModeAll) ? 1 : Checked(IdcTsModeQuotes) ? 3 : 2;
    s.market = Checked(IdcTsMarketAll) ? 1 : Checked(IdcTsMarketList) ? 2 : 0;
    s.sizeFilter = Checked(IdcTsSizeFilter);
    s.filterSize = std::max(0, size);
    s.mixedLotFilter = Checked(IdcTsMixedLots);
    s.irregularFilter = Checked(IdcTsIrregular);
    s.useExceptions = Checked(IdcTsUseExceptions);
    s.multiSymbol = Checked(IdcTsMultiSymbol);
    s.newestAtBottom = Checked(IdcTsNewestAtBottom);
    // Bounded by both counts, so neither the list nor m_columns is read past its end.
    for (int i = 0; i < m_listColumns.GetCount() && i < int(m_columns.size()); ++i)
        m_columns[size_t(i)].shown = m_listColumns.GetCheck(i) == 1;
    return true;
}

// ------------------------------------------------------------------------------- Colors

namespace {
// The button ids must run without a gap in TsColour order: AtBid, number 1, is IdcTsBackColour +
// 1. A colour inserted in the enum needs its control id at the same place.
int TsColourButtonId(int colour)
{
    return IdcTsBackColour + colour;
}
} // namespace

CTsColorPage::CTsColorPage() : CPropertyPage(IddTsColorPage)
{
    // All the buttons are placed here because OnInitDialog, ShowValues and OnKillActive use the
    // looked-up pointers without a null test.
    for (int i = 0; i < TsColour::Count; ++i)
        m_placed.Place<CColourButton>(this, TsColourButtonId(i));
    MapCommand(IdcTsCompareBidAsk, [this] { UpdateEnabling(); });
    MapCommand(IdcTsUseLastTick, [this] { UpdateEnabling(); });
    MapCommand(IdcTsColourRestore, [this] { OnRestoreDefaults(); });
}

bool CTsColorPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    TsArrowsWalkRadios(this, {IdcTsCompareBidAsk, IdcTsUseLastTick});
    const auto defaults = CTsSettings::DefaultColours();
    for (int i = 0; i < TsColour::Count; ++i) {
        auto* button = GetDlgItemAs<CColourButton>(TsColourButtonId(i));
        button->SetDefaultColour(defaults[size_t(i)]);
        button->SetDefaultText(LoadResString(IdsTsDefaultColour));
    }
    ShowValues();
    return true;
}

void CTsColorPage::ShowValues()
{
    // The two radio buttons show one bool, so exactly one of them is checked.
    CheckDlgButton(IdcTsCompareBidAsk, m_values.colourByTick ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IdcTsUseLastTick, m_values.colourByTick ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdcTsGridLines, m_values.gridLines);
    for (int i = 0; i < TsColour::Count; ++i)
        GetDlgItemAs<CColourButton>(TsColourButtonId(i))->SetColour(m_values.colours[size_t(i)]);
    UpdateEnabling();
}

void CTsColorPage::UpdateEnabling()
{
    const bool byTick = IsDlgButtonChecked(IdcTsUseLastTick) == BST_CHECKED;
    // The unskinned build greys each button's label with it.
    const bool labels = IsUnskinnedBuild();
    const auto enable = [this, labels](int colour, bool on) {
        if (CWnd* w = GetDlgItem(TsColourButtonId(colour))) w->EnableWindow(on);
        if (CWnd* label = labels ? GetDlgItem(int(IdcTsBackLabel) + colour) : nullptr) label->EnableWindow(on);
    };
    // Five colours belong to the bid/ask rule and four to the tick rule, and one group is enabled
    // at a time. Back, Bbo, Other, Irregular and Grid are in neither list and stay as they are.
    for (int c : {TsColour::AtAsk, TsColour::AtBid, TsColour::MidMkt, TsColour::OverAsk, TsColour::BelowBid})
        enable(c, !byTick);
    for (int c : {TsColour::Uptick, TsColour::Downtick, TsColour::UpNeutral, TsColour::DownNeutral})
        enable(c, byTick);
}

void CTsColorPage::OnRestoreDefaults()
{
    m_values.colourByTick = false;
    m_values.gridLines = false;
    m_values.colours = CTsSettings::DefaultColours();
    ShowValues();
}

bool CTsColorPage::OnKillActive()
{
    m_values.colourByTick = IsDlgButtonChecked(IdcTsUseLastTick) == BST_CHECKED;
    m_values.gridLines = IsDlgButtonChecked(IdcTsGridLines) == BST_CHECKED;
    for (int i = 0; i < TsColour::Count; ++i) {
        const COLORREF colour = GetDlgItemAs<CColourButton>(TsColourButtonId(i))->GetColour();
        // CLR_AUTOMATIC is a marker, not a colour to paint with, so the default at the same index
        // is stored: for i = 8 that is the Uptick default.
        m_values.colours[size_t(i)] = colour == CLR_AUTOMATIC ? CTsSettings::DefaultColours()[size_t(i)] : colour;
    }
    return true;
}

// ------------------------------------------------------------------------------- the sheet

CTsSettingsDlg::CTsSettingsDlg(const CTsSettings& settings, CWnd* parent)
    : CPropertySheet(LoadResString(IdsTsSettingsCaption), parent), m_settings(settings)
{
    m_general.m_values = settings;
    m_colours.m_values = settings;
    AddPage(&m_general);
    AddPage(&m_colours);
    // Idle updates go to the active page alone, and only once its window exists.
    MapMessage(WM_KICKIDLE, [this](WPARAM, LPARAM) -> LRESULT {
        if (CPropertyPage* page = GetActivePage(); page && page->IsCreated()) page->UpdateDialogControls();
        return 0;
    });
}

void CTsSettingsDlg::OnOK()
{
    // A refusal keeps the sheet open with m_settings unchanged.
    if (!HideActivePage()) return;
    if (CPropertyPage* page = GetActivePage(); page && page->IsCreated()) page->ShowWindow(SW_SHOW);
    TakePages();
    EndDialog(IDOK);
}

// Copies field by field because each page holds a full CTsSettings whose other half is still as it
// was on opening: copying all of m_colours.m_values would undo the General page's edits. Fields
// not listed, such as showHeader, keep the values given to the constructor. A new setting on
// either page must be added here or its edit is lost on OK.
void CTsSettingsDlg::TakePages()
{
    const CTsSettings& g = m_general.m_values;
    const CTsSettings& c = m_colours.m_values;
    CTsSettings& s = m_settings;
    s.mode = g.mode;
    s.market = g.market;
    s.marketList = g.marketList;
    s.sizeFilter = g.sizeFilter;
    s.filterSize = g.filterSize;
    s.mixedLotFilter = g.mixedLotFilter;
    s.irregularFilter = g.irregularFilter;
    s.useExceptions = g.useExceptions;
    s.exceptions = g.exceptions;
    s.multiSymbol = g.multiSymbol;
    s.newestAtBottom = g.newestAtBottom;
    s.colourByTick = c.colourByTick;
    s.gridLines = c.gridLines;
    s.colours = c.colours;
}
