#pragma once
// The carded trade entry's dialogs: the list editor of the symbol or contra list file (CCteListDlg),
// the only writer of those files, and the defaults dialog (CCteSettings) of one window's five
// defaults.
#include <QString>

#include "controls/EditCombos.h"
#include "controls/QtyEdit.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Dialog.h"
#include "windows/orderentry/CardedTeLists.h"

class CCteListDlg : public CDialog {
public:
    CCteListDlg(CardedTeLists::Kind kind, CWnd* parent);

    bool OnInitDialog() override;
    void OnOK() override {} // no key closes it with OK
    // ---- what its buttons do (the tests press them)
    void OnAdd();
    void OnKeyboard();
    void OnRemove();
    void OnRemoveAll();
    void OnLoad();
    void OnSave();
    // Writes the list to its own file and closes with OK; a list that cannot be written is told
    // and the dialog stays.
    void OnListOk();
    void UpdateButtons();

    // Empties the list, then takes every usable line of the file.
    void LoadListFile(const QString& path);
    // False (and told) when the file cannot be written.
    bool SaveListFile(const QString& path);
    QList<CardedTeLists::Entry> Entries() const;
    CCheckListBox& Items() { return m_items; }
    // The file of the dialog's kind; the tests put theirs.
    QString m_path;

private:
    CardedTeLists::Kind m_kind;
    CCheckListBox m_items;
};

class CCteSettings : public CDialog {
public:
    CCteSettings(const QString& acronymSection, CWnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;
    // DefQty, DefSym, DefContra, DefAck, DefAcct, in and out.
    QString m_values[5];

private:
    QString m_acronymSection;
    CQtyEdit m_qty;
    CSymbolCombo m_symbol;
    CJuxCombo m_contra, m_acronym;
    CComboBox m_account;
};
