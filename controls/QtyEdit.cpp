/*
 * Turns keys, arrow steps and posted messages into edits of one whole number held as the field's
 * text. No number is stored: each action parses the text with ParseQty and writes a new text back.
 * Regrouping after Delete and after a step goes through the posted WM_QTY_REGROUP, so it runs once
 * the current key has been dealt with.
 */
#include "controls/QtyEdit.h"

#include <QLocale>

#include "platform/VirtualKeys.h"
#include "protocol/texts/Formatting.h"

CQtyEdit::CQtyEdit(bool inCombo) : CJuxEdit(false, inCombo), m_strThousands(QLocale().groupSeparator().left(4)) {}

int CQtyEdit::ParseQty(const QString& text, QChar separator)
{
    QString t = text;
    if (!separator.isNull()) t.remove(separator);
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n && t[i].isSpace())
        ++i;
    bool negative = false;
    if (i < n && (t[i] == u'-' || t[i] == u'+')) negative = t[i++] == u'-';
    qint64 value = 0;
    // The cap of 2^32 keeps value * 10 inside 64 bits however many digits follow, and still lies
    // beyond int, so "99999999999" ends as 2147483647.
    for (; i < n && t[i] >= u'0' && t[i] <= u'9'; ++i)
        value = qMin<qint64>(value * 10 + (t[i].unicode() - u'0'), qint64(1) << 32);
    return int(qBound<qint64>(qint64(INT_MIN), negative ? -value : value, qint64(INT_MAX)));
}

int CQtyEdit::ParseUserQty(const QString& text)
{
    const QLocale user;
    QString t = text;
    const QString group = user.groupSeparator();
    if (!group.isEmpty()) t.remove(group);
    if (user.decimalPoint() != QStringLiteral(",")) t.remove(u',');
    // The separators are gone by now; the null QChar tells ParseQty to remove nothing more.
    return ParseQty(t, QChar());
}

void CQtyEdit::Regroup()
{
    const QChar sep = m_strThousands.isEmpty() ? QChar() : m_strThousands[0];
    SetWindowText(FormatIntGrouped(ParseQty(GetWindowText(), sep), true, false));
}

void CQtyEdit::OnChar(UINT nChar, UINT, UINT)
{
    const QChar c(char16_t(nChar & 0xFFFF));
    if (IsClipboardOrBackspace(nChar) || (c >= u'0' && c <= u'9')) {
        Default();
    } else {
        QString text = GetWindowText();
        bool changed = false;
        if (QtyShortcut(c, text, changed) && changed) {
            SetWindowText(text);
            MoveFocusNext();
        }
    }
    if (m_bGroupThousands) {
        Regroup();
        PostMessage(EM_SETSEL, 99, 99);
    }
}

void CQtyEdit::OnKeyDown(UINT nChar, UINT, UINT)
{
    if ((nChar == UINT(VK_UP) || nChar == UINT(VK_DOWN)) && m_bArrowKeyStep) {
        Step(nChar == UINT(VK_UP) ? 1 : -1, 100, 100);
        return;
    }
    // Posted before Default but handled after it, so the regrouping sees the text with the
    // character already deleted.
    if (nChar == UINT(VK_DELETE)) PostMessage(WM_QTY_REGROUP, 0, 0);
    Default();
}

void CQtyEdit::OnSetFocus(CWnd*)
{
    Default();
    PostMessage(EM_SETSEL, 0, -1);
}

bool CQtyEdit::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_QTY_REGROUP) return CJuxEdit::OnWndMsg(message, wParam, lParam, pResult);
    *pResult = 0;
    if (!m_bGroupThousands) return true;
    int s = 0, e = -1;
    // Read before Regroup, whose SetWindowText replaces the text the selection belongs to.
    if (wParam == 0) GetSel(s, e);
    Regroup();
    PostMessage(EM_SETSEL, WPARAM(qint64(s)), LPARAM(e));
    return true;
}

void CQtyEdit::Step(int direction, int delta, int fallback)
{
    // Computed in 64 bits, so a step near the int limits cannot overflow before the clamp. With a
    // minimum of 100, 150 stepped down by 100 gives 50 and ends as 100.
    qint64 step = m_nStep;
    if (m_nStep == -1) step = delta != 0 ? qAbs(qint64(delta)) : fallback;
    const QChar sep = m_strThousands.isEmpty() ? QChar() : m_strThousands[0];
    qint64 value = ParseQty(GetWindowText().trimmed(), sep);
    value += direction > 0 ? step : -step;
    if (value < m_nMin) value = m_nMin;
    if (value > m_nMax) value = m_nMax;
    SetWindowText(QString::number(value));
    SetSel(0, -1);
    ScrollCaret();
    PostMessage(WM_QTY_REGROUP, 1, 0);
}
