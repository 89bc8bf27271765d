#pragma once
// The order checks' questions in the running program: message boxes and the order dialogs of the
// control library (through the shared dialog hooks) over the order's window or the main window.
#include "core/orders/OrderChecker.h"

class CWnd;

// The owner of an order's dialog: the order's window, else the main window (a local program's or
// the cache's order).
CWnd* OrderCheckDialogOwner(CRegBase* window);

class CAppOrderCheckUi : public COrderCheckHostUi {
public:
    using COrderCheckHostUi::COrderCheckHostUi;
    bool AskYesNo(CRegBase* window, const QString& caption, const QString& text, bool warning) override;

    // ---- the sale position rules' dialogs (through the shared dialog hooks)
    bool ConfirmOpenSells(CDataSocket* client, CRegBase* window, const COrderMsg& order, const QString& header,
                          const QString& line) override;
    int ShowPositionRules(CDataSocket* client, CRegBase* window, bool shortSale, bool strict, const QString& text,
                          const QString& line, const QString& caption) override;

    // ---- account checks: the exposure-limit dialog over the order's window (else the main window)
    void ShowExposureViolation(CDataSocket* client, CRegBase* window, const COrderMsg& msg, const QString& line,
                               const ExposureViolation& violation) override;
};
