#pragma once
// The Modify Basket dialog: what the open orders of a basket change to (Market, Bid, Ask or Last)
// and the modifier added to the price.
#include <QString>

#include "platformgui/Dialog.h"

class CModifyDialog : public CDialog {
public:
    explicit CModifyDialog(CWnd* parent);
    QString Word() const { return m_word; }
    double Modifier() const { return m_modifier; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void EnableModifier();
    QString m_word = QStringLiteral("Market");
    double m_modifier = 0;
};
