#pragma once
// CL2ExQuoteBar: the extended quote line of the Level II window (dialog bar 351, id 507): clearing price and imbalances.
#include "platformgui/DialogBar.h"

class CLevelTwoFrame;

class CL2ExQuoteBar : public CDialogBar {
public:
    CL2ExQuoteBar() = default;
    ~CL2ExQuoteBar() override = default;

protected:
    CLevelTwoFrame* m_frame = nullptr;
};
