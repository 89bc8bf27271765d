#pragma once
// CL2CanadianBar: the Canadian order entry fields of the Level II window (dialog bar 542, id 503).
#include "platformgui/DialogBar.h"

class CLevelTwoFrame;

class CL2CanadianBar : public CDialogBar {
public:
    CL2CanadianBar() = default;
    ~CL2CanadianBar() override = default;

protected:
    CLevelTwoFrame* m_frame = nullptr;
};
