#include "windows/futures/DomeChangeDlg.h"

#include "controls/QtyEdit.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"
#include "protocol/texts/Formatting.h"
#include "windows/futures/DomeWindowIds.h"

using namespace DomeWindowIds;

CDomeChangeDlg::CDomeChangeDlg(CWnd* pParent) : CDialog(IddDomeChange, pParent) {}

bool CDomeChangeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* price = GetDlgItem(IdcDomeChgPrice)) price->SetWindowText(m_strPrice);
    if (auto* type = GetDlgItemAs<CComboBox>(IdcDomeChgPriceType)) {
        for (const char* t : {"", "STP", "STP LMT"}) type->AddString(QString::fromLatin1(t));
        type->SelectString(-1, m_strPriceType);
    }
    if (CWnd* stop = GetDlgItem(IdcDomeChgStopLimit)) stop->SetWindowText(m_dStopLimit > 0 ? QString::number(m_dStopLimit) : QStringLiteral("0"));
    if (CWnd* qty = GetDlgItem(IdcDomeChgQty)) qty->SetWindowText(m_nQty > 0 ? QString::number(m_nQty) : QString());
    if (CWnd* leaves = GetDlgItem(IdcDomeChgLeaves); leaves && m_nLeaves > 0)
        leaves->SetWindowText(QStringLiteral("(%1)").arg(m_nLeaves));
    return true;
}

void CDomeChangeDlg::OnOK()
{
    const QString price = GetDlgItem(IdcDomeChgPrice)->GetWindowText().trimmed();
    if (ParsePriceText(price) <= 0) {
        ShowMessageBox(this, LoadResString(IdsDomeInvalidPrice), LoadResString(IdsDomeCaption), MB_ICONWARNING);
        GetDlgItem(IdcDomeChgPrice)->SetFocus();
        return;
    }
    m_strPrice = price;
    if (auto* type = GetDlgItemAs<CComboBox>(IdcDomeChgPriceType)) m_strPriceType = type->GetWindowText();
    m_dStopLimit = ParsePriceText(GetDlgItem(IdcDomeChgStopLimit)->GetWindowText().trimmed());
    m_nQty = CQtyEdit::ParseQty(GetDlgItem(IdcDomeChgQty)->GetWindowText(), QLatin1Char(','));
    CDialog::OnOK();
}
