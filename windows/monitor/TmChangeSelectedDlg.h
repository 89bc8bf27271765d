#pragma once
// The trading monitor's dialogs for many selected rows: "Change Selected Orders" (a new price
// source and increment for every selected order) and "Maintain Selected" (execution fields to
// overwrite on every selected execution). Both send nothing: on IDOK the monitor's command reads
// their values and builds the messages.
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "controls/EditCombos.h"
#include "platformgui/Dialog.h"
#include "platformgui/DoubleEdit.h"
#include "platformgui/UpDown.h"
#include "windows/monitor/MonitorDlgsIds.h"

class CTmChangeSelectedDlg : public CDialog {
public:
    static constexpr UINT TemplateId = MonitorDlgsIds::IddTmChangeSelected;
    // The price choice: the view's price mode.
    enum Mode { Current = 0, Last = 1, Bid = 2, Ask = 3, Market = 4 };

    explicit CTmChangeSelectedDlg(CWnd* parent = nullptr);

    int m_nPriceChoice = -1;
    double m_dIncrement = 0;
    double m_dStep = 0.01; // the PriceInc setting

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    CDoubleEdit m_increment;
    CSpinButtonCtrl m_spin;
};

class CTmChgSelectedTradesDlg : public CDialog {
public:
    static constexpr UINT TemplateId = MonitorDlgsIds::IddTmChgSelectedTrades;
    enum { ClearableYes = 0, ClearableNo = 1, PrimeYes = 0, PrimeNo = 1 };

    explicit CTmChgSelectedTradesDlg(CWnd* parent = nullptr);

    // Where the lists come from; the opener may point them elsewhere (tests).
    QString m_strLastIni = QStringLiteral("./$JuxLast.ini");
    QString m_strGlobalIni = QStringLiteral("./$JuxGlobal.ini");
    QStringList m_accounts;      // the accounts of the data cache
    QStringList m_commSchedules; // the commission schedule names of the data cache

    bool m_bUseAcct = false, m_bUseClearable = false, m_bUseComm = false, m_bUsePrime = false, m_bUseContra = false;
    QString m_strAcct;
    int m_nClearable = -1;
    QString m_strComm;
    int m_nPrime = -1;
    QString m_strContra;
    bool m_bLoadContra = false;
    bool m_bFileOneField = false;
    QHash<QString, QString> m_contraMap; // name shown -> code

    // The commission schedule to send ("(Default)" is none) and the contra code to send: from a
    // two-field contra file the code of the chosen name (false when the name is not in it).
    QString CommSchedule() const;
    bool ContraCode(QString& code) const;

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void LoadContraList();
    bool Refuse(UINT text, int focusId);
};
