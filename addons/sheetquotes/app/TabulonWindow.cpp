/*
 * Builds the main window and drives a SheetPoller from it: a 250 ms timer runs Pass, a 5 second
 * timer runs Connect, and the message list is refreshed after each. The poller calls back through
 * its ports, to inject a row with the current quote object and to repaint the lights. Its settings
 * are the session's working copy, read from Tabulon.ini at start-up, changed by the settings
 * dialog and written back there and on close.
 */
#include "addons/sheetquotes/app/TabulonWindow.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "addons/common/AddOnIni.h"
#include "addons/common/bus/JuxClient.h"
#include "addons/sheetquotes/SheetInject.h"

using namespace Tabulon;

namespace {
// The ini file holds places and sizes in twips, 1440 to the inch, which at 96 pixels an inch makes
// 15 to a pixel: a stored width of 6000 opens as 400 pixels and is saved as 6000 again.
constexpr double TwipsPerPixel = 15;

QLabel* Light(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setFixedSize(25, 17);
    return l;
}

void Paint(QLabel* light, const char* colour)
{
    light->setStyleSheet(
        QStringLiteral("background:%1; border:1px solid #404040; border-radius:8px;").arg(QLatin1String(colour)));
}
} // namespace

// The source comes before the poller that is built over it, and the poller before StartQuotes and
// Connect, which go through m_poller. The timers are started earlier but need a running event loop
// to fire.
CTabulonWindow::CTabulonWindow(CJuxClient& client, QString folder) : m_client(client), m_folder(std::move(folder))
{
    setWindowTitle(QStringLiteral("Tabulon"));
    m_key = AddOnAccessKey(m_folder);
    const TabulonSettings settings = ReadTabulonIni(IniPath());

    auto* central = new QWidget(this);
    auto* quotes = new QGroupBox(QStringLiteral("Quotes"), central);
    m_quotesLight = Light(quotes);
    auto* start = new QPushButton(QStringLiteral("&Start"), quotes);
    auto* stop = new QPushButton(QStringLiteral("S&top"), quotes);
    auto* ql = new QHBoxLayout(quotes);
    ql->addWidget(m_quotesLight);
    ql->addWidget(start);
    ql->addWidget(stop);
    auto* book = new QGroupBox(QStringLiteral("Spreadsheet"), central);
    m_bookLight = Light(book);
    m_bookName = new QLabel(book);
    auto* bl = new QHBoxLayout(book);
    bl->addWidget(m_bookLight);
    bl->addWidget(m_bookName, 1);
    m_messages = new QListWidget(central);
    auto* top = new QHBoxLayout;
    top->addWidget(quotes);
    top->addWidget(book);
    auto* v = new QVBoxLayout(central);
    v->addLayout(top);
    v->addWidget(m_messages, 1);
    setCentralWidget(central);
    Paint(m_quotesLight, "palette(mid)");
    Paint(m_bookLight, "palette(dark)");

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), this, [this] {
        if (QMessageBox::question(this, QStringLiteral("Shutdown confirmation"),
                                  QStringLiteral("Are you sure you want to exit?")) == QMessageBox::Yes)
            ShutDown();
    });
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->addAction(QStringLiteral("&Settings..."), this, &CTabulonWindow::OpenSettings);
    connect(start, &QPushButton::clicked, this, &CTabulonWindow::StartQuotes);
    connect(stop, &QPushButton::clicked, this, &CTabulonWindow::StopQuotes);

    resize(int(settings.width / TwipsPerPixel), int(settings.height / TwipsPerPixel));
    if (settings.placed) move(int(settings.left / TwipsPerPixel), int(settings.top / TwipsPerPixel));

    m_source = std::make_unique<SavedWorkbook>(settings.workbook);
    SheetPoller::Ports ports;
    ports.inject = [this](const QuoteRow& r) { return Inject(r); };
    ports.lightsChanged = [this] { ShowLights(); };
    m_poller = std::make_unique<SheetPoller>(*m_source, ports);
    m_poller->settings = settings;

    connect(&m_update, &QTimer::timeout, this, [this] {
        m_poller->Pass();
        ShowMessages();
    });
    connect(&m_connect, &QTimer::timeout, this, [this] {
        m_poller->Connect();
        ShowMessages();
    });
    m_update.start(250);
    m_connect.start(5000);
    StartQuotes();
    m_poller->Connect();
    ShowMessages();
}

CTabulonWindow::~CTabulonWindow() = default;

QString CTabulonWindow::IniPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("Tabulon.ini"));
}

// Does nothing while the poller runs, so a second click on Start keeps the live quote object. If
// no quote object can be made, the failure goes to the message list and the poller is not started,
// so Start can be tried again.
void CTabulonWindow::StartQuotes()
{
    if (m_poller->running) return;
    CJuxError error;
    m_quote = m_client.CreateQuote(&error);
    if (!m_quote) {
        m_poller->ErrMsg(QStringLiteral("Could not establish a connection to Orvix"), error.number, error.description,
                         QStringLiteral("Form_Load (frmMain)"), 3);
        Paint(m_quotesLight, "#ff0000");
        ShowMessages();
        return;
    }
    m_quote->onShutdown = [this] { ShutDown(); };
    m_poller->Start();
}

void CTabulonWindow::StopQuotes()
{
    m_poller->Stop();
    m_quote.reset();
}

// Stops both timers before close(), so no further pass or connection attempt is triggered;
// closeEvent then saves the settings and releases the quote object.
void CTabulonWindow::ShutDown()
{
    m_poller->running = m_poller->connected = false;
    m_update.stop();
    m_connect.stop();
    close();
}

void CTabulonWindow::closeEvent(QCloseEvent* e)
{
    // A copy: the window's place and size go into the file only, and the poller's settings keep
    // what they held.
    TabulonSettings s = m_poller->settings;
    const QRect g = geometry();
    s.left = g.x() * TwipsPerPixel;
    s.top = g.y() * TwipsPerPixel;
    s.width = isMinimized() ? 0 : g.width() * TwipsPerPixel;
    s.height = g.height() * TwipsPerPixel;
    WriteTabulonIni(IniPath(), s);
    m_quote.reset();
    e->accept();
}

void CTabulonWindow::ShowLights()
{
    Paint(m_quotesLight, m_poller->running ? "#00c000" : "#ff0000");
    Paint(m_bookLight, m_poller->connected ? "#00c000" : "#ff0000");
    if (m_poller->connected) m_bookName->setText(m_poller->workbookName);
}

// Runs after each timer tick, so the list is rebuilt only when the number of lines or the first
// line differs from what is shown. The isEmpty test must come before item(0) and first(), which an
// empty list does not have.
void CTabulonWindow::ShowMessages()
{
    const QStringList& lines = m_poller->messages;
    if (m_messages->count() == lines.size() && (lines.isEmpty() || m_messages->item(0)->text() == lines.first()))
        return;
    m_messages->clear();
    m_messages->addItems(lines);
}

InjectOutcome CTabulonWindow::Inject(const QuoteRow& r)
{
    return InjectRow(m_quote.get(), m_key, r);
}

// The assignment destroys the workbook the poller was given, so SetSource must follow at once,
// before a pass can run. Reconnect comes last so that it works with the new source.
void CTabulonWindow::ApplySource()
{
    m_source = std::make_unique<SavedWorkbook>(m_poller->settings.workbook);
    m_poller->SetSource(*m_source);
    m_poller->Reconnect();
    ShowMessages();
}

// show() returns at once, so polling goes on behind the dialog. Edits stay in the fields until OK,
// and Cancel leaves the settings as they were. The handlers have dlg as their context object, so
// their connections end when it is deleted on close.
void CTabulonWindow::OpenSettings()
{
    auto* dlg = new QDialog(this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowTitle(QStringLiteral("Settings"));
    auto* form = new QFormLayout(dlg);
    const TabulonSettings& s = m_poller->settings;
    auto* workbook = new QLineEdit(s.workbook, dlg);
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), dlg);
    auto* bookRow = new QHBoxLayout;
    bookRow->addWidget(workbook, 1);
    bookRow->addWidget(browse);
    auto* sheet = new QLineEdit(s.sheet, dlg);
    auto* first = new QLineEdit(QString::number(s.firstRow), dlg);
    auto* last = new QLineEdit(QString::number(s.lastRow), dlg);
    form->addRow(QStringLiteral("&Workbook:"), bookRow);
    form->addRow(QStringLiteral("W&orksheet:"), sheet);
    form->addRow(QStringLiteral("&First row:"), first);
    form->addRow(QStringLiteral("&Last row:"), last);
    form->addRow(new QLabel(QStringLiteral("Columns: A Symbol, B Bid Size, C Bid Price, D Ask Price, E Ask Size,\n"
                                           "F Last Price, G Default Qty, H Default Acct, I Default Dest"),
                            dlg));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dlg);
    form->addRow(buttons);
    connect(browse, &QPushButton::clicked, dlg, [dlg, workbook] {
        const QString f = QFileDialog::getOpenFileName(dlg, QStringLiteral("Workbook"), workbook->text(),
                                                       QStringLiteral("Workbooks (*.xlsx *.ods *.csv)"));
        if (!f.isEmpty()) workbook->setText(f);
    });
    connect(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, dlg, [this, dlg, workbook, sheet, first, last] {
        bool okFirst = false, okLast = false;
        const int f = first->text().trimmed().toInt(&okFirst);
        const int l = last->text().trimmed().toInt(&okLast);
        // Empty text, "abc" and "2.5" fail toInt, while 0 and -3 fail the range test; nothing is
        // stored then and the dialog stays open.
        if (!okFirst || !okLast || f < 1 || l < 1) {
            QMessageBox::warning(dlg, QStringLiteral("Settings"),
                                 QStringLiteral("The rows must be whole numbers from 1."));
            return;
        }
        TabulonSettings& s = m_poller->settings;
        s.workbook = workbook->text().trimmed();
        s.sheet = sheet->text();
        s.firstRow = f;
        s.lastRow = l;
        // The four values must be in the poller's settings by now: the file is written from them,
        // and ApplySource takes the workbook path from them.
        WriteTabulonIni(IniPath(), s);
        ApplySource();
        dlg->accept();
    });
    dlg->show();
    dlg->activateWindow();
}
