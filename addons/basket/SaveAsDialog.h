#pragma once
// The Save As dialog: stores the stock list as a new basket (name and button name, both unused
// so far), its quantities the totals the list shows, in one transaction.
#include <QString>
#include <vector>

#include "platformgui/Dialog.h"

class CBasketDb;

class CSaveAsDialog : public CDialog {
public:
    struct Stock {
        QString symbol;
        double quantity = 0; // kept whole or not, as computed
        QString destination;
    };
    CSaveAsDialog(CWnd* parent, CBasketDb& db, std::vector<Stock> stocks);
    qint32 BasketNum() const { return m_basketNum; }
    QString BasketName() const { return m_name; }

    // The saving itself (also the dialog's Save): false with the message shown when refused.
    bool Save(const QString& name, const QString& buttonName);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CBasketDb& m_db;
    std::vector<Stock> m_stocks;
    qint32 m_basketNum = -1;
    QString m_name;
};
