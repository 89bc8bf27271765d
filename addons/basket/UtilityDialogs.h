#pragma once
// Basket Utilities (database test, initial data, the orders known to the add-on, sequence numbers),
// the sequence-number dialog and the About box.
#include <QString>

#include "platformgui/Dialog.h"

class CBasketDb;
class CBasketWindow;

class CSeqNumDialog : public CDialog {
public:
    CSeqNumDialog(CWnd* parent, CBasketWindow& window, const QString& programFolder);
    // "Set Basket No" / "Set Trade No": a whole number in the counter's range is written to
    // basket.ini and used next; anything else is refused with a message.
    bool SetBasketNo();
    bool SetTradeNo();

protected:
    bool OnInitDialog() override;
    void OnOK() override {}

private:
    bool Set(bool basket);

    CBasketWindow& m_window;
    QString m_ini;
};

class CUtilitiesDialog : public CDialog {
public:
    CUtilitiesDialog(CWnd* parent, CBasketDb& db, CBasketWindow& window, const QString& programFolder);
    void TestConnection();
    void CreateInitialData();
    void ClearTradingData();
    void MarkAllOrdersClosed();
    void OpenSeqNum();

protected:
    bool OnInitDialog() override;
    void OnOK() override {}

private:
    CBasketDb& m_db;
    CBasketWindow& m_window;
    QString m_folder;
    std::unique_ptr<CSeqNumDialog> m_seq;
};

class CAboutDialog : public CDialog {
public:
    explicit CAboutDialog(CWnd* parent);

protected:
    bool OnInitDialog() override;
};
