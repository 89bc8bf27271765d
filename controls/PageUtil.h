#pragma once
// What the pages and dialogs of the program share: controls of their own classes placed before a page
// is made, filling and reading lists, refusing to leave with a warning, texts with an English fallback
// and running a dialog's enable rules.
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/WindowMessages.h"
#include "platformgui/Wnd.h"

class CComboBox;
class CDialog;

namespace PageUtil {
// Controls of the page's own classes, placed before the page is made (they take the template's
// place, id and style); those of a page that was never made are deleted with the holder.
class CPlacedControls {
public:
    CPlacedControls() = default;
    CPlacedControls(const CPlacedControls&) = delete;
    CPlacedControls& operator=(const CPlacedControls&) = delete;
    ~CPlacedControls()
    {
        for (HWND h : m_handles)
            if (CWnd* w = CWnd::FromHandle(h); w && !w->IsCreated()) delete w;
    }
    template <class Control> void Place(CWnd* parent, int id)
    {
        auto* control = new Control;
        control->SetAutoDelete(true);
        control->SubclassDlgItem(id, parent);
        m_handles.append(control->GetSafeHwnd());
    }

private:
    QList<HWND> m_handles;
};

// Replaces the list's entries; nothing selected.
void Fill(CComboBox* combo, const QStringList& items);
// Selects the index when it is in the list, else nothing.
void Select(CComboBox* combo, int index);
// The selected entry's text, empty when nothing is selected.
QString SelectedText(const CComboBox* combo);
// A resource text, or the given English text where the library has none.
QString Text(UINT id, const char* english);
// Runs the dialog's command-update handlers for each of its controls (enable and disable).
void UpdateControls(CDialog* dialog);

} // namespace PageUtil
