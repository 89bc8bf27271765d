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
    for (int i = 0; i < 60 && TsFocusId() != id; ++i)
        KeyTo(m.widget, Qt::Key_Tab);
    return TsFocusId() == id;
}

inline void TsType(const Modal& m, const QString& text)
{
    for (QChar c : text) {
        QWidget* target = m.widget->focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

// Selects the focused edit's text and types over it.
inline void TsRetype(const Modal& m, const QString& text)
{
    KeyTo(m.widget, Qt::Key_A, Qt::ControlModifier);
    TsType(m, text);
}

// Tabs to the button of a radio group that holds the focus, then arrows to the wanted one.
inline bool TsRadioTo(const Modal& m, std::initializer_list<int> group, int id)
{
    for (int i = 0; i < 60 && std::find(group.begin(), group.end(), TsFocusId()) == group.end(); ++i)
        KeyTo(m.widget, Qt::Key_Tab);
    for (int i = 0; i < int(group.size()) && TsFocusId() != id; ++i)
        KeyTo(m.widget, Qt::Key_Down);
    for (int i = 0; i < int(group.size()) && TsFocusId() != id; ++i)
        KeyTo(m.widget, Qt::Key_Up);
    return TsFocusId() == id;
}

// Ends the dialog with Cancel when a step stopped before its own end (a failed check).
struct TsCloser {
    const Modal& m;
    ~TsCloser()
    {
        if (m.widget && m.widget->isVisible()) m.End(IDCANCEL);
    }
};
