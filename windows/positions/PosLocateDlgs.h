#pragma once
// The small dialogs of the Position Summary's maintenance: CAddEditConversionDlg, the located shares
// of an account's symbol (and their broker), CAdjOpgPosDlg, the opening position (quantity and
// price), and CPsExerciseDlg, the number of option contracts to exercise. Each is made in create mode (a
// blank entry) or adjust mode (the selected row's values); they check and return the values
// and send nothing: the Position Summary sends them (PosCommands.cpp).
#include <QString>
#include <QStringList>
#include <functional>

#include "controls/QtyEdit.h"
#include "controls/TextEdits.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Dialog.h"
#include "platformgui/DoubleEdit.h"
#include "windows/positions/PosCommandsIds.h"

class CPositionItemEx;

// A text of the resources with each "%s" (and "%d") replaced by the next argument, "%%" by "%".
QString PsFillText(const QString& text, const QStringList& args);

// Whether some position the window shows passes the test (the opener gives the window's rows).
using PsPositionSearch = std::function<bool(const std::function<bool(const CPositionItemEx&)>& test)>;

class CAddEditConversionDlg : public CDialog {
public:
    static constexpr UINT TemplateId = PosCommandsIds::IddPsLocate;
    explicit CAddEditConversionDlg(CWnd* parent = nullptr);

    QString m_account;
    QString m_symbol;
    qint32 m_located = 0;
    QString m_broker;
    bool m_createMode = true;
    // The station's accounts, offered in create mode.
    QStringList m_accounts;
    PsPositionSearch m_positions;

    // A row of the account and symbol has located shares or a broker.
    bool LocateExists() const;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CComboBox m_accountCombo;
    CSymbolEdit m_symbolEdit;
    CQtyEdit m_locatedEdit;
};

class CAdjOpgPosDlg : public CDialog {
public:
    static constexpr UINT TemplateId = PosCommandsIds::IddPsOpgPos;
    explicit CAdjOpgPosDlg(CWnd* parent = nullptr);

    QString m_account;
    QString m_symbol;
    QString m_instrument; // "Equity", "Futures", "Options" or "Forex"
    qint32 m_position = 0;
    double m_price = 0;
    bool m_createMode = true;
    QStringList m_accounts;
    PsPositionSearch m_positions;

    // The four instrument names in their order, and the letter of one ('E' for an unknown name).
    static QStringList InstrumentNames();
    static QString InstrumentName(char instrument);
    static char InstrumentLetter(const QString& name);
    // A row of the account, symbol and instrument has an opening position.
    bool OpeningPositionExists() const;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CComboBox m_accountCombo;
    CComboBox m_instrumentCombo;
    CSymbolEdit m_symbolEdit;
    CDoubleEdit m_positionEdit;
    CDoubleEdit m_priceEdit;
};

class CPsExerciseDlg : public CDialog {
public:
    static constexpr UINT TemplateId = PosCommandsIds::IddPsExercise;
    explicit CPsExerciseDlg(CWnd* parent = nullptr);

    qint32 m_contracts = 0;
    qint32 m_max = 0; // the net position

    bool OnInitDialog() override;
    void OnOK() override;

private:
    CQtyEdit m_contractsEdit;
};
