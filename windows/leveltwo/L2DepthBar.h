#pragma once
// CL2DepthBar: the depth summary of the Level II window (dialog bar 284, id 509).
#include "platformgui/DialogBar.h"

class CLevelTwoFrame;

class CL2DepthBar : public CDialogBar {
public:
    CL2DepthBar() = default;
    ~CL2DepthBar() override = default;

protected:
    CLevelTwoFrame* m_frame = nullptr;
};
