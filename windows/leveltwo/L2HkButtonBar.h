#pragma once
// CL2HkButtonBar: the Level II window's hot buttons (dialog bar 536, id 506): up to 24 buttons, each running a stored hot key.
#include "platformgui/DialogBar.h"

class CLevelTwoFrame;

class CL2HkButtonBar : public CDialogBar {
public:
    CL2HkButtonBar() = default;
    ~CL2HkButtonBar() override = default;

protected:
    CLevelTwoFrame* m_frame = nullptr;
};
