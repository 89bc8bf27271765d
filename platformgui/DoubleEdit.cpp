#include "platformgui/DoubleEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <cmath>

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
    const QString form = QStringLiteral("%1\\d*%2")
                             .arg(m_allowNegative ? QStringLiteral("-?") : QString(),
                                  m_decimals > 0 ? QStringLiteral("(\\.\\d{0,%1})?").arg(m_decimals) : QString());
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(form), edit));
}

bool CDoubleEdit::GetValue(double& value) const
{
    static const QRegularExpression number(QStringLiteral("^\\s*-?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    const QString text = GetWindowText();
    if (!number.match(text).hasMatch()) return false;
    value = Wire::ToDouble(text.trimmed());
    return true;
}

void CDoubleEdit::SetValue(double value)
{
    QString text = Wire::FormatDoubleText(value, m_decimals, 'f');
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    SetWindowText(text);
}

void CDoubleEdit::Step(int direction)
{
    double value = 0;
    if (m_step <= 0 || !GetValue(value)) return;
    double next = value + direction * m_step;
    if (!m_allowNegative && next < 0) next = 0;
    SetValue(next);
}
