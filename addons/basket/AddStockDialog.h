#pragma once
// The Add Stock dialog: a symbol, a quantity and an enabled destination added to the stock list
// (the unsaved basket) or to the saved basket's stocks; it stays open for the next stock. Basket
// Setup's form also takes the stock's index shares, starts without a destination and asks for one.
#include <QString>
#include <functional>

#include "addons/basket/BasketSymbolEdit.h"
#include "platformgui/Dialog.h"

class CAddStockDialog : public CDialog {
public:
    // add(symbol, quantity text, destination) stores one stock.
    CAddStockDialog(CWnd* parent, QStringList destinations,
                    std::function<void(const QString&, const QString&, const QString&)> add);
    // Basket Setup's form: add(symbol, quantity text, destination, index-share text).
    struct SetupForm {};
    CAddStockDialog(CWnd* parent, QStringList destinations, SetupForm,
                    std::function<void(const QString&, const QString&, const QString&, const QString&)> add);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void QuantityChanged();

    QStringList m_destinations;
    std::function<void(const QString&, const QString&, const QString&)> m_add;
    std::function<void(const QString&, const QString&, const QString&, const QString&)> m_addSetup;
    CBasketSymbolEdit m_symbol;
    qint32 m_quantity = 0;
    bool m_restoring = false;
};
