#pragma once
// CSettingsBinding: a settings page's table of rows (control id, the page's value, the setting of
// the store's key table it stands for). One generic pass each way: Load (the store's members into
// the page's values), Show (the values into the controls), Read (the controls into the values),
// Save (the values into the store's members, then each key through the store's writer to the
// key's own file, in the table's order; rows of one key in a row write it once, after the last) and RestoreDefaults (the key table's defaults). A row may
// name a converter between its value and what its control shows; what does not fit a row stays
// code of the page next to its table. A row whose control the page does not have is skipped by
// Show and Read.
#include <QVariant>

#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

#include "app/settings/SettingsStore.h"

class CWnd;

class CSettingsBinding {
public:
    enum class Control {
        None,       // no control: loaded, saved and restored only
        Check,      // a check box: bool, or an int of 0 or 1
        Edit,       // an edit's text: a text, or a number as its plain text
        ComboIndex, // a list's selected index (nothing selected for a value out of range)
        ComboText,  // the list entry whose text is the value (numbers as their text)
        ComboEdit,  // an editable list: the entry whose text is the value, else the value typed in
        Decimal,    // a decimal edit (CDoubleEdit): shown with its decimals, read as the number of its text
        Radio,      // a group of buttons: the value is the index of the checked one
        Colour,     // a colour button
    };
    // Between the page's value and what the control shows (an index, a text, a check).
    struct CConverter {
        QVariant (*show)(const QVariant& value);
        QVariant (*read)(const QVariant& shown);
    };

    class CRow {
    public:
        // Restore Defaults gives this value rather than the key's default.
        CRow& RestoreTo(const QVariant& value)
        {
            m_restore = value;
            return *this;
        }
        // What Save does right after the row's key, in the table's order (a key the table
        // cannot hold, a member set from another).
        CRow& AfterSave(std::function<void(CSettingsStore&)> step)
        {
            m_afterSave = std::move(step);
            return *this;
        }
        // A list index with nothing chosen keeps the value (rather than reading -1).
        CRow& KeepUnchosen()
        {
            m_keepUnchosen = true;
            return *this;
        }
        // The buttons of a radio group, in value order.
        CRow& Group(std::initializer_list<int> ids)
        {
            m_group = ids;
            return *this;
        }

    private:
        friend class CSettingsBinding;
        int m_id = 0;
        Control m_control = Control::None;
        const CSettingsStore::KeyDef* m_key = nullptr;
        const CConverter* m_converter = nullptr;
        bool m_keepUnchosen = false;
        std::vector<int> m_group;
        QVariant m_restore;
        std::function<QVariant()> m_get;
        std::function<void(const QVariant&)> m_set;
        std::function<void(const CSettingsStore&)> m_load;
        std::function<void(CSettingsStore&)> m_save;
        std::function<void(CSettingsStore&)> m_afterSave;
    };

    // The page's value of a store member; its type is the member's.
    template <class T>
    CRow& Bind(int id, Control control, T& value, T CSettingsStore::*member, const CConverter* converter = nullptr);

    // One of the four values of a key that holds four (a control each).
    template <class T>
    CRow& Bind(int id, Control control, T& value, std::array<T, 4> CSettingsStore::*member, size_t index,
               const CConverter* converter = nullptr);

    // A flag the page holds as 0 or 1.
    CRow& Bind(int id, Control control, int& value, bool CSettingsStore::*member);

    void Load(const CSettingsStore& store);
    void Show(CWnd& page) const;
    void Read(const CWnd& page);
    void Save(CSettingsStore& store) const;
    void RestoreDefaults();

private:
    CRow& AddRow(int id, Control control, const CSettingsStore::KeyDef* key, const CConverter* converter);
    template <class T> CRow& AddValueRow(int id, Control control, T& value, const CSettingsStore::KeyDef* key,
                                         const CConverter* converter);
    template <class T> static T FromVariant(const QVariant& v) { return v.value<T>(); }
    std::vector<CRow> m_rows;
};

template <class T>
CSettingsBinding::CRow& CSettingsBinding::AddValueRow(int id, Control control, T& value,
                                                      const CSettingsStore::KeyDef* key, const CConverter* converter)
{
    CRow& row = AddRow(id, control, key, converter);
    row.m_get = [&value] { return QVariant::fromValue(value); };
    row.m_set = [&value](const QVariant& v) { value = FromVariant<T>(v); };
    return row;
}

template <class T>
CSettingsBinding::CRow& CSettingsBinding::Bind(int id, Control control, T& value, T CSettingsStore::*member,
                                                const CConverter* converter)
{
    CRow& row = AddValueRow(id, control, value, CSettingsStore::KeyOf(member), converter);
    row.m_load = [&value, member](const CSettingsStore& s) { value = s.*member; };
    row.m_save = [&value, member](CSettingsStore& s) { s.*member = value; };
    return row;
}

template <class T>
CSettingsBinding::CRow& CSettingsBinding::Bind(int id, Control control, T& value,
                                                std::array<T, 4> CSettingsStore::*member, size_t index,
                                                const CConverter* converter)
{
    CRow& row = AddValueRow(id, control, value, CSettingsStore::KeyOf(member), converter);
    row.m_load = [&value, member, index](const CSettingsStore& s) { value = (s.*member)[index]; };
    row.m_save = [&value, member, index](CSettingsStore& s) { (s.*member)[index] = value; };
    return row;
}

// Converters more than one page uses.
namespace SettingsConverters {
// A list whose first entry stands for the value 1.
extern const CSettingsBinding::CConverter IndexFromOne;
// A text read without the blanks around it.
extern const CSettingsBinding::CConverter Trimmed;
} // namespace SettingsConverters
