/*
 * Runs the window for one desk order taken from the command line. Quote events fill the quote row,
 * and quotes, fills and edits of price, commission or fee all lead to CalcQty, which proposes the
 * share quantity for the amount still open. Send builds an order from the fields and remembers its
 * client id; later events are matched to that id to add fills or to enable the button again. The
 * constructor attaches the quote and order handlers last, when the rows and totals they work on
 * exist.
 */
#include "addons/dollarorder/window/ValumoWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "addons/common/AddOnIni.h"
#include "addons/common/bus/JuxClient.h"
#include "addons/common/util/AddonForms.h"
#include "addons/dollarorder/window/ValumoDialogs.h"
#include "platform/UserNumber.h"
#include "platform/WallClock.h"
#include "platformgui/MessageBox.h"

using namespace Valumo;

namespace {
// Uses the default locale's currency format.
QString Money(double v)
{
    return QLocale().toCurrencyString(v);
}
QString Fixed(double v, int decimals)
{
    QString t = QString::number(v, 'f', decimals);
    // Drops the zero before the decimal point: 0.0125 with 4 decimals becomes .0125, while 1.5
    // with 2 decimals stays 1.50. A negative value starts with a minus sign and keeps its zero.
    if (t.startsWith(QLatin1String("0."))) t.remove(0, 1);
    return UserNumber::FromPlain(t);
}
template <class T> T* WithName(T* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}
QComboBox* Combo(QWidget* parent, const char* name)
{
    auto* c = WithName(new QComboBox(parent), name);
    // Editable, so the user can enter a value outside the list, such as a price of their own.
    c->setEditable(true);
    return c;
}
} // namespace

// folder has been moved from once m_folder is built, so m_files is made from the member. This
// requires m_folder to be declared before m_files.
CValumoWindow::CValumoWindow(CJuxClient& client, QString folder, const QStringList& args)
    : m_client(client), m_folder(std::move(folder)), m_files(m_folder)
{
    setWindowTitle(QStringLiteral("Valumo"));
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout;
    m_side = Combo(central, "cboSide");
    m_qty = WithName(new QLineEdit(central), "txtQty");
    m_update = WithName(new QCheckBox(QStringLiteral("&Update Qty"), central), "chkQty");
    m_sym = WithName(new QLineEdit(central), "txtSym");
    m_price = Combo(central, "cboPrice");
    m_acct = Combo(central, "cboAcct");
    m_dest = Combo(central, "cboDest");
    m_tif = Combo(central, "cboTif");
    m_commName = WithName(new QLineEdit(central), "txtCommName");
    m_send = WithName(new QPushButton(QStringLiteral("Se&nd"), central), "cmdSend");
    m_comm = WithName(new QLineEdit(central), "txtComm");
    m_minComm = WithName(new QLineEdit(central), "txtMinComm");
    // A starting text that LoadSettings replaces with the configured fee.
    m_secFee = WithName(new QLineEdit(QStringLiteral("41.80"), central), "txtSecFee");
    const std::pair<const char*, QWidget*> fields[] = {
        {"Si&de:", m_side},         {"&Quantity:", m_qty},     {"S&ymbol:", m_sym},    {"&Price:", m_price},
        {"&Exec Account:", m_acct}, {"Des&tination:", m_dest}, {"T&IF:", m_tif},       {"C&omm Sched:", m_commName},
        {"&Commission:", m_comm},   {"&Min Comm:", m_minComm}, {"&SEC Fee:", m_secFee}};
    // Four fields to a row, each under its label: field 5 gets its label in grid row 2 and its box
    // in row 3, both in column 1. The eleven fields leave the last column of rows 4 and 5 free for
    // the check box and Send.
    int i = 0;
    for (const auto& [label, w] : fields) {
        auto* l = new QLabel(QLatin1String(label), central);
        // The buddy makes the label's Alt letter move the focus to its field.
        l->setBuddy(w);
        grid->addWidget(l, (i / 4) * 2, i % 4);
        grid->addWidget(w, (i / 4) * 2 + 1, i % 4);
        ++i;
    }
    grid->addWidget(m_update, 4, 3);
    grid->addWidget(m_send, 5, 3);
    const auto list = [central](const char* name, const QStringList& columns, int rows) {
        auto* l = WithName(new QTreeWidget(central), name);
        l->setRootIsDecorated(false);
        l->setHeaderLabels(columns);
        l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const int row = l->fontMetrics().height() + 6;
        // The scroll bars are off, so the height must hold the header and all rows. With a font
        // height of 14 a row counts 20 pixels, and three rows take 60 plus header and frame.
        l->setFixedHeight(l->header()->sizeHint().height() + rows * row + 2 * l->frameWidth() + 2);
        return l;
    };
    m_quotes = list("lvQuotes", {"Sym", "Last", "Chg", "Bid Sz", "Bid", "Ask", "Ask Sz", "High", "Low", "Vol"}, 1);
    m_details = list("lvDetails", {"", "Account", "Total $ Amt", "Shares", "Avg Prc", "Comm", "SEC Fee"}, 3);
    // Columns wide enough for their longest texts (a 7-figure amount, "0.0125 / share"), the lists as wide
    // as their columns.
    const auto wide = [this](const char* text) { return fontMetrics().horizontalAdvance(QLatin1String(text)) + 14; };
    const int quoteWidths[] = {wide("WWWWW.W"),  wide("00000.00"), wide("-000.00"),  wide("Bid Sz0"),  wide("00000.00"),
                               wide("00000.00"), wide("Ask Sz0"),  wide("00000.00"), wide("00000.00"), wide("0000k")};
    const int detailWidths[] = {wide("Remaining"),  wide("WWWWWWWW"),       wide("$0,000,000.00"), wide("000000"),
                                wide("00000.0000"), wide("0.0125 / share"), wide("SEC Fee0")};
    int quotesWidth = 0, detailsWidth = 0;
    // The bounds 10 and 7 must match both the width arrays and the header labels above.
    for (int c = 0; c < 10; ++c) {
        m_quotes->setColumnWidth(c, quoteWidths[c]);
        quotesWidth += quoteWidths[c];
    }
    for (int c = 0; c < 7; ++c) {
        m_details->setColumnWidth(c, detailWidths[c]);
        detailsWidth += detailWidths[c];
    }
    m_quotes->setMinimumWidth(quotesWidth + 2 * m_quotes->frameWidth());
    m_details->setMinimumWidth(detailsWidth + 2 * m_details->frameWidth());
    auto* v = new QVBoxLayout(central);
    v->addLayout(grid);
    v->addWidget(m_quotes);
    v->addWidget(m_details);
    setCentralWidget(central);
    menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    menuBar()
        ->addMenu(QStringLiteral("&View"))
        ->addAction(QStringLiteral("&Settings"), this, &CValumoWindow::OpenSettings);
    menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"), this, &CValumoWindow::OpenAbout);

    // Upper case however the text comes: typed, pasted or set from the command line.
    connect(m_commName, &QLineEdit::textChanged, this, [this](const QString& t) {
        // setText below fires this signal again; the second pass finds the text in upper case and
        // returns here, which ends the recursion.
        if (t == t.toUpper()) return;
        // setText moves the cursor to the end, so its place is saved and restored for typing in
        // the middle of the text.
        const int pos = m_commName->cursorPosition();
        m_commName->setText(t.toUpper());
        m_commName->setCursorPosition(pos);
    });
    // These signals also fire while the constructor fills the fields. CalcQty then returns at
    // once, because the update box is first ticked by a quote snapshot.
    for (QLineEdit* e : {m_comm, m_minComm, m_secFee})
        connect(e, &QLineEdit::textChanged, this, &CValumoWindow::CalcQty);
    connect(m_price, &QComboBox::currentTextChanged, this, &CValumoWindow::CalcQty);
    connect(m_send, &QPushButton::clicked, this, &CValumoWindow::Send);

    const auto stopped = [](const QString& why) {
        ShowMessageBox(nullptr, why, QStringLiteral("Error loading Valumo window."), MB_OK | MB_ICONERROR);
    };
    // Settings that cannot be read stop the start-up before the accounts and the objects.
    if (!LoadSettings()) {
        stopped(m_loadError);
        return;
    }
    QString error;
    // A command-line error is held back until both objects have been tried; if they fail too,
    // their error is the one shown.
    m_desk = ReadCommandLine(args, &error);
    CJuxError e;
    // Either object's shutdown notice closes the window from the object's creation on, also after a
    // start-up that stopped at an error.
    const auto shutdown = [this] {
        // Remembered because the window may not be shown yet when close is called; showEvent then
        // closes it again.
        m_serverEnded = true;
        close();
    };
    m_quote = m_client.CreateQuote(&e);
    if (m_quote) {
        m_quote->onShutdown = shutdown;
        m_events = m_client.CreateEvents(&e);
    }
    if (m_events) {
        m_events->onShutdown = shutdown;
        m_events->SetEventMode(true, &e);
    }
    if (e || !error.isEmpty()) {
        stopped(e ? e.Text() : error);
        return;
    }
    // The order sets the precedence: LoadSettings has put in the defaults, the account's schedule
    // replaces them, and the desk order's own rate and minimum replace both. The account is known
    // once the command line has been read.
    ReadComm();
    FillCommValues();
    setWindowTitle(Caption(m_desk));
    m_side->addItems({"BUY", "SELL", "SSHRT", "SSHRT EX", "BUY CVR"});
    m_side->setCurrentText(m_desk.side);
    m_sym->setText(m_desk.symbol);
    m_sym->setReadOnly(true);
    // The read-only symbol field serves as a drag source; eventFilter does the work.
    m_sym->installEventFilter(this);
    m_commName->setText(m_desk.commName);
    m_price->addItems({"(Bid)", "(Ask)", "(Last)"});
    // Starts at the opposite side of the market: a buy at the ask, a sale at the bid.
    m_price->setCurrentText(IsBuySide(m_desk.side) ? QStringLiteral("(Ask)") : QStringLiteral("(Bid)"));
    m_dest->addItems({"AMEX", "ARCA", "CTDL", "NITE", "NSDQ", "NYSE"});
    m_dest->setCurrentText(QStringLiteral("CTDL"));
    m_tif->addItems({"IOC", "DAY"});
    m_tif->setCurrentText(QStringLiteral("DAY"));
    // The row must exist before quotes arrive, as ShowQuote does nothing without it. The zeros
    // stand until the snapshot.
    new QTreeWidgetItem(m_quotes, QStringList{m_desk.symbol, "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    // The quote's snapshot and updates arrive as events, taken once the start-up is over.
    if (!m_quote->RegisterQuote(m_desk.symbol, QStringLiteral("*"), &e)) {
        stopped(e.Text());
        return;
    }
    // The order is fixed: ShowOriginal, ShowDetails and OfferFill address these rows as 0, 1 and
    // 2.
    for (const char* row : {"Original", "Completed", "Remaining"})
        new QTreeWidgetItem(m_details, {QLatin1String(row)});
    m_fills.remaining = RoundHalfEven(m_desk.amount, 2);
    // Reads the commission and fee boxes, so it has to follow the filling of both.
    ShowOriginal();
    ShowDetails();

    // A snapshot brings the closing price along. An update passes 0, which ShowQuote ignores in
    // favour of the close it has remembered.
    m_quote->onQuoteSnap = [this](const JuxQuoteSnap& s) { ShowQuote(s, true, s.closePrice); };
    m_quote->onQuoteUpdate = [this](const JuxQuoteUpdate& u) { ShowQuote(u, false, 0); };
    m_events->onOrderConfirm = [this](const JuxOrderConfirm& c) {
        // Ties the record id to the order sent from here, so a later update that carries no client
        // id can still be recognised.
        if (c.clOrderId == m_sentId) m_sentRecord = c.orderRecordId;
    };
    m_events->onOrderUpdate = [this](const JuxOrderUpdate& u) {
        const int s = u.orderStatus;
        const bool ends = s == 5 || s == 8 || s == 9 || s == 12 || s == 16;
        // Either id is enough for a match, but an empty client id or a record id of 0 never counts
        // as one. Updates for other orders leave the button alone.
        if (ends && ((!u.clOrderId.isEmpty() && u.clOrderId == m_sentId) ||
                     (u.orderRecordId != 0 && u.orderRecordId == m_sentRecord)))
            m_send->setEnabled(true);
    };
    m_events->onTradeUpdate = [this](const JuxTradeUpdate& t) {
        // The test for an empty id matters before the first Send, when m_sentId is empty as well
        // and would compare equal.
        if (t.clOrderId.isEmpty() || t.clOrderId != m_sentId) return;
        // Adds the fill to the running totals in m_fills. When AddFill returns false, neither the
        // rows nor the quantity are refreshed.
        if (!AddFill(m_fills, t.quantity, t.execPrice, IsBuySide(m_side->currentText()), m_comm->text(),
                     m_minComm->text(), m_secFee->text(), RoundHalfEven(m_desk.amount, 2)))
            return;
        ShowDetails();
        // Comes after the totals have changed, so the next quantity is worked out from the reduced
        // remaining amount.
        CalcQty();
    };
}

CValumoWindow::~CValumoWindow() = default;

void CValumoWindow::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // The window opens where the platform puts it, but wholly on the screen; once more when the window
    // manager has framed it.
    if (!m_placed) {
        // Set at once so that a later hide and show leaves the window where the user has moved it.
        m_placed = true;
        KeepOnScreen(this);
        QMetaObject::invokeMethod(
            this, [this] { KeepOnScreen(this); }, Qt::QueuedConnection);
    }
    // orvix ended while the start-up's message box was up, before the window was shown.
    if (m_serverEnded)
        QMetaObject::invokeMethod(
            this, [this] { close(); }, Qt::QueuedConnection);
}

// Turns a drag on the symbol field into a text drag: a left press notes the start, a release
// forgets it, and a move far enough from it begins the drag. Other events pass through, so the
// field still handles its clicks.
bool CValumoWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != m_sym) return QMainWindow::eventFilter(watched, e);
    if (e->type() == QEvent::MouseButtonPress) {
        const auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::LeftButton) m_dragFrom = me->position().toPoint();
    } else if (e->type() == QEvent::MouseButtonRelease) {
        m_dragFrom.reset();
    } else if (e->type() == QEvent::MouseMove && m_dragFrom) {
        // The distance adds both directions: with a start distance of 10, a move of 6 right and 4
        // down is enough.
        const auto* me = static_cast<QMouseEvent*>(e);
        if ((me->buttons() & Qt::LeftButton) &&
            (me->position().toPoint() - *m_dragFrom).manhattanLength() >= QApplication::startDragDistance() &&
            !m_sym->text().isEmpty()) {
            // Cleared before exec, which does not return until the drop, so one press starts one
            // drag.
            m_dragFrom.reset();
            auto* data = new QMimeData;
            data->setText(m_sym->text());
            // The drag takes over the mime data, and Qt disposes of the drag itself, so neither is
            // deleted here.
            auto* drag = new QDrag(m_sym);
            drag->setMimeData(data);
            drag->exec(Qt::CopyAction);
            // Swallows the move, which the field would otherwise use to select text.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

// Runs at start-up and again after the settings are saved. It puts the default commission in the
// boxes, so callers must follow it with ReadComm and FillCommValues to restore the account's and
// the desk order's values.
bool CValumoWindow::LoadSettings()
{
    m_loadError.clear();
    m_settings = m_files.LoadIni(WallClock::Today(), m_settings, &m_loadError);
    // On an error the boxes keep their present contents; the caller shows m_loadError.
    if (!m_loadError.isEmpty()) return false;
    // On a reload each of these texts can trigger CalcQty with some boxes still old; the call at
    // the end of the reload works with the final values.
    m_secFee->setText(m_settings.secFee);
    m_side->setEnabled(m_settings.sideEnabled);
    // A default that is missing or no number shows as 0, so a desk order without any commission still
    // gets its quantity.
    m_comm->setText(QString::number(m_settings.defaultComm));
    m_minComm->setText(QString::number(m_settings.defaultMinComm));
    // Emptied first, or a reload would list the accounts twice. This also clears the chosen
    // account, which the last setCurrentText sets to the configured one.
    m_acct->clear();
    QString error;
    // This error goes to a local variable and not to m_loadError: it is shown, but the load still
    // counts as successful.
    m_acct->addItems(m_files.ReadExecAccounts(&error));
    if (!error.isEmpty()) ShowMessageBox(nullptr, error, QStringLiteral("Valumo"), MB_OK);
    m_acct->setCurrentText(m_settings.execAccount);
    return m_loadError.isEmpty();
}

void CValumoWindow::ReadComm()
{
    QString error;
    // Without a result for the account the boxes keep the defaults that LoadSettings put there.
    if (const auto comm = m_files.ReadComm(m_desk.account, m_settings, &error)) {
        m_comm->setText(comm->first);
        m_minComm->setText(comm->second);
    }
    if (!error.isEmpty()) ShowMessageBox(nullptr, error, QStringLiteral("Valumo"), MB_OK);
}

void CValumoWindow::FillCommValues()
{
    // Just a rate above 0 overrides: 0.0125 replaces the text, 0 leaves the schedule's or default
    // value standing. The minimum below follows the same rule on its own.
    if (m_desk.rate > 0) m_comm->setText(QString::number(m_desk.rate, 'g', 15));
    if (m_desk.minAmount > 0) m_minComm->setText(QString::number(m_desk.minAmount, 'g', 15));
}

// Gives the text as displayed, or an empty one while there is no row. Callers use column 1 for the
// last price, 4 for the bid and 5 for the ask.
QString CValumoWindow::Cell(int col) const
{
    QTreeWidgetItem* row = m_quotes->topLevelItem(0);
    return row ? row->text(col) : QString();
}

void CValumoWindow::ShowQuote(const JuxQuoteUpdate& q, bool snapshot, double close)
{
    QTreeWidgetItem* row = m_quotes->topLevelItem(0);
    if (!row) return;
    const auto price = [&](int col, double v, bool when) {
        if (when) row->setText(col, PriceText(v));
    };
    // In an update a price of 0 means no news, so its cells stay; a snapshot writes all of them.
    // An update with a bid of 20.15 and the other prices 0 changes just the bid and its size.
    // Size, volume and low follow the test of the price they belong with.
    const bool last = snapshot || q.lastPrice != 0, bid = snapshot || q.bidPrice != 0, ask = snapshot || q.askPrice != 0,
               high = snapshot || q.highPrice != 0;
    price(1, q.lastPrice, last);
    // A last price of 20.50 after a close of 20.00 gives a change of 0.50. The snapshot uses the
    // close it was handed, because m_prevClose is stored further down.
    price(2, q.lastPrice - (snapshot ? close : m_prevClose), last);
    if (bid) row->setText(3, QString::number(q.bidSize));
    price(4, q.bidPrice, bid);
    price(5, q.askPrice, ask);
    if (ask) row->setText(6, QString::number(q.askSize));
    price(7, q.highPrice, high);
    price(8, q.lowPrice, high);
    if (last) row->setText(9, VolumeText(q.cumVolume));
    if (snapshot) {
        m_prevClose = close;
        // From here on quantities are calculated automatically. Each further snapshot ticks the
        // box again, even if the user has cleared it.
        m_update->setChecked(true);
    }
    // Last, because CalcQty reads the prices back from the cells written above.
    CalcQty();
}

void CValumoWindow::ShowOriginal()
{
    // The desk order's row, once at the start: its fee by the desk order's side.
    const double original = RoundHalfEven(m_desk.amount, 2);
    QTreeWidgetItem* o = m_details->topLevelItem(0);
    o->setText(1, m_desk.account);
    o->setText(2, Money(original));
    o->setText(5, m_comm->text() + QStringLiteral(" / share"));
    // The fee is quoted per million dollars: a sale of 250,000 at 41.80 gives 250,000 * 41.80 /
    // 1,000,000 = 10.45. A buy shows no fee.
    o->setText(6, IsBuySide(m_desk.side)
                      ? QStringLiteral("0.0000")
                      : Fixed(RoundHalfEven(original * UserNumber::Leading(m_secFee->text()) / 1000000, 4), 4));
}

void CValumoWindow::ShowDetails()
{
    const double original = RoundHalfEven(m_desk.amount, 2);
    QTreeWidgetItem* c = m_details->topLevelItem(1);
    QTreeWidgetItem* r = m_details->topLevelItem(2);
    if (m_fills.shares == 0) {
        // Nothing filled yet: the amount and commission at 0, the other cells empty.
        c->setText(2, Money(0));
        c->setText(5, Money(0));
        r->setText(2, Money(original));
        return;
    }
    // A negative net shows a bare 0 instead of an amount.
    c->setText(2, m_fills.net < 0 ? QStringLiteral("0") : Money(m_fills.completed));
    // This cell and the average price below are read back by OfferFill for its dialog, so a change
    // of column or format affects that too.
    c->setText(3, QString::number(m_fills.shares));
    c->setText(4, Fixed(m_fills.avgPrice, 4));
    c->setText(5, Fixed(m_fills.commission, 2));
    // A buy's fill leaves the fee cell as it was.
    if (!IsBuySide(m_side->currentText())) c->setText(6, Fixed(m_fills.secFee, 4));
    r->setText(2, Money(m_fills.remaining));
}

// Recalculates the quantity from the texts on screen and does nothing while the update box is
// clear, so a quantity typed by hand then stays.
void CValumoWindow::CalcQty()
{
    if (!m_update || !m_update->isChecked()) return;
    QuantityInputs in;
    // The desk order's side decides the formula, whatever the side box shows.
    in.buy = IsBuySide(m_desk.side);
    in.priceChoice = m_price->currentText();
    in.last = Cell(1);
    in.bid = Cell(4);
    in.ask = Cell(5);
    in.commission = m_comm->text();
    in.minCommission = m_minComm->text();
    in.secFee = m_secFee->text();
    // Until the first fill the whole desk amount is open; after that it is what the fills have
    // left.
    in.remaining = m_fills.shares ? m_fills.remaining : RoundHalfEven(m_desk.amount, 2);
    // The commission paid as the Completed row shows it, to the cent.
    in.commissionPaid = QString::number(m_fills.commission, 'f', 2).toDouble();
    in.method = in.buy ? m_settings.calcMethod : m_settings.sellCalcMethod;
    // The qualifier is needed: inside this member the plain name would find the member itself and
    // not the namespace's function.
    const QuantityResult r = Valumo::CalcQty(in);
    if (!r.error.isEmpty()) {
        ShowMessageBox(nullptr, r.error, QStringLiteral("Valumo"), MB_OK | MB_ICONWARNING);
        return;
    }
    // No share count without an error is not reported either; the box keeps its last quantity.
    if (!r.shares) return;
    m_qty->setText(QString::number(*r.shares));
    // OfferFill sets m_offered, which goes into this test so that recalculations after the offer
    // can take it into account.
    if (ShouldOfferFill(*r.shares, m_desk.hasRecord, m_offered, m_fills.shares)) OfferFill();
}

// Uses the current number, then stores the following one in the file at once, so the next start
// continues from there. Each call uses up a number, for orders as well as for fill reports, which
// pass an empty account.
QString CValumoWindow::NextId(const QString& account)
{
    const QString id = ClientOrderId(account, WallClock::Today(), m_settings.seqNum);
    m_settings.seqNum = NextSeq(m_settings.seqNum);
    m_files.WriteSeqNum(m_settings.seqNum);
    return id;
}

void CValumoWindow::Send()
{
    // The quantity's leading number; a text after it is refused by the order's own check.
    if (UserNumber::Leading(m_qty->text()) < 1) return;
    // Filled by position, with bid, ask and last taken from columns 4, 5 and 1. Neighbouring
    // entries are all texts, so two of them swapped would still compile.
    SendInputs in{m_acct->currentText(),
                  m_sym->text(),
                  m_qty->text(),
                  m_side->currentText(),
                  m_dest->currentText(),
                  m_commName->text(),
                  m_tif->currentText(),
                  m_price->currentText(),
                  Cell(4),
                  Cell(5),
                  Cell(1),
                  m_settings.arcaNow,
                  m_settings.convNyOdd};
    QString error;
    // Built without a client id, which is assigned below once the order has passed its checks.
    auto o = BuildOrder(in, {}, &error);
    if (!o) {
        ShowMessageBox(nullptr, error, QStringLiteral("Valumo"), MB_OK | MB_ICONWARNING);
        return;
    }
    // A number is used up by an order that goes to orvix, never by one refused here.
    o->clientOrderId = NextId(o->account);
    // Keeps the box in step when BuildOrder has settled on DAY in place of the choice shown.
    if (o->tifShownDay) m_tif->setCurrentText(QStringLiteral("DAY"));
    CJuxError e;
    auto order = m_client.CreateOrder(&e);
    if (order) {
        order->SetAccount(o->account, &e);
        order->SetSymbol(o->symbol, &e);
        order->SetQuantity(o->quantity, &e);
        order->SetSide(o->side, &e);
        order->SetDestination(o->destination, &e);
        order->SetCommissionName(o->commName, &e);
        order->SetTif(o->tif, &e);
        order->SetPriceType(5, &e);
        if (!o->execInst.isEmpty()) order->SetExecInst(o->execInst, &e);
        order->SetLimitPrice(o->limitPrice, &e);
        order->SetClientOrderId(o->clientOrderId, &e);
    }
    // One error object runs through all the setters; if it holds an error by now, the order is not
    // submitted and the message below tells why.
    const qint32 result = order && !e ? order->SubmitOrder(&e) : 0;
    if (e) {
        ShowMessageBox(nullptr, e.Text(), QStringLiteral("Valumo"), MB_OK | MB_ICONWARNING);
        return;
    }
    if (result < 0) {
        // The number, and what it means.
        ShowMessageBox(nullptr,
                       QStringLiteral("SubmitOrder Error: ") + QString::number(result) + QStringLiteral("\r\n") +
                           SubmitErrorText(result),
                       QStringLiteral("Valumo"), MB_OK);
        // Like the error exit above, this leaves Send enabled and m_sentId unchanged, so the user
        // can correct the fields and send again under a new number.
        return;
    }
    // Stays disabled until an update reports this order as ended, which keeps a second order from
    // going out meanwhile.
    m_send->setEnabled(false);
    // From here on confirmations and fills are matched to this order; fills under an earlier id
    // are no longer counted.
    m_sentId = o->clientOrderId;
}

void CValumoWindow::OfferFill()
{
    // Set before the dialog opens, as quotes keep arriving and calling CalcQty while it is up.
    m_offered = true;
    QTreeWidgetItem* completed = m_details->topLevelItem(1);
    // Taken from the Completed row as it stands now; fills that arrive while the dialog is open do
    // not change its fields. An empty cell gives 0.
    const qint32 qty = completed->text(3).toInt();
    const double price = UserNumber::Leading(completed->text(4));
    auto* dlg = new CFillDetailsDialog(this, qty, price, m_dest->currentText(),
                                       [this](qint32 q, double p, const QString& d) { ReportFill(q, p, d); });
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->show();
    dlg->activateWindow();
}

// Makes two reports on the desk order, each through an order object of its own: one adjusts its
// quantity, the other books the fill. A refusal of the first does not hold back the second;
// messages are collected and shown together at the end.
void CValumoWindow::ReportFill(qint32 qty, double price, const QString& dest)
{
    const QString key = AddOnAccessKey(m_folder);
    QStringList refused;
    CJuxError e;
    if (auto a = m_client.CreateOrder(&e)) {
        a->SetQuantity(qty, &e);
        a->SetLeavesQuantity(qty, &e);
        const QVariantList r =
            a->Call(QStringLiteral("ReportExternalFill"), {key, m_desk.recordId, NextId(QString())}, &e);
        if (e)
            refused << e.Text();
        else if (r.value(0).toInt() < 0)
            refused << QStringLiteral("The desk order was not adjusted (%1).").arg(r.value(0).toInt());
    }
    if (auto b = m_client.CreateOrder(&e)) {
        b->SetQuantity(qty, &e);
        // The dialog passes the price through single precision, which turns 12.3 into about
        // 12.3000002; rounding to 5 decimals brings back 12.3.
        b->SetLimitPrice(RoundHalfEven(price, 5), &e);
        b->SetDestination(dest, &e);
        const QVariantList r = b->Call(QStringLiteral("ReportExternalFillEx"),
                                       {key, m_desk.recordId, NextId(QString()), 0, QStringLiteral("A")}, &e);
        if (e)
            refused << e.Text();
        else if (r.value(0).toInt() < 0)
            refused << QStringLiteral("The fill was not booked (%1).").arg(r.value(0).toInt());
    }
    if (!refused.isEmpty())
        ShowMessageBox(nullptr, refused.join(u'\n'), QStringLiteral("Fill Details"), MB_OK | MB_ICONWARNING);
}

void CValumoWindow::OpenSettings()
{
    // The one settings dialog comes to the front when it is open.
    if (!m_settingsDlg) {
        // The callback runs after OK has written the file. It repeats the start-up's order of
        // defaults, account schedule and desk order, without which saving would leave the plain
        // defaults in the commission boxes.
        auto* dlg = new CSettingsDialog(this, m_files, [this] {
            if (!LoadSettings())
                ShowMessageBox(nullptr, m_loadError, QStringLiteral("Error loading Valumo window."),
                               MB_OK | MB_ICONERROR);
            ReadComm();
            FillCommValues();
            CalcQty();
        });
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        // The test above relies on this pointer turning null once the dialog has deleted itself on
        // closing.
        m_settingsDlg = dlg;
    }
    m_settingsDlg->show();
    m_settingsDlg->raise();
    m_settingsDlg->activateWindow();
}

void CValumoWindow::OpenAbout()
{
    if (!m_aboutDlg) {
        auto* dlg = new CAboutDialog(this);
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        // 500 twips are 33 pixels right of and below the window's corner. Done on creation alone,
        // so a dialog that is still open stays where the user has moved it.
        PlaceInTwips(dlg, pos(), 500, 500);
        m_aboutDlg = dlg;
    }
    m_aboutDlg->show();
    m_aboutDlg->raise();
    m_aboutDlg->activateWindow();
}
