#pragma once
// The broker code dialogs. CBrokerCodeListDlg: every broker code, with Add, Edit, Delete, Delete
// All, Load and Save on its own rows; only OK rewrites ".\$JuxBrokerCodes.dat", rebuilds the cache's
// map and tells every window. CBrokerCodeDlg: one entry's editor (the refusals of BrokerCodes::Check,
// the question when an added pair exists). CBrokerCodeLookupDlg: the codes of the exchange "BR".
#include <QString>
#include <functional>
#include <vector>

#include "core/cache/BrokerCodes.h"
#include "platformgui/Dialog.h"

class CListCtrl;

class CBrokerCodeListDlg : public CDialog {
public:
    explicit CBrokerCodeListDlg(CWnd* parent = nullptr);
    // The main window's "Broker Codes...".
    static void Run(CWnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnDeleteAll();
    void OnLoad();
    void OnSave();
    // The row of an exchange and broker code pair, exactly; -1 when none.
    int FindPair(const QString& exch, const QString& code) const;
    int SelectedRow() const;
    const std::vector<CBrokerCodeRow>& Rows() const { return m_rows; }
    CListCtrl* List() const;
    // Where the list is read from and written to (the broker codes file unless a test says otherwise).
    QString m_path = QStringLiteral("./$JuxBrokerCodes.dat");
    // Runs the entry editor (tests answer it instead): IDOK with the row it leaves.
    std::function<qintptr(bool add, CBrokerCodeRow& row)> m_runEditor;

private:
    void Fill();
    void UpdateControls();
    std::vector<CBrokerCodeRow> m_rows;
};

class CBrokerCodeDlg : public CDialog {
public:
    CBrokerCodeDlg(bool add, const CBrokerCodeListDlg* list, CWnd* parent);
    bool OnInitDialog() override;
    void OnOK() override;
    CBrokerCodeRow m_row;

private:
    bool m_add;
    const CBrokerCodeListDlg* m_list;
};

class CBrokerCodeLookupDlg : public CDialog {
public:
    explicit CBrokerCodeLookupDlg(CWnd* parent);
    bool OnInitDialog() override;
    void OnOK() override;
    const QString& Code() const { return m_code; }
    const std::vector<CBrokerCodeRow>& Rows() const { return m_rows; }
    QString m_path = QStringLiteral("./$JuxBrokerCodes.dat");

private:
    std::vector<CBrokerCodeRow> m_rows;
    QString m_code;
};
