/*
 * Edits one month's interest rate for the list dialog that owns it. The caller sets m_bAdd, the
 * key and the rate before running it; OnInitDialog shows them and OnOK checks and stores the
 * result. The key has two forms: a new month gives "yyyyMM", while an existing row keeps its own
 * month text.
 */
#include "app/settings/AddEditIntRateDlg.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QLineEdit>

#include "app/settings/InterestRateDlg.h"
#include "core/global/Global.h"
#include "app/settings/InterestRateDlg.h"
#include "core/global/DisplayNames.h"
#include "core/global/NumberFormat.h"
#include "platform/Resources.h"
#include "platform/UserNumber.h"
#include "platform/WallClock.h"
#include "platform/WireFormat.h"
#include "platformgui/DateTimeCtrl.h"
#include "platformgui/MessageBox.h"

namespace {
constexpr int RateDecimals = 2;
constexpr double MaxRate = 1000000;
} // namespace

CAddEditIntRateDlg::CAddEditIntRateDlg(CInterestRateDlg* parent) : CDialog(TemplateId, parent), m_pList(parent) {}

bool CAddEditIntRateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(LoadResString(m_bAdd ? TextAddTitle : TextEditTitle));
    if (auto* rate = qobject_cast<QLineEdit*>(GetDlgItem(IdRate)->GetWidget())) {
        // No negative rates, two decimals, the point the user's separator or '.'.
        const QRegularExpression form(QStringLiteral("\\d{0,7}(?:(?:\\.|%1)\\d{0,%2})?")
                                          .arg(QRegularExpression::escape(UserNumber::DecimalSeparator()))
                                          .arg(RateDecimals));
        rate->setValidator(new QRegularExpressionValidator(form, rate));
    }
    // The text is set in code, which a validator does not check; it only limits typing.
    SetDlgItemText(IdRate, Global().FormatAmount(m_dRate, RateDecimals));
    auto* picker = GetDlgItemAs<CDateTimeCtrl>(IdMonth);
    picker->SetFormat(LoadResString(TextMonthFormat));
    const QDate today = WallClock::Today();
    if (m_bAdd) {
        // The range starts on the first, so the whole current month can be chosen.
        picker->SetRange(QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0)), QDateTime());
        m_month = QDateTime(today, QTime(0, 0));
    } else {
        // The row's month text: the month's name before the last '-', then two year digits.
        const int dash = m_strKey.lastIndexOf(QLatin1Char('-'));
        // "Mar-25" gives month 3 and year 2025. Without a dash the month is 0, the date is invalid
        // and the picker keeps its own value.
        const int month = dash < 0 ? 0 : CDisplayNames::ParseMonthAbbrev(m_strKey.left(dash));
        const QDate date(2000 + m_strKey.right(2).toInt(), month, 1);
        if (date.isValid()) m_month = QDateTime(date, QTime(0, 0));
    }
    if (m_month.isValid()) picker->SetTime(m_month);
    picker->EnableWindow(m_bAdd);
    return true;
}

bool CAddEditIntRateDlg::Refuse(UINT text, int focusId)
{
    return WarnAndFocus(LoadResString(text), LoadResString(TextCaption), focusId);
}

void CAddEditIntRateDlg::OnOK()
{
    auto* picker = GetDlgItemAs<CDateTimeCtrl>(IdMonth);
    m_month = picker->GetTime();
    // An unreadable or too large rate becomes 0, which the check below refuses.
    if (!UserNumber::Read(GetDlgItemText(IdRate), m_dRate) || m_dRate > MaxRate) m_dRate = 0;
    if (m_bAdd) m_strKey = m_month.isValid() ? m_month.date().toString(QStringLiteral("yyyyMM")) : QString();
    if (m_strKey.isEmpty()) {
        Refuse(TextSelectMonth, IdMonth);
        return;
    }
    if (m_dRate <= 0) {
        Refuse(TextEnterRate, IdRate);
        return;
    }
    // The new key is converted to the list's row text before duplicates are looked for.
    if (m_bAdd && m_pList && m_pList->HasMonth(CInterestRateDlg::MonthText(m_strKey))) {
        Refuse(TextMonthExists, IdMonth);
        return;
    }
    CDialog::OnOK();
}
