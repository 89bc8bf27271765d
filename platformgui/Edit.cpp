/*
 * Puts one edit class over two Qt editors: a QPlainTextEdit when ES_MULTILINE is set at creation,
 * otherwise a QLineEdit. The operations ask for the line edit first, then for the text edit, and
 * act on the one they find; without a widget they do nothing or give a default or the base class's
 * answer. Changes in the editor reach the parent as notifications, and window messages arrive in
 * DefWindowProc, which applies the character styles before the base class acts. CJuxEdit adds
 * quantity keys, select-all and moving the focus on.
 */
#include "platformgui/Edit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include "platformgui/WndHost.h"

namespace {
// A clipboard command on the edit's one-line or multi-line editor, whichever it has.
template <class Command> void OnEditor(const CEdit& edit, Command command)
{
    if (QLineEdit* e = edit.GetLineEdit())
        command(e);
    else if (QPlainTextEdit* t = edit.GetTextEdit())
        command(t);
}
} // namespace

QWidget* CEdit::CreateWidget(QWidget* parent)
{
    // The callback keeps the handle instead of the object, because a parent may destroy the edit
    // while it handles a notification. That is also why the handle is looked up again between
    // EN_UPDATE and EN_CHANGE.
    const HWND self = GetSafeHwnd();
    auto notify = [self] {
        auto* e = dynamic_cast<CEdit*>(CWnd::FromHandle(self));
        if (!e) return;
        // Text set by code is silent in a multi-line edit only; a one-line edit still notifies its
        // parent.
        if (e->m_bSettingText && (e->m_style & ES_MULTILINE)) return;
        e->NotifyParent(EN_UPDATE);
        if (CWnd::FromHandle(self)) e->NotifyParent(EN_CHANGE);
    };
    if (m_style & ES_MULTILINE) {
        auto* edit = new CScrollHost<QPlainTextEdit>(this, parent);
        // Either horizontal style turns wrapping off; otherwise lines wrap at the widget's width.
        edit->setLineWrapMode((m_style & (ES_AUTOHSCROLL | WS_HSCROLL)) ? QPlainTextEdit::NoWrap
                                                                        : QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy((m_style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy((m_style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        // Tab moves the focus on instead of going into the text.
        edit->setTabChangesFocus(true);
        // As on the platform, an edit field takes no drop itself: a drop on it goes to its window's
        // drop target, so that a drag's text (a symbol drag's fields) is never typed into it.
        edit->setAcceptDrops(false);
        edit->viewport()->setAcceptDrops(false);
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, notify);
        return edit;
    }
    auto* edit = new CWndHost<QLineEdit>(this, parent);
    edit->setMaxLength(30000); // the platform's default limit
    edit->setAcceptDrops(false);
    QObject::connect(edit, &QLineEdit::textChanged, edit, notify);
    return edit;
}

QLineEdit* CEdit::GetLineEdit() const
{
    return qobject_cast<QLineEdit*>(m_pWidget);
}

QPlainTextEdit* CEdit::GetTextEdit() const
{
    return qobject_cast<QPlainTextEdit*>(m_pWidget);
}

void CEdit::ApplyStyle()
{
    CWnd::ApplyStyle();
    Qt::Alignment align = Qt::AlignLeft;
    if (m_style & ES_CENTER) align = Qt::AlignHCenter;
    // Right wins when both alignment styles are set.
    if (m_style & ES_RIGHT) align = Qt::AlignRight;
    if (QLineEdit* e = GetLineEdit()) {
        e->setEchoMode((m_style & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
        e->setReadOnly(m_style & ES_READONLY);
        e->setAlignment(align | Qt::AlignVCenter);
        e->setFrame((m_style & WS_BORDER) || (m_exStyle & WS_EX_CLIENTEDGE));
    } else if (QPlainTextEdit* t = GetTextEdit()) {
        t->setReadOnly(m_style & ES_READONLY);
        t->setFrameShape(((m_style & WS_BORDER) || (m_exStyle & WS_EX_CLIENTEDGE)) ? QFrame::StyledPanel
                                                                                   : QFrame::NoFrame);
    }
}

void CEdit::SetWindowText(const QString& text)
{
    m_bSettingText = true;
    if (QLineEdit* e = GetLineEdit()) {
        // Setting an equal text again would move the cursor to the end and clear the undo history.
        if (e->text() != text) e->setText(text);
    } else if (QPlainTextEdit* t = GetTextEdit()) {
        t->setPlainText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    } else {
        CWnd::SetWindowText(text);
    }
    m_bSettingText = false;
}

QString CEdit::GetWindowText() const
{
    if (QLineEdit* e = GetLineEdit()) return e->text();
    // A line break is one character in the editor and two in this text: "a\nb" comes back with 4
    // characters. SetSel and GetSel count in the editor's positions.
    if (QPlainTextEdit* t = GetTextEdit()) return t->toPlainText().replace(u'\n', QLatin1String("\r\n"));
    return CWnd::GetWindowText();
}

void CEdit::SetSel(int nStartChar, int nEndChar, bool)
{
    if (QLineEdit* e = GetLineEdit()) {
        const int len = int(e->text().size());
        if (nStartChar < 0) {
            e->deselect();
            return;
        }
        // A negative end, or one beyond the text, means the end of the text: in a text of 5
        // characters (2, 99) selects 2 to 5, and (0, -1) selects everything. A negative start
        // clears the selection instead.
        const int end = (nEndChar < 0 || nEndChar > len) ? len : nEndChar;
        const int start = qMin(nStartChar, len);
        e->setSelection(start, end - start);
    } else if (QPlainTextEdit* t = GetTextEdit()) {
        QTextCursor c = t->textCursor();
        const int len = int(t->toPlainText().size());
        if (nStartChar < 0) {
            c.clearSelection();
        } else {
            c.setPosition(qMin(nStartChar, len));
            c.setPosition((nEndChar < 0 || nEndChar > len) ? len : nEndChar, QTextCursor::KeepAnchor);
        }
        t->setTextCursor(c);
    }
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    nStartChar = nEndChar = 0;
    if (QLineEdit* e = GetLineEdit()) {
        if (e->hasSelectedText()) {
            nStartChar = e->selectionStart();
            nEndChar = e->selectionEnd();
        } else {
            // Without a selection both ends are the caret position, which callers such as
            // CDoubleEdit::OnChar use as the insertion point.
            nStartChar = nEndChar = e->cursorPosition();
        }
    } else if (QPlainTextEdit* t = GetTextEdit()) {
        nStartChar = t->textCursor().selectionStart();
        nEndChar = t->textCursor().selectionEnd();
    }
}

void CEdit::ReplaceSel(const QString& text, bool)
{
    // Both editors replace the selection, or insert at the cursor when there is none. The line
    // edit also checks the result against its validator and length limit.
    if (QLineEdit* e = GetLineEdit())
        e->insert(text);
    else if (QPlainTextEdit* t = GetTextEdit())
        t->insertPlainText(text);
}

void CEdit::Clear()
{
    if (QLineEdit* e = GetLineEdit())
        e->del();
    else if (QPlainTextEdit* t = GetTextEdit())
        t->textCursor().removeSelectedText();
}

void CEdit::Copy()
{
    OnEditor(*this, [](auto* editor) { editor->copy(); });
}

void CEdit::Cut()
{
    OnEditor(*this, [](auto* editor) { editor->cut(); });
}

void CEdit::Paste()
{
    OnEditor(*this, [](auto* editor) { editor->paste(); });
}

bool CEdit::Undo()
{
    if (QLineEdit* e = GetLineEdit()) {
        // This is asked before undoing, since the undo itself may use up the last step.
        const bool can = e->isUndoAvailable();
        e->undo();
        return can;
    }
    if (QPlainTextEdit* t = GetTextEdit()) {
        t->undo();
        return true;
    }
    return false;
}

bool CEdit::SetReadOnly(bool bReadOnly)
{
    // The state is kept in the style because ApplyStyle sets the editor's flag from there; a flag
    // set only on the editor would be lost at the next ApplyStyle.
    ModifyStyle(ES_READONLY, bReadOnly ? ES_READONLY : 0);
    return m_pWidget != nullptr;
}

void CEdit::SetLimitText(int nMax)
{
    // Zero or a negative number lifts the limit. A multi-line edit ignores the call, and
    // GetLimitText then reports the same largest value.
    if (QLineEdit* e = GetLineEdit()) e->setMaxLength(nMax <= 0 ? 0x7FFFFFFF : nMax);
}

int CEdit::GetLimitText() const
{
    if (QLineEdit* e = GetLineEdit()) return e->maxLength();
    return 0x7FFFFFFF;
}

bool CEdit::GetModify() const
{
    if (QLineEdit* e = GetLineEdit()) return e->isModified();
    if (QPlainTextEdit* t = GetTextEdit()) return t->document()->isModified();
    return false;
}

void CEdit::SetModify(bool bModified)
{
    if (QLineEdit* e = GetLineEdit())
        e->setModified(bModified);
    else if (QPlainTextEdit* t = GetTextEdit())
        t->document()->setModified(bModified);
}

int CEdit::GetLineCount() const
{
    // Lines are the document's blocks, so a wrapped line counts once and an empty text has one
    // line. GetLine numbers them the same way from 0 and gives an empty text for a number out of
    // range.
    if (QPlainTextEdit* t = GetTextEdit()) return t->document()->blockCount();
    return 1;
}

QString CEdit::GetLine(int nIndex) const
{
    if (QPlainTextEdit* t = GetTextEdit()) return t->document()->findBlockByNumber(nIndex).text();
    return nIndex == 0 ? GetWindowText() : QString();
}

void CEdit::SetPasswordChar(QChar ch)
{
    ModifyStyle(ES_PASSWORD, ch.isNull() ? 0 : ES_PASSWORD);
}

void CEdit::ScrollCaret()
{
    // A line edit keeps its cursor in view by itself, so a repaint is enough.
    if (QLineEdit* e = GetLineEdit())
        e->update();
    else if (QPlainTextEdit* t = GetTextEdit())
        t->ensureCursorVisible();
}

LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case EM_GETSEL: {
        int s = 0, e = 0;
        GetSel(s, e);
        // The start goes into the low word and the end into the high one: a selection from 2 to 5
        // gives 0x00050002.
        return LRESULT(MAKELPARAM(unsigned(s), unsigned(e)));
    }
    // The start is narrowed to a signed 32-bit number so that a -1 passed in the unsigned wParam
    // is negative again and clears the selection.
    case EM_SETSEL: SetSel(int(qint32(wParam)), int(lParam)); return 0;
    case EM_SCROLLCARET: ScrollCaret(); return 0;
    case EM_SETMARGINS:
        if (QLineEdit* e = GetLineEdit()) {
            QMargins m = e->textMargins();
            // Only the sides flagged in wParam change; the left margin is in the low word, the
            // right one in the high word.
            if (wParam & EC_LEFTMARGIN) m.setLeft(int(LOWORD(quintptr(lParam))));
            if (wParam & EC_RIGHTMARGIN) m.setRight(int(HIWORD(quintptr(lParam))));
            e->setTextMargins(m);
        }
        return 0;
    default: break;
    }
    // Control characters below 0x20 skip the style checks, so Backspace still works in a
    // digits-only field.
    if (message == WM_CHAR && wParam >= 0x20) {
        const QChar c = QChar(char16_t(wParam));
        // Read-only edits take no characters; ES_NUMBER takes digits only; the case styles convert.
        if ((m_style & ES_NUMBER) && !c.isDigit()) return 0;
        if ((m_style & ES_UPPERCASE) && c.isLower()) return CWnd::DefWindowProc(message, c.toUpper().unicode(), lParam);
        if ((m_style & ES_LOWERCASE) && c.isUpper()) return CWnd::DefWindowProc(message, c.toLower().unicode(), lParam);
    }
    // The base class handles the focus change first, and only then is the parent told of it.
    const LRESULT r = CWnd::DefWindowProc(message, wParam, lParam);
    if (message == WM_SETFOCUS) NotifyParent(EN_SETFOCUS);
    if (message == WM_KILLFOCUS) NotifyParent(EN_KILLFOCUS);
    return r;
}

// --- CJuxEdit ------------------------------------------------------------------------------------

bool CJuxEdit::QtyShortcut(QChar c, QString& text, bool& changed)
{
    changed = false;
    switch (c.toUpper().unicode()) {
    case 'F': text = QStringLiteral("500"); break;
    case 'M': text = QStringLiteral("1000"); break;
    case 'H':
    case 'K':
        if (text.isEmpty() || text[0] < u'1' || text[0] > u'9') return true;
        text += c.toUpper() == u'H' ? QLatin1String("00") : QLatin1String("000");
        break;
    default: return false;
    }
    changed = true;
    return true;
}

LRESULT CJuxEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    constexpr WPARAM CtrlA = 1;
    if (message == WM_CHAR && wParam == CtrlA) {
        SelectAllNow();
        // The character ends here, so neither the base class nor the editor handles it as input.
        return 0;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

void CJuxEdit::PostToParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A top-level edit has no parent to tell, so the message is dropped.
    if (CWnd* parent = IsTopLevel() ? nullptr : GetParent()) parent->PostMessage(message, wParam, lParam);
}

void CJuxEdit::MoveFocusNext()
{
    // The edit field of a combo moves on from the combo.
    CWnd* from = this;
    // Starting from the edit itself would search among the combo's own children. An edit whose
    // parent is a top-level window isn't inside a combo and starts from itself.
    if (m_bInCombo && !IsTopLevel() && GetParent() && !GetParent()->IsTopLevel()) from = GetParent();
    CWnd* parent = from->IsTopLevel() ? nullptr : from->GetParent();
    if (!parent) return;
    // When the search comes back to the starting window there is no other tab stop, and the focus
    // stays.
    if (CWnd* next = parent->GetNextDlgTabItem(from, false); next && next != from) next->SetFocus();
}

void CJuxEdit::SelectAllNow()
{
    SetSel(0, -1);
    ScrollCaret();
}
