/*
 * Puts juxdde's server state on screen and looks up the texts for it. The frame hooks itself into
 * the server's lamp and debug-line callbacks and passes each event to the Monitor or Debug window
 * if one exists; with none, the event is dropped. The Links dialog works the other way and reads
 * the server's conversations only when it is refreshed. The frame tracks these windows through
 * guarded pointers that turn null when a window is deleted. Its admin flag decides whether the
 * main window may stay open. Load the language before building any window, because texts are
 * fetched once, at construction.
 */
#include "dde/admin/AdminWindows.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "dde/admin/JuxDdeIds.h"
#include "platform/IniFile.h"
#include "platform/ResFormat.h"
#include "platform/Resources.h"
#include "platformgui/Sound.h"

namespace JuxDde {

QString Text(int id, const char* english)
{
    // An empty string counts as missing, so a bundle entry that exists but is blank also gives the
    // English text.
    const QString text = LoadResString(quint32(id));
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}

QString FieldLabel(int field)
{
    // Both tables are indexed by field number minus the first number of their range, so their
    // order is fixed. Inserting or dropping an entry would shift every later label.
    static const char* const quote[] = {
        "Last Price", "Bid Price", "Ask Price",   "Net Chg",   "Last Size", "Bid Size",   "Ask Size", "High",
        "Low",        "Open",      "Close",       "Volume",    "%Chg",      "UpdateTime", "Avg Vol",  "Ind Low",
        "Ind High",   "Imbalance", "52 Wk High",  "52 Wk Low", "Field 21",  "EPS",        "P/E",      "Shares Out",
        "Mkt Cap",    "Beta",      "Ex-Div Date", "Div Freq",  "S&P Code",  "CUSIP",      "Div Amt",  "VWAP"};
    static const char* const position[] = {"Account", "Symbol", "Qty Bot", "Qty Sld",     "Pos",        "$Unreal",
                                           "$Real",   "Trds",   "$Bot",    "$Sld",        "$Total P/L", "Opg Pos",
                                           "Last",    "Chg",    "Group",   "Avd Exe Prc", "OPP",        "NetLiq+P/L"};
    // Field 1 is quote[0], "Last Price", and field 32 is quote[31], "VWAP". Position fields start
    // at 50, so field 60 is position[10], "$Total P/L".
    if (field >= 1 && field <= 32) return Text(IDS_JUX_FIELD_BASE + field, quote[field - 1]);
    if (field >= 50 && field <= 67) return Text(IDS_JUX_FIELD_BASE + field, position[field - 50]);
    // The base id itself holds the format for all other numbers: field 40 gives "Field 40".
    return ResFormat(Text(IDS_JUX_FIELD_BASE, "Field %d"), field);
}

QMessageBox* NewMessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    // The box has no parent and frees itself only on closing, so the caller must show it. Callers
    // use open(), which returns at once and keeps the event loop serving.
    auto* box = new QMessageBox(icon, caption, text, QMessageBox::Ok);
    box->button(QMessageBox::Ok)->setText(Text(IDS_JUX_OK, "OK"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

bool LoadLanguage(const QString& globalIni)
{
    // A missing setting reads as 0 and so selects the English bundle.
    const bool chinese = Ini::ReadInt(QStringLiteral("General"), QStringLiteral("Language"), 0, globalIni) == 2;
    const QString path =
        FindResourceLibrary(chinese ? QStringLiteral("JuxDdeRes_CHI") : QStringLiteral("JuxDdeRes_ENG"));
    // False leaves the program usable, since Text then falls back to its English arguments.
    return !path.isEmpty() && LoadResourceLibrary(path);
}

// ---------------------------------------------------------------- Links

CLinkDialog::CLinkDialog(const CJuxDdeServer& server, QWidget* parent)
    : QDialog(parent), m_server(server), m_tree(new QTreeWidget(this))
{
    setWindowTitle(Text(IDS_JUX_LINKS_TITLE, "Links"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* refresh = new QPushButton(Text(IDS_JUX_REFRESH, "Refresh"), this);
    auto* clear = new QPushButton(Text(IDS_JUX_CLEAR_LINKS, "Clear All Links"), this);
    auto* close = new QPushButton(Text(IDS_JUX_CLOSE, "Close"), this);
    clear->setEnabled(false);
    close->setDefault(true);
    connect(refresh, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(refresh);
    buttons->addWidget(clear);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addLayout(buttons);
    resize(380, 420);
    // The first fill comes last, once the tree is set up; later fills come from the button or from
    // OpenLinks on an open dialog.
    Refresh();
}

void CLinkDialog::Refresh()
{
    // The tree is rebuilt from nothing, so selection and opened branches are lost and item
    // pointers kept from before are dangling. It shows the links as they are at this moment and
    // doesn't follow later changes.
    m_tree->clear();
    const QString rootText = Text(IDS_JUX_CONVERSATION, "Conversation - %d Links");
    for (const auto& conv : m_server.Conversations()) {
        auto* root = new QTreeWidgetItem(m_tree, {ResFormat(rootText, int(conv->links.ItemCount()))});
        auto* linked = new QTreeWidgetItem(root, {Text(IDS_JUX_LINKED_ITEMS, "Linked Items")});
        auto* quotes = new QTreeWidgetItem(linked, {Text(IDS_JUX_QUOTES, "Quotes")});
        auto* positions = new QTreeWidgetItem(linked, {Text(IDS_JUX_POSITIONS, "Positions")});
        // One group feeds both branches: its symbol and quote fields go under Quotes, its accounts
        // under Positions. The account nodes don't name the symbol, so an account linked in two
        // groups appears twice.
        for (const CQuoteGroup* group : conv->links.Groups()) {
            auto* sym = new QTreeWidgetItem(quotes, {QString::fromLatin1(group->symbol)});
            for (const auto& item : group->quoteItems) {
                auto* field = new QTreeWidgetItem(sym, {FieldLabel(item->field)});
                // A quote field has one child, the handle of its link; position fields are leaves.
                new QTreeWidgetItem(field, {QString::fromLatin1(item->handle)});
            }
            for (const auto& pos : group->positions) {
                auto* acct = new QTreeWidgetItem(positions, {QString::fromLatin1(pos->account)});
                for (const auto& item : pos->items)
                    new QTreeWidgetItem(acct, {FieldLabel(item->field)});
            }
        }
        // Only "Linked Items" opens: the conversation itself stays closed until it is clicked.
        linked->setExpanded(true);
    }
    if (m_tree->topLevelItemCount() > 0) m_tree->setCurrentItem(m_tree->topLevelItem(0));
}

// ---------------------------------------------------------------- Monitor

CMonitor::CMonitor(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Text(IDS_JUX_MONITOR_TITLE, "DDE Server Monitor"));
    // The order must match the values of Lamp, because FlashLamp and IsLit use the enum value
    // directly as the index. The first three go to the Messages box, the other three to Request
    // Queue.
    const QString labels[6] = {QStringLiteral("DONE"),
                               QStringLiteral("REQUEST_ALL"),
                               QStringLiteral("REQUEST_NEW"),
                               Text(IDS_JUX_LAMP_POSLIST, "Check if updated Pos list info is available"),
                               Text(IDS_JUX_LAMP_SYMACCT, "Check if requested Sym/Acct List is available"),
                               Text(IDS_JUX_LAMP_NEWPOS, "Check if new Positions are available")};
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(Text(IDS_JUX_TRANSACTIONS, "DDE Server Transactions"), this);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* messages = new QGroupBox(Text(IDS_JUX_MESSAGES, "Messages"), this);
    auto* queue = new QGroupBox(Text(IDS_JUX_REQUEST_QUEUE, "Request Queue"), this);
    auto* messagesLayout = new QVBoxLayout(messages);
    auto* queueLayout = new QVBoxLayout(queue);
    for (int i = 0; i < 6; ++i) {
        auto* row = new QHBoxLayout;
        m_lamps[i] = new QFrame(this);
        m_lamps[i]->setFrameShape(QFrame::Box);
        m_lamps[i]->setFixedSize(22, 15);
        // Without this a child frame doesn't fill its background, and the colour Paint puts in the
        // palette would not show.
        m_lamps[i]->setAutoFillBackground(true);
        row->addWidget(m_lamps[i]);
        row->addWidget(new QLabel(labels[i], this), 1);
        (i < 3 ? messagesLayout : queueLayout)->addLayout(row);
        m_timers[i] = new QTimer(this);
        m_timers[i]->setSingleShot(true);
        // The index is captured by value, so that each timer whitens its own lamp after the loop
        // has ended.
        connect(m_timers[i], &QTimer::timeout, this, [this, i] { Paint(i, false); });
        Paint(i, false);
        // Every lamp white half a second after opening.
        m_timers[i]->start(FlashMs);
    }
    layout->addWidget(messages);
    layout->addWidget(queue);
}

void CMonitor::Paint(int index, bool green)
{
    QPalette p = m_lamps[index]->palette();
    p.setColor(QPalette::Window, green ? QColor(0, 255, 0) : QColor(255, 255, 255));
    m_lamps[index]->setPalette(p);
    // The state is kept as a property beside the colour, and IsLit reads it back from there; set
    // both together.
    m_lamps[index]->setProperty("lit", green);
}

void CMonitor::FlashLamp(Lamp lamp)
{
    const int i = int(lamp);
    Paint(i, true);
    // Starting a running timer restarts it, so flashes close together merge: with flashes at 0 and
    // 300 ms the lamp turns white at 800 ms, not at 500.
    m_timers[i]->start(FlashMs);
}

bool CMonitor::IsLit(Lamp lamp) const
{
    return m_lamps[int(lamp)]->property("lit").toBool();
}

// ---------------------------------------------------------------- Debug window

CDebugWindow::CDebugWindow(QWidget* parent) : QDialog(parent), m_list(new QListWidget(this))
{
    setWindowTitle(Text(IDS_JUX_DEBUG_TITLE, "JUXDDE Debug Window"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_clear = new QPushButton(Text(IDS_JUX_CLEAR, "Clear"), this);
    connect(m_clear, &QPushButton::clicked, m_list, &QListWidget::clear);
    // The button is in no layout, so nothing else gives it a height; resizeEvent takes the list's
    // top edge from it.
    m_clear->resize(m_clear->sizeHint());
    resize(360, 260);
}

void CDebugWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int h = m_clear->height();
    m_clear->setGeometry(0, 0, std::max(width() - 1, 0), h);
    // With a button 24 high, a 360 by 260 window gives the list 360 by 236 below it. The lower
    // bound of 0 covers a window shorter than the button.
    m_list->setGeometry(0, h, width(), std::max(height() - h, 0));
}

void CDebugWindow::AddLine(const QString& line)
{
    m_list->addItem(line);
}

// ---------------------------------------------------------------- main window

CJuxDdeFrame::CJuxDdeFrame(CJuxDdeServer& server, QWidget* parent) : QMainWindow(parent), m_server(server)
{
    setWindowTitle(QStringLiteral("JuxDde"));
    QMenu* admin = menuBar()->addMenu(Text(IDS_JUX_ADMIN, "&Admin"));
    connect(admin->addAction(Text(IDS_JUX_MONITOR, "&Monitor...")), &QAction::triggered, this,
            [this] { OpenMonitor(); });
    QAction* links = admin->addAction(Text(IDS_JUX_LINKS, "&Links..."));
    links->setStatusTip(Text(IDS_JUX_STATUS_LINKS, "View Links"));
    connect(links, &QAction::triggered, this, [this] { OpenLinks(); });
    m_debugAction = admin->addAction(Text(IDS_JUX_DEBUG, "&Debug..."));
    m_debugAction->setStatusTip(Text(IDS_JUX_STATUS_DEBUG, "Debug"));
    // Being checkable, the action flips its mark on every click, before OpenDebug runs.
    m_debugAction->setCheckable(true);
    connect(m_debugAction, &QAction::triggered, this, [this] { OpenDebug(); });
    admin->addSeparator();
    QAction* off = admin->addAction(Text(IDS_JUX_ADMIN_OFF, "Turn Admin OFF"));
    off->setStatusTip(Text(IDS_JUX_ADMIN_OFF, "Turn Admin OFF"));
    connect(off, &QAction::triggered, this, [this] { TurnAdminOff(); });
    m_adminOn = new QAction(this);
    m_adminOn->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F12));
    // The key works only while this window is active, which is why changeEvent lets a restored
    // window keep the focus for a while. The action is in no menu, so addAction below is what
    // makes the shortcut live.
    m_adminOn->setShortcutContext(Qt::WindowShortcut);
    connect(m_adminOn, &QAction::triggered, this, [this] { TurnAdminOn(); });
    addAction(m_adminOn);

    // These callbacks capture the frame, so the server must not call them once it is gone; the
    // destructor clears them.
    m_server.onLamp = [this](Lamp lamp) {
        if (m_monitor) m_monitor->FlashLamp(lamp);
    };
    m_server.onDebugLine = [this](const QString& line) {
        if (m_debug) m_debug->AddLine(line);
    };
    setGeometry(42, 42, 250, 75);
    // General/ShowTitle 0 of orvix's settings: no caption.
    if (Ini::ReadInt(QStringLiteral("General"), QStringLiteral("ShowTitle"), 1, m_server.SettingsFile()) == 0)
        setWindowFlag(Qt::FramelessWindowHint, true);
}

CJuxDdeFrame::~CJuxDdeFrame()
{
    // In main the server is declared before the frame and so outlives it; a lamp or line reported
    // after this point must find no callback.
    m_server.onLamp = nullptr;
    m_server.onDebugLine = nullptr;
}

void CJuxDdeFrame::TurnAdminOn()
{
    MessageBeep(0x10);
    // Only the flag changes, as the window is already active when the shortcut fires. From now on
    // changeEvent no longer minimises it.
    m_admin = true;
}

void CJuxDdeFrame::TurnAdminOff()
{
    m_admin = false;
    showMinimized();
}

void CJuxDdeFrame::Raise()
{
    // Outside admin mode a second start doesn't open the window; it only makes sure that it is
    // there, minimised.
    if (m_admin) {
        showNormal();
        raise();
        activateWindow();
    } else {
        showMinimized();
    }
}

void CJuxDdeFrame::OpenMonitor()
{
    // A second "Monitor..." replaces the first.
    delete m_monitor.data();
    // The Monitor isn't deleted on closing, only hidden, and its lamps go on being driven until
    // the next call here or the frame's end.
    m_monitor = new CMonitor(this);
    m_monitor->show();
}

void CJuxDdeFrame::OpenLinks()
{
    if (m_links) {
        m_links->Refresh();
        m_links->raise();
        return;
    }
    m_links = new CLinkDialog(m_server, this);
    // Closing deletes the dialog and so nulls m_links; the next call then builds a new one instead
    // of taking the refresh path above.
    m_links->setAttribute(Qt::WA_DeleteOnClose);
    // Modal to the window, without a nested loop: the server goes on meanwhile.
    m_links->open();
}

void CJuxDdeFrame::OpenDebug()
{
    if (!m_debug) {
        m_debug = new CDebugWindow(this);
        // The action may go first when the frame goes.
        QAction* action = m_debugAction;
        // The action is the connection's context, so Qt drops the connection if the action is
        // destroyed first, and the lambda never touches a dead action.
        connect(m_debug, &QObject::destroyed, action, [action] { action->setChecked(false); });
        m_debug->show();
    }
    // A click while the window is open has just removed the mark, so it is set again here; only
    // closing the Debug window clears it.
    m_debugAction->setChecked(true);
}

void CJuxDdeFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Without admin mode the window is up only while it has the keyboard, so that the admin key can
    // reach it (a window manager gives none to a minimised window): restored, it takes the focus;
    // once another window has it, it goes back to its minimised state.
    if (event->type() == QEvent::WindowStateChange && !m_admin && !(windowState() & Qt::WindowMinimized))
        activateWindow();
    // The minimising waits for the next turn of the event loop and checks again there, so a focus
    // that comes straight back, or admin mode switched on meanwhile, leaves the window up.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !m_admin && !isMinimized() && isVisible())
        QTimer::singleShot(0, this, [this] {
            if (!m_admin && !isActiveWindow()) showMinimized();
        });
}

void CJuxDdeFrame::closeEvent(QCloseEvent* event)
{
    // main calls OnClosing again after the event loop ends, so on this path it runs twice and has
    // to tolerate that.
    m_server.OnClosing();
    QMainWindow::closeEvent(event);
}

} // namespace JuxDde
