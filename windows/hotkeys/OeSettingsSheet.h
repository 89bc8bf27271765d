#pragma once
// COeSettingsSheet: the workstation's "Settings..." sheet, a tree property sheet whose pages
// (members of the run that builds it, windows/hotkeys/OrderSettingsRun.cpp) are its tree. On
// every idle pass of its modal loop it brings the shown page's controls up to date: the
// page's command-update handlers, then the idle refresh of the Equities and Options OE pages.
#include "controls/TreePropSheet.h"

class COeSettingsSheet : public CTreePropSheet {
public:
    // The message of tree nodes that are not pages.
    static constexpr const char* EmptyPageText = "Please select a subcategory.";

    explicit COeSettingsSheet(const QString& caption, CWnd* pParent = nullptr, int selectPage = 0);

    // The idle pass (WM_KICKIDLE); returns 0.
    LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
};
