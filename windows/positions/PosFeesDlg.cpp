#include "windows/positions/PosFeesDlg.h"

#include <QWidget>

#include "app/frames/ModalDialog.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/FileDialog.h"
#include "platformgui/MessageBox.h"

using namespace PosFeesIds;

namespace {

constexpr int kPsfColumns = 6;

QString PsfFilled(UINT text, const QString& path)
{
    QString s = LoadResString(text);
    return s.replace(QStringLiteral("%s"), path);
}

} // namespace

// ----------------------------------------------------------------------- Add/Edit Fees

CAddEditCommRate::CAddEditCommRate(CCommRatesDlg& owner, bool addMode, CWnd* parent)
    : CDialog(TemplateId, parent), m_addMode(addMode), m_owner(owner)
{
    m_destination.SubclassDlgItem(IdcPsaDestination, this);
    const UINT ids[5] = {IdcPsaBillable, IdcPsaNonBillable, IdcPsaAddLiq, IdcPsaRemoveLiq, IdcPsaRoutedOut};
    for (int i = 0; i < 5; ++i)
        m_values[i].SubclassDlgItem(ids[i], this);
}

bool CAddEditCommRate::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(LoadResString(m_addMode ? IdsPsaAddCaption : IdsPsaEditCaption));
    m_destination.SetLimitText(CPsFee::MaxName);
    m_destination.SetWindowText(m_fee.m_Name);
    for (int i = 0; i < 5; ++i) {
        m_values[i].SetDecimals(6);
        m_values[i].SetAllowNegative(true); // refused by the check, with its message
        m_values[i].SetValue(m_fee.m_Amount[i]);
    }
    if (m_addMode) return true;
    m_destination.SetReadOnly(true);
    GotoDlgCtrl(&m_values[0]);
    m_values[0].SetSel(0, -1);
    return false;
}

void CAddEditCommRate::OnOK()
{
    m_fee.m_Name = m_destination.GetWindowText();
    for (int i = 0; i < 5; ++i)
        m_fee.m_Amount[i] = m_values[i].GetValue();
    int bad = -1;
    UINT text = 0;
    CWnd* focus = nullptr;
    switch (m_owner.m_table.CheckRate(m_fee, m_addMode, bad)) {
    case CPosFeeTable::RateCheck::Ok: CDialog::OnOK(); return;
    case CPosFeeTable::RateCheck::NoDestination: text = IdsPsaNoDestination, focus = &m_destination; break;
    case CPosFeeTable::RateCheck::InvalidRate: text = IdsPsaInvalidRate, focus = &m_values[std::max(0, bad)]; break;
    case CPosFeeTable::RateCheck::NoRate: text = IdsPsaNoRate, focus = &m_values[0]; break;
    case CPosFeeTable::RateCheck::Duplicate: text = IdsPsaDuplicate, focus = &m_destination; break;
    }
    m_destination.SetWindowText(m_fee.m_Name);
    PlatformMessageBox(this, LoadResString(text), LoadResString(IdsPsaCheckCaption), MB_OK | MB_ICONWARNING);
    GotoDlgCtrl(focus);
}

// ------------------------------------------------------------------------------- Fees*

CCommRatesDlg::CCommRatesDlg(CWnd* parent) : CDialog(TemplateId, parent)
{
    m_secRate.SubclassDlgItem(IdcPsfSecRate, this);
    m_equityComm.SubclassDlgItem(IdcPsfEquityComm, this);
    m_futureComm.SubclassDlgItem(IdcPsfFutureComm, this);
    m_optionsComm.SubclassDlgItem(IdcPsfOptionsComm, this);
    m_equityUnit.SubclassDlgItem(IdcPsfEquityUnit, this);
    MapCommand(IdcPsfAdd, [this] { OnAdd(); });
    MapCommand(IdcPsfEdit, [this] { OnEdit(); });
    MapCommand(IdcPsfDelete, [this] { OnDelete(); });
    MapCommand(IdcPsfDeleteAll, [this] { OnDeleteAll(); });
    MapCommand(IdcPsfLoad, [this] { OnLoad(); });
    MapCommand(IdcPsfSave, [this] { OnSave(); });
    MapCommand(IdcPsfSecFee, [this] { m_secRate.EnableWindow(IsDlgButtonChecked(IdcPsfSecFee) != 0); });
    MapNotifyMsg(IdcPsfList, NM_DBLCLK, [this](NMHDR*, LRESULT*) { OnEdit(); });
    MapNotifyMsg(IdcPsfList, LVN_ITEMCHANGED, [this](NMHDR*, LRESULT*) { UpdateButtons(); });
}

CListCtrl* CCommRatesDlg::List() const
{
    return GetDlgItemAs<CListCtrl>(IdcPsfList);
}

int CCommRatesDlg::SelectedRow() const
{
    const CListCtrl* list = List();
    if (!list) return -1;
    const int first = list->GetNextItem(-1, LVNI_SELECTED);
    return first >= 0 && list->GetNextItem(first, LVNI_SELECTED) < 0 ? first : -1;
}

bool CCommRatesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (CDoubleEdit* edit : {&m_secRate, &m_equityComm, &m_futureComm, &m_optionsComm}) {
        edit->SetDecimals(6);
        edit->SetAllowNegative(true); // refused by the checks, with their messages
    }
    m_equityUnit.ResetContent();
    m_equityUnit.AddString(LoadResString(IdsPsfPerShareUnit));
    m_equityUnit.AddString(LoadResString(IdsPsfPerOrderUnit));
    if (CListCtrl* list = List()) {
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        const UINT titles[kPsfColumns] = {IdsPsfColDest,      IdsPsfColBillable,  IdsPsfColNonBillable,
                                          IdsPsfColAddLiq,    IdsPsfColRemoveLiq, IdsPsfColRoutedOut};
        // Six equal columns of the width less a scroll bar, the first taking the remainder.
        const int room = (list->GetWidget() ? list->GetWidget()->width() : 420) - 18;
        const int each = room / kPsfColumns;
        for (int i = 0; i < kPsfColumns; ++i)
            list->InsertColumn(i, LoadResString(titles[i]), i == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT,
                               i == 0 ? room - each * (kPsfColumns - 1) : each);
    }
    FillFeeList();
    ShowGlobals();
    return true;
}

void CCommRatesDlg::ShowRow(int item, const CPsFee& fee)
{
    CListCtrl* list = List();
    if (!list) return;
    const QString perShare = LoadResString(IdsPsfPerShare);
    list->SetItemText(item, 0, fee.m_Name);
    for (int i = 0; i < 5; ++i)
        list->SetItemText(item, i + 1, CPosFeeTable::RateText(fee.m_Amount[i], perShare));
}

void CCommRatesDlg::FillFeeList()
{
    if (CListCtrl* list = List()) {
        list->DeleteAllItems();
        for (int i = 0; i < int(m_table.m_rows.size()); ++i) {
            list->InsertItem(i, m_table.m_rows[size_t(i)].m_Name);
            ShowRow(i, m_table.m_rows[size_t(i)]);
        }
    }
    UpdateButtons();
}

void CCommRatesDlg::AddFeeRow(const CPsFee& fee)
{
    m_table.m_rows.push_back(fee);
    if (CListCtrl* list = List()) {
        const int item = list->InsertItem(list->GetItemCount(), fee.m_Name);
        ShowRow(item, fee);
    }
    UpdateButtons();
}

void CCommRatesDlg::ShowGlobals()
{
    const CFeeSettings& g = m_table.m_globals;
    CheckDlgButton(IdcPsfSecFee, g.m_SecFee ? 1 : 0);
    m_secRate.SetValue(g.m_SecRate);
    m_secRate.EnableWindow(g.m_SecFee);
    m_equityComm.SetValue(g.m_EquityComm);
    m_equityUnit.SetCurSel(g.m_EquityCommKind >= 0 && g.m_EquityCommKind < 2 ? g.m_EquityCommKind : -1);
    m_futureComm.SetValue(g.m_FutureComm);
    m_optionsComm.SetValue(g.m_OptionsComm);
}

void CCommRatesDlg::TakeGlobals()
{
    CFeeSettings& g = m_table.m_globals;
    g.m_SecFee = IsDlgButtonChecked(IdcPsfSecFee) != 0;
    g.m_SecRate = m_secRate.GetValue();
    g.m_EquityComm = m_equityComm.GetValue();
    g.m_EquityCommKind = m_equityUnit.GetCurSel() >= 0 ? m_equityUnit.GetCurSel() : CPosFeeTable::NoUnit;
    g.m_FutureComm = m_futureComm.GetValue();
    g.m_OptionsComm = m_optionsComm.GetValue();
}

void CCommRatesDlg::UpdateButtons()
{
    const bool one = SelectedRow() >= 0;
    for (UINT id : {UINT(IdcPsfEdit), UINT(IdcPsfDelete)})
        if (CWnd* button = GetDlgItem(int(id))) button->EnableWindow(one);
    if (CWnd* button = GetDlgItem(IdcPsfDeleteAll)) button->EnableWindow(!m_table.m_rows.empty());
}

void CCommRatesDlg::Refuse(UINT text, int focusId)
{
    WarnAndFocus(LoadResString(text), LoadResString(IdsPsfCaption), focusId);
}

void CCommRatesDlg::OnAdd()
{
    CAddEditCommRate dlg(*this, true, this);
    if (DoModalDialog(dlg) == IDOK) AddFeeRow(dlg.m_fee);
}

void CCommRatesDlg::OnEdit()
{
    const int row = SelectedRow();
    if (row < 0 || row >= int(m_table.m_rows.size())) return;
    CAddEditCommRate dlg(*this, false, this);
    dlg.m_fee = m_table.m_rows[size_t(row)];
    if (DoModalDialog(dlg) != IDOK) return;
    m_table.m_rows[size_t(row)] = dlg.m_fee;
    ShowRow(row, dlg.m_fee);
}

void CCommRatesDlg::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0 || row >= int(m_table.m_rows.size())) return;
    m_table.m_rows.erase(m_table.m_rows.begin() + row);
    if (CListCtrl* list = List()) list->DeleteItem(row);
    UpdateButtons();
}

void CCommRatesDlg::OnDeleteAll()
{
    if (PlatformMessageBox(this, LoadResString(IdsPsfDeleteAllText), LoadResString(IdsPsfDeleteAllCaption),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_table.m_rows.clear();
    FillFeeList();
}

bool CCommRatesDlg::LoadFeeFile(const QString& path)
{
    if (!m_table.LoadFile(path)) {
        PlatformMessageBox(this, PsfFilled(IdsPsfUnableToOpen, path), LoadResString(IdsPsfCaption), MB_OK | MB_ICONWARNING);
        return false;
    }
    FillFeeList();
    ShowGlobals();
    return true;
}

bool CCommRatesDlg::SaveFeeFile(const QString& path)
{
    TakeGlobals();
    if (m_table.SaveFile(path)) return true;
    PlatformMessageBox(this, PsfFilled(IdsPsfCannotWrite, path), LoadResString(IdsPsfCaption), MB_OK | MB_ICONERROR);
    return false;
}

void CCommRatesDlg::OnLoad()
{
    CFileDialog dlg(true, QStringLiteral("txt"), QStringLiteral("./$JuxFees.dat"), OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                    LoadResString(IdsPsfFileFilter), this);
    if (dlg.DoModal() == IDOK) LoadFeeFile(dlg.GetPathName());
}

void CCommRatesDlg::OnSave()
{
    CFileDialog dlg(false, QStringLiteral("txt"), QString(), OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                    LoadResString(IdsPsfFileFilter), this);
    if (dlg.DoModal() == IDOK) SaveFeeFile(dlg.GetPathName());
}

void CCommRatesDlg::OnOK()
{
    TakeGlobals();
    switch (m_table.CheckGlobals()) {
    case CPosFeeTable::GlobalCheck::Ok: CDialog::OnOK(); return;
    case CPosFeeTable::GlobalCheck::EquityComm: return Refuse(IdsPsfBadEquityComm, IdcPsfEquityComm);
    case CPosFeeTable::GlobalCheck::EquityUnit: return Refuse(IdsPsfNoEquityUnit, IdcPsfEquityUnit);
    case CPosFeeTable::GlobalCheck::FutureComm: return Refuse(IdsPsfBadFutureComm, IdcPsfFutureComm);
    case CPosFeeTable::GlobalCheck::OptionsComm: return Refuse(IdsPsfBadOptionsComm, IdcPsfOptionsComm);
    case CPosFeeTable::GlobalCheck::SecRate: return Refuse(IdsPsfBadSecRate, IdcPsfSecRate);
    }
}
