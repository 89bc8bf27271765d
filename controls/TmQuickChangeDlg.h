#pragma once
// CTmQuickChangeDlg (dialog 662): a small tip-coloured popup laid at an order's row that shows
// "Qty = %d, Price = %s" and changes them with the arrow keys: Left and Right by one lot, Up and
// Down by one price step; Enter sends (the keypad's with TransmitKey, the main one with Ctrl or
// EnterXmit), Esc and the Quick Change hot key cancel. It sends nothing: on IDOK the opener
// builds the replace (MakeReplace). The trading monitor opens it below the selected row, the
// Level II window's open-orders list above its bar.
#include <QFont>
#include <QRect>

#include "controls/TradeDialogsIds.h"
#include "platformgui/Dialog.h"

class COrderMsg;
class COrderUpdateItem;
class CSettingsStore;

class CTmQuickChangeDlg : public CDialog {
public:
    static constexpr UINT TemplateId = TradeDialogsIds::IddQuickChange;
    enum Controls { IdText = TradeDialogsIds::IdcQuickChangeText };
    // The window action of the hot key that toggles the popup.
    static constexpr int QuickChangeAction = 34;

    // What the keys step by and when Enter sends.
    struct Keys {
        int lot = 1;
        double priceStep = 0.01;
        bool belowZero = false; // a complex option order's price may go below 0
        bool transmitKey = false;
        bool enterXmit = false;
    };

    explicit CTmQuickChangeDlg(CWnd* pParent = nullptr);

    // The order's quantity and price (the stop price of a stop order), its steps and the
    // settings' Enter keys. The order is not owned and must outlive the popup.
    void SetOrder(const COrderUpdateItem* order, const CSettingsStore& settings);
    // The keys of an order under the settings: the lot is QtyInc (OptQtyInc for an option),
    // the step the futures contract's, else the tick size of the symbol with PriceInc
    // (OptPriceInc for an option) as its default.
    static Keys KeysFor(const COrderUpdateItem& order, const CSettingsStore& settings);
    // Ends the popup as Cancel when it shows that order.
    void CloseForOrder(int recordId);

    // Whether the quantity and price are the order's (the monitor then sends nothing and says
    // "Change request not sent -- no change to original order.").
    static bool IsUnchanged(const COrderUpdateItem& order, int qty, double price);
    // The replace: the message filled from the order (its symbol, account, terms), reason Replace, the old quantity and
    // account, no ClOrdId, the new quantity with the leaves moved by the difference, the new
    // price as the stop price of a stop order, else the limit price.
    static void MakeReplace(const COrderUpdateItem& order, int qty, double price, COrderMsg& msg);

    int m_nQty = 0;
    double m_dPrice = 0;
    int m_nPlaceAbove = 0;
    QRect m_rcAnchor; // screen coordinates
    const QFont* m_pFont = nullptr;
    int m_nRecordId = 0; // the order's: the cache may let go of its record while the dialog is open
    Keys m_keys;

    bool OnInitDialog() override;
    bool PreTranslateMessage(MSG* pMsg) override;
    void Refresh();

private:
    bool IsQuickChangeHotKey(MSG* pMsg, bool& consumed) const;
};
