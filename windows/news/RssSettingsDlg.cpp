/*
 * Moves the RSS settings between the dialog's public members and its controls. OnInitDialog fills
 * the controls from the members, RestoreDefaults resets the controls, and OnOK reads them back.
 * Fonts are the exception: they have no control that holds them, so ChooseFont and RestoreDefaults
 * write the members at once and show only a description. The cache days live in the edit's text,
 * which the spin steps through StepCacheSpin and TakeCacheDays checks before the dialog may close.
 */
#include "windows/news/RssSettingsDlg.h"

#include "controls/FontChoice.h"
#include "platform/Resources.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"
#include "platformgui/UpDown.h"
#include "windows/news/RssIds.h"
#include "windows/news/RssListView.h"

using namespace RssIds;

namespace {
// Ties a colour button to the member it edits and to its default, so that loading, resetting and
// storing can loop over one table.
struct RssColourField {
    int id;
    COLORREF CRssSettingsDlg::*colour;
    COLORREF fallback;
};
const RssColourField kRssColours[] = {
    {IdcRssChannelText, &CRssSettingsDlg::m_channelText, RGB(230, 230, 230)},
    {IdcRssChannelBack, &CRssSettingsDlg::m_channelBack, RGB(24, 24, 24)},
    {IdcRssItemText, &CRssSettingsDlg::m_itemText, RGB(230, 230, 230)},
    {IdcRssItemBack, &CRssSettingsDlg::m_itemBack, RGB(24, 24, 24)},
    {IdcRssPreviewText, &CRssSettingsDlg::m_previewText, RGB(230, 230, 230)},
    {IdcRssPreviewBack, &CRssSettingsDlg::m_previewBack, RGB(60, 60, 60)},
};
// The position in this list is the value of m_refreshIndex, so a change of order changes what
// stored indexes mean. The range check in OnInitDialog has to follow the number of entries.
const UINT kRssRefreshTexts[] = {IdsRssMinute1, IdsRssMinutes5, IdsRssMinutes10, IdsRssMinutes30, IdsRssHour1};
// Must match the title's place in CRssFeedListView::Title, whose column numbers the check list
// uses.
constexpr int kRssTitleColumn = 2;
} // namespace

// Held in a replaceable function so that the dialog can run without a real font chooser. It
// returns false when no font was chosen.
std::function<bool(QFont&, QWidget*)> CRssSettingsDlg::s_chooseFont = [](QFont& font, QWidget* parent) {
    return FontChoice::Choose(parent, font);
};

CRssSettingsDlg::CRssSettingsDlg(CWnd* parent) : CDialog(IddRssSettings, parent)
{
    m_columns.SubclassDlgItem(IdcRssColumns, this);
    for (const RssColourField& c : kRssColours)
        m_placed.Place<CColourButton>(this, c.id);
    m_placed.Place<CSpinButtonCtrl>(this, IdcRssCacheSpin);
    MapCommand(IdcRssDefaults, [this] { RestoreDefaults(); });
    MapCommand(IdcRssChannelFontButton, [this] { ChooseFont(m_channelFont, IdcRssChannelFont); });
    MapCommand(IdcRssItemFontButton, [this] { ChooseFont(m_itemFont, IdcRssItemFont); });
}

QString CRssSettingsDlg::FontText(const QFont& font)
{
    // A font set in pixels has no point size and pointSize() gives -1 for it, hence the second
    // branch.
    const int points = font.pointSize() > 0 ? font.pointSize() : int(font.pointSizeF() + 0.5);
    QString text = LoadResString(IdsRssFontText)
                       .replace(QStringLiteral("%s"), font.family())
                       .replace(QStringLiteral("%d"), QString::number(points));
    // Just the exact Bold weight earns the suffix; a demi-bold font is described without it.
    if (font.weight() == QFont::Bold) text += LoadResString(IdsRssFontBold);
    if (font.italic()) text += LoadResString(IdsRssFontItalic);
    return text;
}

bool CRssSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int c = 0; c < CRssFeedListView::ColumnCount; ++c) {
        m_columns.AddString(CRssFeedListView::Title(c));
        // The title's box is ticked whatever m_shown says, because the user cannot tick it once it
        // is disabled.
        m_columns.SetCheck(c, m_shown[size_t(c)] || c == kRssTitleColumn ? 1 : 0);
    }
    m_columns.Enable(kRssTitleColumn, false); // the title is always shown
    for (const RssColourField& c : kRssColours)
        if (auto* button = GetDlgItemAs<CColourButton>(c.id)) {
            button->SetColour(this->*c.colour);
            button->SetDefaultColour(c.fallback);
            button->SetDefaultText(LoadResString(IdsRssDefaultColour));
        }
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcRssRefreshChoice)) {
        for (UINT id : kRssRefreshTexts)
            combo->AddString(LoadResString(id));
        // An index outside the five choices, such as 7 from the settings, selects the first one.
        combo->SetCurSel(m_refreshIndex >= 0 && m_refreshIndex <= 4 ? m_refreshIndex : 0);
    }
    if (auto* spin = GetDlgItemAs<CSpinButtonCtrl>(IdcRssCacheSpin)) {
        spin->SetRange32(0, MaxCacheDays);
        spin->SetPos32(m_cacheDays);
    }
    SetDlgItemText(IdcRssCacheDays, QString::number(m_cacheDays));
    // Style 0 is bold and any other value counts as italic; OnOK writes back just 0 or 1.
    CheckDlgButton(IdcRssBold, m_unreadStyle == 0 ? 1 : 0);
    CheckDlgButton(IdcRssItalic, m_unreadStyle == 0 ? 0 : 1);
    SetDlgItemText(IdcRssChannelFont, FontText(m_channelFont));
    SetDlgItemText(IdcRssItemFont, FontText(m_itemFont));
    return true;
}

void CRssSettingsDlg::ChooseFont(QFont& font, int textId)
{
    // The chooser works on a copy, so a cancelled choice leaves the member and its text untouched.
    QFont chosen = font;
    if (!s_chooseFont || !s_chooseFont(chosen, GetWidget())) return;
    font = chosen;
    SetDlgItemText(textId, FontText(font));
}

void CRssSettingsDlg::RestoreDefaults()
{
    // The colours change in the buttons alone and reach the members in OnOK, while the fonts below
    // are replaced immediately.
    for (const RssColourField& c : kRssColours)
        if (auto* button = GetDlgItemAs<CColourButton>(c.id)) button->SetColour(c.fallback);
    m_channelFont = m_defaultFont;
    m_itemFont = m_defaultFont;
    SetDlgItemText(IdcRssChannelFont, FontText(m_channelFont));
    SetDlgItemText(IdcRssItemFont, FontText(m_itemFont));
    for (int c = 0; c < CRssFeedListView::ColumnCount; ++c)
        m_columns.SetCheck(c, 1);
    // Entry 2 is ten minutes, the same default as m_refreshIndex has.
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcRssRefreshChoice)) combo->SetCurSel(2);
    CheckDlgButton(IdcRssBold, 1);
    CheckDlgButton(IdcRssItalic, 0);
    SetDlgItemText(IdcRssCacheDays, QStringLiteral("5"));
    if (auto* spin = GetDlgItemAs<CSpinButtonCtrl>(IdcRssCacheSpin)) spin->SetPos32(5);
}

// Works on whichever dialog and control ids are passed in. It returns false for other
// notifications, which the caller must then handle itself.
bool CRssSettingsDlg::StepCacheSpin(CDialog& dlg, int editId, int spinId, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (!hdr || hdr->idFrom != quintptr(spinId) || hdr->code != UDN_DELTAPOS) return false;
    bool ok = false;
    const int value = dlg.GetDlgItemText(editId).trimmed().toInt(&ok);
    // Text that is no number counts as 0, and the result stays within 0 to 14: "13" stepped by 1
    // gives 14, and a further step stays at 14.
    const int next =
        std::clamp((ok ? value : 0) + reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta, 0, int(MaxCacheDays));
    dlg.SetDlgItemText(editId, QString::number(next));
    *pResult = 1; // the number lives in the edit
    return true;
}

bool CRssSettingsDlg::TakeCacheDays(CDialog& dlg, int editId, const QString& caption, int& days)
{
    bool ok = false;
    const int value = dlg.GetDlgItemText(editId).trimmed().toInt(&ok);
    // days is written on success alone, so the caller's value survives a rejected entry.
    if (ok && value >= 0 && value <= MaxCacheDays) {
        days = value;
        return true;
    }
    QString text = LoadResString(IdsRssCacheRange);
    // Each pass replaces the first "%d" still left, so the lower bound fills the first place and
    // the upper bound the second.
    for (int bound : {0, int(MaxCacheDays)})
        if (const qsizetype at = text.indexOf(QStringLiteral("%d")); at >= 0)
            text.replace(at, 2, QString::number(bound));
    ShowMessageBox(&dlg, text, caption, MB_OK | MB_ICONWARNING);
    return false;
}

bool CRssSettingsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The spin comes first: its step is fully handled there and must not reach the base class as
    // well.
    if (StepCacheSpin(*this, IdcRssCacheDays, IdcRssCacheSpin, lParam, pResult)) return true;
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CRssSettingsDlg::OnOK()
{
    m_unreadStyle = IsDlgButtonChecked(IdcRssItalic) ? 1 : 0;
    for (const RssColourField& c : kRssColours)
        if (auto* button = GetDlgItemAs<CColourButton>(c.id)) this->*c.colour = button->GetColour();
    m_columns.SetCheck(kRssTitleColumn, 1); // the title is always shown
    for (int c = 0; c < CRssFeedListView::ColumnCount; ++c)
        m_shown[size_t(c)] = m_columns.GetCheck(c) == 1;
    // A combo box without a selection reports -1, which is stored as 0.
    if (const auto* combo = GetDlgItemAs<CComboBox>(IdcRssRefreshChoice))
        m_refreshIndex = std::max(combo->GetCurSel(), 0);
    int days = 0;
    // A bad number keeps the dialog open. The members above are already written by then, so a
    // caller should use them only when DoModal returned IDOK.
    if (!TakeCacheDays(*this, IdcRssCacheDays, LoadResString(IdsRssFeeds), days)) return;
    m_cacheDays = days;
    CDialog::OnOK();
}
