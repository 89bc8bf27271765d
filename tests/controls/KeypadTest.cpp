// The on-screen pads driven by keyboard (each key focused and pressed with Space, OK by Enter):
// what each key appends, the keys of quantities and of prices, Cancel, and where a pad opens.
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "controls/KeypadDlg.h"
#include "controls/NumpadDlg.h"
#include "app/shell/MainFrame.h"
#include "platform/ResourceIds.h"

using namespace TradeDialogsIds;

namespace {

class KeypadTest : public MainFrameTest {
protected:
    // Runs the pad, pressing the keys in order; the edit's text after each key; OK (Enter) or Esc.
    qintptr Run(CPadDlg& pad, const std::vector<UINT>& keys, QStringList& shown, bool ok = true, UINT editId = 0)
    {
        ModalScript script;
        script.Then([&](const Modal& m) {
            for (UINT id : keys) {
                CWnd* key = m.wnd->GetDlgItem(int(id));
                ASSERT_NE(key, nullptr) << id;
                if (!key->IsWindowEnabled()) {
                    shown << QStringLiteral("disabled");
                    continue;
                }
                key->SetFocus();
                KeyTo(m.widget, Qt::Key_Space);
                shown << m.wnd->GetDlgItemText(int(editId));
            }
            // Enter on a focused key would press that key: from the edit it is OK.
            m.wnd->GetDlgItem(int(editId))->SetFocus();
            KeyTo(m.widget, ok ? Qt::Key_Return : Qt::Key_Escape);
        });
        const qintptr result = pad.DoModal();
        EXPECT_TRUE(script.Done());
        return result;
    }
};

TEST_F(KeypadTest, NumberPadForAQuantity)
{
    CNumpadDlg pad(10, 10, 40, 30, false, frame);
    QStringList shown;
    const qintptr result = Run(pad, {IdcPad0, IdcPad00, IdcPad000, IdcPadBack, IdcPad1, IdcPad0, IdcPad00, IdcPad000,
                                     IdcPadDot, IdcPadBack, IdcPad5},
                               shown, true, IdcNumpadEdit);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shown, QStringList({"", "", "", "", "1", "10", "1000", "1000000", "disabled", "100000", "1000005"}));
    EXPECT_EQ(pad.m_strText, "1000005");
}

TEST_F(KeypadTest, NumberPadForAPrice)
{
    CNumpadDlg pad(10, 10, 40, 30, true, frame);
    QStringList shown;
    EXPECT_EQ(Run(pad, {IdcPadDot, IdcPad5, IdcPadDot, IdcPad00, IdcPad000, IdcPad2, IdcPadClear, IdcPad9}, shown, true,
                  IdcNumpadEdit),
              IDOK);
    EXPECT_EQ(shown, QStringList({".", ".5", ".5", "disabled", "disabled", ".52", "", "9"}));
    EXPECT_EQ(pad.m_strText, "9");
}

TEST_F(KeypadTest, CancelHandsNothingBack)
{
    CNumpadDlg pad(10, 10, 40, 30, false, frame);
    QStringList shown;
    EXPECT_EQ(Run(pad, {IdcPad7}, shown, false, IdcNumpadEdit), IDCANCEL);
    EXPECT_TRUE(pad.m_strText.isEmpty());
}

TEST_F(KeypadTest, KeyboardForASymbol)
{
    CKeypadDlg pad(10, 10, 40, 30, frame);
    QStringList shown;
    EXPECT_EQ(Run(pad, {IdcPad0, IdcKeyB, IdcKeyR, IdcKeyK, IdcKeySlash, IdcKeyB, IdcPad0, IdcPadBack, IdcKeyQ,
                        IdcKeyM, IdcPad1},
                  shown, true, IdcKeypadEdit),
              IDOK);
    EXPECT_EQ(shown, QStringList({"", "B", "BR", "BRK", "BRK/", "BRK/B", "BRK/B0", "BRK/B", "BRK/BQ", "BRK/BQM",
                                  "BRK/BQM1"}));
    EXPECT_EQ(pad.m_strText, "BRK/BQM1");
}

TEST(KeypadPlacement, BelowTheButtonKeptOnTheScreen)
{
    const QSize screen(1000, 800), pad(120, 200);
    const struct {
        QRect anchor;
        QPoint at;
    } cases[] = {
        {QRect(QPoint(100, 100), QPoint(160, 120)), QPoint(100, 120)}, // just below
        {QRect(QPoint(950, 100), QPoint(990, 120)), QPoint(880, 120)}, // moved left by the overlap
        {QRect(QPoint(100, 700), QPoint(160, 720)), QPoint(100, 500)}, // above the button
        {QRect(QPoint(900, 700), QPoint(990, 720)), QPoint(880, 500)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPadDlg::Placement(c.anchor, pad, screen), c.at) << c.anchor.x() << "," << c.anchor.y();
}

TEST_F(KeypadTest, APadOpenedNearTheBottomRightCornerStaysOnTheScreen)
{
    const QSize screen = QGuiApplication::primaryScreen()->virtualGeometry().size();
    CKeypadDlg pad(screen.width() - 20, screen.height() - 40, screen.width() - 5, screen.height() - 20, frame);
    QRect placed;
    ModalScript script;
    script.Then([&](const Modal& m) {
        PumpEvents(20);
        placed = m.widget->frameGeometry();
        m.End(IDCANCEL);
    });
    pad.DoModal();
    EXPECT_EQ(placed.right() + 1, screen.width());
    EXPECT_EQ(placed.bottom() + 1, screen.height() - 40);
}

TEST_F(KeypadTest, TheFieldsTakeOnlyWhatTheirValueMayHold)
{
    // Typed from the keyboard: the quantity pad's letter shortcuts, the price pad's digits and
    // one separator, the keypad's symbol (capitals, nothing blank at the start).
    const struct {
        int pad; // 0 quantity, 1 price, 2 keypad
        const char* typed;
        const char* text;
    } cases[] = {{0, "1x2", "12"}, {0, "F", "500"}, {1, "1.2.5x", "1.25"}, {2, " :ibm/b", "IBM/B"}};
    for (const auto& c : cases) {
        CNumpadDlg qty(10, 10, 40, 30, false, frame);
        CNumpadDlg price(10, 10, 40, 30, true, frame);
        CKeypadDlg keys(10, 10, 40, 30, frame);
        CPadDlg* pads[] = {&qty, &price, &keys};
        const UINT editId = c.pad == 2 ? IdcKeypadEdit : IdcNumpadEdit;
        ModalScript script;
        script.Then([&](const Modal& m) {
            m.wnd->GetDlgItem(int(editId))->SetFocus();
            for (QChar ch : QString::fromLatin1(c.typed)) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(m.widget->focusWidget(), &press);
            }
            PumpEvents(10);
            // F moves the focus on: Enter from the edit is OK.
            m.wnd->GetDlgItem(int(editId))->SetFocus();
            KeyTo(m.widget, Qt::Key_Return);
        });
        EXPECT_EQ(pads[c.pad]->DoModal(), IDOK);
        EXPECT_EQ(pads[c.pad]->m_strText, QString::fromLatin1(c.text)) << c.typed;
    }
}

} // namespace
