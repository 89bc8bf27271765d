/*
 * Runs four dialogs that edit chart options through their public members. OnInitDialog puts the
 * members into the controls, and OnOK reads the controls back before it hands on to CDialog::OnOK.
 * Input that can't be used brings a message and an early return, so the members keep their former
 * values. The check boxes and the colours go through tables of member pointers, which lets loading
 * and storing walk the same list. The colours dialog is run from inside the settings dialog, with
 * From before the run and To after IDOK.
 */
#include "windows/charts/ChartSettingsDlg.h"

#include <QDateTime>
#include <QGuiApplication>

#include "controls/PageUtil.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/WallClock.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DateTimeCtrl.h"
#include "platformgui/DoubleEdit.h"
#include "platformgui/MessageBox.h"

using namespace ChartWinIds;

namespace {

// Ties a check box to the flag it shows. OnInitDialog and OnOK both loop over the table, so a new
// box needs one entry here and no code in either method.
struct ChartSettingsBox {
    UINT id;
    bool CChartSettings::*member;
};
const ChartSettingsBox kChartSettingsBoxes[] = {
    {IdcChartSetHorzGrid, &CChartSettings::horzGrid},
    {IdcChartSetVertGrid, &CChartSettings::vertGrid},
    {IdcChartSetLeftAxis, &CChartSettings::leftAxis},
    {IdcChartSetLastBox, &CChartSettings::showLastTickBox},
    {IdcChartSetUpDown, &CChartSettings::lastTickUpdown},
    {IdcChartSetSections, &CChartSettings::sectionSep},
    {IdcChartSetPrevClose, &CChartSettings::prevDayCloseLine},
    {IdcChartSetAntialias, &CChartSettings::antialias},
    {IdcChartSetLineUpDown, &CChartSettings::lineUpDown},
    {IdcChartSetScrollNew, &CChartSettings::scrollNewBar},
    {IdcChartSetTimeRange, &CChartSettings::timeRange},
    {IdcChartSetShowExes, &CChartSettings::showExes},
    {IdcChartSetTabBar, &CChartSettings::tabBar},
    {IdcChartSetSortTabs, &CChartSettings::sortTabs},
};

// Gives the picker's time as six zero-padded digits, so two results compare as text in time order.
// Without such a control the old text is kept.
QString ChartPickerTime(CWnd& dlg, UINT id, const QString& old)
{
    auto* picker = dlg.GetDlgItemAs<CDateTimeCtrl>(int(id));
    return picker ? picker->GetTime().time().toString(QStringLiteral("HHmmss")) : old;
}

// Index i means the same colour here, in kChartColourMembers, in Defaults() and in m_colours; a
// reordering must be made in the four together.
constexpr UINT kChartColourIds[CChartColorsDlg::Count] = {IdcChartColBack1, IdcChartColBack2, IdcChartColAxis,
                                                          IdcChartColGrid,  IdcChartColUp,    IdcChartColDown};
COLORREF CChartSettings::*const kChartColourMembers[CChartColorsDlg::Count] = {
    &CChartSettings::back1, &CChartSettings::back2, &CChartSettings::axis,
    &CChartSettings::grid,  &CChartSettings::barUp, &CChartSettings::barDown};

} // namespace

// ---------------------------------------------------------------------------------- colours

CChartColorsDlg::CChartColorsDlg(CWnd* parent) : CDialog(IddChartColors, parent)
{
    PlaceButtons();
}

void CChartColorsDlg::PlaceButtons()
{
    m_placed = std::make_unique<PageUtil::CPlacedControls>();
    for (UINT id : kChartColourIds)
        m_placed->Place<CColourButton>(this, int(id));
}

// Runs before CDialog::DoModal because the buttons must be placed anew for a second run; the first
// run uses those from the constructor.
qintptr CChartColorsDlg::DoModal()
{
    // The buttons went with the last run's window.
    if (m_made) PlaceButtons();
    m_made = true;
    return CDialog::DoModal();
}

const std::array<COLORREF, CChartColorsDlg::Count>& CChartColorsDlg::Defaults()
{
    // The same values stand as text in the kChartColours table that CChartSettings::Read uses, so
    // a changed default belongs in both places.
    static const std::array<COLORREF, Count> defaults{RGB(12, 12, 12), RGB(12, 12, 12),  RGB(230, 230, 230),
                                                      RGB(45, 45, 45), RGB(64, 255, 64), RGB(255, 72, 72)};
    return defaults;
}

void CChartColorsDlg::From(const CChartSettings& s)
{
    for (int i = 0; i < Count; ++i)
        m_colours[size_t(i)] = s.*kChartColourMembers[i];
}

void CChartColorsDlg::To(CChartSettings& s) const
{
    for (int i = 0; i < Count; ++i)
        s.*kChartColourMembers[i] = m_colours[size_t(i)];
}

bool CChartColorsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < Count; ++i)
        if (auto* b = GetDlgItemAs<CColourButton>(int(kChartColourIds[i]))) {
            b->SetColour(m_colours[size_t(i)]);
            b->SetDefaultColour(Defaults()[size_t(i)]);
            b->SetDefaultText(LoadResString(IdsChartColourDefault));
        }
    return true;
}

void CChartColorsDlg::OnOK()
{
    for (int i = 0; i < Count; ++i)
        if (auto* b = GetDlgItemAs<CColourButton>(int(kChartColourIds[i]))) {
            const COLORREF c = b->GetColour();
            // CLR_AUTOMATIC stands for the button's default choice. It is replaced by the real
            // default here, so the settings get a colour that can be drawn and saved.
            m_colours[size_t(i)] = c == CLR_AUTOMATIC ? Defaults()[size_t(i)] : c;
        }
    CDialog::OnOK();
}

// Defined here because the header only forward-declares CPlacedControls, and unique_ptr needs the
// complete type to delete it.
CChartColorsDlg::~CChartColorsDlg() = default;

// --------------------------------------------------------------------------------- settings

CChartSettingsDlg::CChartSettingsDlg(CWnd* parent) : CDialog(IddChartSettings, parent)
{
    MapCommand(IdcChartSetColors, [this] { RunColours(); });
}

void CChartSettingsDlg::RunColours()
{
    // Loading from m_settings on each run drops what a cancelled run left in m_colours. After OK
    // the colours go straight into m_settings, from where this dialog's own OnOK copies them
    // along.
    m_colours.From(m_settings);
    if (m_colours.DoModal() == IDOK) m_colours.To(m_settings);
}

bool CChartSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const ChartSettingsBox& b : kChartSettingsBoxes)
        CheckDlgButton(int(b.id), m_settings.*b.member ? 1 : 0);
    // Empty range texts are filled in before the pickers are set, as an empty text would otherwise
    // show as midnight.
    if (m_settings.rangeStart.isEmpty()) m_settings.rangeStart = QStringLiteral("093000");
    if (m_settings.rangeEnd.isEmpty()) m_settings.rangeEnd = QStringLiteral("160000");
    const auto set = [this](UINT id, const QString& hhmmss) {
        if (auto* picker = GetDlgItemAs<CDateTimeCtrl>(int(id))) {
            picker->SetFormat(QStringLiteral("h:mm AP"));
            QTime t = QTime::fromString(hhmmss, QStringLiteral("HHmmss"));
            // The day is there just to complete the QDateTime; ChartPickerTime reads back the time
            // part alone.
            picker->SetTime(QDateTime(WallClock::Today(), t.isValid() ? t : QTime(0, 0)));
        }
    };
    set(IdcChartSetStart, m_settings.rangeStart);
    set(IdcChartSetEnd, m_settings.rangeEnd);
    // The manager view shows no executions: the box is cleared and disabled, so OnOK stores
    // showExes as false.
    if (m_managerView) {
        CheckDlgButton(int(IdcChartSetShowExes), 0);
        if (CWnd* box = GetDlgItem(int(IdcChartSetShowExes))) box->EnableWindow(false);
    }
    for (UINT id : {IdcChartSetLastBox, IdcChartSetTabBar, IdcChartSetTimeRange})
        MapCommand(id, [this] { UpdateDependents(); });
    // The handlers run on clicks, so the first enabled state has to be set by hand, after the
    // boxes have their checks.
    UpdateDependents();
    return true;
}

void CChartSettingsDlg::UpdateDependents()
{
    const auto enable = [this](UINT id, bool on) {
        if (CWnd* w = GetDlgItem(int(id))) w->EnableWindow(on);
    };
    enable(IdcChartSetUpDown, IsDlgButtonChecked(int(IdcChartSetLastBox)) != 0);
    enable(IdcChartSetSortTabs, IsDlgButtonChecked(int(IdcChartSetTabBar)) != 0);
    const bool range = IsDlgButtonChecked(int(IdcChartSetTimeRange)) != 0;
    enable(IdcChartSetStart, range);
    enable(IdcChartSetEnd, range);
}

void CChartSettingsDlg::OnOK()
{
    // Works on a copy, which keeps the values without a box here, such as the colours and the
    // symbol list, and leaves m_settings alone if the range is refused.
    CChartSettings read = m_settings;
    for (const ChartSettingsBox& b : kChartSettingsBoxes)
        read.*b.member = IsDlgButtonChecked(int(b.id)) != 0;
    // With the range off the pickers are disabled and their texts stay as they were.
    if (read.timeRange) {
        read.rangeStart = ChartPickerTime(*this, IdcChartSetStart, read.rangeStart);
        read.rangeEnd = ChartPickerTime(*this, IdcChartSetEnd, read.rangeEnd);
        // A text compare is enough for six-digit times: "093000" sorts before "160000". Equal
        // start and end are accepted.
        if (read.rangeStart > read.rangeEnd) {
            ShowMessageBox(this, LoadResString(IdsChartInvalidRange), LoadResString(IdsChartSettingsCaption),
                           MB_OK | MB_ICONWARNING);
            if (CWnd* start = GetDlgItem(int(IdcChartSetStart))) start->SetFocus();
            return;
        }
    }
    m_settings = read;
    CDialog::OnOK();
}

// ---------------------------------------------------------------------------- add indicator

bool CAddStudyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* box = GetDlgItemAs<CComboBox>(int(IdcChartStudyList))) {
        box->ResetContent();
        // The id travels as item data, so OnOK finds it whatever position the name has in the box.
        for (const auto& [id, name] : m_names)
            box->SetItemData(box->AddString(name), quintptr(id));
        box->SetCurSel(0);
    }
    return true;
}

void CAddStudyDlg::OnOK()
{
    auto* box = GetDlgItemAs<CComboBox>(int(IdcChartStudyList));
    // A negative selection means nothing is chosen, so there is no text or id to read.
    if (!box || box->GetCurSel() < 0) {
        ShowMessageBox(this, LoadResString(IdsChartSelectIndicator), LoadResString(IdsChartAddIndicatorCaption),
                       MB_OK | MB_ICONWARNING);
        if (box) box->SetFocus();
        return;
    }
    m_name = box->GetLBText(box->GetCurSel());
    m_id = int(box->GetItemData(box->GetCurSel()));
    CDialog::OnOK();
}

// ----------------------------------------------------------------------------- Darvas boxes

CDarvasBoxDlg::CDarvasBoxDlg(CWnd* parent) : CDialog(IddChartDarvas, parent)
{
    m_placed = std::make_unique<PageUtil::CPlacedControls>();
    m_placed->Place<CDoubleEdit>(this, int(IdcChartDarvasPct));
}

CDarvasBoxDlg::~CDarvasBoxDlg() = default;

bool CDarvasBoxDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* edit = GetDlgItemAs<CDoubleEdit>(int(IdcChartDarvasPct))) {
        edit->SetDecimals(2);
        edit->SetExchangedValue(m_percent);
    }
    return true;
}

void CDarvasBoxDlg::OnOK()
{
    auto* edit = GetDlgItemAs<CDoubleEdit>(int(IdcChartDarvasPct));
    double value = 0;
    // GetValue reports whether the text gives a number; m_percent is assigned only after it has.
    if (!edit || !edit->GetValue(value)) {
        ShowMessageBox(this, LoadResString(IdsChartEnterNumber), QGuiApplication::applicationDisplayName(),
                       MB_OK | MB_ICONEXCLAMATION);
        if (edit) edit->SetFocus();
        return;
    }
    m_percent = value;
    CDialog::OnOK();
}
