#include "addons/slicer/app/window/ParceloWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPalette>
#include <QPushButton>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "addons/common/bus/JuxClient.h"
#include "addons/slicer/SlicerRules.h"
#include "addons/slicer/app/dialogs/ParceloDialogs.h"

using namespace Slicer;

namespace {
constexpr double TwipsPerPixel = 15;
const QString Title = QStringLiteral("Parcelo");

QComboBox* Combo(QWidget* parent, const QStringList& items = {})
{
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    c->addItems(items);
    c->setCurrentIndex(-1);
    return c;
}

void Fill(QTreeWidget* list, const QList<QStringList>& rows)
{
    while (list->topLevelItemCount() > rows.size())
        delete list->takeTopLevelItem(list->topLevelItemCount() - 1);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QTreeWidgetItem* item = list->topLevelItem(int(r));
        if (!item) item = new QTreeWidgetItem(list);
        for (qsizetype c = 0; c < rows[r].size(); ++c)
            if (item->text(int(c)) != rows[r][c]) item->setText(int(c), rows[r][c]);
    }
}
} // namespace

CParceloWindow::CParceloWindow(CJuxClient& client, QString folder)
    : m_client(client), m_folder(std::move(folder)), m_ini(QDir(m_folder).filePath(QStringLiteral("slicer.ini"))),
      m_bus(client)
{
    setWindowTitle(Title);
    setAcceptDrops(true);
    auto* central = new QWidget(this);
    auto* panel = new QGroupBox(central);
    BuildPanel(panel);
    m_clock = new QLabel(central);
    QFont big = m_clock->font();
    big.setPointSize(18);
    big.setBold(true);
    m_clock->setFont(big);
    const auto header = [&](const char* text) {
        auto* l = new QLabel(QLatin1String(text), central);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("background: rgb(255,255,192); color: black; border: 1px solid gray;"));
        return l;
    };
    m_parents = new QTreeWidget(central);
    m_parents->setHeaderLabels({"Status", "Symbol", "Side", "Total Qty", "Order Price", "Dest.", "Acct", "Interval",
                                "Order Id", "Exec Qty", "Lvs Qty", "WorkingOrder"});
    m_pending = new QTreeWidget(central);
    m_pending->setHeaderLabels({"Slice",
                                "Status",
                                "Send Time",
                                "Side",
                                "Total Qty",
                                "Slice Qty",
                                "Symbol",
                                "Ord Price",
                                "Mod",
                                "Acct",
                                "Dest.",
                                "Exp. Time",
                                "Exp. Action",
                                "Exec Qty",
                                "Lvs Qty",
                                "RecId",
                                "ClOrdId",
                                "Parent Order Id",
                                "Parent Record ID",
                                "Fwd Desk",
                                "Covered",
                                "OpenClose",
                                "Strike",
                                "Maturity",
                                "PutCall"});
    m_quotes = new QTreeWidget(central);
    m_quotes->setHeaderLabels({"Symbol", "Bid", "Ask", "Last"});
    for (QTreeWidget* t : {m_parents, m_pending, m_quotes})
        t->setRootIsDecorated(false);
    QLabel* quotesHeader = header("Quotes");
    auto* v = new QVBoxLayout(central);
    v->addWidget(panel);
    v->addWidget(m_clock);
    v->addWidget(header("Parent Orders"));
    // A resize widens the two lists; their heights stay (2775 twips each).
    for (QTreeWidget* t : {m_parents, m_pending})
        t->setFixedHeight(int(2775 / TwipsPerPixel));
    v->addWidget(m_parents);
    v->addWidget(header("Slices"));
    v->addWidget(m_pending);
    // The quote list keeps its own size at the left: 4335 by 1575 twips, its header as wide.
    m_quotes->setFixedSize(int(4335 / TwipsPerPixel), int(1575 / TwipsPerPixel));
    quotesHeader->setFixedWidth(m_quotes->width());
    m_quotes->header()->setSectionResizeMode(QHeaderView::Stretch);
    v->addWidget(quotesHeader, 0, Qt::AlignLeft);
    v->addWidget(m_quotes, 0, Qt::AlignLeft);
    v->addStretch(1);
    setCentralWidget(central);

    QMenu* actions = menuBar()->addMenu(QStringLiteral("&Actions"));
    QMenu* utilities = actions->addMenu(QStringLiteral("&Utilities"));
    utilities->addAction(QStringLiteral("Mark All Open Orders Closed"), this, [this] {
        if (QMessageBox::question(this, QStringLiteral("Order Maint."),
                                  QStringLiteral("Do you want to mark all orders closed?")) == QMessageBox::Yes &&
            !m_db.ClearLeavesQuantities())
            QMessageBox::warning(this, Title, m_db.LastError());
    });
    utilities->addAction(QStringLiteral("Clear Trade Database"), this, [this] {
        if (QMessageBox::question(this, QStringLiteral("Order Maint."),
                                  QStringLiteral("Do you want to delete trading data from the slicer database?")) !=
            QMessageBox::Yes)
            return;
        if (m_db.ClearTradeDatabase())
            QMessageBox::information(this, Title, QStringLiteral("Trading data cleared."));
        else
            QMessageBox::warning(this, Title, m_db.LastError());
    });
    // Exit drops the quote subscriptions first; a close by the window's own button does not.
    actions->addAction(QStringLiteral("E&xit"), this, [this] {
        m_bus.DeregisterAllQuotes();
        close();
    });
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    for (const char* fixed : {"Pending Slices", "Orders"}) {
        QAction* a = view->addAction(QLatin1String(fixed));
        a->setCheckable(true);
        a->setChecked(true);
        a->setEnabled(false);
    }
    m_quotesShown = view->addAction(QStringLiteral("Quotes"));
    m_quotesShown->setCheckable(true);
    connect(m_quotesShown, &QAction::toggled, this, [this, quotesHeader](bool on) {
        const int h = m_quotes->height() + quotesHeader->height();
        m_quotes->setVisible(on);
        quotesHeader->setVisible(on);
        if (isVisible()) resize(width(), height() + (on ? h : -h));
    });
    view->addSeparator();
    view->addAction(QStringLiteral("&Settings..."), this, &CParceloWindow::OpenSettings);
    menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("About"), this, [this] {
        auto* about = new CAboutDialog(this);
        about->show();
        about->activateWindow();
    });

    QString error;
    m_cfg = m_ini.Load(QDate::currentDate(), &error);
    if (!error.isEmpty()) QMessageBox::critical(this, Title, error);
    m_acct->setCurrentText(m_cfg.acct);
    m_start->setTime(m_cfg.start);
    m_end->setTime(m_cfg.end);
    m_inter->setText(QString::number(m_cfg.interval));
    m_quotesShown->setChecked(m_cfg.quotesShown);
    m_quotes->setVisible(m_cfg.quotesShown);
    quotesHeader->setVisible(m_cfg.quotesShown);
    resize(int(m_cfg.width.value_or(12630) / TwipsPerPixel), int(m_cfg.height.value_or(11565) / TwipsPerPixel));
    if (m_cfg.left && m_cfg.top) move(int(*m_cfg.left / TwipsPerPixel), int(*m_cfg.top / TwipsPerPixel));

    if (!m_db.Open(m_folder)) {
        QMessageBox::critical(this, Title,
                              QStringLiteral("The slicer database cannot be opened.\r\n") + m_db.LastError());
        return;
    }
    m_acct->addItems(m_db.Accounts());
    m_acct->setCurrentText(m_cfg.acct);
    m_dest->addItems(m_db.Destinations(true));

    CJuxError e;
    if (!m_bus.Open(&e)) {
        QMessageBox::critical(this, Title, QStringLiteral("Orvix could not be reached.\r\n") + e.Text());
        return;
    }

    SliceEngine::Ports ports;
    m_bus.Connect(ports, [this](const QString& why) {
        QMessageBox::critical(this, Title, QStringLiteral("There was an error sending the order.\r\n") + why);
    });
    ports.journal = [this](const JournalEntry& j) {
        if (!m_db.JournalSlice(j, QDateTime::currentDateTime()))
            Message(Title, QStringLiteral("The order could not be journalled.\r\n") + m_db.LastError());
    };
    ports.journalUpdate = [this](const OrderUpdate& u, QTime t) { m_db.UpdateOrderStatus(u, t); };
    ports.journalReject = [this](const QString& clOrderId) { m_db.RecordReject(clOrderId); };
    ports.saveSeqNum = [this](int next) { m_ini.WriteSeqNum(next); };
    ports.message = [this](const QString& caption, const QString& text) { Message(caption, text); };
    ports.error = [this](const QString& caption, const QString& text) { QMessageBox::critical(this, caption, text); };
    m_engine = std::make_unique<SliceEngine>(ports);
    m_engine->seqNum = m_cfg.seqNum;

    m_bus.onOrderUpdate = [this](const OrderUpdate& u) {
        m_engine->OnOrderUpdate(u);
        ShowLists();
    };
    m_bus.onOrderReject = [this](const QString& clOrderId) {
        m_engine->OnOrderReject(clOrderId);
        ShowLists();
    };
    m_bus.onShutdown = [this] { close(); };
    m_bus.onQuote = [this](const JuxQuoteUpdate& q, bool snapshot) {
        m_engine->OnQuote(q.symbol, q.bidPrice, q.askPrice, q.lastPrice, snapshot);
        ShowLists();
    };
    const auto failed = [this](int n) {
        if (n > 0) QMessageBox::warning(this, Title, QStringLiteral("%1 cancel(s) could not be sent to Orvix.").arg(n));
        ShowLists();
    };
    const auto selected = [](QTreeWidget* list) {
        QTreeWidgetItem* item = list->currentItem();
        return item && item->isSelected() ? list->indexOfTopLevelItem(item) : -1;
    };
    m_pending->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_parents->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto action = [](QTreeWidget* list, const char* text, auto run) {
        auto* a = new QAction(QLatin1String(text), list);
        QObject::connect(a, &QAction::triggered, list, run);
        list->addAction(a);
    };
    action(m_pending, "Edit Selected Slice", [=, this] { EditSlice(selected(m_pending)); });
    connect(m_pending, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { EditSlice(m_pending->indexOfTopLevelItem(item)); });
    m_pending->header()->setSectionsClickable(true);
    connect(m_pending->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_engine->SortSlices(column);
        m_pending->header()->setSortIndicatorShown(true);
        m_pending->header()->setSortIndicator(column,
                                              m_engine->SortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
        ShowLists();
    });
    action(m_pending, "Delete Selected Pending Slice", [=, this] {
        m_engine->DeleteSlice(selected(m_pending));
        ShowLists();
    });
    action(m_pending, "Delete All Pending Slices", [this] {
        m_engine->DeleteAllPending();
        ShowLists();
    });
    auto* separator = new QAction(m_pending);
    separator->setSeparator(true);
    m_pending->addAction(separator);
    action(m_pending, "Cancel Selected Open Order", [=, this] { failed(m_engine->CancelSlice(selected(m_pending))); });
    action(m_pending, "Cancel All Open Orders", [=, this] { failed(m_engine->CancelAllOpen()); });
    action(m_parents, "Cancel Selected Order", [=, this] {
        const int row = selected(m_parents);
        if (row >= 0) failed(m_engine->CancelParent(m_engine->parents[row][PaOrderId]));
    });
    action(m_parents, "Cancel All Orders", [=, this] { failed(m_engine->CancelAllParents()); });
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_clock->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
        m_engine->Tick();
        ShowLists();
    });
    m_timer.start(500);
    CalcSliceCount();
    m_ready = true;
}

CParceloWindow::~CParceloWindow() = default;

void CParceloWindow::BuildPanel(QWidget* panel)
{
    m_side = Combo(panel, {"BUY", "SELL", "SHORT"});
    m_qty = new QLineEdit(panel);
    m_sym = new QLineEdit(panel);
    m_price = Combo(panel, {"(Bid)", "(Ask)", "(Last)", "MKT"});
    m_mod = new QLineEdit(QStringLiteral("0.00"), panel);
    m_dest = Combo(panel);
    m_acct = Combo(panel);
    m_strike = Combo(panel);
    m_exp = Combo(panel);
    m_pc = Combo(panel, {"Call", "Put"});
    m_covered = Combo(panel, {"Covered", "Uncovered"});
    m_oc = Combo(panel, {"Open", "Close"});
    m_start = new QTimeEdit(panel);
    m_end = new QTimeEdit(panel);
    for (QTimeEdit* t : {m_start, m_end})
        t->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    m_inter = new QLineEdit(panel);
    m_slices = new QLineEdit(panel);
    m_total = new QLineEdit(panel);
    m_total->setReadOnly(true);
    m_expAct = Combo(panel, {"N - Do Nothing", "X - Cancel", "M - Change to MKT", "U - Update to Current Price"});
    m_desk = new QLabel(panel);
    auto* send = new QPushButton(QStringLiteral("Se&nd"), panel);
    QGridLayout* grid = FieldGrid(panel,
                                  {{"Side:", m_side},
                                   {"Quantity per slice:", m_qty},
                                   {"Symbol:", m_sym},
                                   {"Price:", m_price},
                                   {"Modifier:", m_mod},
                                   {"Destination:", m_dest},
                                   {"Account:", m_acct},
                                   {"Strike:", m_strike},
                                   {"Expiration", m_exp},
                                   {"Put/Call:", m_pc},
                                   {"Covered:", m_covered},
                                   {"Open/Close:", m_oc},
                                   {"Start Time:", m_start},
                                   {"End Time:", m_end},
                                   {"Interval (minutes)", m_inter},
                                   {"Number of Slices:", m_slices},
                                   {"Total Qty:", m_total},
                                   {"Expiration Action:", m_expAct}},
                                  6);
    grid->addWidget(m_desk, 6, 4);
    grid->addWidget(send, 6, 5);
    for (QWidget* w : {m_strike, m_exp, m_pc, m_covered, m_oc})
        EnableField(w, false);
    for (QObject* o : {static_cast<QObject*>(m_qty), static_cast<QObject*>(m_inter), static_cast<QObject*>(m_slices),
                       static_cast<QObject*>(m_mod), static_cast<QObject*>(m_sym), static_cast<QObject*>(m_side),
                       static_cast<QObject*>(m_price), static_cast<QObject*>(m_expAct)})
        o->installEventFilter(this);
    // A double click on the start time sets it to the time of day (the click lands on the box's text).
    m_start->installEventFilter(this);
    for (QLineEdit* text : m_start->findChildren<QLineEdit*>())
        text->installEventFilter(this);
    connect(send, &QPushButton::clicked, this, &CParceloWindow::SendParent);
    connect(m_qty, &QLineEdit::textChanged, this, &CParceloWindow::CalcSliceCount);
    connect(m_inter, &QLineEdit::textChanged, this, &CParceloWindow::CalcSliceCount);
    connect(m_start, &QTimeEdit::timeChanged, this, &CParceloWindow::CalcSliceCount);
    connect(m_end, &QTimeEdit::timeChanged, this, &CParceloWindow::CalcSliceCount);
    connect(m_slices, &QLineEdit::textChanged, this,
            [this] { m_total->setText(TotalQuantity(m_qty->text(), m_slices->text())); });
    connect(m_sym, &QLineEdit::editingFinished, this, &CParceloWindow::SymbolLeft);
}

bool CParceloWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == m_start || (watched->parent() == m_start && qobject_cast<QLineEdit*>(watched)))) {
        m_start->setTime(QTime::currentTime());
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const int vk = k->key() == Qt::Key_Left    ? 37
                       : k->key() == Qt::Key_Up    ? 38
                       : k->key() == Qt::Key_Right ? 39
                       : k->key() == Qt::Key_Down  ? 40
                                                   : 0;
        const std::pair<QLineEdit*, NumField> numeric[] = {{m_qty, NumField::Qty},
                                                           {m_inter, NumField::Interval},
                                                           {m_slices, NumField::Slices},
                                                           {m_mod, NumField::Mod}};
        for (const auto& [edit, field] : numeric)
            if (watched == edit) {
                if (edit == m_slices) m_slices->setPalette(QPalette());
                if (const auto next = StepField(field, vk ? vk : 0, edit->text())) {
                    edit->setText(*next);
                    if (vk) return true;
                }
            }
        if (watched == m_sym && !k->text().isEmpty() && k->text()[0].isPrint()) {
            m_sym->insert(QString(SymbolChar(k->text()[0])));
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(event);
        const std::tuple<QComboBox*, PickList, QWidget*> lists[] = {{m_side, PickList::Side, m_qty},
                                                                    {m_price, PickList::Price, m_mod},
                                                                    {m_expAct, PickList::ExpAction, nullptr}};
        for (const auto& [combo, list, next] : lists)
            if (watched == combo && k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z) {
                const QString text = PickText(list, k->key());
                if (text.isEmpty()) continue;
                combo->setCurrentText(text);
                if (next) next->setFocus();
                return true;
            }
    }
    return QMainWindow::eventFilter(watched, event);
}

void CParceloWindow::CalcSliceCount()
{
    bool before = false;
    SliceCountFault fault = SliceCountFault::None;
    const auto n = SliceCount(m_start->time(), m_end->time(), m_inter->text(), &before, &fault);
    if (before) {
        QMessageBox::warning(this, Title, QStringLiteral("Start time is after end time."),
                             QMessageBox::Ok | QMessageBox::Cancel);
        return;
    }
    const QString failed = QStringLiteral("There was an error calculating the number of slices.\r\n6 Overflow");
    if (fault == SliceCountFault::NotANumber) m_total->clear();
    if (fault == SliceCountFault::Overflow) Message(Title, failed);
    if (!n) return;
    m_slices->setText(QString::number(*n));
    // A computed count shows blue: the classic blue on a light field, the dark look's blue on a dark one
    // (the classic blue hardly reads there). Typing in the field gives it the normal text colour again.
    QPalette computed;
    const bool darkField = m_slices->palette().color(QPalette::Base).lightness() < 128;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        computed.setColor(group, QPalette::Text, darkField ? QColor(88, 184, 254) : QColor(0, 0, 255));
    m_slices->setPalette(computed);
    // The total from the quantity and the count (the count's own change runs only when its text changed);
    // a product past 32 bits is reported.
    if (m_qty->text().isEmpty()) return;
    m_total->setText(TotalQuantity(m_qty->text(), m_slices->text()));
    const auto qty = ReadLong(m_qty->text());
    if (qty && qint64(*qty) * *n != qint64(qint32(qint64(*qty) * *n))) Message(Title, failed);
}

void CParceloWindow::EnableField(QWidget* field, bool on)
{
    field->setEnabled(on);
    for (QLabel* l : field->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->buddy() == field) l->setEnabled(on);
}

void CParceloWindow::SymbolLeft()
{
    const OptionDecode d = DecodeOptionSymbol(m_sym->text(), QDate::currentDate());
    m_option = d.option;
    if (!d.option) {
        m_dest->clear();
        m_dest->addItems(m_db.Destinations(true));
        m_dest->setCurrentText(StockDestination(m_sym->text(), m_cfg.listedDest, m_cfg.otcDest));
        for (QComboBox* c : {m_strike, m_exp, m_pc, m_covered, m_oc}) {
            EnableField(c, false);
            c->setCurrentText(QString());
        }
    } else {
        m_dest->clear();
        m_dest->addItems(OptionExchanges());
        for (QComboBox* c : {m_strike, m_exp, m_pc, m_covered, m_oc})
            EnableField(c, true);
        m_covered->setCurrentText(QStringLiteral("Covered"));
        m_oc->setCurrentText(QStringLiteral("Open"));
        m_strike->clear();
        // The long form's strike, expiration and put/call come from the symbol alone, also when it
        // does not decode (their labels stay enabled).
        if (d.longForm)
            for (QComboBox* c : {m_strike, m_exp, m_pc})
                c->setEnabled(false);
        if (d.error) {
            Message(Title, QStringLiteral("Error decoding option symbol."));
        } else {
            m_strike->addItems(d.strikes);
            m_strike->setCurrentText(d.strike);
            m_exp->setCurrentText(d.expiry);
            if (!d.putCall.isEmpty()) m_pc->setCurrentText(d.putCall);
        }
    }
    if (const auto price = DefaultPrice(m_side->currentText(), m_cfg.buyPrice, m_cfg.sellPrice))
        m_price->setCurrentText(*price);
}

bool CParceloWindow::Drop(const QString& text)
{
    const auto d = ReadDropText(text);
    if (!d) return false;
    m_side->setCurrentText(d->side);
    m_sym->setText(d->symbol);
    m_price->setCurrentText(d->price);
    m_deskQty = d->deskQty;
    m_acct->setCurrentText(d->account);
    m_deskRecordId = d->recordId;
    m_fwdDesk = d->fwdDesk;
    m_inter->setText(QString::number(m_cfg.interval));
    m_dest->setCurrentText(StockDestination(d->symbol, m_cfg.listedDest, m_cfg.otcDest));
    m_qty->clear();
    m_total->setText(QString::number(m_deskQty));
    m_desk->setText(QStringLiteral("Desk: ") + QString::number(m_deskQty));
    const auto slices = ReadLong(m_slices->text());
    if (slices && *slices >= 1) m_qty->setText(QString::number(m_deskQty / *slices));
    return true;
}

void CParceloWindow::dragEnterEvent(QDragEnterEvent* e)
{
    if (e->mimeData()->hasText()) e->acceptProposedAction();
}

void CParceloWindow::dropEvent(QDropEvent* e)
{
    if (e->mimeData()->hasText() && Drop(e->mimeData()->text())) e->acceptProposedAction();
}

void CParceloWindow::SendParent()
{
    if (!m_ready) return;
    ParentEntry e;
    e.side = m_side->currentText();
    e.qty = m_qty->text();
    e.symbol = m_sym->text();
    e.price = m_price->currentText();
    e.mod = m_mod->text();
    e.dest = m_dest->currentText();
    e.acct = m_acct->currentText();
    e.start = m_start->time();
    e.end = m_end->time();
    e.interval = m_inter->text();
    e.slices = m_slices->text();
    e.totalQty = m_total->text();
    e.expAction = m_expAct->currentText();
    e.covered = m_covered->currentText();
    e.openClose = m_oc->currentText();
    e.strike = m_strike->currentText();
    e.expiry = m_exp->currentText();
    e.putCall = m_pc->currentText();
    e.option = m_option;
    e.deskQty = m_deskQty;
    e.deskRecordId = m_deskRecordId;
    e.fwdDesk = m_fwdDesk;
    e.ignoreTotalQty = m_cfg.ignoreTotalQty;
    EntryField focus = EntryField::None;
    bool critical = false;
    const QString problem = CheckEntry(e, QTime::currentTime(), &focus, &critical);
    if (!problem.isEmpty()) {
        QMessageBox box(critical ? QMessageBox::Critical : QMessageBox::NoIcon, Title, problem, QMessageBox::Ok, this);
        box.exec();
        const std::pair<EntryField, QWidget*> fields[] = {
            {EntryField::Interval, m_inter}, {EntryField::Qty, m_qty},         {EntryField::Symbol, m_sym},
            {EntryField::Price, m_price},    {EntryField::Dest, m_dest},       {EntryField::Slices, m_slices},
            {EntryField::ExpAction, m_expAct}, {EntryField::Acct, m_acct},
        };
        for (const auto& [field, widget] : fields)
            if (field == focus) widget->setFocus();
        return;
    }
    if (!WriteSlicerLog(m_folder, ParentLogLine(e), QDateTime::currentDateTime())) {
        QMessageBox::critical(this, Title,
                              QStringLiteral("There was an error generating the parent order.\r\n"
                                             "75 - The log file cannot be written."));
        return;
    }
    const QString trimmed = e.symbol.trimmed();
    bool listed = false;
    for (const QuoteRow& q : m_engine->quotes)
        listed = listed || q.symbol.trimmed() == e.symbol;
    if (!listed) {
        m_engine->quotes.append({e.symbol, {}, {}, {}});
        const QString sub = m_option ? e.symbol.chopped(2) : trimmed;
        m_bus.RegisterQuote(sub, m_option);
    }
    const QString id = QString::number(m_cfg.parentSeqNum);
    m_engine->AddParent(MakeParentRow(e, id), MakeSlices(e, id));
    m_deskQty = m_deskRecordId = 0;
    m_fwdDesk = false;
    m_desk->clear();
    m_ini.WriteParentSeqNum(++m_cfg.parentSeqNum);
    ShowLists();
}

void CParceloWindow::EditSlice(int index)
{
    if (!m_engine) return;
    if (!m_editor) {
        m_editor = new CSliceEditor(this, *m_engine, m_db.Accounts(), m_db.Destinations(true), [this] { ShowLists(); });
        m_editor->show();
    }
    m_editor->move(pos() + QPoint(500, 6500) / int(TwipsPerPixel));
    m_editor->raise();
    m_editor->activateWindow();
    m_editor->LoadOrder(index);
}

void CParceloWindow::OpenSettings()
{
    if (!m_ready) return;
    if (!m_settings) {
        m_settings = new CSettingsDialog(this, m_ini, m_db, [this] {
            m_acct->clear();
            m_acct->addItems(m_db.Accounts());
            m_dest->clear();
            m_dest->addItems(m_db.Destinations(true));
            m_ini.ReadDefaults(m_cfg);
            m_acct->setCurrentText(m_cfg.acct);
        });
        m_settings->show();
    }
    m_settings->move(pos() + QPoint(500, 500) / int(TwipsPerPixel));
    m_settings->raise();
    m_settings->activateWindow();
}

void CParceloWindow::Message(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, this);
    box.exec();
}

void CParceloWindow::ShowLists()
{
    if (!m_engine) return;
    QList<QStringList> slices;
    for (const SliceRow& s : m_engine->slices)
        slices.append(s.cols);
    Fill(m_parents, m_engine->parents);
    Fill(m_pending, slices);
    QList<QStringList> quotes;
    for (const QuoteRow& q : m_engine->quotes)
        quotes.append({q.symbol, q.bid, q.ask, q.last});
    Fill(m_quotes, quotes);
}

void CParceloWindow::closeEvent(QCloseEvent* e)
{
    m_timer.stop();
    const QRect g = geometry();
    m_ini.Save(g.y() * TwipsPerPixel, g.x() * TwipsPerPixel, g.height() * TwipsPerPixel, g.width() * TwipsPerPixel,
               m_quotesShown->isChecked());
    e->accept();
}
