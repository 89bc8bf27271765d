/*
 * Runs two modal dialogs of the basket window: one ticks the columns each of the three panes shows
 * and takes the grids' font and the startup choice, the other edits a list of basket file paths.
 * The opener fills the public fields before the dialog runs and reads them back after IDOK.
 * Columns go from a pane through FillList into a check list and return through TakeList as ids
 * with widths. The panes themselves are not changed here.
 */
#include "windows/baskets/BasketSettingsDlg.h"

#include <QFileInfo>

#include "app/frames/ModalDialog.h"
#include "controls/FontChoice.h"
#include "core/trading/BasketFile.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/FileDialog.h"
#include "windows/baskets/BasketFrame.h"
#include "windows/baskets/BasketIds.h"
#include "windows/baskets/BasketSentViews.h"
#include "windows/baskets/TradeSumSettingsDlg.h"
#include "windows/baskets/BasketTopView.h"

using namespace BasketIds;

namespace {

// The column id travels as item data, so TakeList need not read the headings, which change with
// the language. A width above 0 means the column is shown and gets its tick.
template <class Pane> void FillList(CCheckListBox& list, const Pane& pane, const GridPane::Columns& columns)
{
    list.ResetContent();
    for (const CJuxColumn& c : columns) {
        const int i = list.AddString(pane.Heading(c.m_nId));
        list.SetItemData(i, quintptr(c.m_nId));
        list.SetCheck(i, c.m_nWidth > 0 ? 1 : 0);
    }
}

// Builds the result in list order, looking each width up in the columns the pane has now. With
// current widths 80 and 0 and both ticked, the result is 80 and 50; with the first one cleared it
// becomes 0, and its old 80 is not remembered.
GridPane::Columns TakeList(const CCheckListBox& list, const GridPane::Columns& current)
{
    GridPane::Columns chosen;
    for (int i = 0; i < list.GetCount(); ++i) {
        CJuxColumn c;
        c.m_nId = int(list.GetItemData(i));
        int width = 0;
        for (const CJuxColumn& d : current)
            if (d.m_nId == c.m_nId) width = d.m_nWidth;
        // A column shown again comes back 50 pixels wide.
        c.m_nWidth = list.GetCheck(i) == 1 ? (width > 0 ? width : 50) : 0;
        chosen.push_back(c);
    }
    return chosen;
}

// "Face 10 pt", with " Bold" and " Italic", in the language loaded (the family's one description).
QString FontText(const QFont& font)
{
    return CTradeSumSettingsDlg::FontText(font);
}

} // namespace

bool (*CBasketSettingsDlg::s_fontDialog)(const QFont& initial, QFont& chosen) = nullptr;

CBasketSettingsDlg::CBasketSettingsDlg(CBasketFrame& frame) : CDialog(IddBasketSettings, &frame), m_frame(frame)
{
    m_top.SubclassDlgItem(IdcBsTopList, this);
    m_mid.SubclassDlgItem(IdcBsMidList, this);
    m_bot.SubclassDlgItem(IdcBsBotList, this);
}

// Shows m_font and m_useStartup as they stand, so the opener has to set them before the dialog
// opens. A pane the frame does not have leaves its check list empty.
bool CBasketSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CBasketTopView* top = m_frame.TopView()) FillList(m_top, *top, top->GetColumns());
    if (CBasketMidView* mid = m_frame.MidView()) FillList(m_mid, *mid, mid->GetColumns());
    if (CBasketBotView* bot = m_frame.BotView()) FillList(m_bot, *bot, bot->GetColumns());
    SetDlgItemText(IdcBsFontText, FontText(m_font));
    CheckDlgButton(IdcBsUseStartup, m_useStartup ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* setup = GetDlgItem(IdcBsSetup)) setup->EnableWindow(m_useStartup);
    return true;
}

bool CBasketSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        auto all = [](CCheckListBox& list, int check) {
            for (int i = 0; i < list.GetCount(); ++i)
                list.SetCheck(i, check);
        };
        switch (id) {
        case IdcBsTopAll: all(m_top, 1); return true;
        case IdcBsTopNone: all(m_top, 0); return true;
        case IdcBsMidAll: all(m_mid, 1); return true;
        case IdcBsMidNone: all(m_mid, 0); return true;
        case IdcBsBotAll: all(m_bot, 1); return true;
        case IdcBsBotNone: all(m_bot, 0); return true;
        case IdcBsUseStartup: {
            // The base class handles the click first; the tick is read after it, and the Setup
            // button follows the new state.
            const bool handled = CDialog::OnCommand(wParam, lParam);
            m_useStartup = IsDlgButtonChecked(IdcBsUseStartup) == BST_CHECKED;
            if (CWnd* setup = GetDlgItem(IdcBsSetup)) setup->EnableWindow(m_useStartup);
            return handled;
        }
        case IdcBsFont: {
            QFont chosen;
            // When no font is chosen the command still counts as handled and m_font keeps its
            // value.
            if (!FontChoice::Run(this, m_font, chosen, s_fontDialog)) return true;
            m_font = chosen;
            SetDlgItemText(IdcBsFontText, FontText(m_font));
            return true;
        }
        case IdcBsSetup: {
            // The inner dialog writes into m_startup on its own OK. Cancelling this dialog
            // afterwards does not bring the old list back, so the opener should use m_startup only
            // after IDOK.
            CBasketListDlg dlg(this, m_startup);
            DoModalDialog(dlg, false);
            return true;
        }
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CBasketSettingsDlg::OnOK()
{
    m_useStartup = IsDlgButtonChecked(IdcBsUseStartup) == BST_CHECKED;
    if (CBasketTopView* top = m_frame.TopView()) m_topColumns = TakeList(m_top, top->GetColumns());
    if (CBasketMidView* mid = m_frame.MidView()) m_midColumns = TakeList(m_mid, mid->GetColumns());
    if (CBasketBotView* bot = m_frame.BotView()) m_botColumns = TakeList(m_bot, bot->GetColumns());
    EndDialog(IDOK);
}

// Holds a reference to the caller's list, which must outlive the dialog. Only OnOK writes to it,
// so Cancel leaves the list as it was.
CBasketListDlg::CBasketListDlg(CWnd* parent, QStringList& list) : CDialog(IddBasketList, parent), m_edited(list)
{
    m_list.SubclassDlgItem(IdcBlList, this);
}

bool CBasketListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const QString& path : m_edited)
        m_list.AddString(path);
    return true;
}

bool CBasketListDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IdcBlAdd: {
            CFileDialog dlg(true, BasketFile::Extension.toString(), BasketFile::Folder.toString() + u'/',
                            OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                                OFN_NOCHANGEDIR,
                            LoadResString(IdsBasketFileFilter), this);
            if (dlg.DoModal() != IDOK) return true;
            // An absolute path names the same file whatever the working folder is when the list is
            // used.
            for (const QString& path : dlg.GetPathNames())
                m_list.AddString(QFileInfo(path).absoluteFilePath());
            return true;
        }
        case IdcBlDelete:
            // With nothing selected the index is negative and nothing is deleted.
            if (const int i = m_list.GetCurSel(); i >= 0) m_list.DeleteString(i);
            return true;
        case IdcBlDeleteAll: m_list.ResetContent(); return true;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CBasketListDlg::OnOK()
{
    m_edited.clear();
    for (int i = 0; i < m_list.GetCount(); ++i)
        m_edited << m_list.GetText(i);
    EndDialog(IDOK);
}
