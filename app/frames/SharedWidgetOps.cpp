/*
 * Fills and measures combo and list boxes, leaving text lookup to the combo box's own exact
 * search; each function does nothing when given a null control.
 */
#include "app/frames/SharedWidgetOps.h"

#include <QFontMetrics>
#include <algorithm>

#include "core/global/SharedObjects.h"
#include "platformgui/ComboBox.h"
#include "platformgui/ListBox.h"

void GetMultiDestLists(CComboBox* combo, char instrument)
{
    if (!combo) return;
    for (const QString& text : GlobalMultiDestListTexts(instrument))
        if (combo->FindStringExact(-1, text) < 0) combo->AddString(text);
}

void PushComboHistory(CComboBox* combo, const QString& text)
{
    if (!combo || text.isEmpty()) return;
    const int found = combo->FindStringExact(-1, text);
    // Deleting before inserting keeps one entry per text, and the entry takes the spelling just
    // passed in. Index 0 is valid even when the deletion emptied the box.
    if (found >= 0) combo->DeleteString(found);
    combo->InsertString(0, text);
    combo->SetCurSel(0);
}

void AddListBoxExtent(CListBox* list)
{
    if (!list) return;
    const int count = list->GetCount();
    if (count <= 0) {
        list->SetHorizontalExtent(0);
        return;
    }
    const QFontMetrics metrics(list->GetFont());
    int widest = 0;
    for (int i = 0; i < count; ++i)
        widest = std::max(widest, metrics.horizontalAdvance(list->GetText(i)));
    list->SetHorizontalExtent(widest + metrics.averageCharWidth());
}
