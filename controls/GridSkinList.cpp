#include "controls/GridSkinList.h"

#include <QColor>

#include "platform/GridSkin.h"
#include "platformgui/ListCtrl.h"

void ApplyGridSkin(CListCtrl& list, const CGridSkin& skin)
{
    // The skin decides the grid lines only: a list that lets its columns be dragged keeps that.
    list.SetExtendedStyle((list.GetExtendedStyle() & LVS_EX_HEADERDRAGDROP) | LVS_EX_FULLROWSELECT |
                          (skin.SkinGridLines ? LVS_EX_GRIDLINES : 0));
    list.SetColours(QColorFromRef(skin.SkinTextColor), QColorFromRef(skin.SkinFirstColor),
                    QColorFromRef(skin.SkinTextColor), QColor(51, 102, 153), QColorFromRef(skin.SkinGridColor));
    list.SetBkColor(QColorFromRef(skin.SkinFirstColor));
}
