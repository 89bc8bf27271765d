#pragma once
// CTmQuickFillDlg (dialog 259, "[symbol] - Quick Fill"): a manual execution against an order:
// quantity (up to the order's leaves), price, contra, trade time and the "Clearable" mark. It
// sends nothing: on IDOK Result() holds the values, which the trading monitor's quick fill
// command turns into a trade maintenance request that adds the execution.
#include <QString>

#include "controls/JuxDateTimeCtrl.h"
#include "controls/PriceEdit.h"
#include "controls/QtyEdit.h"
#include "controls/TradeDialogsIds.h"
#include "platformgui/Dialog.h"
#include "platformgui/UpDown.h"
#include "protocol/texts/DateTexts.h"

class COrderUpdateItem;
class CSettingsStore;

class CTmQuickFillDlg : public CDialog {
public:
    static constexpr UINT TemplateId = TradeDialogsIds::IddQuickFill;
    enum Controls {
        IdQty = TradeDialogsIds::IdcQuickFillQty,
        IdPrice = TradeDialogsIds::IdcQuickFillPrice,
        IdContra = TradeDialogsIds::IdcQuickFillContra,
        IdTime = TradeDialogsIds::IdcQuickFillTime,
        IdClearable = TradeDialogsIds::IdcQuickFillClearable,
        IdQtySpin = TradeDialogsIds::IdcQuickFillQtySpin,
        IdPriceSpin = TradeDialogsIds::IdcQuickFillPriceSpin,
    };

    struct Result {
        int qty = 0;
        QString price;
        QString contra;
        TimeValue tradeTime = 0;
        bool clearable = true;
    };
    // What the arrow keys of the quantity and price step by (the opener's settings): the price's
    // Up/Down, Left/Right, Shift+Up/Down and Shift+Left/Right steps (0: that key does not step).
    struct Steps {
        int qty = 1;
        int minQty = 1; // the symbol's lot when it has one
        double price = 0.01;
        double priceSide = 0;
        double priceShift = 0;
        double priceShiftSide = 0;
    };

    // The order is not owned and must outlive the dialog.
    CTmQuickFillDlg(const COrderUpdateItem* order, CWnd* pParent = nullptr);
    // The steps of an order: its lot is QtyInc, its price step the futures contract's, else
    // the symbol's tick with PriceInc as its default.
    static Steps StepsFor(const COrderUpdateItem& order, const CSettingsStore& settings);

    Steps m_steps;
    // The server's time when the dialog opens and when Send checks the trade time; 0: the
    // global services' server time.
    TimeValue m_serverTime = 0;
    const Result& GetResult() const { return m_result; }

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    TimeValue ServerTime() const;
    void Refuse(UINT text, int focusId);

    // What the dialog reads of the order, taken when it is made: the cache may let go of the
    // record while the dialog is open.
    QString m_symbol;
    QString m_orderTime;
    int m_leaves = 0;
    double m_limitPrice = 0;
    CQtyEdit m_qty;
    CPriceEdit m_price;
    CJuxDateTimeCtrl m_time;
    CSpinButtonCtrl m_qtySpin;
    CSpinButtonCtrl m_priceSpin;
    Result m_result;
};
