#pragma once
// CDomeChangeDlg: the futures ladder's order change: price, price type, stop-limit price and
// quantity of a working order (or of every order of a row, when only the price is given). It
// changes nothing itself: the view replaces the orders with its values.
#include <QString>

#include "platformgui/Dialog.h"

class CDomeChangeDlg : public CDialog {
public:
    explicit CDomeChangeDlg(CWnd* pParent = nullptr);

    QString m_strPrice;
    QString m_strPriceType; // empty: the order's own
    double m_dStopLimit = 0;
    int m_nQty = 0;          // 0: the order's own
    int m_nLeaves = 0;

    bool OnInitDialog() override;
    void OnOK() override;
};
