/*
 * Filters what is typed into a price field and steps its price. OnChar finds the marks already in
 * the text and lets SeparatorAllowed and DigitAllowed judge the character against the selection.
 * OnKeyDown turns arrow keys into calls of Step, which picks the step size and leaves the
 * arithmetic to StepPriceText.
 */
#include "controls/PriceEdit.h"

#include <QLocale>

#include "platform/KeyState.h"
#include "platform/UserNumber.h"
#include "platform/VirtualKeys.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/SmallUtils.h"

CPriceEdit::CPriceEdit(bool inCombo) : CJuxEdit(false, inCombo), m_strDecimal(UserNumber::DecimalSeparator()) {}

bool CPriceEdit::IsHotKeyLetter(QChar c)
{
    switch (c.toUpper().unicode()) {
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'E':
    case 'H':
    case 'K':
    case 'L':
    case 'M':
    case 'N':
    case 'O':
    case 'P':
    case 'S':
    case 'T':
    case 'W':
    case 'Y':
    // Either case counts. The limit of 0x80 drops characters outside ASCII whose upper case is an
    // ASCII letter, such as the long s (U+017F), which becomes S.
    case 'Z': return c.unicode() < 0x80;
    default: return false;
    }
}

bool CPriceEdit::SeparatorAllowed(const QString& text, qsizetype sep, qsizetype space, qsizetype slash, int s,
                                  int e) const
{
    if (m_nMaxDecimals < 1) return false;
    const qsizetype n = text.size();
    if (sep < 0) {
        // What stands right of the caret would become decimals, so it must fit the maximum: with 2
        // decimals "1234" takes a point at position 2 but not at 1.
        if (m_nMaxDecimals + s < n) return false;
    } else if (!(s <= sep && sep < e)) {
        // A text that has a separator takes another only when the selection replaces the old one;
        // the space and slash of a fraction such as "10 1/4" follow the same rule.
        return false;
    }
    if (space >= 0 && !(s <= space && space < e)) return false;
    if (slash >= 0 && !(s <= slash && slash < e)) return false;
    return true;
}

bool CPriceEdit::DigitAllowed(const QString& text, qsizetype sep, qsizetype minus, qsizetype slash, int s, int e) const
{
    const qsizetype n = text.size();
    const bool empty = s == e;
    // The decimals are full: with 2 allowed, "100.25" has 3 + 2 < 6 and takes no more after the
    // point, while "100.2" does. A selection is exempt, since the digit replaces it.
    if (sep >= 0 && sep + m_nMaxDecimals < n && s > sep && empty) return false;
    // Nothing may be put in front of the minus.
    if (minus >= 0 && s == 0 && empty) return false;
    // At most three digits follow the slash: "1/128" gives 1 + 3 < 5 and is full.
    if (slash >= 0 && slash + 3 < n && s > slash) return false;
    return true;
}

void CPriceEdit::OnChar(UINT nChar, UINT, UINT)
{
    if (!m_bEditable) return;
    QString text = GetWindowText();
    // The point typed is the user's decimal separator or a plain '.'.
    qsizetype sep = m_strDecimal.isEmpty() ? -1 : text.indexOf(m_strDecimal);
    if (sep < 0) sep = text.indexOf(u'.');
    const qsizetype space = text.indexOf(u' ');
    const qsizetype slash = text.indexOf(u'/');
    const qsizetype minus = text.indexOf(u'-');
    // A reference such as "(Bid) + .05" is edited as a whole, so it is selected before GetSel
    // reads the selection the checks use.
    if (!text.isEmpty() && (text[0].isLetter() || text[0] == u'(')) SelectAllNow();
    int s = 0, e = 0;
    GetSel(s, e);
    const QChar c(char16_t(nChar & 0xFFFF));
    if (IsClipboardOrBackspace(nChar)) {
        Default();
        return;
    }
    switch (nChar) {
    case ',':
    case '.':
        if ((m_strDecimal == QString(c) || c == u'.') && SeparatorAllowed(text, sep, space, slash, s, e)) {
            // A '.' typed where the user's separator is another one goes in as that separator.
            if (m_strDecimal != QString(c))
                ReplaceSel(m_strDecimal);
            else
                Default();
        }
        return;
    case '-':
        // A minus goes in at the start only; where the text has one, the selection must reach past
        // position 0 to replace it.
        if (m_bAllowNegative && s == 0 && (minus < 0 || e > 0)) Default();
        return;
    default: break;
    }
    if (c >= u'0' && c <= u'9') {
        if (DigitAllowed(text, sep, minus, slash, s, e)) Default();
    } else if (IsHotKeyLetter(c)) {
        PostToParent(WM_CHAR, nChar, 0);
    }
}

void CPriceEdit::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (!m_bArrowKeys) {
        if (m_bEditable) Default();
        return;
    }
    const bool shift = Keys::IsKeyDown(VK_SHIFT);
    const int key = int(nChar);
    if (key == VK_UP || key == VK_DOWN) {
        const int dir = key == VK_UP ? 1 : -1;
        // Shift with no Shift step set does nothing, and the key is still used up.
        if (!shift)
            Step(dir, true, false, true);
        else if (m_dShiftStep > 0)
            Step(dir, true, true, true);
        return;
    }
    if (key == VK_LEFT || key == VK_RIGHT) {
        const int dir = key == VK_RIGHT ? 1 : -1;
        // A side step of 0 leaves Left and Right to the caret.
        if ((shift ? m_dShiftSideStep : m_dSideStep) > 0) {
            Step(dir, false, shift, true);
            return;
        }
        Default();
        return;
    }
    if (m_bEditable) Default();
}

void CPriceEdit::OnSetFocus(CWnd*)
{
    Default();
    // Posted so that the selection comes after the handling of the focus change, and of a click
    // that caused it, which would move the caret.
    PostMessage(EM_SETSEL, 0, -1);
}

bool CPriceEdit::StepPriceText(QString& text, int direction, double step, bool plainToo, std::optional<double> minPrice)
{
    const QString trimmed = text.trimmed();
    const double delta = direction > 0 ? step : -step;
    if (!trimmed.isEmpty() && trimmed[0] == u'(') {
        QString base;
        double offset = 0;
        ParsePriceOffset(trimmed, base, offset);
        text = FormatPriceOffset(base, offset + delta);
        return true;
    }
    if (!plainToo) return false;
    double value = ParsePriceText(trimmed) + delta;
    // Stepping 0.02 down by 0.05 with a minimum of 0.01 gives 0.01.
    if (minPrice && value < *minPrice) value = *minPrice;
    text = FormatDoubleGrouped(value, false);
    return true;
}

void CPriceEdit::Step(int direction, bool vertical, bool shift, bool focus)
{
    if (focus) SetFocus();
    const double step = vertical ? (shift ? m_dShiftStep : m_dStep) : (shift ? m_dShiftSideStep : m_dSideStep);
    QString text = GetWindowText().trimmed();
    const bool offset = !text.isEmpty() && text[0] == u'(';
    // In a field that is not editable only an offset price moves. A plain price has no lower limit
    // when negative prices are allowed.
    if (StepPriceText(text, direction, step, m_bEditable,
                      m_bAllowNegative ? std::nullopt : std::optional<double>(m_dMinPrice))) {
        SetWindowText(text);
        if (!offset && (focus || HasFocus())) SelectAllNow();
    }
    PostToParent(WM_COMMAND, MAKEWPARAM(unsigned(GetDlgCtrlID()), EN_CHANGE), LPARAM(GetSafeHwnd()));
}
