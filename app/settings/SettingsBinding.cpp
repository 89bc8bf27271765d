#include "app/settings/SettingsBinding.h"

#include "platformgui/ColourButton.h"
#include "platform/UserNumber.h"
#include "platform/WireFormat.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DoubleEdit.h"
#include "platformgui/Wnd.h"

namespace SettingsConverters {
const CSettingsBinding::CConverter IndexFromOne = {
    [](const QVariant& value) { return QVariant(value.toInt() - 1); },
    [](const QVariant& shown) { return QVariant(shown.toInt() + 1); },
};
const CSettingsBinding::CConverter Trimmed = {
    [](const QVariant& value) { return value; },
    [](const QVariant& shown) { return QVariant(shown.toString().trimmed()); },
};
} // namespace SettingsConverters

namespace {
// The entry of exactly that text, else nothing chosen and the text typed in.
void ShowEditableText(CComboBox& combo, const QString& text)
{
    for (int i = 0; i < combo.GetCount(); ++i) {
        if (combo.GetLBText(i) == text) {
            combo.SetCurSel(i);
            return;
        }
    }
    combo.SetCurSel(-1);
    combo.SetWindowText(text);
}
} // namespace

CSettingsBinding::CRow& CSettingsBinding::AddRow(int id, Control control, const CSettingsStore::KeyDef* key,
                                                  const CConverter* converter)
{
    Q_ASSERT(key);
    CRow row;
    row.m_id = id;
    row.m_control = control;
    row.m_key = key;
    row.m_converter = converter;
    m_rows.push_back(std::move(row));
    return m_rows.back();
}

CSettingsBinding::CRow& CSettingsBinding::Bind(int id, Control control, int& value, bool CSettingsStore::*member)
{
    CRow& row = AddRow(id, control, CSettingsStore::KeyOf(member), nullptr);
    row.m_get = [&value] { return QVariant(value); };
    row.m_set = [&value](const QVariant& v) { value = v.toInt() != 0 ? 1 : 0; };
    row.m_load = [&value, member](const CSettingsStore& s) { value = s.*member ? 1 : 0; };
    row.m_save = [&value, member](CSettingsStore& s) { s.*member = value != 0; };
    return row;
}

void CSettingsBinding::Load(const CSettingsStore& store)
{
    for (const CRow& row : m_rows)
        row.m_load(store);
}

void CSettingsBinding::Show(CWnd& page) const
{
    for (const CRow& row : m_rows) {
        if (row.m_control == Control::None) continue;
        const QVariant shown = row.m_converter ? row.m_converter->show(row.m_get()) : row.m_get();
        switch (row.m_control) {
        case Control::None: break;
        case Control::Check:
            if (page.GetDlgItem(row.m_id)) page.CheckDlgButton(row.m_id, shown.toInt() != 0 ? 1 : 0);
            break;
        case Control::Edit:
            if (page.GetDlgItem(row.m_id)) page.SetDlgItemText(row.m_id, shown.toString());
            break;
        case Control::ComboIndex:
            if (CComboBox* combo = page.GetDlgItemAs<CComboBox>(row.m_id)) combo->SetCurSel(shown.toInt());
            break;
        case Control::ComboText:
            if (CComboBox* combo = page.GetDlgItemAs<CComboBox>(row.m_id))
                combo->SetCurSel(combo->FindStringExact(-1, shown.toString()));
            break;
        case Control::ComboEdit:
            if (CComboBox* combo = page.GetDlgItemAs<CComboBox>(row.m_id)) ShowEditableText(*combo, shown.toString());
            break;
        case Control::Decimal:
            if (auto* edit = page.GetDlgItemAs<CDoubleEdit>(row.m_id)) edit->SetValue(shown.toDouble());
            break;
        case Control::Radio:
            for (int i = 0; i < int(row.m_group.size()); ++i)
                page.CheckDlgButton(row.m_group[size_t(i)], i == shown.toInt() ? 1 : 0);
            break;
        case Control::Colour:
            if (auto* button = page.GetDlgItemAs<CColourButton>(row.m_id)) button->SetColour(shown.value<COLORREF>());
            break;
        }
    }
}

void CSettingsBinding::Read(const CWnd& page)
{
    for (CRow& row : m_rows) {
        QVariant shown;
        switch (row.m_control) {
        case Control::None: break;
        case Control::Check:
            if (page.GetDlgItem(row.m_id)) shown = page.IsDlgButtonChecked(row.m_id) != 0;
            break;
        case Control::Edit:
            if (page.GetDlgItem(row.m_id)) {
                const QString text = page.GetDlgItemText(row.m_id);
                const bool number = row.m_get().typeId() != QMetaType::QString;
                shown = number && !row.m_converter ? text.trimmed() : text;
            }
            break;
        case Control::ComboIndex:
            if (const CComboBox* combo = page.GetDlgItemAs<CComboBox>(row.m_id);
                combo && (combo->GetCurSel() >= 0 || !row.m_keepUnchosen))
                shown = combo->GetCurSel();
            break;
        case Control::ComboText:
            if (const CComboBox* combo = page.GetDlgItemAs<CComboBox>(row.m_id); combo && combo->GetCurSel() >= 0)
                shown = combo->GetLBText(combo->GetCurSel());
            break;
        case Control::ComboEdit:
            if (const CComboBox* combo = page.GetDlgItemAs<CComboBox>(row.m_id)) shown = combo->GetWindowText();
            break;
        case Control::Decimal:
            if (auto* edit = page.GetDlgItemAs<CDoubleEdit>(row.m_id))
                shown = edit->GetValue(); // as typed, in the user's decimal separator
            else if (page.GetDlgItem(row.m_id))
                shown = UserNumber::Leading(page.GetDlgItemText(row.m_id).trimmed());
            break;
        case Control::Radio:
            for (int i = 0; i < int(row.m_group.size()); ++i)
                if (page.IsDlgButtonChecked(row.m_group[size_t(i)])) shown = i;
            break;
        case Control::Colour:
            if (const auto* button = page.GetDlgItemAs<CColourButton>(row.m_id))
                shown = QVariant::fromValue(button->GetColour());
            break;
        }
        if (shown.isValid()) row.m_set(row.m_converter ? row.m_converter->read(shown) : shown);
    }
}

void CSettingsBinding::Save(CSettingsStore& store) const
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const CRow& row = m_rows[i];
        row.m_save(store);
        if (i + 1 == m_rows.size() || m_rows[i + 1].m_key != row.m_key) store.WriteKey(*row.m_key);
        if (row.m_afterSave) row.m_afterSave(store);
    }
}

void CSettingsBinding::RestoreDefaults()
{
    const std::unique_ptr<CSettingsStore> defaults = CSettingsStore::MakeDefaults();
    for (CRow& row : m_rows) {
        if (row.m_restore.isValid()) {
            row.m_set(row.m_restore);
            continue;
        }
        row.m_load(*defaults);
    }
}
