#pragma once
// CSpreadListDlg ("Spreads"): the user's formula spreads of ".\$JuxSpreads.dat", one row each with
// its formula, for the watch list to pick one from ("Spread..."): OK, Enter or a double-click on a
// row takes that row's name. Only the picking is here; the list is kept by the spreads editor.
#include <QString>
#include <vector>

#include "platformgui/Dialog.h"

class CListCtrl;

// One spread definition as the file holds it.
struct CSpreadRow {
    QString name, leg1, leg2;
    int op1 = 0, op2 = 0, combine = 0, field1 = 0, field2 = 0, finalOp = 0;
    double finalConstant = 0, constant1 = 0, constant2 = 0;
};

class CSpreadListDlg : public CDialog {
public:
    explicit CSpreadListDlg(CWnd* opener);

    // A line of the file: twelve comma-separated fields (name, the legs' symbols, six codes, three
    // numbers); false when it does not give all of them.
    static bool ParseLine(const QString& line, CSpreadRow& row);
    // The definitions of the file in file order (a name may come more than once).
    static std::vector<CSpreadRow> ReadSpreads(const QString& path);
    // The formula as the list shows it, e.g. "(<IBM Last>) - (<MSFT Last>)".
    static QString FormatEquation(const CSpreadRow& row);

    // The name chosen (after OK).
    QString SelectedName() const { return m_selected; }
    CListCtrl* List() const;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // OK only with one row selected.
    void UpdateControls();
    QString NameOfSelection() const;

    std::vector<CSpreadRow> m_rows;
    QString m_selected;
};
