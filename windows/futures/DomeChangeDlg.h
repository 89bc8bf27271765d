#pragma once
// The futures ladder's two order dialogs. CDomeChangeDlg ("Order Change"): price, price type,
// stop-limit price and quantity of a working order, or the price of every order of a row (the
// quantity then stays as it is); it refuses a change that changes nothing and sends nothing
// itself. CDomeConfirmDlg ("Order Confirmation"): an order about to be sent, sent as is, not
// sent, or sent with its side reversed.
#include <QString>

#include "controls/PriceSpinCombo.h"
#include "platform/ColorRef.h"
#include "platformgui/Dialog.h"

class COrderMsg;

class CDomeChangeDlg : public CDialog {
public:
    explicit CDomeChangeDlg(CWnd* pParent = nullptr);

    QString m_strPrice;
    QString m_strPriceType; // "STP", "STP LMT", "NONE" or empty (the order's own)
    double m_dStopLimit = 0;
    int m_nQty = 0; // 0: several orders, whose quantities stay
    int m_nLeaves = 0;

    // What the dialog opened with.
    struct Values {
        QString price;
        QString priceType;
        double stopLimit = 0;
        int qty = 0;
    };
    Values m_opening;

    // Equal texts, or the same price above 0, or "0" against an empty text.
    static bool SamePrice(const QString& a, const QString& b);
    // The text id of the first refusal of the entries (0: none); qtyEnabled: one order's change.
    static quint32 CheckChange(const Values& now, const Values& opening, int leaves, bool qtyEnabled);
    // Only the quantity went up ("NONE" counts as no price type; the member clears it).
    static bool IsQuantityIncreaseOnly(const Values& now, const Values& opening);
    bool IsQuantityIncreaseOnly();

    bool OnInitDialog() override;
    void OnOK() override;
    // Send: the entries checked; OK when they hold a change.
    void OnSend();

    // The price entry: "(Last)", "(Bid)", "(Ask)", "MKT", "MTL" in its list.
    CPriceSpinCombo& PriceBox() { return m_price; }

private:
    void UpdateStates();
    // The picked price type; with an empty list (a limited station) the one the dialog was given.
    QString ShownPriceType();
    CPriceSpinCombo m_price;
};

class CDomeConfirmDlg : public CDialog {
public:
    // The order is the caller's and must outlive the dialog; Reverse and Send changes its side.
    CDomeConfirmDlg(COrderMsg& order, int decimals, CWnd* pParent = nullptr);

    // "BUY 1 ESZ6 5000.25 ACCT GLBX"
    static QString FormatOrderText(const COrderMsg& order, int decimals);
    // The ladder's side colours: buying, short, selling, others.
    static COLORREF SideColour(char side);

    bool OnInitDialog() override;
    void OnReverse();

private:
    COrderMsg& m_order;
    int m_nDecimals = 2;
};
