#include "windows/news/NewsFeedSettingsDlg.h"

#include "platform/Resources.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/UpDown.h"
#include "windows/news/NewsFeedIds.h"
#include "windows/news/NewsFeedListView.h"
#include "windows/news/RssIds.h"
#include "windows/news/RssSettingsDlg.h"

using namespace NewsFeedIds;

namespace {
constexpr int kNfTitleColumn = 3;
const UINT kNfRefreshTexts[] = {RssIds::IdsRssMinute1, RssIds::IdsRssMinutes5, RssIds::IdsRssMinutes10,
                                RssIds::IdsRssMinutes30, RssIds::IdsRssHour1};
} // namespace

CNewsFeedSettingsDlg::CNewsFeedSettingsDlg(CWnd* parent) : CDialog(IddNfSettings, parent)
{
    m_columns.SubclassDlgItem(IdcNfColumns, this);
    m_placed.Place<CColourButton>(this, IdcNfText);
    m_placed.Place<CColourButton>(this, IdcNfBack);
    m_placed.Place<CSpinButtonCtrl>(this, IdcNfCacheSpin);
    MapCommand(IdcNfDefaults, [this] { RestoreDefaults(); });
    MapCommand(IdcNfFontButton, [this] {
        QFont chosen = m_font;
        if (!CRssSettingsDlg::s_chooseFont || !CRssSettingsDlg::s_chooseFont(chosen, GetWidget())) return;
        m_font = chosen;
        SetDlgItemText(IdcNfFont, CRssSettingsDlg::FontText(m_font));
    });
}

bool CNewsFeedSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int c = 0; c < CNewsFeedListView::ColumnCount; ++c) {
        m_columns.AddString(CNewsFeedListView::Title(c));
        m_columns.SetCheck(c, m_shown[size_t(c)] || c == kNfTitleColumn ? 1 : 0);
    }
    m_columns.Enable(kNfTitleColumn, false); // the title is always shown
    for (auto [id, colour, fallback] :
         {std::tuple{int(IdcNfText), m_text, RGB(230, 230, 230)}, std::tuple{int(IdcNfBack), m_back, RGB(24, 24, 24)}})
        if (auto* button = GetDlgItemAs<CColourButton>(id)) {
            button->SetColour(colour);
            button->SetDefaultColour(fallback);
            button->SetDefaultText(LoadResString(RssIds::IdsRssDefaultColour));
        }
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcNfRefreshChoice)) {
        for (UINT id : kNfRefreshTexts)
            combo->AddString(LoadResString(id));
        combo->SetCurSel(m_refreshIndex >= 0 && m_refreshIndex <= 4 ? m_refreshIndex : 0);
    }
    if (auto* spin = GetDlgItemAs<CSpinButtonCtrl>(IdcNfCacheSpin)) {
        spin->SetRange32(0, CRssSettingsDlg::MaxCacheDays);
        spin->SetPos32(m_cacheDays);
    }
    SetDlgItemText(IdcNfCacheDays, QString::number(m_cacheDays));
    CheckDlgButton(IdcNfBold, m_unreadStyle == 1 ? 0 : 1);
    CheckDlgButton(IdcNfItalic, m_unreadStyle == 1 ? 1 : 0);
    CheckDlgButton(IdcNfMultiSym, m_multiSym ? 1 : 0);
    SetDlgItemText(IdcNfFont, CRssSettingsDlg::FontText(m_font));
    return true;
}

void CNewsFeedSettingsDlg::RestoreDefaults()
{
    if (auto* button = GetDlgItemAs<CColourButton>(IdcNfText)) button->SetColour(RGB(230, 230, 230));
    if (auto* button = GetDlgItemAs<CColourButton>(IdcNfBack)) button->SetColour(RGB(24, 24, 24));
    m_font = m_defaultFont;
    SetDlgItemText(IdcNfFont, CRssSettingsDlg::FontText(m_font));
    for (int c = 0; c < CNewsFeedListView::ColumnCount; ++c)
        m_columns.SetCheck(c, 1);
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcNfRefreshChoice)) combo->SetCurSel(0);
    CheckDlgButton(IdcNfBold, 1);
    CheckDlgButton(IdcNfItalic, 0);
    CheckDlgButton(IdcNfMultiSym, 0);
    SetDlgItemText(IdcNfCacheDays, QStringLiteral("5"));
}

bool CNewsFeedSettingsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CRssSettingsDlg::StepCacheSpin(*this, IdcNfCacheDays, IdcNfCacheSpin, lParam, pResult)) return true;
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CNewsFeedSettingsDlg::OnOK()
{
    m_multiSym = IsDlgButtonChecked(IdcNfMultiSym) != 0;
    m_unreadStyle = IsDlgButtonChecked(IdcNfItalic) ? 1 : 0;
    if (auto* button = GetDlgItemAs<CColourButton>(IdcNfText)) m_text = button->GetColour();
    if (auto* button = GetDlgItemAs<CColourButton>(IdcNfBack)) m_back = button->GetColour();
    m_columns.SetCheck(kNfTitleColumn, 1); // the title is always shown
    for (int c = 0; c < CNewsFeedListView::ColumnCount; ++c)
        m_shown[size_t(c)] = m_columns.GetCheck(c) == 1;
    if (const auto* combo = GetDlgItemAs<CComboBox>(IdcNfRefreshChoice))
        m_refreshIndex = std::max(combo->GetCurSel(), 0);
    if (!CRssSettingsDlg::TakeCacheDays(*this, IdcNfCacheDays, LoadResString(IdsNfCaption), m_cacheDays)) return;
    CDialog::OnOK();
}
