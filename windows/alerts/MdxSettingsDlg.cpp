#include "windows/alerts/MdxSettingsDlg.h"

#include "controls/FontChoice.h"
#include "platform/Resources.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/ColourButton.h"
#include "windows/alerts/MdxIds.h"

using namespace MdxIds;

std::function<bool(const QFont&, QFont&)> CMdxSettingsDlg::s_fontDialog;

namespace {
struct CMdxColourControl {
    UINT id;
    COLORREF fallback;
};
const CMdxColourControl kMdxColourControls[] = {{IdcMdxsBack, RGB(24, 24, 24)},
                                                {IdcMdxsText, RGB(230, 230, 230)},
                                                {IdcMdxsBuy, RGB(88, 184, 254)},
                                                {IdcMdxsSell, RGB(255, 72, 72)}};
} // namespace

CMdxSettingsDlg::CMdxSettingsDlg(CWnd* parent) : CDialog(IddMdxSettings, parent)
{
    m_placed.Place<CCheckListBox>(this, IdcMdxsColumns);
    for (const CMdxColourControl& c : kMdxColourControls)
        m_placed.Place<CColourButton>(this, int(c.id));
    MapCommand(IdcMdxsFont, [this] { OnFont(); });
    MapCommand(IdcMdxsRestore, [this] { OnRestoreDefaults(); });
}

QString CMdxSettingsDlg::FontText(const QFont& font)
{
    return FontChoice::Description(font, LoadResString(IdsMdxFontText), LoadResString(IdsMdxFontBold),
                           LoadResString(IdsMdxFontItalic));
}

bool CMdxSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* list = GetDlgItemAs<CCheckListBox>(IdcMdxsColumns))
        for (int c = 0; c < ColumnCount; ++c) {
            const int at = list->AddString(m_headings[size_t(c)].left(159));
            list->SetCheck(at, m_shown[size_t(c)] ? 1 : 0);
        }
    for (size_t i = 0; i < std::size(kMdxColourControls); ++i)
        if (auto* b = GetDlgItemAs<CColourButton>(kMdxColourControls[i].id)) {
            b->SetDefaultColour(kMdxColourControls[i].fallback);
            b->SetDefaultText(LoadResString(IdsMdxDefault));
            b->SetColour(m_colours[i]);
        }
    SetDlgItemText(IdcMdxsFontText, FontText(m_font));
    CheckDlgButton(IdcMdxsLiveSort, m_liveSort ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

void CMdxSettingsDlg::OnFont()
{
    QFont chosen;
    if (!FontChoice::Run(this, m_font, chosen, s_fontDialog)) return;
    m_font = chosen;
    m_fontChosen = true;
    m_fontRestored = false;
    SetDlgItemText(IdcMdxsFontText, FontText(m_font));
}

void CMdxSettingsDlg::OnRestoreDefaults()
{
    CheckDlgButton(IdcMdxsLiveSort, BST_UNCHECKED);
    for (const CMdxColourControl& c : kMdxColourControls)
        if (auto* b = GetDlgItemAs<CColourButton>(c.id)) b->SetColour(c.fallback);
    m_font = m_defaultFont;
    m_fontChosen = false;
    m_fontRestored = true;
    SetDlgItemText(IdcMdxsFontText, FontText(m_font));
    if (auto* list = GetDlgItemAs<CCheckListBox>(IdcMdxsColumns))
        for (int i = 0; i < list->GetCount(); ++i)
            list->SetCheck(i, 1);
}

void CMdxSettingsDlg::OnOK()
{
    for (size_t i = 0; i < std::size(kMdxColourControls); ++i)
        if (auto* b = GetDlgItemAs<CColourButton>(kMdxColourControls[i].id)) m_colours[i] = b->GetColour();
    if (auto* list = GetDlgItemAs<CCheckListBox>(IdcMdxsColumns))
        for (int c = 0; c < ColumnCount && c < list->GetCount(); ++c)
            m_shown[size_t(c)] = list->GetCheck(c) == 1;
    m_liveSort = IsDlgButtonChecked(IdcMdxsLiveSort) == BST_CHECKED;
    CDialog::OnOK();
}
