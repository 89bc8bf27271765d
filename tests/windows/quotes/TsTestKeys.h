#pragma once
// Keyboard helpers of the Time and Sales dialog tests: which control has the focus, tabbing to
// a control and typing.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <initializer_list>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "platformgui/Wnd.h"

// The id of the control with the focus (the nearest window with an id).
inline int TsFocusId()
{
    CWnd* w = CWnd::GetFocus();
    while (w && w->GetDlgCtrlID() == 0)
        w = w->GetParent();
    return w ? w->GetDlgCtrlID() : 0;
}

inline void TsActivate(const Modal& m)
{
    m.widget->activateWindow();
    WaitFor([&] { return m.widget->isActiveWindow(); }, 500);
}

// Tabs until the control has the focus; false when it never gets it.
inline bool TsTabTo(const Modal& m, int id)
{
    PumpEvents(5); // the idle pass enables the buttons that follow typed text
    for (int i = 0; i < 60 && TsFocusId() != id; ++i)
        KeyTo(m.widget, Qt::Key_Tab);
    return TsFocusId() == id;
}

inline void TsType(const Modal& m, const QString& text)
{
    ASSERT_NE(m.widget->focusWidget(), nullptr);
    TypeTo(m.widget, text);
}

// Selects the focused edit's text and types over it.
inline void TsRetype(const Modal& m, const QString& text)
{
    KeyTo(m.widget, Qt::Key_A, Qt::ControlModifier);
    TsType(m, text);
}

// Tabs to the button of a radio group that holds the focus, arrows to the wanted one and checks it.
inline bool TsRadioTo(const Modal& m, std::initializer_list<int> group, int id)
{
    for (int i = 0; i < 60 && std::find(group.begin(), group.end(), TsFocusId()) == group.end(); ++i)
        KeyTo(m.widget, Qt::Key_Tab);
    // The arrows move by place: down and up in a column, right and left in a row.
    for (int key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left})
        for (int i = 0; i < int(group.size()) && TsFocusId() != id; ++i)
            KeyTo(m.widget, key);
    if (TsFocusId() != id) return false;
    KeyTo(m.widget, Qt::Key_Space); // Tab may land on an unchecked one
    return true;
}

// Ends the dialog with Cancel when a step stopped before its own end (a failed check).
struct TsCloser {
    const Modal& m;
    ~TsCloser()
    {
        if (m.widget && m.widget->isVisible()) m.End(IDCANCEL);
    }
};

// A push button pressed by the keyboard: Tab to it, then Space.
inline void TsPress(const Modal& m, int id)
{
    ASSERT_TRUE(TsTabTo(m, id));
    KeyTo(m.widget, Qt::Key_Space);
}

// OK by the keyboard: Enter on a focused push button presses that button, so Tab to OK first.
inline void TsPressOk(const Modal& m)
{
    TsPress(m, IDOK);
}
