#pragma once
// CSymbolListDlg: the symbol list of a list window's multiple-symbol mode. The trader adds and
// removes symbols, loads and saves them as a symbol list file (".stk"); OK leaves the list in
// Symbols() for the window to apply, Cancel changes nothing. A file that does not open says so
// under the window's own caption.
#include <QStringList>

#include "platformgui/Dialog.h"

class CSymbolListDlg : public CDialog {
public:
    // symbols: the window's current list; caption: the window's name for the file messages;
    // isSpread: the spread symbols a file's reading skips.
    CSymbolListDlg(const QStringList& symbols, const QString& caption, CWnd* parent);

    void Add();
    void Remove();
    void RemoveAll();
    void Load();
    void Save();
    // The list box from a file (emptied first) or into one; false (and the message shown) when
    // the file does not open.
    bool ReadListFile(const QString& path);
    bool WriteListFile(const QString& path);

    // After OK: every non-empty entry in list order.
    const QStringList& Symbols() const { return m_symbols; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QStringList Entries() const;
    QStringList m_symbols;
    QString m_caption;
};
