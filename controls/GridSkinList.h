#pragma once
// A list shown in a grid window's skin: full-row selection, the grid lines as the skin has them, the
// skin's text on its first back, the selection on the program's blue and the skin's grid colour.
class CListCtrl;
struct CGridSkin;

void ApplyGridSkin(CListCtrl& list, const CGridSkin& skin);
