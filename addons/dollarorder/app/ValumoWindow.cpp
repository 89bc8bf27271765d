/*
 * Shows and works one desk order: it keeps the quantity in step with quotes, fills and fees, sends
 * the order and offers to report its fills. The constructor reads switches and settings, connects
 * to the bus, fills the boxes, sets the callbacks and only then registers the quote. Quotes enter
 * through ShowQuote and fills through AddFill into m_fills; both end in CalcQty, as do edits of
 * the price and fee boxes. CalcQty rewrites the quantity and opens OfferFill once it reaches 0.
 * Send stores the order's id in m_sentId, against which the event callbacks match, and Send and
 * ReportFill draw their ids from one sequence through NextId.
 */
#include "addons/dollarorder/app/ValumoWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "addons/common/AddOnIni.h"
#include "addons/common/bus/JuxClient.h"

using namespace Valumo;

namespace {
QString Money(double v)
{
    return QLocale().toCurrencyString(v);
}
// Drops the zero before the point as the quote cells do: 0.25 to 2 decimals gives ".25". A
// negative value keeps its zero.
QString Fixed(double v, int decimals)
{
    QString t = QString::number(v, 'f', decimals);
    if (t.startsWith(QLatin1String("0."))) t.remove(0, 1);
    return t;
}
// Editable, so a box can hold text that is not in its list, such as a typed price or an account
// the file does not name.
QComboBox* Combo(QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    return c;
}
} // namespace

// folder is moved into m_folder, so m_files is built from the member. Members are initialised in
// the order the class declares them, which means m_folder has to be declared ahead of m_files.
CValumoWindow::CValumoWindow(CJuxClient& client, QString folder, const QStringList& args)
    : m_client(client), m_folder(std::move(folder)), m_files(m_folder)
{
    setWindowTitle(QStringLiteral("Valumo"));
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout;
    m_side = Combo(central);
    m_qty = new QLineEdit(central);
    m_update = new QCheckBox(QStringLiteral("&Update Qty"), central);
    m_sym = new QLineEdit(central);
    m_price = Combo(central);
    m_acct = Combo(central);
    m_dest = Combo(central);
    m_tif = Combo(central);
    m_commName = new QLineEdit(central);
    m_send = new QPushButton(QStringLiteral("Se&nd"), central);
    m_comm = new QLineEdit(central);
    m_minComm = new QLineEdit(central);
    m_secFee = new QLineEdit(QStringLiteral("41.80"), central);
    const std::pair<const char*, QWidget*> fields[] = {
        {"Side:", m_side},         {"Quantity:", m_qty},     {"Symbol:", m_sym},    {"Price:", m_price},
        {"Exec Account:", m_acct}, {"Destination:", m_dest}, {"TIF:", m_tif},       {"Comm Sched:", m_commName},
        {"Commission:", m_comm},   {"Min Comm:", m_minComm}, {"SEC Fee:", m_secFee}};
    int i = 0;
    for (const auto& [label, w] : fields) {
        auto* l = new QLabel(QLatin1String(label), central);
        l->setBuddy(w);
        // Four fields to a row, each label above its box: Destination, index 5, has its label in
        // row 2 and its box in row 3, both in column 1. The eleven fields leave row 5, column 3
        // free, and m_update goes there; a twelfth field would collide with it.
        grid->addWidget(l, (i / 4) * 2, i % 4);
        grid->addWidget(w, (i / 4) * 2 + 1, i % 4);
        ++i;
    }
    grid->addWidget(m_update, 5, 3);
    grid->addWidget(m_send, 7, 3);
    m_quotes = new QTreeWidget(central);
    m_quotes->setRootIsDecorated(false);
    m_quotes->setHeaderLabels({"Sym", "Last", "Chg", "Bid Sz", "Bid", "Ask", "Ask Sz", "High", "Low", "Vol"});
    m_quotes->setMaximumHeight(60);
    m_details = new QTreeWidget(central);
    m_details->setRootIsDecorated(false);
    m_details->setHeaderLabels({"", "Account", "Total $ Amt", "Shares", "Avg Prc", "Comm", "SEC Fee"});
    m_details->setMaximumHeight(100);
    auto* v = new QVBoxLayout(central);
    v->addLayout(grid);
    v->addWidget(m_quotes);
    v->addWidget(m_details);
    setCentralWidget(central);
    menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    menuBar()
        ->addMenu(QStringLiteral("&View"))
        ->addAction(QStringLiteral("&Settings"), this, &CValumoWindow::OpenSettings);
    menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"), this, [this] {
        QMessageBox::about(this, QStringLiteral("About Valumo"), QStringLiteral("Valumo\nVersion 1.0"));
    });

    // textEdited fires for typing only, so the setText inside does not call this again. setText
    // moves the cursor to the end, hence the saved position.
    connect(m_commName, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = m_commName->cursorPosition();
        m_commName->setText(t.toUpper());
        m_commName->setCursorPosition(pos);
    });
    // textChanged also fires when the program sets the text. While the constructor fills the boxes
    // this has no effect, because CalcQty returns as long as m_update is unticked, and the first
    // snapshot is what ticks it.
    for (QLineEdit* e : {m_comm, m_minComm, m_secFee})
        connect(e, &QLineEdit::textChanged, this, &CValumoWindow::CalcQty);
    connect(m_price, &QComboBox::currentTextChanged, this, &CValumoWindow::CalcQty);
    connect(m_send, &QPushButton::clicked, this, &CValumoWindow::Send);

    QString error;
    m_desk = ReadCommandLine(args, &error);
    LoadSettings();
    CJuxError e;
    m_quote = m_client.CreateQuote(&e);
    // The events are asked for only when the quote object exists, and e is looked at once, after
    // all three calls.
    if (m_quote) m_events = m_client.CreateEvents(&e);
    if (m_events) m_events->SetEventMode(true, &e);
    // A bus error is shown ahead of a switch error. After this return the window stays open
    // without quote and detail rows, callbacks or choices in the lists; Cell and ShowQuote
    // therefore test for the missing row.
    if (e || !error.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error loading Valumo window."), e ? e.Text() : error);
        return;
    }
    // Three sources in rising priority: LoadSettings has put in the defaults, the account's line
    // replaces them, and FillCommValues then puts the order's own switches on top. With no line in
    // the file the defaults stay.
    if (const auto comm = m_files.ReadComm(m_desk.account, m_settings)) {
        m_comm->setText(comm->first);
        m_minComm->setText(comm->second);
    }
    FillCommValues();
    setWindowTitle(Caption(m_desk));
    m_side->addItems({"BUY", "SELL", "SSHRT", "SSHRT EX", "BUY CVR"});
    m_side->setCurrentText(m_desk.side);
    m_side->setEnabled(m_settings.sideEnabled);
    m_sym->setText(m_desk.symbol);
    m_sym->setReadOnly(true);
    m_commName->setText(m_desk.commName);
    m_price->addItems({"(Bid)", "(Ask)", "(Last)"});
    // A buy starts from the ask and a sell from the bid, the side of the quote each would trade
    // against.
    m_price->setCurrentText(IsBuySide(m_desk.side) ? QStringLiteral("(Ask)") : QStringLiteral("(Bid)"));
    m_dest->addItems({"AMEX", "ARCA", "CTDL", "NITE", "NSDQ", "NYSE"});
    m_dest->setCurrentText(QStringLiteral("CTDL"));
    m_tif->addItems({"IOC", "DAY"});
    m_tif->setCurrentText(QStringLiteral("DAY"));
    // One text per header column. This row must exist before the first quote, since ShowQuote
    // fills it and does not create it.
    new QTreeWidgetItem(m_quotes, QStringList{m_desk.symbol, "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    // ShowDetails finds these rows by position, 0 to 2, so their order matters.
    for (const char* row : {"Original", "Completed", "Remaining"})
        new QTreeWidgetItem(m_details, {QLatin1String(row)});
    m_fills.remaining = RoundHalfEven(m_desk.amount, 2);
    ShowDetails();

    m_quote->onQuoteSnap = [this](const JuxQuoteSnap& s) { ShowQuote(s, true, s.closePrice); };
    // An update carries no close of its own; the 0 is not used, because ShowQuote takes
    // m_prevClose unless the call is a snapshot.
    m_quote->onQuoteUpdate = [this](const JuxQuoteUpdate& u) { ShowQuote(u, false, 0); };
    m_quote->onShutdown = [this] { close(); };
    m_events->onShutdown = [this] { close(); };
    // Links the record number to the id of the order sent, so that a later update can be matched
    // by either of them.
    m_events->onOrderConfirm = [this](const JuxOrderConfirm& c) {
        if (c.clOrderId == m_sentId) m_sentRecord = c.orderRecordId;
    };
    m_events->onOrderUpdate = [this](const JuxOrderUpdate& u) {
        const int s = u.orderStatus;
        const bool ends = s == 5 || s == 8 || s == 9 || s == 12 || s == 16;
        // Only the listed states free the Send button, and only for the order sent from here. The
        // empty id and record number 0 are ruled out first, so that two unset values do not count
        // as a match.
        if (ends && ((!u.clOrderId.isEmpty() && u.clOrderId == m_sentId) ||
                     (u.orderRecordId != 0 && u.orderRecordId == m_sentRecord)))
            m_send->setEnabled(true);
    };
    m_events->onTradeUpdate = [this](const JuxTradeUpdate& t) {
        // Fills of other orders on the same connection are ignored; so is a trade without an id,
        // which would otherwise equal m_sentId while nothing has been sent.
        if (t.clOrderId.isEmpty() || t.clOrderId != m_sentId) return;
        // Fees come from the boxes as they stand at this moment. If one of them holds no number
        // the fill is not counted, and the display stays as it is.
        if (!AddFill(m_fills, t.quantity, t.execPrice, IsBuySide(m_side->currentText()), m_comm->text(),
                     m_minComm->text(), m_secFee->text(), RoundHalfEven(m_desk.amount, 2)))
            return;
        ShowDetails();
        CalcQty();
    };
    // Comes last, so that a snapshot arriving at once finds the callbacks set and the rows in
    // place.
    m_quote->RegisterQuote(m_desk.symbol, QStringLiteral("*"));
}

CValumoWindow::~CValumoWindow() = default;

void CValumoWindow::LoadSettings()
{
    // Passing m_settings in keeps the values in use for keys the ini file lacks.
    m_settings = m_files.LoadIni(QDate::currentDate(), m_settings);
    m_secFee->setText(m_settings.secFee);
    m_comm->setText(QString::number(m_settings.defaultComm));
    m_minComm->setText(QString::number(m_settings.defaultMinComm));
    // OpenSettings calls this again after a save, and without the clear the accounts would be
    // listed twice.
    m_acct->clear();
    m_acct->addItems(m_files.ReadExecAccounts());
    // The box is editable, so the default account appears even when the list file does not contain
    // it.
    m_acct->setCurrentText(m_settings.execAccount);
}

// 0 is the value a DeskOrder starts with, so only a rate or minimum above 0 replaces what the box
// already shows. Call it after the defaults and the account's line are in, or they would overwrite
// the order's own values.
void CValumoWindow::FillCommValues()
{
    if (m_desk.rate > 0) m_comm->setText(QString::number(m_desk.rate, 'g', 15));
    if (m_desk.minAmount > 0) m_minComm->setText(QString::number(m_desk.minAmount, 'g', 15));
}

// The quote row also serves as the store of the current prices: CalcQty and Send read them back
// from here, so both work with the price as displayed, to the cent. The result is empty when the
// row was never made.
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
    // A snapshot fills every cell. In an update, a price that is not above 0 leaves its cells
    // alone, so an update with only a bid changes just the bid and its size. The low follows the
    // high's test and the volume follows the last price's.
    const bool last = snapshot || q.lastPrice > 0, bid = snapshot || q.bidPrice > 0, ask = snapshot || q.askPrice > 0,
               high = snapshot || q.highPrice > 0;
    price(1, q.lastPrice, last);
    // The change is measured from the close of the latest snapshot: with a close of 20 and a last
    // price of 20.50 the cell shows ".50".
    price(2, q.lastPrice - (snapshot ? close : m_prevClose), last);
    if (bid) row->setText(3, QString::number(q.bidSize));
    price(4, q.bidPrice, bid);
    price(5, q.askPrice, ask);
    if (ask) row->setText(6, QString::number(q.askSize));
    price(7, q.highPrice, high);
    price(8, q.lowPrice, high);
    if (last) row->setText(9, VolumeText(q.cumVolume));
    // The box is ticked after the prices are in the row and before CalcQty runs, so the first
    // calculation sees real quotes. Each later snapshot ticks it again, even if the user had
    // cleared it.
    if (snapshot) {
        m_prevClose = close;
        m_update->setChecked(true);
    }
    CalcQty();
}

void CValumoWindow::ShowDetails()
{
    const bool buy = IsBuySide(m_side->currentText());
    // Rounded to the cent here as in the constructor, in CalcQty and for AddFill, so all of them
    // start from the same amount.
    const double original = RoundHalfEven(m_desk.amount, 2);
    QTreeWidgetItem* o = m_details->topLevelItem(0);
    QTreeWidgetItem* c = m_details->topLevelItem(1);
    QTreeWidgetItem* r = m_details->topLevelItem(2);
    o->setText(1, m_desk.account);
    o->setText(2, Money(original));
    o->setText(5, m_comm->text() + QStringLiteral(" / share"));
    // The fee if the whole amount were sold: 100000 at 41.80 per million is 4.18, shown as
    // "4.1800". A purchase pays none.
    o->setText(6, buy ? QStringLiteral("0.0000")
                      : Fixed(RoundHalfEven(original * QLocale::c().toDouble(m_secFee->text()) / 1000000, 4), 4));
    c->setText(2, Money(m_fills.completed));
    c->setText(3, QString::number(m_fills.shares));
    c->setText(4, Fixed(m_fills.avgPrice, 4));
    c->setText(5, Fixed(m_fills.commission, 2));
    if (!buy) c->setText(6, Fixed(m_fills.secFee, 4));
    // Until the first fill the whole amount is still to do.
    r->setText(2, Money(m_fills.shares ? m_fills.remaining : original));
}

void CValumoWindow::CalcQty()
{
    // With the box cleared a quantity typed by hand stays, and the fill report is not offered from
    // here either.
    if (!m_update || !m_update->isChecked()) return;
    QuantityInputs in;
    in.buy = IsBuySide(m_side->currentText());
    in.priceChoice = m_price->currentText();
    in.last = Cell(1);
    in.bid = Cell(4);
    in.ask = Cell(5);
    in.commission = m_comm->text();
    in.minCommission = m_minComm->text();
    in.secFee = m_secFee->text();
    // After the first fill AddFill's remaining amount takes over, costs already deducted. The
    // commission charged so far goes along, so that only the unpaid part of the minimum is counted
    // again.
    in.remaining = m_fills.shares ? m_fills.remaining : RoundHalfEven(m_desk.amount, 2);
    in.commissionPaid = m_fills.commission;
    // Buying and selling have separate settings for whether the amount may be exceeded.
    in.method = in.buy ? m_settings.calcMethod : m_settings.sellCalcMethod;
    // The qualifier is needed: inside the class, the member function of the same name hides the
    // free one.
    const QuantityResult r = Valumo::CalcQty(in);
    if (!r.error.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Valumo"), r.error);
        return;
    }
    // No shares and no error means that a box does not hold a number yet, so the quantity is left
    // as it was.
    if (!r.shares) return;
    m_qty->setText(QString::number(*r.shares));
    // A quantity of 0 after fills means the amount has been worked.
    if (ShouldOfferFill(*r.shares, m_desk.hasRecord, m_offered, m_fills.shares)) OfferFill();
}

// The next number is stored before the id is used, so a restart on the same day does not hand out
// the same id. The number is spent even if the order or report then fails.
QString CValumoWindow::NextId(const QString& account)
{
    const QString id = ClientOrderId(account, QDate::currentDate(), m_settings.seqNum);
    m_settings.seqNum = NextSeq(m_settings.seqNum);
    m_files.WriteSeqNum(m_settings.seqNum);
    return id;
}

void CValumoWindow::Send()
{
    bool ok = false;
    // An empty box, a text that is no number or a quantity below 1 ends here without a message. A
    // fraction such as 100.5 passes and is refused by BuildOrder with a text.
    if (QLocale::c().toDouble(m_qty->text().trimmed(), &ok) < 1 || !ok) return;
    // Filled by position, so this must follow the member order of SendInputs. Nearly all are
    // strings, and a swapped pair would compile unnoticed; note that the quote cells go in as bid,
    // ask, last.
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
    auto o = BuildOrder(in, NextId(in.account.trimmed()), &error);
    if (!o) {
        QMessageBox::warning(this, QStringLiteral("Valumo"), error);
        return;
    }
    // BuildOrder may have turned the order into a day order; the box follows so that it shows what
    // is sent.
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
    // The order is submitted only if it was created and e is still clear after the setters.
    const qint32 result = order && !e ? order->SubmitOrder(&e) : 0;
    if (e) {
        QMessageBox::warning(this, QStringLiteral("Valumo"), e.Text());
        return;
    }
    // Neither failure touches the button or m_sentId, so the user can correct the boxes and send
    // again.
    if (result < 0) {
        QMessageBox::information(this, QStringLiteral("Valumo"),
                                 QStringLiteral("SubmitOrder Error: ") + QString::number(result));
        return;
    }
    // Stays disabled until an order update reports one of the ending states, which keeps a single
    // order at work at a time.
    m_send->setEnabled(false);
    // From here on confirmations, updates and trades are matched against this order; trades of an
    // earlier one are no longer counted.
    m_sentId = o->clientOrderId;
}

void CValumoWindow::OfferFill()
{
    // Set before the dialog appears and not cleared here, not even when the user declines. CalcQty
    // runs on each quote and would otherwise open the dialog again and again.
    m_offered = true;
    auto* dlg = new QDialog(this, Qt::Tool);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowTitle(QStringLiteral("Fill Details"));
    auto* form = new QFormLayout(dlg);
    auto* qty = new QLineEdit(QString::number(m_fills.shares), dlg);
    // 15 digits, because the default of 6 would shorten an average such as 123.456789.
    auto* price = new QLineEdit(QString::number(m_fills.avgPrice, 'g', 15), dlg);
    auto* dest = Combo(dlg);
    dest->addItems({"AMEX", "ARCA", "INET", "NITE", "NY/AM", "NYSE", "NYSE+"});
    // The order's destination is kept even when this list, which differs from the window's, does
    // not contain it.
    dest->setCurrentText(m_dest->currentText());
    form->addRow(QStringLiteral("&Qty:"), qty);
    form->addRow(QStringLiteral("&Price:"), price);
    form->addRow(QStringLiteral("&Dest:"), dest);
    auto* buttons = new QDialogButtonBox(dlg);
    QPushButton* report = buttons->addButton(QStringLiteral("&Report Fill"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Do &Not Report Fill"), QDialogButtonBox::RejectRole);
    report->setDefault(true);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, dlg, [this, dlg, qty, price, dest] {
        bool okQ = false, okP = false;
        const int q = qty->text().trimmed().toInt(&okQ);
        const double p = QLocale::c().toDouble(price->text().trimmed(), &okP);
        // Written as !(p > 0) so that NaN is refused as well. The return leaves the dialog open
        // with what was typed.
        if (!okQ || !okP || q < 1 || !(p > 0)) {
            QMessageBox::warning(dlg, QStringLiteral("Fill Details"), QStringLiteral("Enter a quantity and a price."));
            return;
        }
        ReportFill(q, double(float(p)), dest->currentText());
        dlg->accept();
    });
    dlg->show();
    dlg->activateWindow();
}

// Makes two separate calls to the desk: the first adjusts the order, the second books the fill. A
// refusal of the first does not hold back the second; the texts are collected and shown in one
// box. Each call draws its own id, so one report uses two sequence numbers.
void CValumoWindow::ReportFill(qint32 qty, double price, const QString& dest)
{
    const QString key = AddOnAccessKey(m_folder);
    QStringList refused;
    CJuxError e;
    if (auto a = m_client.CreateOrder(&e)) {
        a->SetQuantity(qty, &e);
        a->SetLeavesQuantity(qty, &e);
        const QVariantList r =
            a->Call(QStringLiteral("ReportExternalFill"), {key, m_desk.recordId, NextId(m_desk.account)}, &e);
        if (e)
            refused << e.Text();
        else if (r.value(0).toInt() < 0)
            refused << QStringLiteral("The desk order was not adjusted (%1).").arg(r.value(0).toInt());
    }
    if (auto b = m_client.CreateOrder(&e)) {
        b->SetQuantity(qty, &e);
        // The price arrives through single precision, and rounding to 5 decimals removes the tail:
        // 12.34500027 becomes 12.345.
        b->SetLimitPrice(RoundHalfEven(price, 5), &e);
        b->SetDestination(dest, &e);
        const QVariantList r = b->Call(QStringLiteral("ReportExternalFillEx"),
                                       {key, m_desk.recordId, NextId(m_desk.account), 0, QStringLiteral("A")}, &e);
        if (e)
            refused << e.Text();
        else if (r.value(0).toInt() < 0)
            refused << QStringLiteral("The fill was not booked (%1).").arg(r.value(0).toInt());
    }
    if (!refused.isEmpty()) QMessageBox::warning(this, QStringLiteral("Fill Details"), refused.join(u'\n'));
}

void CValumoWindow::OpenSettings()
{
    auto* dlg = new QDialog(this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowTitle(QStringLiteral("Settings"));
    const QString ini = m_files.IniPath();
    // Read from the file instead of m_settings, so the boxes show the text as it was stored.
    const auto value = [&](const char* section, const char* key) {
        return AddOnIniValue(ini, QLatin1String(section), QLatin1String(key));
    };
    auto* form = new QFormLayout(dlg);
    auto* execDefault = new QLineEdit(value("ExecAcct", "Default"), dlg);
    auto* secFee = new QLineEdit(value("Fees", "SEC"), dlg);
    auto* comm = new QLineEdit(value("Fees", "DefaultComm"), dlg);
    auto* minComm = new QLineEdit(value("Fees", "DefaultMinComm"), dlg);
    form->addRow(QStringLiteral("Default &Execution Account"), execDefault);
    form->addRow(QStringLiteral("SEC &Fee (per $1,000,000)"), secFee);
    form->addRow(QStringLiteral("Default &Comm"), comm);
    form->addRow(QStringLiteral("Default &Min Comm"), minComm);
    // Ticked only when the key is a number equal to 1; a missing key leaves the box clear. The
    // reference capture is sound because the lambda is used only while this function runs.
    const auto check = [&](const char* text, const char* section, const char* key) {
        auto* c = new QCheckBox(QLatin1String(text), dlg);
        bool ok = false;
        const double v = QLocale::c().toDouble(value(section, key), &ok);
        c->setChecked(ok && v == 1);
        form->addRow(c);
        return c;
    };
    QCheckBox* arca = check("Send ARCA orders as NOW", "Order", "NOW");
    QCheckBox* symbol = check("Allow Symbol to be changed", "EnabledFields", "Symbol");
    QCheckBox* side = check("Allow Side to be changed", "EnabledFields", "Side");
    QCheckBox* oddLot = check("Convert NY Orders to DAY", "Order", "ConvNyOdd");
    auto* buyNoMore = new QCheckBox(QStringLiteral("Buy no more than specified amount."), dlg);
    auto* sellNoMore = new QCheckBox(QStringLiteral("Sell no more than specified amount."), dlg);
    buyNoMore->setChecked(m_settings.calcMethod == 1);
    sellNoMore->setChecked(m_settings.sellCalcMethod == 1);
    form->addRow(buyNoMore);
    form->addRow(sellNoMore);
    auto* commList = new QTreeWidget(dlg);
    commList->setRootIsDecorated(false);
    commList->setHeaderLabels({"Account", "$ / share", "$ Min"});
    // The lists are edited in the dialog alone. Nothing reaches the files before OK, and Cancel
    // discards all changes.
    for (const CommissionRow& r : m_files.CommissionRows())
        new QTreeWidgetItem(commList, {r.account, r.perShare, r.minimum});
    auto* addComm = new QPushButton(QStringLiteral("&Add"), dlg);
    auto* delComm = new QPushButton(QStringLiteral("&Delete"), dlg);
    form->addRow(QStringLiteral("Commission"), commList);
    auto* commButtons = new QHBoxLayout;
    commButtons->addWidget(addComm);
    commButtons->addWidget(delComm);
    form->addRow(commButtons);
    auto* execList = new QListWidget(dlg);
    execList->addItems(m_files.ExecAccountList());
    auto* addExec = new QPushButton(QStringLiteral("A&dd"), dlg);
    auto* delExec = new QPushButton(QStringLiteral("De&lete"), dlg);
    form->addRow(QStringLiteral("Execution Accounts"), execList);
    auto* execButtons = new QHBoxLayout;
    execButtons->addWidget(addExec);
    execButtons->addWidget(delExec);
    form->addRow(execButtons);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dlg);
    form->addRow(buttons);

    // Pointers are captured by value because this runs after OpenSettings has returned; the dialog
    // is shown without waiting for it.
    connect(addComm, &QPushButton::clicked, dlg, [dlg, commList] {
        QDialog add(dlg);
        add.setWindowModality(Qt::WindowModal);
        add.setWindowTitle(QStringLiteral("Add Customer Account"));
        auto* f = new QFormLayout(&add);
        auto* account = new QLineEdit(&add);
        auto* perShare = new QLineEdit(&add);
        auto* minimum = new QLineEdit(&add);
        f->addRow(QStringLiteral("Account:"), account);
        f->addRow(QStringLiteral("Commission ($ per share):"), perShare);
        f->addRow(QStringLiteral("Minimum commission:"), minimum);
        auto* b = new QDialogButtonBox(&add);
        b->addButton(QStringLiteral("Add"), QDialogButtonBox::AcceptRole)->setDefault(true);
        b->addButton(QDialogButtonBox::Cancel);
        f->addRow(b);
        // References will do here, since add.exec() below keeps these locals alive. Account and
        // rate are required, the minimum may stay empty.
        QObject::connect(b, &QDialogButtonBox::accepted, &add, [&] {
            if (!account->text().isEmpty() && !perShare->text().isEmpty()) add.accept();
        });
        QObject::connect(b, &QDialogButtonBox::rejected, &add, &QDialog::reject);
        if (add.exec() == QDialog::Accepted)
            new QTreeWidgetItem(commList, {account->text().toUpper(), perShare->text(), minimum->text()});
    });
    // With nothing selected this deletes a null pointer, which does nothing. Deleting an item also
    // takes it out of its list.
    connect(delComm, &QPushButton::clicked, dlg, [commList] { delete commList->currentItem(); });
    connect(addExec, &QPushButton::clicked, dlg, [dlg, execList] {
        QDialog add(dlg);
        add.setWindowModality(Qt::WindowModal);
        add.setWindowTitle(QStringLiteral("Add Execution Account"));
        auto* f = new QFormLayout(&add);
        auto* account = new QLineEdit(&add);
        f->addRow(QStringLiteral("Account:"), account);
        auto* b = new QDialogButtonBox(&add);
        b->addButton(QStringLiteral("Add"), QDialogButtonBox::AcceptRole)->setDefault(true);
        b->addButton(QDialogButtonBox::Cancel);
        f->addRow(b);
        QObject::connect(b, &QDialogButtonBox::accepted, &add, [&] {
            // Blanks alone are refused, since ExecAccountList would skip such a line when the
            // dialog is next opened.
            if (!account->text().trimmed().isEmpty()) add.accept();
        });
        QObject::connect(b, &QDialogButtonBox::rejected, &add, &QDialog::reject);
        if (add.exec() == QDialog::Accepted) execList->addItem(account->text().trimmed().toUpper());
    });
    connect(delExec, &QPushButton::clicked, dlg, [execList] { delete execList->currentItem(); });
    connect(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    // Copies the widget pointers for the same reason as the Add buttons: the locals of
    // OpenSettings are gone when OK is pressed.
    connect(buttons, &QDialogButtonBox::accepted, dlg, [=, this] {
        Files::DialogValues v;
        v.execDefault = execDefault->text();
        v.secFee = secFee->text();
        v.defaultComm = comm->text();
        v.defaultMinComm = minComm->text();
        v.noMore = buyNoMore->isChecked();
        v.sellNoMore = sellNoMore->isChecked();
        v.arcaNow = arca->isChecked();
        v.convNyOdd = oddLot->isChecked();
        v.enableSymbol = symbol->isChecked();
        v.enableSide = side->isChecked();
        QList<CommissionRow> rows;
        for (int i = 0; i < commList->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = commList->topLevelItem(i);
            rows.append({it->text(0), it->text(1), it->text(2)});
        }
        QStringList execs;
        for (int i = 0; i < execList->count(); ++i)
            execs << execList->item(i)->text();
        // On failure the dialog stays open with its entries, and the settings in use are not
        // reloaded.
        if (!m_files.Save(v, rows, execs)) {
            QMessageBox::warning(dlg, QStringLiteral("Settings"), QStringLiteral("The settings could not be saved."));
            return;
        }
        // The same order as at start-up: defaults, then the account's line, then the order's
        // switches. Texts typed into the commission, fee and account boxes of the main window are
        // replaced by this.
        LoadSettings();
        m_side->setEnabled(m_settings.sideEnabled);
        if (const auto c = m_files.ReadComm(m_desk.account, m_settings)) {
            m_comm->setText(c->first);
            m_minComm->setText(c->second);
        }
        FillCommValues();
        // Called outright because a change of calculation method alone alters no box text and so
        // would trigger no recalculation.
        CalcQty();
        dlg->accept();
    });
    dlg->show();
    dlg->activateWindow();
}
