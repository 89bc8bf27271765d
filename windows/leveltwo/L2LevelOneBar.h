#pragma once
// CLevelOneDlgBar: the Level II window's Level I bar (dialog bar 206, id 501): the symbol box and the symbol's Level I quote fields.
#include "platformgui/DialogBar.h"

class CLevelTwoFrame;

class CLevelOneDlgBar : public CDialogBar {
public:
    CLevelOneDlgBar() = default;
    ~CLevelOneDlgBar() override = default;

protected:
    CLevelTwoFrame* m_frame = nullptr;
};
