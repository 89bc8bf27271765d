#pragma once
// The symbol list dialogs. CSymbolListDlg (149) edits a caller's list of symbols: SetSymbols before it
// runs, m_symbols (sorted) after OK. CScannerSymbolListDlg (521) adds "Load..." and "Save..." of symbol
// list files; a family's own template with the same controls runs it too (the constructor's template).
#include <QString>
#include <QStringList>

#include "controls/SymbolListIds.h"
#include "controls/TextEdits.h"
#include "platformgui/Dialog.h"

class CListBox;

class CSymbolListDlg : public CDialog {
public:
    explicit CSymbolListDlg(CWnd* parent, UINT templateId = SymbolListIds::IddSymbolList);

    void SetSymbols(const QStringList& symbols);
    void Add();
    void Remove();
    void RemoveAll();

    // The caller's symbols before the run, the list's entries in their order after OK.
    QStringList m_symbols;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    CListBox* List() const;
    void Fill(const QStringList& symbols);

private:
    CSymbolEdit m_edit;
};

class CScannerSymbolListDlg : public CSymbolListDlg {
public:
    explicit CScannerSymbolListDlg(CWnd* parent, UINT templateId = SymbolListIds::IddSymbolListFiles);

    void Load();
    void Save();
    // The file's symbols as Load lists them: titles, blank rows and spreads the cache knows left out,
    // each symbol's root without its share class; false when the file does not open.
    static bool ReadListFile(const QString& path, QStringList& symbols);
    // Every non-empty entry, a line each; false when the file cannot be written.
    static bool WriteListFile(const QString& path, const QStringList& symbols);

    // The caption of "Unable to open %s." (the dialog's "Symbol List" unless set).
    QString m_errorCaption;

private:
    void CannotOpen(const QString& path);
};
