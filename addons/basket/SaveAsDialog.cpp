#include "addons/basket/SaveAsDialog.h"

#include <QSqlQuery>
#include <QVariant>

#include "addons/basket/ToolDialogTemplate.h"
#include "addons/common/basketdb/BasketDb.h"
#include "platform/ResourceIds.h"
#include "platformgui/MessageBox.h"

namespace {

constexpr int NameBox = 1201, ButtonBox = 1202;

CDialogTemplate SaveAsTemplate()
{
    CDialogTemplate t = ToolDialogTemplate("Save As", 190, 66);
    t.items = {
        {WS_CHILD | WS_VISIBLE, 0, -1, 8, 10, 56, 10, "Static", "Basket Name:"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, NameBox, 66, 8, 116, 12, "Edit", ""},
        {WS_CHILD | WS_VISIBLE, 0, -1, 8, 26, 56, 10, "Static", "Button Name:"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, ButtonBox, 66, 24, 116, 12, "Edit", ""},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK, 70, 44, 54, 16, "Button", "Save"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, IDCANCEL, 128, 44, 54, 16, "Button", "Cancel"},
    };
    return t;
}

const QString Title = QStringLiteral("Hampery");

} // namespace

CSaveAsDialog::CSaveAsDialog(CWnd* parent, CBasketDb& db, std::vector<Stock> stocks)
    : CDialog(0, parent), m_db(db), m_stocks(std::move(stocks))
{
    SetTemplate(SaveAsTemplate());
}

bool CSaveAsDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    return true;
}

void CSaveAsDialog::OnOK()
{
    if (Save(GetDlgItem(NameBox)->GetWindowText(), GetDlgItem(ButtonBox)->GetWindowText())) CDialog::OnOK();
}

bool CSaveAsDialog::Save(const QString& name, const QString& buttonName)
{
    CWnd* owner = GetSafeHwnd() ? this : nullptr;
    if (name.isEmpty() || buttonName.isEmpty()) {
        ShowMessageBox(owner, QStringLiteral("You must enter both a basket name and a button name."), Title,
                       MB_OK | MB_ICONINFORMATION);
        return false;
    }
    bool used = false;
    CAddonError error;
    m_db.Query(
        "SELECT intBasketNum FROM tblBaskets WHERE strBasketName = ? OR strButtonName = ?", {name, buttonName},
        [&](const QSqlQuery&) { used = true; }, &error);
    if (used) {
        ShowMessageBox(owner, QStringLiteral("The basket name or button name you have entered is already in use."),
                       Title, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    qint32 number = -1;
    // The basket and its stocks together: a failure leaves no basket without some of its stocks.
    const bool saved = m_db.Transaction(
        [&] {
            if (!m_db.Exec("INSERT INTO tblBaskets(strBasketName,strButtonName,intOnButton,chType) VALUES(?,?,0,'B')",
                           {name, buttonName}, &error))
                return false;
            m_db.Query(
                "SELECT intBasketNum FROM tblBaskets WHERE strBasketName = ? ORDER BY intBasketNum DESC", {name},
                [&](const QSqlQuery& q) {
                    if (number < 0) number = q.value(0).toInt();
                },
                &error);
            if (number < 0) return false;
            for (const Stock& s : m_stocks)
                if (!m_db.Exec("INSERT INTO tblBasketDetails(intBasketNum,strSym,intQty,strDest) VALUES(?,?,?,?)",
                               {number, s.symbol, s.quantity, s.destination}, &error))
                    return false;
            return true;
        },
        &error);
    if (!saved) {
        ShowMessageBox(owner, error.Text(), Title, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_basketNum = number;
    m_name = name;
    return true;
}
