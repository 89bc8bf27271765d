#pragma once
// CDeskQuickFillDlg ("[symbol] - Quick Fill"): a fill of a desk parent that happened away from
// the system: quantity (up to the parent's leaves), price (within the parent's limit), contra,
// trade time, destination, exec broker, "Clearable" and "Billable". It only collects and checks
// the values; the desk order list reports the fill after "Send".
#include "controls/JuxDateTimeCtrl.h"
#include "controls/PriceEdit.h"
#include "controls/QtyEdit.h"
#include "core/global/DeskStaging.h"
#include "platformgui/Dialog.h"
#include "platformgui/UpDown.h"
#include "windows/desk/DeskIds.h"

class COrderUpdateItem;

class CDeskQuickFillDlg : public CDialog {
public:
    static constexpr UINT TemplateId = DeskIds::IddDeskQuickFill;

    // The parent is not owned and must outlive the dialog.
    CDeskQuickFillDlg(const COrderUpdateItem& parent, CWnd* pParent = nullptr);

    // The server's time when the dialog opens and when Send checks the trade time.
    qint64 m_serverTime = 0;
    // The quantity and price steps (QtyInc; PriceInc, PriceIncLR, PriceIncShift, PriceIncLRShift).
    int m_qtyStep = 100;
    double m_priceSteps[4] = {0.01, 0, 0, 0};
    // The destination choices.
    QStringList m_dests;

    const CDeskStaging::ManualFill& Fill() const { return m_fill; }

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void Refuse(UINT text, int focusId);

    const COrderUpdateItem& m_parent;
    CQtyEdit m_qty;
    CPriceEdit m_price;
    CJuxDateTimeCtrl m_time;
    CSpinButtonCtrl m_qtySpin;
    CSpinButtonCtrl m_priceSpin;
    CDeskStaging::ManualFill m_fill;
};
