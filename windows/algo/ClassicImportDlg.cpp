/*
 * Moves a set of order defaults between a struct and the controls of a dialog, and runs the import
 * dialog that embeds those controls. The block functions keep no state: each looks its controls up
 * by id on the dialog passed in, so any dialog with the same ids can use them. Init fills the
 * lists and shows the values, the notification handlers keep the fields in step while the user
 * works, and Take reads everything back and checks it. The import dialog loads its public members
 * into the controls when it opens and writes them back on OK.
 */
#include "windows/algo/ClassicImportDlg.h"

#include <QDateTime>

#include "app/settings/SettingsStore.h"
#include "controls/PriceSpinCombo.h"
#include "controls/QtyEdit.h"
#include "core/cache/BaseCache.h"
#include "core/global/DisplayTexts.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/trading/StagedOrder.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DateTimeCtrl.h"
#include "platformgui/DoubleEdit.h"
#include "platformgui/Edit.h"
#include "platformgui/FileDialog.h"
#include "platformgui/MessageBox.h"
#include "platformgui/UpDown.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "windows/algo/ClassicColumns.h"
#include "windows/algo/ClassicFrame.h"
#include "windows/algo/ClassicPane.h"
#include "windows/algo/ClassicRules.h"

using namespace ClassicImportIds;

namespace {

// The combos of the block and their values.
struct BlockCombo {
    UINT id;
    // A pointer to member, so one loop can copy the field both ways: into its control in Init and
    // out of it in Take.
    QString CAoeOrderDefaults::*value;
};
// The aggression combo is left out because its stored code differs from the text shown; Init and
// Take convert it on their own.
constexpr BlockCombo kBlockCombos[] = {
    {IdcAoeDfDest, &CAoeOrderDefaults::dest},           {IdcAoeDfStrategy, &CAoeOrderDefaults::strategy},
    {IdcAoeDfPrice, &CAoeOrderDefaults::price},         {IdcAoeDfAcct, &CAoeOrderDefaults::acct},
    {IdcAoeDfLocate, &CAoeOrderDefaults::locateBroker}, {IdcAoeDfMktStruct, &CAoeOrderDefaults::mktStruct}};
// These fields travel as plain text in both directions; Take leaves the judging of them to
// Validate.
constexpr BlockCombo kBlockEdits[] = {
    {IdcAoeDfDisplay, &CAoeOrderDefaults::display},   {IdcAoeDfRatio, &CAoeOrderDefaults::ratio},
    {IdcAoeDfPairId, &CAoeOrderDefaults::pairId},     {IdcAoeDfSlices, &CAoeOrderDefaults::slices},
    {IdcAoeDfMinVol, &CAoeOrderDefaults::minVol},     {IdcAoeDfMaxVol, &CAoeOrderDefaults::maxVol},
    {IdcAoeDfDuration, &CAoeOrderDefaults::duration}, {IdcAoeDfTargetPct, &CAoeOrderDefaults::targetPctVol}};

// Gives the callers one kind of pointer for plain combos and for the price entry. The result can
// be null, which Fill, Show and Shown all accept.
CComboBox* BlockComboOf(CWnd& dialog, UINT id)
{
    // The price is the price entry's list.
    if (CPriceCombo* price = CPriceSpinCombo::ComboAt(&dialog, int(id))) return price;
    return dialog.GetDlgItemAs<CComboBox>(int(id));
}

CDateTimeCtrl* BlockTimeOf(CWnd& dialog, UINT id)
{
    return dialog.GetDlgItemAs<CDateTimeCtrl>(int(id));
}

void Fill(CComboBox* box, const QStringList& texts)
{
    if (!box) return;
    // The old entries go first, so a caller that wants to keep the shown text must read it before,
    // as FillStrategyList does.
    box->ResetContent();
    for (const QString& t : texts)
        box->AddString(t);
}

// The first entry that begins with the text, case ignored; else the text itself (editable lists).
void Show(CComboBox* box, const QString& text)
{
    if (!box) return;
    // The first match wins, so the order in which a list was filled matters: an entry must stand
    // ahead of longer ones that begin with the same text.
    for (int i = 0; i < box->GetCount(); ++i)
        if (box->GetLBText(i).startsWith(text, Qt::CaseInsensitive)) {
            box->SetCurSel(i);
            return;
        }
    // The selection is cleared before the text is set because Shown prefers a selected entry to
    // the typed text.
    box->SetCurSel(-1);
    box->SetWindowText(text);
}

QString Shown(CComboBox* box)
{
    if (!box) return {};
    // A selected entry wins; the window text counts only when nothing is selected. A missing box
    // reads as empty text.
    const int sel = box->GetCurSel();
    return sel >= 0 ? box->GetLBText(sel) : box->GetWindowText();
}

} // namespace

void CAoeDefaultsBlock::Init(CWnd& dialog, const CAoeOrderDefaults& v, bool slicesAsCount)
{
    // OnSpinNotify works from the delta of each click and never reads the position. Starting at
    // 16383 in 0 to 32767 just leaves room for clicks both ways.
    for (UINT id :
         {IdcAoeDfDisplaySpin, IdcAoeDfSlicesSpin, IdcAoeDfMinVolSpin, IdcAoeDfMaxVolSpin, IdcAoeDfDurationSpin})
        if (auto* spin = dialog.GetDlgItemAs<CSpinButtonCtrl>(int(id))) {
            spin->SetRange32(0, 32767);
            spin->SetPos32(16383);
        }
    for (UINT id : {IdcAoeDfStart, IdcAoeDfEnd})
        if (CDateTimeCtrl* t = BlockTimeOf(dialog, id)) t->SetFormat(QStringLiteral("HH:mm:ss"));
    for (UINT id : {IdcAoeDfRatio, IdcAoeDfTargetPct})
        if (auto* edit = dialog.GetDlgItemAs<CDoubleEdit>(int(id))) {
            edit->SetAllowNegative(false);
            edit->SetDecimals(4);
        }
    // One edit field holds either a number of slices or a percentage per slice. The flag picks its
    // label here and is passed to Validate in Take, so both calls must get the same value.
    dialog.SetDlgItemText(IdcAoeDfSlicesLabel, LoadResString(slicesAsCount ? IdsAoeSlicesLabel : IdsAoePctSliceLabel));
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    Fill(BlockComboOf(dialog, IdcAoeDfLocate), {store ? store->m_DefLocateBroker : QString()});
    Fill(BlockComboOf(dialog, IdcAoeDfDest), CAoePane::DestinationChoices());
    QStringList levels;
    for (int level = 1; level <= 10; ++level)
        levels << ClassicColumns::AggressionText(level);
    Fill(BlockComboOf(dialog, IdcAoeDfAgg), levels);
    Fill(BlockComboOf(dialog, IdcAoeDfMktStruct),
         {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // Null cache entries and blank account names are left out, and the rest is sorted by its text.
    QStringList accounts;
    for (const auto& entry : std::as_const(GlobalCache().m_accounts))
        if (entry.second && !entry.second->m_Acct.isEmpty()) accounts << entry.second->m_Acct;
    accounts.sort();
    Fill(BlockComboOf(dialog, IdcAoeDfAcct), accounts);
    Fill(BlockComboOf(dialog, IdcAoeDfPrice),
         {ShownPriceWords(QStringLiteral("MKT")), ShownPriceWords(QStringLiteral("MKT CLO"))});
    if (auto* display = dialog.GetDlgItemAs<CQtyEdit>(int(IdcAoeDfDisplay)); display && store)
        display->SetStep(store->m_QtyInc);
    // The price steps of the order entry: the arrows and the spin step the price.
    if (auto* price = dialog.GetDlgItemAs<CPriceSpinCombo>(int(IdcAoeDfPrice)); price && store) {
        CPriceEdit& edit = price->GetEdit();
        edit.SetStep(store->m_PriceInc);
        edit.SetSideStep(store->m_PriceIncLR);
        edit.SetShiftStep(store->m_PriceIncShift);
        edit.SetShiftSideStep(store->m_PriceIncLRShift);
    }
    // The lists are filled by now, except the strategies, which depend on the destination this
    // loop shows. That is why the strategy is shown again after FillStrategyList.
    for (const BlockCombo& c : kBlockCombos)
        Show(BlockComboOf(dialog, c.id), c.id == IdcAoeDfPrice ? ShownPriceWords(v.*c.value) : v.*c.value);
    FillStrategyList(dialog);
    Show(BlockComboOf(dialog, IdcAoeDfStrategy), v.strategy);
    // Stored code to level to list text; Take goes the same way backwards.
    Show(BlockComboOf(dialog, IdcAoeDfAgg),
         ClassicColumns::AggressionText(CStagedOrder::AggressionLevel(v.aggression)));
    for (const BlockCombo& e : kBlockEdits)
        dialog.SetDlgItemText(e.id, v.*e.value);
    // A stored 0 means no time is set and appears as 00:00:00. Take turns 00:00:00 back into 0, so
    // midnight itself cannot be kept as a start or end.
    const qint64 midnight = ParseTimeHms(QStringLiteral("000000"));
    if (CDateTimeCtrl* t = BlockTimeOf(dialog, IdcAoeDfStart))
        t->SetTime(QDateTime::fromSecsSinceEpoch(v.start ? v.start : midnight));
    if (CDateTimeCtrl* t = BlockTimeOf(dialog, IdcAoeDfEnd))
        t->SetTime(QDateTime::fromSecsSinceEpoch(v.end ? v.end : midnight));
}

void CAoeDefaultsBlock::FillStrategyList(CWnd& dialog)
{
    CComboBox* box = BlockComboOf(dialog, IdcAoeDfStrategy);
    if (!box) return;
    // Read before Fill empties the list.
    const QString shown = Shown(box);
    Fill(box, ClassicRules::StrategyList(CAoeFrame::RealDest(Shown(BlockComboOf(dialog, IdcAoeDfDest)))));
    // The old strategy must match an entry in full here, not just by its beginning as in Show. If
    // the new destination does not offer it, nothing stays selected.
    box->SetCurSel(-1);
    for (int i = 0; i < box->GetCount(); ++i)
        if (box->GetLBText(i).compare(shown, Qt::CaseInsensitive) == 0) box->SetCurSel(i);
}

bool CAoeDefaultsBlock::Take(CWnd& dialog, CAoeOrderDefaults& values, bool slicesAsCount, UINT caption)
{
    // The work is done on a copy, so the caller's values stay as they were when the check fails.
    CAoeOrderDefaults v = values;
    for (const BlockCombo& c : kBlockCombos)
        v.*c.value = Shown(BlockComboOf(dialog, c.id));
    v.price = PriceCodeOfShown(v.price); // the defaults keep the codes
    v.aggression =
        CStagedOrder::AggressionCode(ClassicColumns::AggressionLevelOf(Shown(BlockComboOf(dialog, IdcAoeDfAgg))));
    for (const BlockCombo& e : kBlockEdits)
        v.*e.value = dialog.GetDlgItemText(e.id);
    auto timeOf = [&](UINT id) {
        const CDateTimeCtrl* t = BlockTimeOf(dialog, id);
        // Only the time of day is taken from the control: its date is dropped by going through the
        // HHmmss text. A missing control gives 0, the same as no time set.
        const qint64 at = t ? ParseTimeHms(t->GetTime().toString(QStringLiteral("HHmmss"))) : 0;
        return at == ParseTimeHms(QStringLiteral("000000")) ? 0 : at;
    };
    v.start = timeOf(IdcAoeDfStart);
    v.end = timeOf(IdcAoeDfEnd);
    const CAoeOrderDefaults::Check check = v.Validate(slicesAsCount);
    if (check.message) {
        using F = CAoeOrderDefaults::Field;
        // Maps the failed field to its control; a field not named here puts the focus on the
        // minimum volume.
        const UINT focus = check.field == F::Display        ? IdcAoeDfDisplay
                           : check.field == F::Slices       ? IdcAoeDfSlices
                           : check.field == F::Duration     ? IdcAoeDfDuration
                           : check.field == F::TargetPctVol ? IdcAoeDfTargetPct
                           : check.field == F::Ratio        ? IdcAoeDfRatio
                           : check.field == F::MaxVol       ? IdcAoeDfMaxVol
                                                            : IdcAoeDfMinVol;
        PlatformMessageBox(&dialog, LoadResString(check.message), LoadResString(caption), MB_OK | MB_ICONWARNING);
        if (CWnd* w = dialog.GetDlgItem(int(focus))) w->SetFocus();
        return false;
    }
    values = v;
    return true;
}

void CAoeDefaultsBlock::Enable(CWnd& dialog, bool enabled)
{
    // Relies on the block's ids being consecutive, from the destination (60901) to the target
    // percentage (60923), labels and spins included. An id added to the block must lie between
    // these two to be switched with the rest.
    for (UINT id = IdcAoeDfDest; id <= IdcAoeDfTargetPct; ++id)
        if (CWnd* w = dialog.GetDlgItem(int(id))) w->EnableWindow(enabled);
}

void CAoeDefaultsBlock::PlaceControls(CWnd& dialog, PageUtil::CPlacedControls& placed)
{
    // Init looks these four controls up by the same classes to set their steps and decimals, so
    // the types here and there must agree.
    placed.Place<CPriceSpinCombo>(&dialog, int(IdcAoeDfPrice));
    placed.Place<CQtyEdit>(&dialog, int(IdcAoeDfDisplay));
    placed.Place<CDoubleEdit>(&dialog, int(IdcAoeDfRatio));
    placed.Place<CDoubleEdit>(&dialog, int(IdcAoeDfTargetPct));
}

bool CAoeDefaultsBlock::OnSpinNotify(CWnd& dialog, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // The header is the first part of every notification, so the code is tested before lParam is
    // read as the larger NMUPDOWN.
    if (!hdr || hdr->code != UDN_DELTAPOS) return false;
    const UINT spinId = UINT(hdr->idFrom);
    const int delta = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta;
    struct Spin {
        UINT spin, edit;
        int limit;
    };
    // The limit is the highest value the arrows may reach. The 0 of the display entry is not used,
    // since that field is stepped by the quantity increment through StepDisplay.
    constexpr Spin kSpins[] = {{IdcAoeDfSlicesSpin, IdcAoeDfSlices, 2147483647},
                               {IdcAoeDfMinVolSpin, IdcAoeDfMinVol, 100},
                               {IdcAoeDfMaxVolSpin, IdcAoeDfMaxVol, 100},
                               {IdcAoeDfDurationSpin, IdcAoeDfDuration, 1000},
                               {IdcAoeDfDisplaySpin, IdcAoeDfDisplay, 0}};
    for (const Spin& s : kSpins) {
        if (s.spin != spinId) continue;
        // The up arrow's delta is above 0: it adds.
        const QString text = dialog.GetDlgItemText(s.edit);
        if (s.edit == IdcAoeDfDisplay) {
            const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
            dialog.SetDlgItemText(s.edit, ClassicDefaults::StepDisplay(text, delta, store ? store->m_QtyInc : 0));
        } else {
            dialog.SetDlgItemText(s.edit, ClassicDefaults::StepByOne(text, delta, s.limit));
        }
        if (auto* edit = dialog.GetDlgItemAs<CEdit>(int(s.edit))) edit->SetSel(0, -1);
        // For UDN_DELTAPOS a result of 0 lets the spin go on with its own change of position.
        if (pResult) *pResult = 0;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------- the dialog

CAoeImportDlg::CAoeImportDlg(CWnd* pParent) : CDialog(TemplateId, pParent)
{
    CAoeDefaultsBlock::PlaceControls(*this, m_placed);
}

bool CAoeImportDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IdcAoeImFile, m_file);
    SetDlgItemText(IdcAoeImTemplate, m_templatePath);
    CheckDlgButton(IdcAoeImExtra, m_extraFields ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdcAoeImApply, m_applyTemplate ? BST_CHECKED : BST_UNCHECKED);
    CAoeDefaultsBlock::Init(*this, m_defaults, true);
    // Comes after Init because it reads the template check box and then greys controls of the
    // filled block.
    EnableByMode();
    return true;
}

void CAoeImportDlg::EnableByMode()
{
    // The template path and the defaults exclude each other: with the box checked the path can be
    // edited and the block is greyed, otherwise the reverse.
    const bool apply = IsDlgButtonChecked(IdcAoeImApply) == BST_CHECKED;
    CAoeDefaultsBlock::Enable(*this, !apply);
    for (UINT id : {IdcAoeImTemplate, IdcAoeImTemplateBrowse})
        if (CWnd* w = GetDlgItem(int(id))) w->EnableWindow(apply);
}

void CAoeImportDlg::Browse(UINT editId, QString& path)
{
    CFileDialog dlg(true, QStringLiteral(".csv"), path, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT,
                    LoadResString(IdsAoeImportFilter), this);
    // Cancelling leaves both the path and the edit field as they were.
    if (dlg.DoModal() != IDOK) return;
    path = dlg.GetPathName();
    SetDlgItemText(editId, path);
}

bool CAoeImportDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IdcAoeImBrowse: Browse(IdcAoeImFile, m_file); return true;
    case IdcAoeImTemplateBrowse: Browse(IdcAoeImTemplate, m_templatePath); return true;
    case IdcAoeImApply: {
        // The base class handles the click first; the modes are then set from the state of the
        // box.
        const bool handled = CDialog::OnCommand(wParam, lParam);
        EnableByMode();
        return handled;
    }
    case IdcAoeDfDest:
        if (HIWORD(wParam) == CBN_SELCHANGE) CAoeDefaultsBlock::FillStrategyList(*this);
        return CDialog::OnCommand(wParam, lParam);
    default: return CDialog::OnCommand(wParam, lParam);
    }
}

bool CAoeImportDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CAoeDefaultsBlock::OnSpinNotify(*this, lParam, pResult)) return true;
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CAoeImportDlg::OnOK()
{
    m_extraFields = IsDlgButtonChecked(IdcAoeImExtra) == BST_CHECKED;
    m_applyTemplate = IsDlgButtonChecked(IdcAoeImApply) == BST_CHECKED;
    m_file = GetDlgItemText(IdcAoeImFile);
    m_templatePath = GetDlgItemText(IdcAoeImTemplate);
    // With a template the defaults are neither read nor checked, and m_defaults keeps its earlier
    // values. Without one, a failed check returns before EndDialog, so the dialog stays open for a
    // correction.
    if (!m_applyTemplate && !CAoeDefaultsBlock::Take(*this, m_defaults, true, IdsAoeImportCaption)) return;
    EndDialog(IDOK);
}
