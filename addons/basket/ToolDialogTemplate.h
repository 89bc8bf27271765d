#pragma once
// The frame of the add-on's small dialogs: a caption and a fixed frame, a tool window unless told.
#include "platform/ResTemplates.h"

inline CDialogTemplate ToolDialogTemplate(const char* caption, int cx, int cy, bool tool = true)
{
    CDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.exStyle = tool ? WS_EX_TOOLWINDOW : 0;
    t.cx = cx;
    t.cy = cy;
    t.caption = QString::fromLatin1(caption);
    return t;
}
