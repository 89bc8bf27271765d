#include "windows/hotkeys/PrefillActionsDlg.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "windows/hotkeys/HotkeysIds.h"
#include "windows/hotkeys/OePageUtil.h"

bool CPrefillActionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    OePage::ShowPrefill(this, OePage::PrefillKind::LevelTwo, m_nValues);
    return true;
}

void CPrefillActionsDlg::OnOK()
{
    int values[5];
    // Both windows' dialogs warn under the Level II caption.
    if (!OePage::ReadPrefill(this, OePage::Text(HotkeysIds::IDS_OE_CaptionLevelTwo, "Order Entry Settings - Level II"),
                             values))
        return;
    std::copy(std::begin(values), std::end(values), m_nValues);
    CDialog::OnOK();
}
