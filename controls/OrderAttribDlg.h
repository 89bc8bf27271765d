#pragma once
// COrderAttribDlg (dialog 191, "Order Attributes"): the less common attributes of the next order
// a window sends: display and minimum quantity, peg type and difference, price discretion, a
// pegged order's limit price, the received time, the locate broker, quantity and time, and an
// automatic trailing stop. "&Send Order" (IDOK) checks the entries (a refusal names the field
// and keeps the dialog open); "Do &Not Send" (IDCANCEL) leaves the values as they were given.
// It sends nothing: the opener copies the values into the order checker's one-shot attributes
// and sends its current order on IDOK.
#include <QPoint>
#include <QString>
#include <functional>

#include "controls/EditCombos.h"
#include "controls/OrderDialogsIds.h"
#include "controls/JuxDateTimeCtrl.h"
#include "controls/PriceEdit.h"
#include "controls/QtyEdit.h"
#include "platformgui/Dialog.h"
#include "platformgui/DoubleEdit.h"
#include "platformgui/UpDown.h"
#include "protocol/texts/DateTexts.h"

class COrderChecker;

class COrderAttribDlg : public CDialog {
public:
    static constexpr UINT TemplateId = OrderDialogsIds::IddOrderAttrib;
    static constexpr int AllOrNone = -1;

    explicit COrderAttribDlg(CWnd* pParent = nullptr);

    // ---- set by the opener
    QString m_dest;             // the window's destination; its real destination after initialisation
    bool m_noDiscretion = false; // the price text holds "MKT"
    bool m_peg = false;          // the price text is "PEG"
    bool m_trailingStop = false; // the station's trailing-stop permission
    bool m_locateEntry = false;  // the station's locate-entry permission
    int m_qtyInc = 100;          // QtyInc (section "OES-General")
    double m_priceInc = 0.01;    // PriceInc (section "OES-General")
    QString m_defLocateBroker;   // DefLocateBroker (section "OES-Misc")
    // A destination's real destination; unset: the global services' (empty when unknown).
    std::function<QString(const QString&)> m_realDestOf;
    // The dialog's last top-left corner kept by the opener (RqDlgPos); negative: centred.
    // Written back when the dialog ends either way.
    QPoint m_pos{-1, -1};

    // ---- the values, in and out
    int m_display = 0;
    QString m_minQtyText;
    int m_minQty = 0; // set at OK: AllOrNone for "All or None", else the text as a number
    QString m_pegTypeText;
    char16_t m_pegType = 0; // set at OK: the code of the chosen peg type (0: none)
    double m_pegDiff = 0;
    double m_discretion = 0;
    double m_limit = 0;
    bool m_rcvdTimeOn = false;
    TimeValue m_rcvdTime = 0; // the server's time when 0 at initialisation
    QString m_locateBroker;
    int m_locateQty = 0;
    TimeValue m_locateTime = 0; // the server's time when 0 at initialisation
    bool m_autoTstp = false;
    double m_trailAmt = 0;
    double m_trailInc = 0;

    // The values as the checker's attributes of the next send (m_attributesSet); autoTrailStop is
    // the automatic trailing stop's switch the opener allows.
    void SetPendingIn(COrderChecker& checker, bool autoTrailStop) const;

    // The flags an order window sets from its price text.
    static bool NoDiscretionFor(const QString& priceText);
    static bool PegFor(const QString& priceText);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    // The same controls on another template (the Level II window's reserve order, which ends with a side).
    COrderAttribDlg(UINT templateId, CWnd* pParent);
    // Checks the entries and takes the values; a refusal names the field and gives false.
    bool TakeValues();
    // Keeps the dialog's corner for the opener (m_pos).
    void KeepPosition();
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void UpdateStates();
    bool Enabled(int id) const;
    void Refuse(UINT text, int focusId);

    CQtyEdit m_displayEdit;
    CQtyCombo m_minQtyCombo;
    CJuxCombo m_pegTypeCombo;
    CDoubleEdit m_pegDiffEdit;
    CDoubleEdit m_discretionEdit;
    CPriceEdit m_limitEdit;
    CJuxDateTimeCtrl m_rcvdTimeCtrl;
    CJuxCombo m_locateBrokerCombo;
    CQtyEdit m_locateQtyEdit;
    CJuxDateTimeCtrl m_locateTimeCtrl;
    CDoubleEdit m_trailAmtEdit;
    CDoubleEdit m_trailIncEdit;
    CSpinButtonCtrl m_spins[7];
};
