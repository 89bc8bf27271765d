/*
 * A keypad dialog that edits one text control and opens beside an anchor rectangle. The buttons
 * are mapped in the constructor, and each reads the control's text, changes it and writes it back,
 * so the control holds the working value. m_strText fills it at the start and takes the result on
 * OK.
 */
#include "controls/PadDlg.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "controls/TradeDialogsIds.h"
#include "platformgui/Edit.h"

using namespace TradeDialogsIds;

CPadDlg::CPadDlg(UINT templateId, UINT editId, int left, int top, int right, int bottom, CWnd* pParent)
    : CDialog(templateId, pParent), m_editId(editId), m_anchor(QPoint(left, top), QPoint(right, bottom))
{
    // The order matters: the button at index i appends the digit i + 1.
    static constexpr UINT digits[] = {IdcPad1, IdcPad2, IdcPad3, IdcPad4, IdcPad5,
                                      IdcPad6, IdcPad7, IdcPad8, IdcPad9};
    for (int i = 0; i < 9; ++i)
        MapAppendKey(digits[i], QString::number(i + 1));
    // Zero does nothing while the edit is empty, so the pad cannot begin a number with it.
    MapAppendKey(IdcPad0, QStringLiteral("0"), true);
    MapCommand(IdcPadBack, [this] { SetEditText(EditText().chopped(EditText().isEmpty() ? 0 : 1)); });
    MapCommand(IdcPadClear, [this] { SetEditText(QString()); });
}

QPoint CPadDlg::Placement(const QRect& anchor, const QSize& pad, const QSize& screen)
{
    // Preferred place: left edges aligned, directly below the anchor.
    QPoint at(anchor.left(), anchor.bottom());
    // Shifts left by the overhang: at x 1800, a pad 200 wide on a 1920 screen sticks out by 80 and
    // moves to 1720.
    if (at.x() + pad.width() > screen.width()) at.rx() -= at.x() + pad.width() - screen.width();
    // Flips above the anchor when there is no room below: with the anchor from 980 to 1000, a pad
    // 300 high on a 1080 screen goes to 680.
    if (at.y() + pad.height() > screen.height()) at.ry() = anchor.top() - pad.height();
    return at;
}

bool CPadDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetEditText(m_strText);
    if (QWidget* w = GetWidget()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize virtualSize = screen ? screen->virtualGeometry().size() : QSize(w->width(), w->height());
        const QRect anchor = m_anchor;
        // Captures by value because the timer runs it after this method has returned; the frame
        // size is read afresh at each call.
        const auto place = [w, anchor, virtualSize] { w->move(Placement(anchor, w->frameGeometry().size(), virtualSize)); };
        place();
        // Once shown, with the frame the window system gives it.
        QTimer::singleShot(0, w, place);
    }
    return true;
}

void CPadDlg::OnOK()
{
    // The text is taken before the base class ends the dialog.
    m_strText = EditText();
    CDialog::OnOK();
}

void CPadDlg::MapAppendKey(UINT id, const QString& keys, bool whenNotEmpty)
{
    MapCommand(id, [this, keys, whenNotEmpty] {
        const QString text = EditText();
        if (whenNotEmpty && text.isEmpty()) return;
        SetEditText(text + keys);
    });
}

QString CPadDlg::EditText() const
{
    return GetDlgItemText(m_editId);
}

void CPadDlg::SetEditText(const QString& text)
{
    SetDlgItemText(m_editId, text);
    // Puts the caret behind the last character with nothing selected, so typing goes on at the
    // end.
    if (auto* edit = GetDlgItemAs<CEdit>(m_editId)) edit->SetSel(int(text.size()), int(text.size()));
}
