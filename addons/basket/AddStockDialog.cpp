#include "addons/basket/AddStockDialog.h"

#include <QLineEdit>
#include <limits>

#include "addons/common/util/AddonNumbers.h"
#include "addons/basket/ToolDialogTemplate.h"
#include "platform/ResourceIds.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"

namespace {

constexpr int SymbolBox = 1301, QuantityBox = 1302, DestBox = 1303, IndexSharesBox = 1304;

CDialogTemplate AddStockTemplate(bool setup)
{
    CDialogTemplate t = ToolDialogTemplate("Add Stock", 170, 82);
    t.items = {
        {WS_CHILD | WS_VISIBLE, 0, -1, 8, 10, 50, 10, "Static", "Symbol:"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, SymbolBox, 62, 8, 100, 12, "Edit", ""},
        {WS_CHILD | WS_VISIBLE, 0, -1, 8, 26, 50, 10, "Static", "Quantity:"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_RIGHT | ES_AUTOHSCROLL, 0, QuantityBox, 62, 24, 100, 12,
         "Edit", "0"},
        {WS_CHILD | WS_VISIBLE, 0, -1, 8, 42, 50, 10, "Static", "Destination:"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 0, DestBox, 62, 40, 100, 80, "ComboBox",
         ""},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK, 50, 60, 54, 16, "Button", "Add"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, IDCANCEL, 108, 60, 54, 16, "Button", "Cancel"},
    };
    if (setup) {
        // The index shares under the destination; the buttons a row lower.
        t.cy = 98;
        t.items[6].y = t.items[7].y = 76;
        t.items.insert(t.items.begin() + 6, {WS_CHILD | WS_VISIBLE, 0, -1, 8, 58, 50, 10, "Static", "Index Shares:"});
        t.items.insert(t.items.begin() + 7, {WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_RIGHT | ES_AUTOHSCROLL,
                                             0, IndexSharesBox, 62, 56, 100, 12, "Edit", "0"});
    }
    return t;
}

} // namespace

CAddStockDialog::CAddStockDialog(CWnd* parent, QStringList destinations,
                                 std::function<void(const QString&, const QString&, const QString&)> add)
    : CDialog(0, parent), m_destinations(std::move(destinations)), m_add(std::move(add))
{
    SetTemplate(AddStockTemplate(false));
}

CAddStockDialog::CAddStockDialog(
    CWnd* parent, QStringList destinations, SetupForm,
    std::function<void(const QString&, const QString&, const QString&, const QString&)> add)
    : CDialog(0, parent), m_destinations(std::move(destinations)), m_addSetup(std::move(add))
{
    SetTemplate(AddStockTemplate(true));
}

bool CAddStockDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_symbol.SubclassDlgItem(SymbolBox, this);
    auto* dest = GetDlgItemAs<CComboBox>(DestBox);
    for (const QString& d : m_destinations)
        dest->AddString(d.trimmed());
    // Basket Setup's form starts without a choice.
    if (dest->GetCount() > 0 && !m_addSetup) dest->SetCurSel(0);
    MapNotify(QuantityBox, EN_CHANGE, [this] { QuantityChanged(); });
    m_symbol.SetFocus();
    return false;
}

void CAddStockDialog::QuantityChanged()
{
    if (m_restoring) return;
    CWnd* box = GetDlgItem(QuantityBox);
    const QString text = box->GetWindowText();
    if (text.isEmpty()) return;
    const std::optional<double> v = AddonNumbers::StrictNumber(text);
    const double n = v ? AddonNumbers::RoundHalfEven(*v) : 0;
    if (v && n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max()) {
        m_quantity = qint32(n);
        return;
    }
    // Not a whole 32-bit number: back to the last one, the caret at its end.
    m_restoring = true;
    box->SetWindowText(QString::number(m_quantity));
    if (auto* line = qobject_cast<QLineEdit*>(box->GetWidget())) line->setCursorPosition(int(line->text().size()));
    m_restoring = false;
}

void CAddStockDialog::OnOK()
{
    // Enter in any box adds; the dialog stays open for the next stock.
    const QString symbol = m_symbol.GetWindowText();
    if (symbol.isEmpty()) {
        ShowMessageBox(this, QStringLiteral("Please enter symbol."), QStringLiteral("Symbol"),
                       MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CWnd* quantity = GetDlgItem(QuantityBox);
    auto* dest = GetDlgItemAs<CComboBox>(DestBox);
    if (m_addSetup && dest->GetCurSel() < 0) {
        ShowMessageBox(this, QStringLiteral("Please enter destination."), QStringLiteral("Destination"),
                       MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (quantity->GetWindowText().isEmpty()) quantity->SetWindowText(QStringLiteral("0"));
    if (m_addSetup) {
        CWnd* shares = GetDlgItem(IndexSharesBox);
        if (shares->GetWindowText().isEmpty()) shares->SetWindowText(QStringLiteral("0"));
        m_addSetup(symbol, quantity->GetWindowText(), dest->GetWindowText().toUpper(), shares->GetWindowText());
        quantity->SetWindowText(QStringLiteral("0"));
        shares->SetWindowText(QStringLiteral("0"));
    } else {
        m_add(symbol, quantity->GetWindowText(), dest->GetWindowText().toUpper());
    }
    m_symbol.SetWindowText(QString());
    m_symbol.SetFocus();
}
