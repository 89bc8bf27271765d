#pragma once
// What the order dialogs' tests share: a plain order, typing into the focused field, and the fixture of
// the dialogs the window host opens.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "controls/SharedDialogsSetup.h"
#include "platform/ResourceIds.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Edit.h"
#include "platformgui/Wnd.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"

inline void OrderDlgFill(COrderMsg& order, char side = 'B', int qty = 100, double limit = 25.5)
{
    order.m_Instrument = 'E';
    order.m_Side = side;
    order.m_Qty = qty;
    order.m_Sym = QStringLiteral("IBM");
    order.m_PriceType = PriceTypes::Lmt;
    order.m_LmtPrice = limit;
    order.m_Acct = QStringLiteral("ACC1");
    order.m_Dest = QStringLiteral("NSDQ");
    order.m_ExecBroker = QStringLiteral("GSCO");
    order.SetMsgReason(MsgReasons::Create);
}

// The id of the control that has the keyboard focus (0: none).
inline int OrderDlgFocusId(const Modal& m)
{
    CWnd* w = CWnd::FromWidgetOrAncestor(m.widget->focusWidget());
    // A field inside a combo reports the combo.
    while (w && w != m.wnd && w->GetParent() && w->GetParent() != m.wnd)
        w = w->GetParent();
    return w ? w->GetDlgCtrlID() : 0;
}

// Tab until the control has the focus.
inline bool OrderDlgTabTo(const Modal& m, int id)
{
    for (int i = 0; i < 40; ++i) {
        if (OrderDlgFocusId(m) == id) return true;
        KeyTo(m.widget, Qt::Key_Tab);
    }
    ADD_FAILURE() << "no focus on " << id << ", focus on " << OrderDlgFocusId(m);
    m.End(IDABORT);
    return false;
}

// Selects the focused field's text and types over it.
inline void OrderDlgType(const Modal& m, const QString& text)
{
    QWidget* field = m.widget->focusWidget();
    // An edit combo's own field.
    if (auto* combo = dynamic_cast<CComboBox*>(CWnd::FromWidgetOrAncestor(field)); combo && combo->GetEditWnd()) {
        field = combo->GetEditWnd()->GetWidget();
        field->setFocus();
    }
    KeyTo(m.widget, Qt::Key_A, Qt::ControlModifier);
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

// The dialogs reached through the shared hooks, in English: a script for the dialogs and boxes that come
// up, and a quiet window host.
class OrderDlgHostFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadTestLanguage(false));
        InstallSharedDialogs();
    }
    ModalScript script;
    QuietAppHost host;
};
