/*
 * Shows the five prefill list indexes on opening and takes them back on OK, with the constructors
 * choosing which window's entries and warning caption are used.
 */
#include "windows/hotkeys/PrefillActionsDlg.h"

#include <algorithm>
#include <iterator>

#include "windows/hotkeys/HotkeysIds.h"

CLevelTwoMiscDlg::CLevelTwoMiscDlg()
    : CPrefillActionsDlg(TemplateId, OePage::PrefillKind::LevelTwo, HotkeysIds::IDS_OE_CaptionLevelTwo,
                         "Order Entry Settings - Level II")
{
}

COoeMiscDlg::COoeMiscDlg()
    : CPrefillActionsDlg(TemplateId, OePage::PrefillKind::Options, HotkeysIds::IDS_OE_CaptionOptions,
                         "Order Entry Settings - Options")
{
}

bool CPrefillActionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    OePage::ShowPrefill(this, m_kind, m_nValues);
    return true;
}

void CPrefillActionsDlg::OnOK()
{
    // Read into a local array first, so a failed read leaves m_nValues untouched and the dialog
    // open.
    int values[5];
    if (!OePage::ReadPrefill(this, OePage::Text(m_captionId, m_caption), values)) return;
    std::copy(std::begin(values), std::end(values), m_nValues);
    CDialog::OnOK();
}
