#pragma once
// CDeskSplitDlg ("Route/Split"): how the selected desk parent orders are cut into staged
// children: a number of splits or a percentage of the order quantity, rounding up to hundreds
// and the batch id the children carry. It only collects and checks the values; the desk order
// list stages the children when it ends with OK.
#include <QString>
#include <functional>

#include "controls/QtyEdit.h"
#include "platformgui/Dialog.h"
#include "platformgui/UpDown.h"
#include "windows/desk/DeskIds.h"

class CDeskSplitDlg : public CDialog {
public:
    static constexpr UINT TemplateId = DeskIds::IddDeskSplit;

    struct Values {
        bool usePct = false;
        int splits = 1;
        int pct = 100;
        bool roundUp = false;
        QString batchId;
    };

    explicit CDeskSplitDlg(CWnd* pParent = nullptr);

    // In before the dialog runs, the trader's choice after OK.
    Values m_values;
    // Whether a batch id is already in use (the staging list's rows and the cache's orders).
    std::function<bool(const QString& batchId)> m_batchIdInUse;

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void EnableByMode();
    void Refuse(UINT text, int focusId);

    CQtyEdit m_splits;
    CQtyEdit m_pct;
    CSpinButtonCtrl m_splitsSpin;
    CSpinButtonCtrl m_pctSpin;
};
