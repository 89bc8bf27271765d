/*
 * Shows the bridge's small window: a coloured light for the quote server and, for an
 * administrator, a list of log lines with the newest on top. The constructor builds the layout and
 * starts the light at red; later calls change the light, the list or the title.
 */
#include "bridges/common/BridgeWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "bridges/common/BridgeIds.h"
#include "bridges/common/BridgeTexts.h"

namespace {

QPixmap LightPixmap(CBridgeWindow::Light light)
{
    // A new pixmap's contents are undefined, so it is cleared to transparent; the corners around
    // the disc then show the window behind.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Any light other than green or yellow is drawn red.
    const QColor colour = light == CBridgeWindow::Light::Green    ? QColor(0, 176, 0)
                          : light == CBridgeWindow::Light::Yellow ? QColor(230, 190, 0)
                                                                  : QColor(210, 0, 0);
    painter.setBrush(colour);
    painter.setPen(colour.darker());
    // The 14-pixel circle starts at 1,1, leaving a pixel on each side of the 16-pixel square for
    // the outline.
    painter.drawEllipse(1, 1, 14, 14);
    return pixmap;
}

} // namespace

CBridgeWindow::CBridgeWindow(const QString& name, bool admin) : m_name(name), m_lightLabel(new QLabel(this))
{
    setWindowTitle(name);
    // A caption with the system menu and the minimise button; no maximise button and no sizing border.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    auto* column = new QVBoxLayout(this);
    // Holds the window at its layout's size hint, so it cannot be resized by hand and grows by
    // itself when the list is added.
    column->setSizeConstraint(QLayout::SetFixedSize);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(BridgeTexts::Text(IDS_BRIDGE_QUOTE_SERVER, "Quote Server:"), this));
    row->addWidget(m_lightLabel);
    row->addStretch();
    column->addLayout(row);
    if (admin) {
        m_list = new QListWidget(this);
        m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_list->setMinimumSize(420, 240);
        column->addWidget(m_list);
    }
    // Comes after the label is made and sets both m_light and the picture, so the two agree from
    // the start.
    SetLight(Light::Red);
}

void CBridgeWindow::SetLight(Light light)
{
    m_light = light;
    m_lightLabel->setPixmap(LightPixmap(light));
}

void CBridgeWindow::AddLogLine(const QString& line)
{
    AddLogLine(m_list, line);
}

void CBridgeWindow::AddLogLine(QListWidget* list, const QString& line)
{
    // A null list is accepted and the line is dropped, so callers need not ask whether the window
    // has one.
    if (!list) return;
    // Row 0 is the newest, so the surplus is cut from the end: a full list grows by one here and
    // loses its last row below. takeItem hands the item to the caller, hence the delete.
    list->insertItem(0, line);
    // The oldest lines go: the day log keeps them all.
    while (list->count() > MaxLogRows)
        delete list->takeItem(list->count() - 1);
}

void CBridgeWindow::ShowAlert(const QString& caption, const QString& text)
{
    BridgeTexts::ShowMessage(this, true, caption, text);
}

void CBridgeWindow::ShowConnected(const QString& pid)
{
    // Pid 42 on Tessaro gives "42 - Tessaro"; an empty pid gives the plain name.
    setWindowTitle(pid.isEmpty() ? m_name : pid + QStringLiteral(" - ") + m_name);
}
