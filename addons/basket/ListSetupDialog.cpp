/*
 * Runs the dialogs that edit the account or destination names. OnInitDialog() fills the list box
 * from the database, AddEntry() and DeleteSelected() change only the controls, and Store() reads
 * the controls back and writes the whole list. The list box is thus the working copy, and closing
 * without Store() drops the changes. The small add dialog hands its name back through a callback
 * into AddEntry().
 */
#include "addons/basket/ListSetupDialog.h"

#include "addons/basket/ToolDialogTemplate.h"
#include "addons/common/basketdb/BasketDb.h"
#include "platform/ResourceIds.h"
#include "platformgui/ComboBox.h"
#include "platformgui/ListBox.h"
#include "platformgui/MessageBox.h"

#include <QWidget>

namespace {

constexpr int AddNameBox = 1401;
constexpr int NameList = 1411, DefaultAccountBox = 1412, DeleteNameButton = 1413, StoreListButton = 1414;

CDialogTemplate AddNameTemplate(bool account)
{
    CDialogTemplate t = ToolDialogTemplate(account ? "Add Account" : "Add Destination", 150, 62);
    t.items = {
        {WS_CHILD | WS_VISIBLE, 0, -1, 8, 6, 134, 10, "Static", account ? "New Account Name" : "New Destination"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, AddNameBox, 8, 18, 134, 12, "Edit", ""},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK, 30, 38, 54, 16, "Button", "&Add"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, IDCANCEL, 88, 38, 54, 16, "Button", "&Cancel"},
    };
    return t;
}

// IDOK belongs to the Add button here, while the button captioned "OK" has StoreListButton. Enter
// therefore adds a name and does not store the list.
CDialogTemplate ListSetupTemplate(CListSetupDialog::Kind kind)
{
    const bool accounts = kind == CListSetupDialog::Kind::Accounts;
    CDialogTemplate t;
    t.style = accounts ? WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
                       : WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    t.exStyle = accounts ? WS_EX_TOOLWINDOW : 0;
    t.cx = 236;
    t.cy = 150;
    t.caption = accounts ? QStringLiteral(" Account Setup") : QStringLiteral("Destination Setup");
    t.items = {
        {WS_CHILD | WS_VISIBLE, 0, -1, 8, 6, 120, 10, "Static",
         accounts ? "Available Accounts" : "Available Destinations"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, NameList, 8, 18, 120, 124,
         "ListBox", ""},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK, 136, 18, 92, 16, "Button",
         accounts ? "Add Account" : "Add Destination"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, DeleteNameButton, 136, 38, 92, 16, "Button",
         accounts ? "Delete Selected Account" : "Delete Selected Destination"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, StoreListButton, 136, 106, 92, 16, "Button", "OK"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, IDCANCEL, 136, 126, 92, 16, "Button", "&Cancel"},
    };
    // The default-account box exists only for accounts, so code that touches DefaultAccountBox
    // must check m_kind first.
    if (accounts) {
        t.items.push_back({WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, -1, 136, 58, 92, 36, "Button", "Default Account"});
        // CBS_DROPDOWN lets the user type a name as well as pick one. The height of 80 includes
        // the opened list.
        t.items.push_back({WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | WS_VSCROLL, 0, DefaultAccountBox, 142,
                           72, 80, 80, "ComboBox", ""});
    }
    return t;
}

} // namespace

CAddNameDialog::CAddNameDialog(CWnd* parent, bool account, std::function<void(const QString&)> add)
    : CDialog(0, parent), m_add(std::move(add))
{
    SetTemplate(AddNameTemplate(account));
}

void CAddNameDialog::OnOK()
{
    const QString name = GetDlgItem(AddNameBox)->GetWindowText();
    // The name is passed on before the dialog ends: "abc1" arrives as "ABC1". With an empty box
    // the dialog just closes.
    if (!name.isEmpty()) m_add(name.toUpper());
    CDialog::OnOK();
}

CListSetupDialog::CListSetupDialog(CWnd* parent, CBasketDb& db, Kind kind, std::function<void()> stored)
    : CDialog(0, parent), m_db(db), m_kind(kind), m_stored(std::move(stored))
{
    SetTemplate(ListSetupTemplate(kind));
}

bool CListSetupDialog::OnInitDialog()
{
    // The base class comes first, so that the controls exist when they are looked up below.
    CDialog::OnInitDialog();
    auto* list = GetDlgItemAs<CListBox>(NameList);
    CAddonError error;
    if (m_kind == Kind::Accounts) {
        const CAccountList accounts = m_db.LoadAccounts(&error);
        auto* def = GetDlgItemAs<CComboBox>(DefaultAccountBox);
        for (const QString& a : accounts.accounts) {
            list->AddString(a);
            def->AddString(a);
        }
        // Set as text and not as a selection, so the stored default does not have to be found
        // among the entries.
        def->SetWindowText(accounts.defaultAccount);
        if (error) ShowMessageBox(this, error.Text(), QStringLiteral("Error loading file."), MB_OK);
    } else {
        for (const QString& d : m_db.LoadDestinations(&error))
            list->AddString(d);
    }
    MapCommand(DeleteNameButton, [this] { DeleteSelected(); });
    MapCommand(StoreListButton, [this] { Store(); });
    return true;
}

// Does not call CDialog::OnOK(), which would close the window; Add has to leave it open for
// further names.
void CListSetupDialog::OnOK()
{
    OpenAdd();
}

CAddNameDialog* CListSetupDialog::OpenAdd()
{
    // An add dialog that is still visible is reused with its typed text; a closed one is hidden
    // and gets replaced.
    if (!m_add || !m_add->GetWidget() || !m_add->GetWidget()->isVisible()) {
        if (m_add && m_add->GetSafeHwnd()) m_add->DestroyWindow();
        // The callback may capture this because m_add is a member and does not outlive the dialog
        // it calls.
        m_add = std::make_unique<CAddNameDialog>(this, m_kind == Kind::Accounts,
                                                 [this](const QString& name) { AddEntry(name); });
        if (!m_add->Create(0, this)) return nullptr;
    }
    m_add->ShowWindow(SW_SHOW);
    m_add->GetWidget()->activateWindow();
    m_add->GetDlgItem(AddNameBox)->SetFocus();
    return m_add.get();
}

// Reads the names in list box order, which is the order Store() passes to the database.
QStringList CListSetupDialog::Entries() const
{
    QStringList out;
    const auto* list = GetDlgItemAs<CListBox>(NameList);
    for (int i = 0; i < list->GetCount(); ++i)
        out << list->GetText(i);
    return out;
}

void CListSetupDialog::AddEntry(const QString& name)
{
    GetDlgItemAs<CListBox>(NameList)->AddString(name);
    // A new account can be chosen as the default at once, before the list is stored.
    if (m_kind == Kind::Accounts) GetDlgItemAs<CComboBox>(DefaultAccountBox)->AddString(name);
}

void CListSetupDialog::DeleteSelected()
{
    auto* list = GetDlgItemAs<CListBox>(NameList);
    const int sel = list->GetCurSel();
    // Without a selection the index is negative and nothing is deleted.
    if (sel >= 0) list->DeleteString(sel);
}

// Returns true only when the database took the list. Both kinds share the error path, and the
// default account is read from the box's text, so a typed name counts too.
bool CListSetupDialog::Store()
{
    CAddonError error;
    const bool ok = m_kind == Kind::Accounts
                        ? m_db.StoreAccounts(Entries(), GetDlgItem(DefaultAccountBox)->GetWindowText(), &error)
                        : m_db.StoreDestinations(Entries(), &error);
    // A refused list (a name wider than its column) leaves the table as it was and the window open.
    if (!ok) {
        ShowMessageBox(this, QStringLiteral("The list could not be stored.\r\n") + error.Text(),
                       QStringLiteral("Database Error"), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Runs after the database has the new list, so whoever reloads in it reads the stored names.
    // It is empty when the caller passed none.
    if (m_stored) m_stored();
    EndDialog(IDOK);
    return true;
}
