/*
 * Opens the chart window's dialogs, fills their controls and hands the result back through public
 * members, a callback or the chart view. The symbol and alert dialogs stay open with a message
 * until their input is complete. The alert popup is modeless and keeps a stack of texts beside a
 * stack of directions; both grow and shrink together, and emptying them closes the popup and tells
 * its owner. The data dialog copies the view's rows into an editable grid and reads the whole grid
 * back at OK.
 */
#include "windows/charts/ChartDialogs.h"

#include "app/shell/DrawingResources.h"
#include "controls/GridCtrl.h"
#include "core/global/NumberFormat.h"
#include "platform/KeyThemeUtils.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/WireFormat.h"
#include "platformgui/Button.h"
#include "platformgui/DrawTextFlags.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Edit.h"
#include "platformgui/MessageBox.h"
#include "platformgui/Static.h"
#include "windows/charts/StockChartX.h"
#include "platform/UserNumber.h"
#include "protocol/texts/Formatting.h"

using namespace ChartWinIds;

bool CChartEditSymbolDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Over its chart, not at the screen's centre: the trader may have several charts.
    CenterWindow();
    SetDlgItemText(IdcChartSymbol, m_symbol);
    if (auto* edit = GetDlgItemAs<CEdit>(IdcChartSymbol)) {
        edit->SetFocus();
        // A dialog opened by a key already holds that character, so the caret goes behind it and
        // typing continues; otherwise the whole symbol is selected and typing replaces it.
        if (m_startedByTyping)
            edit->SetSel(int(m_symbol.size()), int(m_symbol.size()));
        else
            edit->SetSel(0, -1);
    }
    return false;
}

void CChartEditSymbolDlg::OnOK()
{
    // Trimmed before the test, so a symbol of blanks counts as empty and the dialog stays open.
    m_symbol = GetDlgItemText(IdcChartSymbol).trimmed().toUpper();
    if (m_symbol.isEmpty()) {
        ShowMessageBox(this, LoadResString(IdsChartEnterSymbol), LoadResString(IdsChartEditChart),
                       MB_OK | MB_ICONWARNING);
        if (CWnd* edit = GetDlgItem(IdcChartSymbol)) edit->SetFocus();
        return;
    }
    CDialog::OnOK();
}

QStringList CChartAlertDlg::Sources(const CStockChartX& chart, int panel)
{
    QStringList sources;
    for (int i = 0; i < chart.SeriesCount(); ++i) {
        const QString name = chart.SeriesName(i);
        if (chart.PanelOfSeries(name) != panel) continue;
        // The search starts at index 1, so a leading dot does not count. ABC.high is skipped,
        // ABC.close and a study without a dot stay. The comparison is case-sensitive and therefore
        // comes before the upper-casing.
        if (name.indexOf(u'.', 1) >= 0 && !name.contains(u".volume") && !name.contains(u".close")) continue;
        const QString offered = name.toUpper();
        if (!sources.contains(offered)) sources << offered;
    }
    return sources;
}

bool CChartAlertDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* box = GetDlgItemAs<CComboBox>(IdcChartAlertSource)) {
        for (const QString& s : m_sources)
            box->AddString(s);
        // Without a source the first series is chosen; a source the list does not offer is still
        // shown as text.
        if (m_source.isEmpty()) {
            if (box->GetCount() > 0) box->SetCurSel(0);
        } else if (box->SelectString(-1, m_source) < 0) {
            box->SetWindowText(m_source);
        }
    }
    CheckDlgButton(IdcChartAlertAbove, m_above ? 1 : 0);
    CheckDlgButton(IdcChartAlertBelow, m_below ? 1 : 0);
    CheckDlgButton(IdcChartAlertRemove, m_remove ? 1 : 0);
    return true;
}

void CChartAlertDlg::OnOK()
{
    // The members change before the checks below, so a caller may use them only after IDOK.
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
    // Remove alone is not enough: an alert needs at least one side to watch.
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
    // Kept as text, so a firing already stacked keeps the decimals that were set when it came.
    m_values.push_back(NumberFormat().FormatPriceDefault(lineValue));
    Show();
}

QString CChartTriggeredDlg::ShownText() const
{
    return m_values.empty() ? QString() : m_values.back();
}

void CChartTriggeredDlg::Show()
{
    // Push may run before the window exists; the values wait and OnInitDialog shows them.
    if (!IsCreated()) return;
    SetDlgItemText(IdcChartTrigValue, ShownText());
    auto* icon = GetDlgItemAs<CStatic>(IdcChartTrigIcon);
    const CDrawingResources* drawing = DrawingResources();
    if (icon && drawing && !m_directions.empty())
        icon->SetIcon(drawing->GetIcon(m_directions.back() > 0 ? IDI_CHART_ALERT_UP : IDI_CHART_ALERT_DOWN));
}

void CChartTriggeredDlg::CloseNow()
{
    m_values.clear();
    m_directions.clear();
    // Moved out and cleared before the window goes, so the owner is told once even if closing
    // leads back here. The call is last because the owner arranges this object's deletion.
    auto onClosed = std::move(m_onClosed);
    m_onClosed = nullptr;
    DestroyWindow();
    if (onClosed) onClosed(this);
}

void CChartTriggeredDlg::OnOK()
{
    // Disabling comes first because the check boxes are read from the live window. By itself it
    // does not dismiss the other stacked messages.
    if (IsDlgButtonChecked(IdcChartTrigDisable) && m_disableAlert) m_disableAlert(m_alertName, m_source);
    if (IsDlgButtonChecked(IdcChartTrigDismissAll)) return CloseNow();
    OnCancel();
}

void CChartTriggeredDlg::OnCancel()
{
    // Takes off the newest firing: with 10, 11 and 12 stacked, 12 is shown, then 11, then 10, and
    // the third call closes the popup.
    if (!m_values.empty()) {
        m_values.pop_back();
        m_directions.pop_back();
    }
    if (m_values.empty()) return CloseNow();
    Show();
}

CChartDataDlg::CChartDataDlg(CChartView& view, bool allRecords, CWnd* parent)
    : CDialog(IddChartData, parent), m_view(view), m_all(allRecords), m_grid(std::make_unique<CGridCtrl>())
{
    m_grid->SubclassDlgItem(IdcChartDataGrid, this);
}

// Defined here because the header only declares CGridCtrl, and unique_ptr needs the complete type
// to delete it.
CChartDataDlg::~CChartDataDlg() = default;

CGridCtrl& CChartDataDlg::Grid()
{
    return *m_grid;
}

bool CChartDataDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* over = GetParent()) CenterWindow(over);
    SetWindowText(m_view.Symbol() + LoadResString(IdsChartDataCaption));
    // Fixed for the dialog's life: GridRows reads column 5 only when this is set, so both must
    // agree on the columns.
    m_volume = m_view.VolumePresent();
    CGridCtrl& g = *m_grid;
    g.SetEditable(true);
    g.SetHeadingsFollowFormat(true);
    g.SetDefaultColours(GetDarkThemeColor(8), GetDarkThemeColor(5));
    g.SetColumnCount(m_volume ? 6 : 5);
    g.SetRowCount(1);
    g.SetFixedRowCount(1);
    const UINT heads[] = {IdsChartDataDate, IdsChartDataHigh,  IdsChartDataLow,
                          IdsChartDataOpen, IdsChartDataClose, IdsChartDataVol};
    constexpr UINT kHeading = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    constexpr UINT kCell = DT_END_ELLIPSIS | DT_NOPREFIX | DT_VCENTER | DT_SINGLELINE;
    for (int c = 0; c < g.GetColumnCount(); ++c) {
        g.SetItemText(0, c, LoadResString(heads[c]));
        g.SetItemFormat(0, c, c == 5 ? (kHeading & ~DT_LEFT) | DT_RIGHT : kHeading);
    }
    // The usable width in units: 3 for the time (with the rest), 2 for each value.
    const int usable = std::max(0, g.GetClientWidth() - g.GetScrollBarWidth());
    // 13 is 3 + 5 x 2 and 11 is 3 + 4 x 2. With 400 pixels and volume, u is 30 and rest 10: the
    // time gets 92, four values 62 each and the volume 60, again 400.
    const int units = m_volume ? 13 : 11;
    const int u = usable / units, rest = usable % units;
    g.SetColumnWidth(0, std::max(1, 3 * u + rest - 8));
    for (int c = 1; c <= 4; ++c)
        g.SetColumnWidth(c, 2 * u + 2);
    if (m_volume) g.SetColumnWidth(5, std::max(1, 2 * u));
    for (const CChartDataRow& r : m_view.DataRows(m_all)) {
        // The first row is appended below the heading and later ones go in at row 1, so rows A, B,
        // C show as C, B, A.
        const int row = g.GetRowCount() == 1 ? g.InsertRow(-1) : g.InsertRow(1);
        g.SetRowHeight(row, g.GetRowHeight(0));
        // The record number travels with the row, so GridRows need not find the bar again from its
        // time text.
        g.SetItemData(row, 0, quintptr(r.record));
        g.SetItemText(row, 0, r.time);
        g.SetItemFormat(row, 0, kCell);
        g.SetItemReadOnly(row, 0, true);
        // This order must match the headings above and the columns GridRows reads.
        const double values[] = {r.high, r.low, r.open, r.close};
        for (int c = 0; c < 4; ++c) {
            g.SetItemText(row, c + 1, FormatDoubleGrouped(values[c], false));
            g.SetItemFormat(row, c + 1, kCell | DT_RIGHT);
        }
        if (m_volume) {
            g.SetItemText(row, 5, FormatIntGrouped(int(r.volume), false, false));
            g.SetItemFormat(row, 5, kCell | DT_RIGHT);
        }
    }
    return true;
}

std::vector<CChartDataRow> CChartDataDlg::GridRows() const
{
    std::vector<CChartDataRow> rows;
    const CGridCtrl& g = *m_grid;
    for (int row = 1; row < g.GetRowCount(); ++row) {
        CChartDataRow r;
        r.record = int(g.GetItemData(row, 0));
        r.time = g.GetItemText(row, 0);
        // A cell is read as far as it forms a number; one that does not begin with a number is 0.
        r.high = UserNumber::Leading(g.GetItemText(row, 1));
        r.low = UserNumber::Leading(g.GetItemText(row, 2));
        r.open = UserNumber::Leading(g.GetItemText(row, 3));
        r.close = UserNumber::Leading(g.GetItemText(row, 4));
        if (m_volume) r.volume = Wire::ToInt(g.GetItemText(row, 5).toLatin1());
        rows.push_back(r);
    }
    return rows;
}

void CChartDataDlg::OnOK()
{
    // Edited or not, the rows go back as their cell texts read.
    m_view.WriteDataRows(GridRows());
    CDialog::OnOK();
}
