#pragma once
// COpenOrdersBar: the Level II window's list of the symbol's open orders (dialog bar 209, id 504), with cancel, quick change and history.
#include "platformgui/DialogBar.h"

class CLevelTwoFrame;

class COpenOrdersBar : public CDialogBar {
public:
    COpenOrdersBar() = default;
    ~COpenOrdersBar() override = default;

protected:
    CLevelTwoFrame* m_frame = nullptr;
};
