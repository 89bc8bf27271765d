#pragma once
// CBboDlgBar: the best bid and offer line of the Level II window (dialog bar 208, id 508).
#include "platformgui/DialogBar.h"

class CLevelTwoFrame;

class CBboDlgBar : public CDialogBar {
public:
    CBboDlgBar() = default;
    ~CBboDlgBar() override = default;

protected:
    CLevelTwoFrame* m_frame = nullptr;
};
