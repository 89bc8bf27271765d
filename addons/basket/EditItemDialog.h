#pragma once
// The basket window's Edit Stock: symbol, quantity, destination, modifier and time in force of one
// row of the stock list.
#include <QString>
#include <QStringList>

#include "addons/basket/BasketSymbolEdit.h"
#include "platformgui/Dialog.h"

class CEditItemDialog : public CDialog {
public:
    struct Item {
        QString symbol, quantity, destination, modifier, tif;
    };
    CEditItemDialog(CWnd* parent, QStringList destinations, Item original);
    // The boxes' values once OK was pressed (empty quantity and modifier as "0").
    const Item& Result() const { return m_result; }
    // OK: false (the dialog stays open) when the symbol is empty.
    bool Accept();
    // The modifier stepped by 0.01 up or down (a text that is no number becomes "0").
    void StepModifier(bool up);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QStringList m_destinations;
    Item m_orig, m_result;
    CBasketSymbolEdit m_symbol;
};
