/*
 * Filters what may be typed into a number field and converts between its text and a double. Two
 * gates work together: OnChar judges a typed character by the caret and the selection, while the
 * validator on the line edit holds the whole text to the form that the current settings allow. The
 * number is stored only as the window text, so a step parses that text, adds to it and writes it
 * back.
 */
#include "platformgui/DoubleEdit.h"

#include <QKeyEvent>
#include <QLocale>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <cmath>

#include "platform/UserNumber.h"
#include "platform/WireFormat.h"

namespace {
// Up and down step the number.
class CDoubleStepFilter : public QObject {
public:
    CDoubleStepFilter(HWND edit, QObject* parent) : QObject(parent), m_edit(edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                // The edit is looked up by its handle at each key press, so a window object that
                // is gone only means that the key goes on to the line edit.
                if (auto* edit = dynamic_cast<CDoubleEdit*>(CWnd::FromHandle(m_edit))) {
                    edit->Step(key == Qt::Key_Up ? 1 : -1);
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    HWND m_edit;
};
} // namespace

void CDoubleEdit::OnWidgetCreated(const QString& text)
{
    CEdit::OnWidgetCreated(text);
    if (QLineEdit* edit = GetLineEdit()) edit->installEventFilter(new CDoubleStepFilter(GetSafeHwnd(), edit));
    // The settings may be made before the window exists: without a line edit they are only stored,
    // and this call applies them.
    ApplyValidator();
}

void CDoubleEdit::SetDecimals(int decimals)
{
    m_decimals = std::max(0, decimals);
    ApplyValidator();
}

void CDoubleEdit::SetAllowNegative(bool allow)
{
    m_allowNegative = allow;
    ApplyValidator();
}

void CDoubleEdit::ApplyValidator()
{
    QLineEdit* edit = GetLineEdit();
    if (!edit) return;
    // The point is the user's decimal separator or a plain '.'.
    const QString dec = QRegularExpression::escape(UserNumber::DecimalSeparator());
    // With a comma as the separator, two decimals and negatives allowed, the form becomes
    // -?\d*((?:,|\.)\d{0,2})?, so "-", "12," and ",5" all pass while being typed.
    const QString point = dec == QLatin1String("\\.") ? dec : QStringLiteral("(?:%1|\\.)").arg(dec);
    const QString form =
        QStringLiteral("%1\\d*%2")
            .arg(m_allowNegative ? QStringLiteral("-?") : QString(),
                 m_decimals > 0 ? QStringLiteral("(%1\\d{0,%2})?").arg(point).arg(m_decimals) : QString());
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(form), edit));
}

bool CDoubleEdit::GetValue(double& value) const
{
    return UserNumber::Read(GetWindowText(), value);
}

double CDoubleEdit::GetValue() const
{
    return UserNumber::Leading(GetWindowText().trimmed());
}

void CDoubleEdit::SetValue(double value)
{
    SetWindowText(UserNumber::FromPlain(Wire::FormatDoubleText(value, m_decimals, 'f')));
}

void CDoubleEdit::SetExchangedValue(double value)
{
    SetWindowText(UserNumber::FromPlain(Wire::FormatDoubleText(value, 15, 'g')));
}

void CDoubleEdit::Step(int direction)
{
    double next = GetValue() + (direction > 0 ? m_step : -m_step);
    // Stepping 0.005 down by 0.01 would give -0.005; without negatives it stops at 0.
    if (!m_allowNegative && next < 0) next = 0;
    SetWindowText(UserNumber::FromPlain(Wire::FormatDoubleText(next, 6, 'g')));
    SelectAllNow();
}

void CDoubleEdit::OnChar(UINT nChar, UINT, UINT)
{
    const QString text = GetWindowText();
    const QString dec = UserNumber::DecimalSeparator();
    // The point typed is the user's separator or a plain '.'.
    const QChar sepChar = dec[0];
    qsizetype sep = text.indexOf(dec);
    if (sep < 0) sep = text.indexOf(u'.');
    const qsizetype minus = text.indexOf(u'-');
    const qsizetype n = text.size();
    int s = 0, e = 0;
    GetSel(s, e);
    const QChar c(char16_t(nChar & 0xFFFF));
    bool take = false;
    if (nChar == 3 || nChar == 8 || nChar == 22 || nChar == 24) {
        take = true;
    } else if (c == u',' || c == u'.') {
        // A new point must leave no more digits behind it than the decimals allow: in "12345" with
        // two decimals it may go in at position 3 (123.45) but not at 2. Where a point exists, the
        // selection must cover it.
        take =
            (c == sepChar || c == u'.') && m_decimals >= 1 && (sep < 0 ? m_decimals + s >= n : (s <= sep && sep < e));
        // A '.' typed where the user's separator is another one goes in as that separator.
        if (take && c != sepChar) {
            ReplaceSel(dec);
            return;
        }
    } else if (c == u'-') {
        // A second minus is taken only when the selection starts at 0 and so replaces the first.
        take = m_allowNegative && s == 0 && (minus < 0 || e > 0);
    } else if (c >= u'0' && c <= u'9') {
        const bool empty = s == e;
        // With two decimals "1.23" is full, so a digit behind the point needs a selection to
        // replace. No digit goes in before a minus.
        take = !(sep >= 0 && sep + m_decimals < n && s > sep && empty) && !(minus >= 0 && s == 0 && empty);
    }
    if (take) Default();
}
