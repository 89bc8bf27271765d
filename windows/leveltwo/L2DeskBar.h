#pragma once
// CL2DeskBar: the desk order attached to the Level II window (dialog bar 354, id 505).
#include "platformgui/DialogBar.h"

class CLevelTwoFrame;

class CL2DeskBar : public CDialogBar {
public:
    CL2DeskBar() = default;
    ~CL2DeskBar() override = default;

protected:
    CLevelTwoFrame* m_frame = nullptr;
};
