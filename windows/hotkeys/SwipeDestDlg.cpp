/*
 * Lets the user build or change one ordered list of destinations for an instrument. The opener
 * fills the public members before the dialog runs; OnInitDialog copies them into the controls, and
 * OnOK copies them back once its checks have passed. In between, the controls hold the working
 * state: the combo box offers what the global cache has for the chosen instrument, and the list
 * box collects the picks. Choosing an instrument empties the picks, since a list belongs to one
 * instrument.
 */
#include "windows/hotkeys/SwipeDestDlg.h"

#include <QListWidget>

#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/DisplayNames.h"
#include "core/global/SharedObjects.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "platformgui/ListBox.h"
#include "platformgui/MessageBox.h"
#include "windows/hotkeys/SwipeListDlg.h"

CSwipeDestDlg::CSwipeDestDlg(CSwipeListDlg* owner, bool adding, bool multi)
    : CDialog(TemplateId, owner), m_bAdding(adding), m_bMulti(multi), m_pOwner(owner)
{
    MapNotify(IdInstrument, CBN_SELENDOK, [this] { OnInstrumentChosen(); });
    MapCommand(IdAdd, [this] { OnAdd(); });
    MapCommand(IdDelete, [this] { OnDelete(); });
    MapCommand(IdDeleteAll, [this] { OnDeleteAll(); });
    // Both controls are mapped for both selection codes, so the loop need not tell the combo box
    // from the list box.
    for (int id : {int(IdDest), int(IdList)}) {
        MapNotify(id, CBN_SELCHANGE, [this] { UpdateControls(); });
        MapNotify(id, LBN_SELCHANGE, [this] { UpdateControls(); });
    }
    MapUpdateCommandUI(IdAdd, [this](CCmdUI*) { UpdateControls(); });
}

CListBox* CSwipeDestDlg::ListBox() const
{
    return GetDlgItemAs<CListBox>(IdList);
}

bool CSwipeDestDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const UINT title = m_bMulti ? (m_bAdding ? TextAddMulti : TextEditMulti)
                                : (m_bAdding ? TextAddSwipe : TextEditSwipe);
    SetWindowText(LoadResString(title));
    // Name and instrument identify an existing list, and CSwipeListDlg::OnEdit takes back just the
    // destinations, so both fields are locked when editing.
    if (!m_bAdding) {
        GetDlgItem(IdName)->EnableWindow(false);
        GetDlgItem(IdInstrument)->EnableWindow(false);
    }
    // Multi lists are kept with brackets but edited bare: [ABC] is shown as ABC.
    if (m_bMulti) m_strName.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    CComboBox* instrument = GetDlgItemAs<CComboBox>(IdInstrument);
    instrument->AddString(LoadResString(IDS_INSTR_EQUITY));
    instrument->AddString(LoadResString(IDS_INSTR_OPTIONS));
    // The instrument must be selected before FillDestinations runs, because that method reads the
    // combo box's text.
    instrument->SetCurSel(instrument->FindStringExact(-1, m_strInstrument));
    CListBox* list = ListBox();
    for (const QString& dest : m_dests) list->AddString(dest);
    // The trader orders the destinations by dragging them.
    if (QListWidget* widget = list->GetListWidget()) {
        widget->setDragDropMode(QAbstractItemView::InternalMove);
        widget->setDefaultDropAction(Qt::MoveAction);
    }
    SetDlgItemText(IdName, m_strName);
    FillDestinations();
    UpdateControls();
    return true;
}

void CSwipeDestDlg::FillDestinations()
{
    CComboBox* combo = GetDlgItemAs<CComboBox>(IdDest);
    combo->ResetContent();
    const char instrument = CDisplayNames::InstrumentFromName(GetDlgItemAs<CComboBox>(IdInstrument)->GetWindowText());
    const CBaseCache& cache = GlobalCache();
    QStringList added;
    // An entry is passed over when it is null, belongs to another instrument, names the *
    // destination or has type A. Several entries may name the same destination, so a name is added
    // on first sight and skipped after that.
    for (const auto& item : cache.m_destProperties) {
        if (!item || item->m_Instrument != instrument || item->m_Dest == QLatin1String("*") || item->m_Type == 'A')
            continue;
        if (added.contains(item->m_Dest)) continue;
        added << item->m_Dest;
        combo->AddString(item->m_Dest);
    }
}

void CSwipeDestDlg::UpdateControls()
{
    GetDlgItem(IdAdd)->EnableWindow(!GetDlgItemAs<CComboBox>(IdDest)->GetWindowText().isEmpty());
    GetDlgItem(IdDelete)->EnableWindow(ListBox()->GetCurSel() >= 0);
    GetDlgItem(IdDeleteAll)->EnableWindow(ListBox()->GetCount() > 0);
}

void CSwipeDestDlg::OnInstrumentChosen()
{
    ListBox()->ResetContent();
    FillDestinations();
    UpdateControls();
}

// Shows why an input is not accepted, under the caption for the mode, and passes on WarnAndFocus's
// result. It does not stop the caller, which has to return by itself.
bool CSwipeDestDlg::Refuse(const QString& text, int focusId)
{
    return WarnAndFocus(text, LoadResString(m_bMulti ? TextMultiCaption : TextSwipeCaption), focusId);
}

void CSwipeDestDlg::OnAdd()
{
    const QString dest = GetDlgItemAs<CComboBox>(IdDest)->GetWindowText().trimmed();
    if (dest.isEmpty()) {
        Refuse(LoadResString(TextPleaseSelectDest), IdDest);
        return;
    }
    if (ListBox()->FindStringExact(-1, dest) >= 0) {
        Refuse(LoadResString(TextDestInList), IdDest);
        return;
    }
    ListBox()->AddString(dest);
    UpdateControls();
}

void CSwipeDestDlg::OnDelete()
{
    const int sel = ListBox()->GetCurSel();
    if (sel >= 0) ListBox()->DeleteString(sel);
    UpdateControls();
}

void CSwipeDestDlg::OnDeleteAll()
{
    if (PlatformMessageBox(this, LoadResString(TextDeleteAll), LoadResString(TextDeleteAllCaption),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    ListBox()->ResetContent();
    UpdateControls();
}

// All checks run before a member is written, so a refused OK leaves the members as they were and
// the dialog open.
void CSwipeDestDlg::OnOK()
{
    const QString name = GetDlgItemText(IdName).trimmed().toUpper();
    const QString instrument = GetDlgItemAs<CComboBox>(IdInstrument)->GetWindowText();
    if (m_bAdding && m_pOwner) {
        // The owner's rows carry brackets in multi mode, so a typed "abc " is looked up as [ABC].
        // The instrument is part of the key: the same name may stand once for equity and once for
        // options.
        const QString keyed = m_bMulti ? QLatin1Char('[') + name + QLatin1Char(']') : name;
        if (m_pOwner->RowExists(keyed, instrument)) {
            Refuse(LoadResString(TextNameExists), IdName);
            return;
        }
    }
    if (name.isEmpty()) {
        Refuse(LoadResString(TextEnterName), IdName);
        return;
    }
    if (instrument.isEmpty()) {
        Refuse(LoadResString(TextSelectInstrument), IdInstrument);
        return;
    }
    if (ListBox()->GetCount() == 0) {
        Refuse(LoadResString(TextSelectDest), IdList);
        return;
    }
    m_strName = name;
    m_strInstrument = instrument;
    m_dests.clear();
    // The list box's order is the one the trader dragged the entries into.
    if (QListWidget* widget = ListBox()->GetListWidget()) {
        for (int i = 0; i < widget->count(); ++i) m_dests << widget->item(i)->text();
    } else {
        for (int i = 0; i < ListBox()->GetCount(); ++i) m_dests << ListBox()->GetText(i);
    }
    CDialog::OnOK();
}
