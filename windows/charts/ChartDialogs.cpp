#include "windows/charts/ChartDialogs.h"

#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Edit.h"
#include "platformgui/MessageBox.h"

using namespace ChartWinIds;

bool CChartEditSymbolDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IdcChartSymbol, m_symbol);
    if (auto* edit = GetDlgItemAs<CEdit>(IdcChartSymbol)) {
        edit->SetFocus();
        if (m_startedByTyping)
            edit->SetSel(int(m_symbol.size()), int(m_symbol.size()));
        else
            edit->SetSel(0, -1);
    }
    return false;
}

void CChartEditSymbolDlg::OnOK()
{
    m_symbol = GetDlgItemText(IdcChartSymbol).trimmed().toUpper();
    if (m_symbol.isEmpty()) {
        ShowMessageBox(this, LoadResString(IdsChartEnterSymbol), LoadResString(IdsChartEditChart),
                       MB_OK | MB_ICONWARNING);
        if (CWnd* edit = GetDlgItem(IdcChartSymbol)) edit->SetFocus();
        return;
    }
    CDialog::OnOK();
}

bool CChartAlertDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* box = GetDlgItemAs<CComboBox>(IdcChartAlertSource)) {
        for (const QString& s : m_sources)
            box->AddString(s);
        box->SetWindowText(m_source);
    }
    CheckDlgButton(IdcChartAlertAbove, m_above ? 1 : 0);
    CheckDlgButton(IdcChartAlertBelow, m_below ? 1 : 0);
    CheckDlgButton(IdcChartAlertRemove, m_remove ? 1 : 0);
    return true;
}

void CChartAlertDlg::OnOK()
{
    m_source = GetDlgItemText(IdcChartAlertSource).trimmed();
    m_above = IsDlgButtonChecked(IdcChartAlertAbove) != 0;
    m_below = IsDlgButtonChecked(IdcChartAlertBelow) != 0;
    m_remove = IsDlgButtonChecked(IdcChartAlertRemove) != 0;
    if (m_source.isEmpty()) {
        ShowMessageBox(this, LoadResString(IdsChartAlertNoSource), LoadResString(IdsChartAlertCaption),
                       MB_OK | MB_ICONWARNING);
        if (CWnd* box = GetDlgItem(IdcChartAlertSource)) box->SetFocus();
        return;
    }
    if (!m_above && !m_below) {
        ShowMessageBox(this, LoadResString(IdsChartAlertNoSide), LoadResString(IdsChartAlertCaption),
                       MB_OK | MB_ICONWARNING);
        if (CWnd* above = GetDlgItem(IdcChartAlertAbove)) above->SetFocus();
        return;
    }
    CDialog::OnOK();
}

CChartTriggeredDlg::CChartTriggeredDlg(const QString& alertName, const QString& source,
                                       std::function<void(CChartTriggeredDlg*)> onClosed)
    : CDialog(IddChartTriggered, nullptr), m_alertName(alertName), m_source(source), m_onClosed(std::move(onClosed))
{
}

CChartTriggeredDlg::~CChartTriggeredDlg() = default;

bool CChartTriggeredDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_source);
    Show();
    return false;
}

void CChartTriggeredDlg::Push(int direction, double lineValue)
{
    m_directions.push_back(direction);
    m_values.push_back(QString::number(lineValue, 'f', 2));
    Show();
}

QString CChartTriggeredDlg::ShownText() const
{
    return m_values.empty() ? QString() : m_values.back();
}

void CChartTriggeredDlg::Show()
{
    if (!IsCreated()) return;
    SetDlgItemText(IdcChartTrigValue, ShownText());
    SetDlgItemText(IdcChartTrigIcon, m_directions.empty()      ? QString()
                                     : m_directions.back() > 0 ? QStringLiteral("\u25B2")
                                                               : QStringLiteral("\u25BC"));
}

void CChartTriggeredDlg::CloseNow()
{
    m_values.clear();
    m_directions.clear();
    auto onClosed = std::move(m_onClosed);
    m_onClosed = nullptr;
    DestroyWindow();
    if (onClosed) onClosed(this);
}

void CChartTriggeredDlg::OnOK()
{
    if (IsDlgButtonChecked(IdcChartTrigDismissAll)) return CloseNow();
    OnCancel();
}

void CChartTriggeredDlg::OnCancel()
{
    if (!m_values.empty()) {
        m_values.pop_back();
        m_directions.pop_back();
    }
    if (m_values.empty()) return CloseNow();
    Show();
}
