#pragma once
// CSelectTopTenDlg ("Top Ten List"): the list type and the market of a Top Ten window. Either both
// or neither must be chosen.
#include "platformgui/Dialog.h"

class CComboBox;

class CSelectTopTenDlg : public CDialog {
public:
    explicit CSelectTopTenDlg(CWnd* parent = nullptr);

    // Given in before DoModal, read after IDOK: type 0 to 4, market 7, 1 or 3; -1 none.
    int m_type = -1;
    int m_market = -1;

    // The type of an exact type name, the market of a market text; -1 otherwise.
    static int ReadType(const QString& text);
    static int ReadMarket(const QString& text);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CComboBox* TypeCombo() const;
    CComboBox* MarketCombo() const;
};
