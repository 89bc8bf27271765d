#pragma once
// The formula spread dialogs. CSpreadListDlg ("Spreads"): the spreads of ".\$JuxSpreads.dat" with
// their formulas; in edit mode (the main window's "Spreads...") it adds, edits and deletes them and
// OK writes the file; in select mode (the watch list's "Spread...") OK or a double-click takes the
// name of the row chosen, and nothing is written. CSpreadDlg ("Add Spread", "Edit Spread"): one
// definition, its formula shown as it is typed. CSpreadNameDlg ("Change Spread Name"): a name as a
// prefix and a suffix joined by a colon.
#include <QString>
#include <vector>

#include "controls/SpreadDialogsIds.h"
#include "controls/TextEdits.h"
#include "core/cache/SpreadInfo.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Dialog.h"
#include "platformgui/DoubleEdit.h"

class CListCtrl;

// One entry of the list: a definition as the file holds it.
using CSpreadRow = CSpreadDefinition;

class CSpreadListDlg : public CDialog {
public:
    static constexpr UINT TemplateId = SpreadDialogsIds::IddSpreadList;

    // Select mode for the window given (which then reads GetSelectedName after IDOK), else edit mode.
    explicit CSpreadListDlg(CWnd* selectFor = nullptr, CWnd* parent = nullptr);

    // The edit-mode list over the window; after OK every live spread is read again and recomputed.
    static void RunEditor(CWnd* parent);

    // The formula as the list shows it, e.g. "(<IBM Last>) - (<MSFT Last>)", in the shown language.
    static QString FormatEquation(const CSpreadRow& row);

    bool OnInitDialog() override;
    void OnOK() override;
    bool PreTranslateMessage(MSG* pMsg) override;

    void LoadSpreads();
    // The rows in list order into the file, at once; false (the file as it was) when it cannot be written.
    bool SaveSpreads();
    void AddRow(const CSpreadRow& row);
    // The first row of that name (exactly), -1 when none.
    int NameExists(const QString& name) const;
    // The name of the one selected row; empty unless exactly one is selected.
    QString GetSelectedName() const;
    // The name chosen, after IDOK in select mode.
    QString SelectedName() const { return m_selected; }

    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnDeleteAll();

    bool SelectMode() const { return m_selectFor != nullptr; }
    CListCtrl* List() const;
    const std::vector<CSpreadRow>& Rows() const { return m_rows; }
    // Where the list is read from and written to (the spreads file unless a test says otherwise).
    QString m_path;

private:
    void UpdateControls();
    void ShowContextMenu(QPoint client);
    void ShowRow(int item);
    int SelectedRow() const;

    CWnd* m_selectFor = nullptr;
    std::vector<CSpreadRow> m_rows; // one per list item, in list order
    QString m_selected;
};

class CSpreadDlg : public CDialog {
public:
    static constexpr UINT TemplateId = SpreadDialogsIds::IddSpread;

    // owner: the list whose names a new spread is tested against.
    CSpreadDlg(CSpreadListDlg& owner, bool add, CWnd* parent = nullptr);

    // The values the dialog starts from (all cleared: the defaults of a new spread) and ends with.
    CSpreadRow m_values;
    // Set after OK with the add flag when the trader chose to replace the row of the same name.
    bool m_replace = false;

    bool OnInitDialog() override;
    void OnOK() override;
    // The formula from the controls, and with the add flag the name symbol 1:symbol 2 until
    // "Change..." gave one.
    void UpdatePreview();
    void OnChangeName();

    CSymbolEdit m_symbol1, m_symbol2;
    CDoubleEdit m_constant1, m_constant2, m_constant;
    CComboBox m_data1, m_data2, m_operator1, m_operator2, m_operator, m_final;

private:
    // The controls' values; false (the trader told, the focus on the control) when a constant is no number.
    bool ReadControls(CSpreadRow& row);
    void Refuse(UINT text, CWnd* focus);

    CSpreadListDlg& m_owner;
    bool m_add;
    bool m_nameChanged = false;
    QString m_name;
};

class CSpreadNameDlg : public CDialog {
public:
    static constexpr UINT TemplateId = SpreadDialogsIds::IddSpreadName;
    explicit CSpreadNameDlg(const QString& name, CWnd* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

    // The full name: given before the run, prefix:suffix after OK.
    QString m_name;
    CSymbolEdit m_prefix, m_suffix;
};
