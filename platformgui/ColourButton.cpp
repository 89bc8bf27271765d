#include "platformgui/ColourButton.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QMenu>
#include <QPixmap>

namespace {
QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
} // namespace

void CColourButton::OnWidgetCreated(const QString& text)
{
    CButton::OnWidgetCreated(text);
    if (QAbstractButton* button = GetButton()) {
        const HWND self = GetSafeHwnd();
        // Runs before the parent hears the click: the parent sees the new colour.
        QObject::connect(button, &QAbstractButton::pressed, button, [self] {
            if (auto* me = dynamic_cast<CColourButton*>(CWnd::FromHandle(self))) me->ChooseColour();
        });
    }
    ShowSwatch();
}

void CColourButton::SetColour(COLORREF colour)
{
    m_colour = colour & 0xFFFFFF;
    ShowSwatch();
}

void CColourButton::ShowSwatch()
{
    QAbstractButton* button = GetButton();
    if (!button) return;
    const QSize size(qMax(8, button->width() - 12), qMax(6, button->height() - 10));
    QPixmap swatch(size);
    swatch.fill(ToQColor(m_colour));
    button->setIconSize(size);
    button->setIcon(QIcon(swatch));
    button->setToolTip(
        QStringLiteral("%1 %2 %3").arg(GetRValue(m_colour)).arg(GetGValue(m_colour)).arg(GetBValue(m_colour)));
}

void CColourButton::ChooseColour()
{
    QAbstractButton* button = GetButton();
    if (!button) return;
    QMenu menu(button);
    QPixmap swatch(16, 16);
    swatch.fill(ToQColor(m_default));
    QAction* byDefault = menu.addAction(QIcon(swatch), m_defaultText);
    QAction* more = menu.addAction(QStringLiteral("More Colors..."));
    QAction* chosen = menu.exec(button->mapToGlobal(QPoint(0, button->height())));
    if (button->isDown()) button->setDown(false);
    if (chosen == byDefault) {
        SetColour(m_default);
    } else if (chosen == more) {
        const QColor c = QColorDialog::getColor(ToQColor(m_colour), button->window());
        if (c.isValid()) SetColour(RGB(c.red(), c.green(), c.blue()));
    }
}
