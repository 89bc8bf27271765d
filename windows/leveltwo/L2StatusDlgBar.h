#pragma once
// CL2StatusDlgBar: the Level II window's status bar (dialog bar 205, id 510): the last order, trade or log text, the position, "ETB", "TPP" and the mail icon.
#include "platformgui/DialogBar.h"

class CLevelTwoFrame;

class CL2StatusDlgBar : public CDialogBar {
public:
    CL2StatusDlgBar() = default;
    ~CL2StatusDlgBar() override = default;

protected:
    CLevelTwoFrame* m_frame = nullptr;
};
