#pragma once
// CKeypadDlg (dialog 414): the on-screen keyboard of digits, letters and "/" for a symbol. "0"
// adds nothing to an empty text.
#include "controls/PadDlg.h"
#include "controls/TextEdits.h"
#include "controls/TradeDialogsIds.h"

class CKeypadDlg : public CPadDlg {
public:
    static constexpr UINT TemplateId = TradeDialogsIds::IddKeypad;

    CKeypadDlg(int left, int top, int right, int bottom, CWnd* pParent = nullptr);

private:
    CSymbolEdit m_edit;
};
