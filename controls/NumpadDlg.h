#pragma once
// CNumpadDlg (dialog 394): the number pad for a quantity or, with the decimal flag, a price. "0",
// "00" and "000" add nothing to an empty value; "00" and "000" are for quantities only, "." for
// prices only and once.
#include "controls/PadDlg.h"
#include "controls/PriceEdit.h"
#include "controls/QtyEdit.h"
#include "controls/TradeDialogsIds.h"

class CNumpadDlg : public CPadDlg {
public:
    static constexpr UINT TemplateId = TradeDialogsIds::IddNumpad;

    CNumpadDlg(int left, int top, int right, int bottom, bool decimal, CWnd* pParent = nullptr);
    bool OnInitDialog() override;

private:
    bool m_bDecimal;
    // The field is a price with the decimal flag, else a quantity.
    CQtyEdit m_qty;
    CPriceEdit m_price;
};
