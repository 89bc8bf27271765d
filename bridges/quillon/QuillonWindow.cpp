#include "bridges/quillon/QuillonWindow.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>

#include "bridges/common/BridgeIds.h"
#include "bridges/common/BridgeWindow.h"
#include "bridges/common/BridgeTexts.h"

namespace {
QPixmap Light(int icon)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = icon == 314 ? QColor(0, 176, 0) : icon == 313 ? QColor(230, 190, 0) : QColor(210, 0, 0);
    painter.setBrush(colour);
    painter.setPen(colour.darker());
    painter.drawEllipse(1, 1, 14, 14);
    return pixmap;
}

// In the order of the frame's connections.
const struct {
    int id;
    const char* english;
} kLabels[6] = {{IDS_BRIDGE_DATA_MANAGER, "Data Manager:"},     {IDS_BRIDGE_LEVEL2_SERVER, "Level II Server:"},
                {IDS_BRIDGE_TICK_SERVER, "Tick Server:"},       {IDS_BRIDGE_INTL_TICK_SERVER, "Int'l Tick Server:"},
                {IDS_BRIDGE_HISTORY_SERVER, "History Server:"}, {IDS_BRIDGE_NEWS_SERVER, "News Server:"}};
// What a title bar takes beside its text: the icon, the minimise and close buttons, the margins.
constexpr int TitleBarRoom = 150;
// The order the lines are shown in.
const int kRows[6] = {0, 1, 2, 3, 4, 5};
} // namespace

CQuillonWindow::CQuillonWindow(bool admin)
{
    setWindowTitle(QStringLiteral("Quillon"));
    // A caption with the system menu and the minimise button; no maximise button (the size is fixed below).
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    auto* row = new QHBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        const int conn = kRows[i];
        grid->addWidget(new QLabel(BridgeTexts::Text(kLabels[conn].id, kLabels[conn].english), this), i, 0);
        m_lights[conn] = new QLabel(this);
        m_lights[conn]->setPixmap(Light(312));
        grid->addWidget(m_lights[conn], i, 1);
    }
    grid->setRowStretch(6, 1);
    row->addLayout(grid);
    if (admin) {
        m_list = new QListWidget(this);
        m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_list->setMinimumSize(420, 160);
        row->addWidget(m_list, 1);
    }
    BridgeTexts::AddAboutAction(this, QStringLiteral("Quillon"), IDS_BRIDGE_ABOUT_SERVICE_Q,
                                "Quotes, books, charts, chains and news");
    // The status lines alone are narrower than the title bar needs for the name beside the window
    // manager's icon and buttons: the window is as wide as both.
    QFont title = font();
    title.setBold(true);
    QSize size = sizeHint();
    size.setWidth(qMax(size.width(), QFontMetrics(title).horizontalAdvance(windowTitle()) * 5 / 4 + TitleBarRoom));
    setFixedSize(size);
}

void CQuillonWindow::SetStatusIcon(int conn, int icon)
{
    if (conn < 0 || conn >= 6) return;
    m_icons[conn] = icon;
    m_lights[conn]->setPixmap(Light(icon));
    m_lights[conn]->repaint();
}

void CQuillonWindow::AddLogLine(const QString& line)
{
    CBridgeWindow::AddLogLine(m_list, line);
}

void CQuillonWindow::ShowAlert(const QString& caption, const QString& text)
{
    BridgeTexts::ShowMessage(this, true, caption, text);
}
