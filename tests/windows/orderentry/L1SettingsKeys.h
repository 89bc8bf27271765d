#pragma once
// Level I's column settings answered from the keyboard alone, as a trader would.
#include <Qt>

#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "platformgui/CheckListBox.h"
#include "windows/orderentry/L1Settings.h"

// The dialog activated, the list's first column switched off, the one `down` lines below it switched
// on, and OK by Enter.
inline void ToggleL1ColumnsByKeys(const Modal& m, int down)
{
    m.widget->activateWindow();
    WaitFor([&] { return m.widget->isActiveWindow(); }, 500);
    auto* list = m.wnd->GetDlgItemAs<CCheckListBox>(CL1Settings::IdColumns);
    list->SetCurSel(0);
    KeyTo(m.widget, Qt::Key_Space);
    for (int i = 0; i < down; ++i)
        KeyTo(m.widget, Qt::Key_Down);
    KeyTo(m.widget, Qt::Key_Space);
    KeyTo(m.widget, Qt::Key_Return);
}
