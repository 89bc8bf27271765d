#pragma once
// A window's controls driven from the keyboard: keys sent where the focus given to a control lands, text
// typed into a control key by key, a list's entry chosen with Down and Up.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

#include "common/WidgetKeys.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Wnd.h"

struct WindowKeys {
    // A key pressed and released where the focus given to the control lands (the end of its focus
    // proxies: a price list's edit, a combo's edit).
    static void Key(CWnd* control, int key, const QString& text, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* focus = control->GetWidget();
        while (focus->focusProxy())
            focus = focus->focusProxy();
        KeyOnWidget(focus, key, modifiers, text);
    }
    // The control focused, then the text typed into it a character at a time.
    static void Type(CWnd* control, const QString& text)
    {
        control->SetFocus();
        for (QChar c : text)
            Key(control, c.toUpper().unicode(), QString(c));
    }
    // A list's entry chosen from the keyboard: focus, then Down or Up until it is selected.
    static bool Choose(CComboBox* combo, const QString& text)
    {
        const int target = combo->FindStringExact(-1, text);
        if (target < 0) return false;
        combo->SetFocus();
        for (int i = 0; i <= combo->GetCount() && combo->GetCurSel() != target; ++i)
            Key(combo, combo->GetCurSel() < target ? Qt::Key_Down : Qt::Key_Up, QString());
        return combo->GetCurSel() == target;
    }
};
