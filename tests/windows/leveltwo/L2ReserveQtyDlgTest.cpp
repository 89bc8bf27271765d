// The reserve order's attributes dialog of the Level II window: it ends with the side chosen, after the
// attribute checks; "Do Not Send" ends it with IDCANCEL; Return takes the default side.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "platform/ResourceIds.h"
#include "windows/leveltwo/L2ReserveQtyDlg.h"

namespace {

// Each test runs the dialog modally over the fixture's frame while a ModalScript, queued before
// DoModal, plays the user from inside the modal loop. The value DoModal returns and the dialog's
// public fields are read once it has closed.
class L2ReserveQtyDlgTest : public MainFrameTest {
protected:
};

// Puts the text into the field (keyboard: select all, type) and presses the key.
void ReserveTypeInto(const Modal& m, int id, const QString& text)
{
    CWnd* field = m.wnd->GetDlgItem(id);
    // A fatal assertion leaves only this helper; the calling script step goes on and presses its
    // button all the same.
    ASSERT_NE(field, nullptr);
    field->SetFocus();
    // With the old text selected, the first character replaces it; otherwise the digits would join
    // what the field already held.
    KeyTo(m.widget, Qt::Key_A, Qt::ControlModifier);
    for (QChar c : text) {
        // For a digit the character code is also Qt's key code ('2' is 0x32, Qt::Key_2), so one
        // value serves as both.
        QKeyEvent press(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(m.widget->focusWidget(), &press);
    }
}

TEST_F(L2ReserveQtyDlgTest, SideButtonsEndWithTheirSideAfterTheChecks)
{
    struct Case {
        const char* display;
        int side;
        int expected; // IDCANCEL when refused and then left
    };
    // 200 is a multiple of 100 and 0 passes too, so both end with their side; 150 is refused.
    for (const Case c : {Case{"200", CL2ReserveQtyDlg::SideSell, CL2ReserveQtyDlg::SideSell},
                         Case{"0", CL2ReserveQtyDlg::SideBuyCover, CL2ReserveQtyDlg::SideBuyCover},
                         Case{"150", CL2ReserveQtyDlg::SideBuy, IDCANCEL}}) {
        CL2ReserveQtyDlg dlg(frame);
        dlg.m_dest = QStringLiteral("NSDQ");
        dlg.m_realDestOf = [](const QString& dest) { return dest; };
        QString refusal;
        ModalScript script;
        script.Then([&](const Modal& m) {
            ReserveTypeInto(m, OrderDialogsIds::IdcAttrDisplay, QLatin1String(c.display));
            const int id = c.side == CL2ReserveQtyDlg::SideSell     ? CL2ReserveQtyDlg::IdSell
                           : c.side == CL2ReserveQtyDlg::SideBuyCover ? CL2ReserveQtyDlg::IdBuyCover
                                                                      : CL2ReserveQtyDlg::IdBuy;
            m.wnd->GetDlgItem(id)->SetFocus();
            KeyTo(m.widget, Qt::Key_Space);
            // The Space above returns only after the refusal box is answered. The dialog is then
            // still open and has to be left by its Cancel button.
            if (c.expected == IDCANCEL) {
                m.wnd->GetDlgItem(IDCANCEL)->SetFocus();
                KeyTo(m.widget, Qt::Key_Space);
            }
        });
        // Queued second because the box opens while the first step is still running.
        if (c.expected == IDCANCEL)
            script.ThenAnswer(refusal, IDOK);
        EXPECT_EQ(dlg.DoModal(), c.expected) << c.display;
        if (c.expected == IDCANCEL) EXPECT_EQ(refusal, "Quantity to display must be a multiple of 100.");
        else EXPECT_EQ(dlg.m_display, QString::fromLatin1(c.display).toInt());
        EXPECT_GE(dlg.m_pos.x(), 0) << "the position is kept either way";
    }
}

TEST_F(L2ReserveQtyDlgTest, ReturnTakesTheDefaultSide)
{
    CL2ReserveQtyDlg dlg(frame);
    dlg.m_dest = QStringLiteral("NSDQ");
    dlg.m_realDestOf = [](const QString& dest) { return dest; };
    dlg.m_nDefaultSide = CL2ReserveQtyDlg::SideShort;
    ModalScript script;
    script.Then([&](const Modal& m) {
        ReserveTypeInto(m, OrderDialogsIds::IdcAttrDisplay, QStringLiteral("300"));
        // The focus is still in the quantity field, so the side can only come from m_nDefaultSide.
        KeyTo(m.widget, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), CL2ReserveQtyDlg::SideShort);
    EXPECT_EQ(dlg.m_display, 300);
}

} // namespace
