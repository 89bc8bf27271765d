#include "windows/orderentry/L1Settings.h"

#include "platform/ResourceIds.h"
#include "platformgui/CheckListBox.h"

namespace {

constexpr int L1MaxTitle = 159;

struct L1Column {
    UINT id; // 0: a fixed text
    const char* english;
};

constexpr L1Column kL1Columns[CL1Settings::ColumnCount] = {
    {OeSettingsIds::IdsL1ColSym, "Sym"},
    {IDS_BASE_LAST, "Last"},
    {OeSettingsIds::IdsL1ColChg, "Chg"},
    {OeSettingsIds::IdsL1ColBid, "Bid"},
    {OeSettingsIds::IdsL1ColAsk, "Ask"},
    {OeSettingsIds::IdsL1ColSize, "Size"},
    {IDS_BASE_HIGH, "High"},
    {IDS_BASE_LOW, "Low"},
    {OeSettingsIds::IdsL1ColVol, "Vol"},
    {OeSettingsIds::IdsL1ColPctChg, "% Chg"},
    {IDS_WORD_OPEN, "Open"},
    {OeSettingsIds::IdsL1ColLastSz, "Last Sz"},
    {IDS_WND_ALERTS, "Alerts"},
    {OeSettingsIds::IdsL1ColUpdated, "Updated"},
    {OeSettingsIds::IdsL1ColLastTrend, "Last Trend"},
    {OeSettingsIds::IdsL1ColQuoteTrend, "Quote Trend"},
    {IDS_WORD_CLOSE, "Close"},
    {OeSettingsIds::IdsL1ColTrdSz1, "Trd/Sz 1"},
    {OeSettingsIds::IdsL1ColTrdSz2, "Trd/Sz 2"},
    {0, "Spread"},
    {OeSettingsIds::IdsL1ColOpnChg, "OpnChg"},
    {OeSettingsIds::IdsL1ColPctOpnChg, "% OpnChg"},
    {OeSettingsIds::IdsL1ColOpgBid, "Opg Bid"},
    {OeSettingsIds::IdsL1ColOpgAsk, "Opg Ask"},
    {OeSettingsIds::IdsL1ColBidSz, "Bid Sz"},
    {OeSettingsIds::IdsL1ColAskSz, "Ask Sz"},
};

} // namespace

CL1Settings::CL1Settings(CWnd* parent) : CDialog(TemplateId, parent)
{
    m_placed.Place<CCheckListBox>(this, IdColumns);
    MapCommand(IdSelectAll, [this] { CheckAll(true); });
    MapCommand(IdClearAll, [this] { CheckAll(false); });
}

QString CL1Settings::ColumnTitle(int index)
{
    if (index < 0 || index >= ColumnCount) return {};
    const L1Column& column = kL1Columns[index];
    const QString title =
        column.id ? PageUtil::Text(column.id, column.english) : QString::fromLatin1(column.english);
    return title.left(L1MaxTitle);
}

CCheckListBox* CL1Settings::List() const
{
    return GetDlgItemAs<CCheckListBox>(IdColumns);
}

bool CL1Settings::OnInitDialog()
{
    CDialog::OnInitDialog();
    CCheckListBox* list = List();
    for (int i = 0; i < ColumnCount; ++i) {
        list->AddString(ColumnTitle(i));
        list->SetCheck(i, m_widths[i] > 0 ? 1 : 0);
    }
    return true;
}

void CL1Settings::CheckAll(bool checked)
{
    CCheckListBox* list = List();
    for (int i = 0; i < list->GetCount(); ++i)
        list->SetCheck(i, checked ? 1 : 0);
}

void CL1Settings::OnOK()
{
    CCheckListBox* list = List();
    for (int i = 0; i < ColumnCount; ++i)
        m_results[i] = list->GetCheck(i) == 1 ? 1 : 0;
    CDialog::OnOK();
}
