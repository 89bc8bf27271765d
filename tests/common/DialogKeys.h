#pragma once
// A modal dialog driven as a trader does: Tab to a control, characters typed into the focused one; a
// property sheet's Apply around one change; an OK the dialog refuses.
#include <functional>

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "platform/MessageIds.h"
#include "platform/ResourceIds.h"
#include "platformgui/Button.h"
#include "platformgui/ListBox.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/PropertyPage.h"
#include "platformgui/PropertySheet.h"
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

// What a property sheet's Apply button showed around one change: grey at first, lit once the change was
// made, grey again once pressed; `took`: what the window answered then, before the sheet closed.
struct ApplySeen {
    bool greyAtStart = false, litAfterChange = false, greyAfterApply = false, took = false;
};

// On the sheet m shows: change() made, Apply pressed and the sheet ended with Escape, what Apply showed
// noted in seen (and took() asked before the Escape, when given).
inline void ChangeApplyAndEscape(const Modal& m, ApplySeen& seen, const std::function<void()>& change,
                                 const std::function<bool()>& took = {})
{
    auto* sheet = static_cast<CPropertySheet*>(m.wnd);
    seen.greyAtStart = !sheet->IsApplyEnabled();
    change();
    seen.litAfterChange = sheet->IsApplyEnabled();
    sheet->GetDlgItemAs<CButton>(ID_APPLY_NOW)->Click();
    seen.greyAfterApply = !sheet->IsApplyEnabled();
    if (took) seen.took = took();
    KeyTo(m.widget, Qt::Key_Escape);
}

// Apply grey until the change, lit by it, grey again once pressed.
inline void ExpectApplyLitOnlyByTheChange(const ApplySeen& seen)
{
    EXPECT_TRUE(seen.greyAtStart);
    EXPECT_TRUE(seen.litAfterChange);
    EXPECT_TRUE(seen.greyAfterApply);
}

// The dialog that window's command opens, fill(m) made on it and OK pressed; the refusal's box answered
// with OK, then leave(dialog) on the dialog left open. The refusal's text.
inline QString RefusedOk(CWnd* window, UINT command, const std::function<void(const Modal&)>& fill,
                         const std::function<void(CWnd*)>& leave)
{
    ModalScript script;
    QString message;
    CWnd* dialog = nullptr;
    script.Then([&](const Modal& m) {
        dialog = m.wnd;
        fill(m);
        m.wnd->PostMessage(WM_COMMAND, IDOK, 0);
    });
    script.Then([&](const Modal& m) {
        message = m.BoxText();
        m.End(IDOK);
        leave(dialog);
    });
    window->SendMessage(WM_COMMAND, command, 0);
    EXPECT_TRUE(script.Done());
    return message;
}
