#pragma once
// COrderEntryDlgBar: the Level II window's order ticket (dialog bar 207, id 502): side buttons, quantity, price, account, destination and the order's other fields, in two or three rows.
#include "platformgui/DialogBar.h"

class CLevelTwoFrame;

class COrderEntryDlgBar : public CDialogBar {
public:
    COrderEntryDlgBar() = default;
    ~COrderEntryDlgBar() override = default;

protected:
    CLevelTwoFrame* m_frame = nullptr;
};
