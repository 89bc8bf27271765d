#pragma once
// A modal dialog driven as a trader does: Tab to a control, characters typed into the focused one.
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "platformgui/ListBox.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/PropertyPage.h"
#include "platformgui/Wnd.h"

// The control id of the dialog's focused control, -1 when none.
inline int FocusedId(const Modal& m)
{
    CWnd* w = CWnd::FromWidgetOrAncestor(m.widget->focusWidget());
    return w ? w->GetDlgCtrlID() : -1;
}

// Tab until the control has the focus.
inline void TabTo(const Modal& m, int id)
{
    for (int i = 0; i < 30 && FocusedId(m) != id; ++i)
        KeyTo(m.widget, Qt::Key_Tab);
    ASSERT_EQ(FocusedId(m), id);
}

// The id of the focused control on a property sheet: the control on its page (or on the sheet itself);
// 0 when none has the focus.
inline int SheetFocusId(const Modal& m)
{
    CWnd* w = CWnd::GetFocus();
    while (w && w->GetParent() && w->GetParent() != m.wnd && !dynamic_cast<CPropertyPage*>(w->GetParent()))
        w = w->GetParent();
    return w ? w->GetDlgCtrlID() : 0;
}

// Tab (the sheet activated first when the focus is outside it) until the control has the focus, at most
// tabs times: true when it has.
inline bool SheetTabTo(const Modal& m, int id, int tabs)
{
    if (!m.widget->isAncestorOf(QApplication::focusWidget())) {
        QApplication::setActiveWindow(m.widget);
        m.widget->setFocus();
        KeyTo(m.widget, Qt::Key_Tab);
    }
    for (int i = 0; i < tabs && SheetFocusId(m) != id; ++i)
        KeyTo(m.widget, Qt::Key_Tab);
    return SheetFocusId(m) == id;
}

// Each character pressed and released on the focused control, as the keyboard sends it.
inline void TypeChars(const Modal& m, const QString& text)
{
    TypeTo(m.widget, text);
}

// Until the dialog's idle update has enabled the control.
inline bool WaitEnabled(const Modal& m, int id)
{
    CWnd* control = m.wnd ? m.wnd->GetDlgItem(id) : nullptr;
    return control && WaitFor([control] { return control->IsWindowEnabled(); }, 5000);
}

// The entries of the dialog's list box, in their order.
inline QStringList ListEntries(const Modal& m, int id)
{
    auto* list = m.wnd ? m.wnd->GetDlgItemAs<CListBox>(id) : nullptr;
    QStringList out;
    for (int i = 0; list && i < list->GetCount(); ++i)
        out << list->GetText(i);
    return out;
}

// The texts of one column of a dialog's list control, row by row.
inline QStringList ListColumn(CWnd* dlg, int listId, int column)
{
    auto* list = dlg ? dlg->GetDlgItemAs<CListCtrl>(listId) : nullptr;
    QStringList texts;
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        texts << list->GetItemText(i, column);
    return texts;
}
