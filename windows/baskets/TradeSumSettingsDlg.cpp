#include "windows/baskets/TradeSumSettingsDlg.h"

#include "windows/baskets/TradeSumIds.h"

using namespace TradeSumIds;

namespace {
const char* const kDecimals[] = {"2", "3", "4", "6", "8"};
} // namespace

CTradeSumSettingsDlg::CTradeSumSettingsDlg(CWnd* parent) : CDialog(IddTsumSettings, parent)
{
    m_orderColumns.SubclassDlgItem(IdcTsumsOrderColumns, this);
    m_totalColumns.SubclassDlgItem(IdcTsumsTotalColumns, this);
    m_avgDecimals.SubclassDlgItem(IdcTsumsAvgDecimals, this);
    // The symbol stays in the orders pane and the side in the totals pane.
    MapCommand(IdcTsumsOrderSelectAll, [this] { CheckAll(m_orderColumns, true, CTradeSumRows::ColSym); });
    MapCommand(IdcTsumsOrderClearAll, [this] { CheckAll(m_orderColumns, false, CTradeSumRows::ColSym); });
    MapCommand(IdcTsumsTotalSelectAll, [this] { CheckAll(m_totalColumns, true, 0); });
    MapCommand(IdcTsumsTotalClearAll, [this] { CheckAll(m_totalColumns, false, 0); });
    MapCommand(IdcTsumsRestoreDefaults, [this] { RestoreDefaults(); });
}

bool CTradeSumSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (size_t c = 0; c < m_orderHeadings.size(); ++c) {
        m_orderColumns.AddString(m_orderHeadings[c]);
        m_orderColumns.SetCheck(int(c), m_orderShown[c] || int(c) == CTradeSumRows::ColSym ? 1 : 0);
    }
    for (size_t c = 0; c < m_totalHeadings.size(); ++c) {
        m_totalColumns.AddString(m_totalHeadings[c]);
        m_totalColumns.SetCheck(int(c), m_totalShown[c] ? 1 : 0);
    }
    for (const char* d : kDecimals)
        m_avgDecimals.AddString(QString::fromLatin1(d));
    Fill(m_settings);
    return true;
}

void CTradeSumSettingsDlg::Fill(const CTradeSumFrame::CSettings& s)
{
    CheckDlgButton(IdcTsumsGridLines, s.gridLines ? 1 : 0);
    CheckDlgButton(IdcTsumsTotalDecimals, s.totalDecimals ? 1 : 0);
    CheckDlgButton(IdcTsumsSameExpFile, s.sameExpFile ? 1 : 0);
    CheckDlgButton(IdcTsumsRestoreFilter, s.restoreFilter ? 1 : 0);
    if (m_avgDecimals.SelectString(-1, QString::number(s.avgDecimals)) < 0) m_avgDecimals.SetCurSel(2);
}

void CTradeSumSettingsDlg::RestoreDefaults()
{
    CTradeSumFrame::CSettings defaults = CTradeSumFrame::DefaultSettings();
    defaults.gridLines = false;
    defaults.sameExpFile = false;
    defaults.restoreFilter = IsDlgButtonChecked(IdcTsumsRestoreFilter) != 0;
    m_settings.colours = defaults.colours;
    Fill(defaults);
    CheckAll(m_orderColumns, true, CTradeSumRows::ColSym);
    CheckAll(m_totalColumns, true, 0);
}

void CTradeSumSettingsDlg::CheckAll(CCheckListBox& list, bool check, int kept)
{
    for (int i = 0; i < list.GetCount(); ++i)
        list.SetCheck(i, check || i == kept ? 1 : 0);
}

void CTradeSumSettingsDlg::OnOK()
{
    for (size_t c = 0; c < m_orderShown.size(); ++c)
        m_orderShown[c] = m_orderColumns.GetCheck(int(c)) == 1 || int(c) == CTradeSumRows::ColSym;
    for (size_t c = 0; c < m_totalShown.size(); ++c)
        m_totalShown[c] = m_totalColumns.GetCheck(int(c)) == 1;
    m_settings.gridLines = IsDlgButtonChecked(IdcTsumsGridLines) != 0;
    m_settings.totalDecimals = IsDlgButtonChecked(IdcTsumsTotalDecimals) != 0;
    m_settings.sameExpFile = IsDlgButtonChecked(IdcTsumsSameExpFile) != 0;
    m_settings.restoreFilter = IsDlgButtonChecked(IdcTsumsRestoreFilter) != 0;
    bool ok = false;
    const int decimals = m_avgDecimals.GetWindowText().toInt(&ok);
    m_settings.avgDecimals = ok ? decimals : 4;
    CDialog::OnOK();
}
