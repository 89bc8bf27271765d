/*
 * Connects the widgets of the main window to a SheetPoller: timers call its Pass and Connect, and
 * its ports call back to inject rows and repaint the lights. StartQuotes makes the quote object
 * that injection uses and StopQuotes drops it. The poller's settings are shared by the dialog, the
 * saved file and the choice of workbook, so a change is stored there first, then saved, then
 * applied. Everything shown is read from the poller's public state.
 */
#include "addons/sheetquotes/window/TabulonWindow.h"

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
#include <QPushButton>
#include <QTreeWidget>
#include <QHeaderView>
#include <QVBoxLayout>

#include "addons/common/AddOnIni.h"
#include "addons/common/bus/JuxClient.h"
#include "addons/sheetquotes/SheetInject.h"
#include "platform/ResourceIds.h"
#include "platformgui/MessageBox.h"
#include "platformgui/QtColour.h"
#include "platformgui/SystemColors.h"

using namespace Tabulon;

namespace {
// Stored places and sizes are in twips: 1440 to the inch over 96 pixels to the inch gives 15, so
// 7200 twips are 480 pixels.
constexpr double TwipsPerPixel = 15;

QLabel* Light(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFixedSize(17, 17);
    return l;
}

// Hands back the same pointer with its own type, so a widget can be made, named and assigned in
// one expression. The names are those findChild and style sheets see.
template <class T> T* Called(T* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// A field that takes the focus, however it comes, selects its whole text.
class SelectOnFocus : public QObject {
public:
    using QObject::QObject;
    // Returning false lets the event go on to the field, which still handles the focus itself;
    // returning true would swallow it. Empty fields and watched objects that are not line edits
    // are passed over.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            if (auto* edit = qobject_cast<QLineEdit*>(o); edit && !edit->text().isEmpty()) edit->selectAll();
        return false;
    }
};

void Paint(QLabel* light, const char* colour)
{
    light->setStyleSheet(
        QStringLiteral("background:%1; border:1px solid #404040; border-radius:8px;").arg(QLatin1String(colour)));
}
} // namespace

// StartQuotes and Connect go through m_poller, and the poller is built over *m_source, which fixes
// the order of the second half. The timers start before them but need a running event loop to
// fire.
CTabulonWindow::CTabulonWindow(CJuxClient& client, QString folder) : m_client(client), m_folder(std::move(folder))
{
    setWindowTitle(QStringLiteral("Tabulon"));
    m_key = AddOnAccessKey(m_folder);
    const TabulonSettings settings = ReadTabulonIni(IniPath());

    auto* central = new QWidget(this);
    auto* quotes = new QGroupBox(QStringLiteral("Quotes"), central);
    m_quotesLight = Light(quotes, "shpQuotes");
    auto* start = Called(new QPushButton(QStringLiteral("&Start"), quotes), "cmdStart");
    auto* stop = Called(new QPushButton(QStringLiteral("S&top"), quotes), "cmdStop");
    auto* ql = new QHBoxLayout(quotes);
    ql->addWidget(m_quotesLight);
    ql->addWidget(start);
    ql->addWidget(stop);
    auto* book = new QGroupBox(QStringLiteral("Spreadsheet"), central);
    m_bookLight = Light(book, "shpExcel");
    m_bookName = Called(new QLabel(book), "lblWB");
    auto* bl = new QHBoxLayout(book);
    bl->addWidget(m_bookLight);
    bl->addWidget(m_bookName, 1);
    m_messages = Called(new QListWidget(central), "lbMsg");
    // A long line (an error's description) wraps within the list rather than running out of sight.
    m_messages->setWordWrap(true);
    m_messages->setResizeMode(QListView::Adjust);
    m_messages->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* top = new QHBoxLayout;
    top->addWidget(quotes);
    top->addWidget(book);
    auto* v = new QVBoxLayout(central);
    v->addLayout(top);
    v->addWidget(m_messages, 1);
    setCentralWidget(central);
    // Before their first state: the polling light a scroll bar's grey, the connection light the system's
    // inactive caption colour.
    Paint(m_quotesLight, "palette(mid)");
    COLORREF inactiveCaption = 0;
    const bool known = OrvixPaletteSystemColor(3, inactiveCaption);
    // The pointer from constData() belongs to a temporary that lives until the end of this
    // statement, long enough for Paint to copy the text. Kept in a variable for a later statement,
    // it would dangle.
    Paint(m_bookLight, known ? QColorFromRef(inactiveCaption).name().toLatin1().constData() : "palette(dark)");

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), this, [this] {
        if (ShowMessageBox(nullptr, QStringLiteral("Are you sure you want to exit?"),
                           QStringLiteral("Shutdown confirmation"), MB_YESNO) == IDYES)
            ShutDown();
    });
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->addAction(QStringLiteral("&Settings..."), this, &CTabulonWindow::OpenSettings);
    connect(start, &QPushButton::clicked, this, &CTabulonWindow::StartQuotes);
    connect(stop, &QPushButton::clicked, this, &CTabulonWindow::StopQuotes);

    // Each of the four keys that reads as a number replaces its part of the designed place and size.
    resize(int(settings.width / TwipsPerPixel), int(settings.height / TwipsPerPixel));
    move(int(settings.left / TwipsPerPixel), int(settings.top / TwipsPerPixel));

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
    // A start-up whose quote object could not be made ends there; the 5-second timer attaches later.
    if (m_poller->running) m_poller->Connect();
    ShowMessages();
}

// Defined here because the header only declares CJuxQuote, and unique_ptr needs the whole type to
// delete it. Members go in reverse order of declaration, so the quote object goes first, then the
// poller, and the source it was given last.
CTabulonWindow::~CTabulonWindow() = default;

QString CTabulonWindow::IniPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("Tabulon.ini"));
}

// Ignored while the poller runs, so the live quote object is not replaced by a second click. On
// failure m_quote is null and the poller is not started, which leaves Start free to try again.
void CTabulonWindow::StartQuotes()
{
    if (m_poller->running) return;
    CJuxError error;
    m_quote = m_client.CreateQuote(&error);
    if (!m_quote) {
        m_poller->ErrMsg(QStringLiteral("Could not establish a connection to Orvix"), error.number, error.description,
                         QStringLiteral("Form_Load (frmMain)"), 3);
        // Both lights red: nothing is polled until Start succeeds.
        m_poller->connectionShown = true;
        Paint(m_quotesLight, "#ff0000");
        Paint(m_bookLight, "#ff0000");
        ShowMessages();
        return;
    }
    // After the notice's handler has returned: the shutdown releases the quote object that sent it.
    m_quote->onShutdown = [this] { QMetaObject::invokeMethod(this, &CTabulonWindow::ShutDown, Qt::QueuedConnection); };
    m_poller->Start();
}

void CTabulonWindow::StopQuotes()
{
    m_poller->Stop();
    m_quote.reset();
}

// Reached from the Exit item and, queued, from the quote object's shutdown notice. The timers stop
// before close(), whose closeEvent saves the settings and releases the quote object.
void CTabulonWindow::ShutDown()
{
    m_poller->running = m_poller->connected = false;
    m_update.stop();
    m_connect.stop();
    close();
}

// Works on a copy, so the poller's settings do not take on the window's current place. The rest of
// the copy is whatever the poller holds now, so changed settings must be stored there before the
// call.
void CTabulonWindow::SaveSettings()
{
    TabulonSettings s = m_poller->settings;
    // The place move() takes back (the frame's corner) and the size resize() takes back: no drift.
    s.left = pos().x() * TwipsPerPixel;
    s.top = pos().y() * TwipsPerPixel;
    // A minimised window is saved with width 0; otherwise 480 pixels become 7200.
    s.width = isMinimized() ? 0 : width() * TwipsPerPixel;
    s.height = height() * TwipsPerPixel;
    WriteTabulonIni(IniPath(), s);
}

void CTabulonWindow::closeEvent(QCloseEvent* e)
{
    SaveSettings();
    m_quote.reset();
    e->accept();
}

// Until connectionShown is set, the connection light keeps the colour from the constructor. The
// label is written only while connected, so after a lost connection it still shows the last
// workbook's name.
void CTabulonWindow::ShowLights()
{
    Paint(m_quotesLight, m_poller->running ? "#00c000" : "#ff0000");
    if (m_poller->connectionShown) Paint(m_bookLight, m_poller->connected ? "#00c000" : "#ff0000");
    if (m_poller->connected) m_bookName->setText(m_poller->workbookName);
}

// Called on each tick, so an unchanged list is left alone: three lines shown and three held under
// the same first line count as unchanged. The isEmpty test guards item(0) and first() when both
// lists are empty.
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

// Replacing m_source destroys the workbook the poller was given, so SetSource must come next, with
// no return to the event loop between them, and Reconnect only after it.
void CTabulonWindow::ApplySource()
{
    m_source = std::make_unique<SavedWorkbook>(m_poller->settings.workbook);
    m_poller->SetSource(*m_source);
    m_poller->Reconnect();
    ShowMessages();
}

void CTabulonWindow::OpenSettings()
{
    // The one settings dialog comes to the front when it is open.
    if (m_settingsDlg) {
        m_settingsDlg->show();
        m_settingsDlg->raise();
        m_settingsDlg->activateWindow();
        return;
    }
    auto* dlg = new QDialog(this);
    // m_settingsDlg is a QPointer, so it turns null by itself when the dialog is deleted on close,
    // and the next call builds a fresh one from the current settings.
    m_settingsDlg = dlg;
    dlg->setObjectName(QStringLiteral("frmSettings"));
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowTitle(QStringLiteral("Settings"));
    auto* form = new QFormLayout(dlg);
    const TabulonSettings& s = m_poller->settings;
    auto* workbook = Called(new QLineEdit(s.workbook, dlg), "tbWorkbook");
    auto* browse = Called(new QPushButton(QStringLiteral("&Browse..."), dlg), "butBrowse");
    auto* bookRow = new QHBoxLayout;
    bookRow->addWidget(workbook, 1);
    bookRow->addWidget(browse);
    auto* sheet = Called(new QLineEdit(s.sheet, dlg), "tbSheet");
    auto* first = Called(new QLineEdit(QString::number(s.firstRow), dlg), "tbStart");
    auto* last = Called(new QLineEdit(QString::number(s.lastRow), dlg), "tbEnd");
    auto* selecting = new SelectOnFocus(dlg);
    for (QLineEdit* e : {workbook, sheet, first, last})
        e->installEventFilter(selecting);
    // QFormLayout makes a label's buddy itself only when the row's field is a widget. This row
    // holds a layout, so the label is made by hand for Alt+O to reach the path field.
    auto* bookLabel = new QLabel(QStringLiteral("W&orkbook:"), dlg);
    bookLabel->setBuddy(workbook);
    form->addRow(bookLabel, bookRow);
    form->addRow(QStringLiteral("&Worksheet:"), sheet);
    form->addRow(QStringLiteral("&First row:"), first);
    form->addRow(QStringLiteral("&Last row:"), last);
    // The legend of the worksheet's columns.
    auto* legend = new QTreeWidget(dlg);
    legend->setRootIsDecorated(false);
    legend->setSelectionMode(QAbstractItemView::NoSelection);
    legend->setFocusPolicy(Qt::NoFocus);
    legend->setHeaderLabels({"Column", "Value"});
    const char* values[] = {"Symbol",     "Bid Size",    "Bid Price",    "Ask Price",   "Ask Size",
                            "Last Price", "Default Qty", "Default Acct", "Default Dest"};
    // The letter follows from the index: 0 gives A, Symbol, and 8 gives I, Default Dest.
    for (int c = 0; c < 9; ++c)
        new QTreeWidgetItem(legend, {QString(QChar(u'A' + c)), QLatin1String(values[c])});
    legend->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Needs the items in place, since the hint for a row that does not exist is -1. With a header
    // of 24, rows of 18 and a frame of 1, the height is 24 + 162 + 2 + 2 = 190, which shows the
    // nine rows without the scroll bar.
    const int row = legend->sizeHintForRow(0);
    legend->setFixedHeight(legend->header()->sizeHint().height() + 9 * row + 2 * legend->frameWidth() + 2);
    form->addRow(legend);
    auto* buttons = new QDialogButtonBox(dlg);
    QPushButton* ok = Called(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), "butOK");
    ok->setDefault(true);
    Called(buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), "butCxl");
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
        // Empty text or "2.5" fails toInt, and 0 fails the range test; the dialog then stays open
        // and the settings are untouched.
        if (!okFirst || !okLast || f < 1 || l < 1) {
            ShowMessageBox(nullptr, QStringLiteral("The rows must be whole numbers from 1."),
                           QStringLiteral("Settings"), MB_OK | MB_ICONWARNING);
            return;
        }
        TabulonSettings& s = m_poller->settings;
        s.workbook = workbook->text().trimmed();
        s.sheet = sheet->text();
        s.firstRow = f;
        s.lastRow = l;
        // Both calls read the poller's settings, so they follow the four assignments: one writes
        // them out, the other opens the new path.
        SaveSettings();
        ApplySource();
        dlg->accept();
    });
    // Wide enough for a workbook's path.
    dlg->setFixedSize(qMax(dlg->sizeHint().width(), 480), dlg->sizeHint().height());
    // Centred on the main window.
    dlg->move(frameGeometry().center() - QPoint(dlg->width() / 2, dlg->height() / 2));
    dlg->show();
    dlg->activateWindow();
}
