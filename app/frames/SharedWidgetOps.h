#pragma once
// The widget parts of the small operations that several windows share: the destination
// combo boxes' multi-destination lists, a combo box's history and a list box's extent.
#include <QString>

class CComboBox;
class CListBox;

// Adds "[name]" for each multi-destination list of 'E' or 'O' (sorted) that the combo box
// does not hold yet (its exact-match search, which ignores case).
void GetMultiDestLists(CComboBox* combo, char instrument);
// Nothing for an empty text; otherwise the text's entry (found ignoring case) moves to the
// top, or the text is inserted there, and it is selected.
void PushComboHistory(CComboBox* combo, const QString& text);
// The horizontal scroll extent: the widest entry in the list box's font plus the font's
// average character width; 0 for an empty list box.
void AddListBoxExtent(CListBox* list);
