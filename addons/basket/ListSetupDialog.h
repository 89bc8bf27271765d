#pragma once
// Account Setup and Destination Setup: a list of names edited in memory and stored whole by OK
// (Account Setup also the default account); Cancel or the close box stores nothing. Their add
// dialog takes one name, upper-cased.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platformgui/Dialog.h"

class CBasketDb;

class CAddNameDialog : public CDialog {
public:
    // add gets the typed name upper-cased; an empty box adds nothing.
    CAddNameDialog(CWnd* parent, bool account, std::function<void(const QString&)> add);

protected:
    void OnOK() override;

private:
    std::function<void(const QString&)> m_add;
};

class CListSetupDialog : public CDialog {
public:
    enum class Kind { Accounts, Destinations };
    // stored runs after OK has stored the list (the basket window reloads its accounts).
    CListSetupDialog(CWnd* parent, CBasketDb& db, Kind kind, std::function<void()> stored = {});

    QStringList Entries() const;
    void AddEntry(const QString& name);
    void DeleteSelected();
    // OK: the table rewritten from the list, then the window closed.
    bool Store();
    // "Add Account" / "Add Destination": the add dialog, modeless and one at a time; a closed one
    // is made afresh (an empty box).
    CAddNameDialog* OpenAdd();

protected:
    bool OnInitDialog() override;
    // Enter: the default button, Add.
    void OnOK() override;

private:
    CBasketDb& m_db;
    Kind m_kind;
    std::function<void()> m_stored;
    std::unique_ptr<CAddNameDialog> m_add;
};
