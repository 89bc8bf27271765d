#pragma once
// CAoeCreateOrderDlg ("Create Order"): side, symbol and total quantity of new parent orders and
// how to stage them: a number of equal splits, or a template file whose rows take them. It only
// collects and checks the values; the stage makes the rows.
#include <QString>

#include "controls/QtyEdit.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Dialog.h"
#include "platformgui/UpDown.h"
#include "windows/algo/ClassicIds.h"

class CAoeCreateOrderDlg : public CDialog {
public:
    static constexpr UINT TemplateId = ClassicIds::IddAoeCreate;
    explicit CAoeCreateOrderDlg(CWnd* pParent = nullptr);

    // In: mode and template; out after OK: all of them.
    QString m_side;
    QString m_symbol;
    qint32 m_totalQty = 0;
    int m_splitType = 0;
    int m_splits = 1;
    QString m_templatePath;

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void EnableByMode();
    void Refuse(UINT text, int focusId);
    void ShowTemplateName();
    // The side list in the side's colours: buying blue, selling red, short sales purple.
    void UpdateSideColours();

    CComboBox m_sideBox;
    CQtyEdit m_qty;
    CJuxEdit m_count; // digits only
    CSpinButtonCtrl m_qtySpin;
    CSpinButtonCtrl m_countSpin;
};
