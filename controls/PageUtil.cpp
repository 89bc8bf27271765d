/*
 * Combo and dialog helpers that accept null pointers and then do nothing or give an empty text, so
 * callers can pass on the result of a lookup unchecked.
 */
#include "controls/PageUtil.h"

#include "platform/Resources.h"
#include "platformgui/CmdTarget.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Dialog.h"
#include "platformgui/MessageBox.h"

namespace PageUtil {

void Fill(CComboBox* combo, const QStringList& items)
{
    if (!combo) return;
    combo->ResetContent();
    for (const QString& item : items)
        combo->AddString(item);
}

void Select(CComboBox* combo, int index)
{
    if (!combo) return;
    // An index outside the list becomes -1, which clears the selection: index 3 in a list of 3
    // entries selects nothing.
    combo->SetCurSel(index >= 0 && index < combo->GetCount() ? index : -1);
}

QString SelectedText(const CComboBox* combo)
{
    if (!combo || combo->GetCurSel() < 0) return {};
    return combo->GetLBText(combo->GetCurSel());
}

QString Text(UINT id, const char* english)
{
    const QString text = LoadResString(id);
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}

void UpdateControls(CDialog* dialog)
{
    if (dialog) dialog->UpdateDialogControls();
}

} // namespace PageUtil
