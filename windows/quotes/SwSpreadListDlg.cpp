/*
 * Reads spread definitions from a text file, turns each into a readable formula and lets the user
 * pick one by name. OnInitDialog runs the chain: ReadSpreads keeps the lines that ParseLine
 * accepts, FormatEquation makes the second column, and from then on the selection drives the OK
 * button. OnOK takes the name from the list itself, so SelectedName stays empty until a row is
 * accepted.
 */
#include "windows/quotes/SwSpreadListDlg.h"

#include "core/cache/BaseCache.h"
#include "core/cache/RecordForm.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ColumnDefs.h"
#include "platformgui/ListCtrl.h"
#include "windows/quotes/StockWatchDlgIds.h"

using namespace StockWatchDlgIds;

namespace {
// A line of the file is at most 511 characters and its three texts at most 50.
constexpr int kSpreadMaxLine = 511;
constexpr int kSpreadMaxText = 50;

QChar SpreadOperatorChar(int code)
{
    static constexpr char16_t ops[] = {u'-', u'+', u'x', u'/'};
    return code >= 0 && code < 4 ? QChar(ops[code]) : QChar(u' ');
}

// The final operator has its own numbering: code 0 is "x" here but "-" in SpreadOperatorChar, so
// the two tables can't be merged. A code outside 0 to 3 gives a space in both.
QChar SpreadFinalChar(int code)
{
    static constexpr char16_t ops[] = {u'x', u'/', u'+', u'-'};
    return code >= 0 && code < 4 ? QChar(ops[code]) : QChar(u' ');
}

QString SpreadFieldWord(int code)
{
    return code >= 0 && code <= 6 ? LoadResString(IdsSwSpreadFieldFirst + UINT(code)) : QString();
}

QString SpreadNumber(double value)
{
    return QString::number(value, 'g', 9);
}

// " - 2" after a leg, nothing when the constant changes nothing (times or divided by 1, plus or minus 0).
QString SpreadLegTerm(int op, double constant)
{
    // In the leg numbering 2 and 3 are times and divide, 0 and 1 are minus and plus, so "x 1" and
    // "- 0" vanish while "x 0" is still shown.
    if ((constant == 1 && (op == 2 || op == 3)) || (constant == 0 && (op == 0 || op == 1))) return {};
    return u' ' + QString(SpreadOperatorChar(op)) + u' ' + SpreadNumber(constant);
}
} // namespace

CSpreadListDlg::CSpreadListDlg(CWnd* opener) : CDialog(IddSwSpreadList, opener)
{
    MapNotifyMsg(IdcSwSpreadList, NM_DBLCLK, [this](NMHDR*, LRESULT*) {
        if (!NameOfSelection().isEmpty()) OnOK();
    });
    MapNotifyMsg(IdcSwSpreadList, LVN_ITEMCHANGED, [this](NMHDR*, LRESULT*) { UpdateControls(); });
}

// Parses into locals first and fills row only at the end, so a rejected line leaves row untouched.
// Fields beyond the twelfth are ignored.
bool CSpreadListDlg::ParseLine(const QString& line, CSpreadRow& row)
{
    const QStringList p = line.split(u',');
    if (p.size() < 12) return false;
    for (int i = 0; i < 3; ++i)
        if (p[i].isEmpty() || p[i].size() > kSpreadMaxText) return false;
    int codes[6] = {};
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        codes[i] = p[3 + i].trimmed().toInt(&ok);
        if (!ok) return false;
    }
    double numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // The last number may be followed by more text.
        const QString text = (i == 2 ? p[11].trimmed().section(u' ', 0, 0) : p[9 + i]).trimmed();
        // For the last number only the part before the first space counts, so "0.5 abc" reads as
        // 0.5; the other two must be numbers as a whole.
        numbers[i] = text.toDouble(&ok);
        if (!ok) return false;
    }
    row.name = p[0];
    row.leg1 = p[1];
    row.leg2 = p[2];
    row.op1 = codes[0];
    row.op2 = codes[1];
    row.combine = codes[2];
    row.field1 = codes[3];
    row.field2 = codes[4];
    row.finalOp = codes[5];
    // The file gives the final constant before the two leg constants.
    row.finalConstant = numbers[0];
    row.constant1 = numbers[1];
    row.constant2 = numbers[2];
    return true;
}

std::vector<CSpreadRow> CSpreadListDlg::ReadSpreads(const QString& path)
{
    std::vector<CSpreadRow> rows;
    QStringList lines;
    if (!DataFile::ReadLines(path, kSpreadMaxLine, lines)) return rows;
    for (const QString& line : lines) {
        CSpreadRow row;
        if (ParseLine(line, row)) rows.push_back(row);
    }
    return rows;
}

// With both leg constants 0, operators minus, final code 0 and final constant 100, the legs are
// put in brackets and followed by " x 100"; with final constant 1 the legs stand alone. The seven
// texts are placed by one arg call, so a percent sign in a symbol isn't taken as a place marker.
QString CSpreadListDlg::FormatEquation(const CSpreadRow& row)
{
    // The legs go in as they are (a leg may hold brackets of its own); only the final term adds some.
    const QString legs = QStringLiteral("(<%1 %2>%3) %4 (<%5 %6>%7)")
                             .arg(row.leg1, SpreadFieldWord(row.field1), SpreadLegTerm(row.op1, row.constant1),
                                  QString(SpreadOperatorChar(row.combine)), row.leg2, SpreadFieldWord(row.field2),
                                  SpreadLegTerm(row.op2, row.constant2));
    const QString bracketed = u'[' + legs + u']';
    const double k = row.finalConstant;
    switch (row.finalOp) {
    // The constant is the dividend here, so even 1 changes the result and the term is never
    // dropped.
    case 1: return SpreadNumber(k) + QStringLiteral(" / ") + bracketed;
    case 0:
    case 2:
    case 3:
        if ((k == 1 && row.finalOp == 0) || (k == 0 && row.finalOp != 0)) return legs;
        return bracketed + u' ' + SpreadFinalChar(row.finalOp) + u' ' + SpreadNumber(k);
    default: return legs;
    }
}

CListCtrl* CSpreadListDlg::List() const
{
    return GetDlgItemAs<CListCtrl>(IdcSwSpreadList);
}

bool CSpreadListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CListCtrl* list = List();
    if (!list) return true;
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    const CColumnDef columns[] = {{0, IdsSwSpreadColName, 1}, {1, IdsSwSpreadColEquation, 3, 0, LVCFMT_LEFT, true}};
    ColumnSetup::SetUp(*list, columns, {.divisions = 4});
    m_rows = ReadSpreads(CBaseCache::SpreadsFile);
    for (const CSpreadRow& row : m_rows) {
        const int item = list->InsertItem(list->GetItemCount(), row.name);
        list->SetItemText(item, 1, FormatEquation(row));
    }
    if (list->GetItemCount() > 0) list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Called directly as well as from the item notification, so that OK is also disabled when the
    // list is empty.
    UpdateControls();
    list->SetFocus();
    // False keeps the focus just set on the list.
    return false;
}

QString CSpreadListDlg::NameOfSelection() const
{
    CListCtrl* list = List();
    if (!list || list->GetSelectedCount() != 1) return {};
    const int item = list->GetNextItem(-1, LVNI_SELECTED);
    return item >= 0 ? list->GetItemText(item, 0) : QString();
}

void CSpreadListDlg::UpdateControls()
{
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(!NameOfSelection().isEmpty());
}

void CSpreadListDlg::OnOK()
{
    // Checked again here because Enter can get here without the OK button's enabled state being
    // asked.
    m_selected = NameOfSelection();
    if (m_selected.isEmpty()) return;
    CDialog::OnOK();
}
