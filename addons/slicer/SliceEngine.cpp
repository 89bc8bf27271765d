/*
 * Drives sliced orders from the clock and from order events. Tick looks at expirations first, then
 * at slices with a send time, then at parents that send one slice at a time; SendSlice and
 * ProcessSliceExpiration build a SliceOrder, price it from the quote list and pass it to the
 * submit port. Rows are lists of texts, so numbers and times are read again at each use.
 * OnOrderUpdate and OnOrderReject find the row by the client order id that SendSlice stored in it,
 * and RefreshParentOrders derives the parents' sums and status from the slices. A parent's working
 * cell holds back its next slice.
 */
#include "addons/slicer/SliceEngine.h"

#include "addons/common/util/AddonNumbers.h"
#include "addons/slicer/SlicerRules.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Slicer {

QString SliceOrder::Description() const
{
    return QStringList{side, QString::number(quantity), symbol, destination, account}.join(u' ');
}

QTime ReadTimeOfDay(const QString& text)
{
    const QString t = text.trimmed();
    // The first format that fits wins: "13:30" falls through to the last one, while "1:30 PM" is
    // taken by "h:mm AP".
    for (const char* f : {"hh:mm:ss", "h:mm:ss", "h:mm:ss AP", "h:mm:ss ap", "h:mm AP", "hh:mm"}) {
        const QTime v = QTime::fromString(t, QLatin1String(f));
        if (v.isValid()) return v;
    }
    return {};
}

QString QuotePriceText(double price)
{
    // Shown in the user's separator; the price reader takes it back.
    return AddonNumbers::Picture(price, QStringLiteral("#.00"), QLocale());
}

QString ClientOrderId(const QString& account, const QString& stamp, int seq)
{
    return QStringLiteral("S-") + account + u'-' + stamp + u'-' + QString::number(seq);
}

namespace {

// Signed seconds from one time to the other with the milliseconds dropped, so 09:30:00.900 to
// 09:30:01.100 gives 1. It knows no midnight: 23:59:59 to 00:00:01 is -86398, not 2.
int WholeSeconds(QTime from, QTime to)
{
    return QTime(from.hour(), from.minute(), from.second()).secsTo(QTime(to.hour(), to.minute(), to.second()));
}

QString SideCode(const QString& side)
{
    if (side == QLatin1String("BUY")) return QStringLiteral("B");
    if (side == QLatin1String("SELL")) return QStringLiteral("S");
    if (side == QLatin1String("SHORT")) return QStringLiteral("T");
    return {};
}

// A replacement's expiration in the journal: 16:00:00 as the system writes a time with seconds.
QString CloseTimeText()
{
    // The long format can end in a time zone, written as the letter t. It is taken out, and the
    // blank before it trimmed: "h:mm:ss AP t" becomes "h:mm:ss AP" and gives 4:00:00 PM.
    const QLocale system = QLocale::system();
    QString format = system.timeFormat(QLocale::LongFormat);
    format.remove(u't');
    return system.toString(QTime(16, 0), format.trimmed());
}

// Symbol, instrument and the option members as a slice row gives them.
void SetInstrument(SliceOrder& o, const QStringList& c)
{
    // The ending ".O" is what marks an option row. "ABC 50C.O" gives the symbol "ABC 50C" and the
    // underlying "ABC", the text before the first blank; without such a blank the whole text,
    // ending included, is the underlying. A strike that cannot be read becomes 0 here, so a caller
    // that must tell the two apart has to test the cell itself.
    const QString symbol = c[SlSymbol];
    if (symbol.endsWith(QLatin1String(".O"))) {
        const qsizetype blank = symbol.indexOf(u' ');
        o.symbol = symbol.chopped(2);
        o.instrument = QStringLiteral("O");
        o.coverUncover = c[SlCovered];
        o.openClose = c[SlOpenClose];
        o.strike = ReadNumber(c[SlStrike]).value_or(0);
        o.maturity = c[SlMaturity];
        o.putCall = c[SlPutCall];
        o.underlying = blank < 1 ? symbol : symbol.left(blank);
    } else {
        o.symbol = symbol;
        o.instrument = QStringLiteral("E");
    }
}

void SetParent(SliceOrder& o, qint32 parentRecordId, bool fwdDesk)
{
    // Both flag bits depend on a positive parent record id: without one, bit 8 stays clear even
    // when fwdDesk is true.
    o.parentRecordId = parentRecordId;
    if (o.parentRecordId > 0) {
        o.flags |= 1u << 24;
        if (fwdDesk) o.flags |= 1u << 8;
    }
}

struct SendError {
    int number;
    QString description;
};

} // namespace

SliceEngine::SliceEngine(Ports ports) : m_ports(std::move(ports)) {}

void SliceEngine::AddParent(const QStringList& parent, const QList<QStringList>& newSlices)
{
    // The rows go in before the sort and the sums: ApplySort then moves the new slices to their
    // places, and RefreshParentOrders needs both the parent and its slices in the lists. Each
    // slice's price text is also kept as its priceChoice.
    parents.append(parent);
    for (const QStringList& s : newSlices)
        slices.append(SliceRow{s, s.value(SlPrice), false});
    ApplySort();
    RefreshParentOrders();
}

int SliceEngine::SliceIndex(const QString& key) const
{
    for (qsizetype i = 0; i < slices.size(); ++i)
        if (SliceKey(slices[i].cols) == key) return int(i);
    return -1;
}

bool SliceEngine::EditSlice(const QString& key, const SliceEdit& edit)
{
    // Rows move when the list is sorted and vanish when it is pruned, so the editor addresses them
    // by key and the index is looked up anew at each call.
    const int i = SliceIndex(key);
    if (i < 0) return false;
    SliceRow& row = slices[i];
    // A new expiration time or action is a new expiration: its action goes out once more.
    if (row.cols[SlExpTime] != edit.expTime || row.cols[SlExpAction] != edit.expAction) row.actionTaken = false;
    const std::pair<int, const QString*> fields[] = {{SlSendTime, &edit.sendTime}, {SlSide, &edit.side},
                                                     {SlQty, &edit.qty},           {SlSymbol, &edit.symbol},
                                                     {SlPrice, &edit.price},       {SlMod, &edit.mod},
                                                     {SlAcct, &edit.acct},         {SlDest, &edit.dest},
                                                     {SlExpTime, &edit.expTime},   {SlExpAction, &edit.expAction}};
    for (const auto& [col, text] : fields)
        row.cols[col] = *text;
    // The choice is kept apart from the price cell because OnOrderUpdate overwrites that cell with
    // the order's limit price; the U expiration still has to know whether bid, ask, last or market
    // was asked for.
    row.priceChoice = edit.price;
    return true;
}

bool SliceEngine::RemoveSliceByKey(const QString& key)
{
    const int i = SliceIndex(key);
    if (i < 0) return false;
    slices.removeAt(i);
    return true;
}

void SliceEngine::SortSlices(int column)
{
    // An unknown column leaves both the sort and its direction alone. The direction flips on each
    // valid click, also when the column changes: a first click on one column sorts up, a next
    // click on another sorts down.
    if (column < 0 || column >= SliceColumns) return;
    m_sortColumn = column;
    m_ascending = !m_ascending;
    ApplySort();
}

void SliceEngine::ApplySort()
{
    if (m_sortColumn < 0) return;
    const int col = m_sortColumn;
    const bool up = m_ascending;
    // Cells compare as text without regard to case, so "100" stands before "20". Equal rows count
    // as smaller in neither direction, which the sort requires, and being stable it leaves them in
    // their former order; that order also decides which pending slice Tick sends next.
    std::stable_sort(slices.begin(), slices.end(), [col, up](const SliceRow& a, const SliceRow& b) {
        const int c = a.cols.value(col).compare(b.cols.value(col), Qt::CaseInsensitive);
        return up ? c < 0 : c > 0;
    });
}

void SliceEngine::Message(const QString& caption, const QString& text)
{
    if (m_ports.message) m_ports.message(caption, text);
}

void SliceEngine::Error(const QString& caption, const QString& text)
{
    if (!m_ports.error) return Message(caption, text);
    m_ports.error(caption, text);
}

// Hands out the current number and saves the following one; after 9999 comes 1. Callers put seqNum
// into the order id first and then call this, before the submit, so a refused order has used up
// its number too.
int SliceEngine::NextSeq()
{
    const int used = seqNum;
    seqNum = seqNum < 9999 ? seqNum + 1 : 1;
    if (m_ports.saveSeqNum) m_ports.saveSeqNum(seqNum);
    return used;
}

// "1" makes Tick's last pass skip the parent, "0" lets it send the next pending slice. The ids are
// compared as texts, so a slice must carry its parent's id in exactly the same form.
void SliceEngine::SetParentWorking(const QString& parentId, const QString& value)
{
    for (QStringList& p : parents)
        if (p[PaOrderId] == parentId) p[PaWorking] = value;
}

void SliceEngine::Tick()
{
    // A message box shown by a pass runs the event loop, and with it the next ticks.
    if (m_inTick) return;
    m_inTick = true;
    // Read once, so that all three passes judge the rows by the same time.
    const QTime now = m_ports.now().time();

    // The count is fixed at the start and the live size is checked as well: rows added while a
    // message box is open wait for the next tick, and removed rows do not lead the index past the
    // end.
    for (qsizetype i = 0, n = slices.size(); i < n && i < slices.size(); ++i) {
        const QString& exp = slices[i].cols[SlExpTime];
        if (exp == QLatin1String("N/A")) continue;
        const QTime t = ReadTimeOfDay(exp);
        // Strictly later than the set second: an expiration at 10:00:00 is still left alone at
        // 10:00:00 and acted on from 10:00:01. Later ticks call again, and actionTaken is what
        // keeps the action from repeating.
        if (t.isValid() && WholeSeconds(t, now) > 0) ProcessSliceExpiration(int(i));
    }

    for (qsizetype i = 0, n = slices.size(); i < n && i < slices.size(); ++i) {
        QStringList& c = slices[i].cols;
        // ASAP slices have no time to wait for; in this function they go out only through the
        // parents' pass below.
        if (c[SlSendTime] == QLatin1String("ASAP") || c[SlStatus] != QLatin1String("Pending")) continue;
        const QTime t = ReadTimeOfDay(c[SlSendTime]);
        if (!t.isValid()) continue;
        const int d = WholeSeconds(t, now);
        if (d < 0) continue;
        // A slice may go out up to five seconds late. With a send time of 09:30:00 it is sent
        // through 09:30:05; if a tick first sees it at 09:30:06 it becomes Expired. The leaves of
        // 0 then also keep the expiration pass from acting on it.
        if (d <= 5) {
            SendSlice(int(i));
        } else {
            c[SlStatus] = QStringLiteral("Expired");
            c[SlLeaves] = QStringLiteral("0");
        }
    }

    for (qsizetype p = 0, n = parents.size(); p < n && p < parents.size(); ++p) {
        const auto interval = ReadNumber(parents[p][PaInterval]);
        const auto working = ReadNumber(parents[p][PaWorking]);
        // Only a parent with interval 0 and no order out gets past this line; a cell that is no
        // number skips the parent.
        if (!interval || !working || *interval != 0 || *working != 0) continue;
        const QString id = parents[p][PaOrderId];
        for (qsizetype i = 0; i < slices.size(); ++i)
            if (slices[i].cols[SlParentId] == id && slices[i].cols[SlStatus] == QLatin1String("Pending")) {
                // The first pending slice in list order goes, and only that one. A send that
                // reaches the submit sets the working cell to "1", and the next slice waits until
                // OnOrderUpdate puts back "0" on a fill or cancel.
                SendSlice(int(i));
                break;
            }
    }
    m_inTick = false;
}

// Two answers in one: found tells whether the symbol has a quote row, the returned value whether
// that row gives a price for the choice. A typed price such as "25.10" therefore gives found with
// no value. The line number counts from 1, for the message to the user.
std::optional<double> SliceEngine::QuotePrice(const QString& symbol, const QString& choice, int* line,
                                              bool* found) const
{
    *found = false;
    for (qsizetype r = 0; r < quotes.size(); ++r) {
        if (quotes[r].symbol.trimmed() != symbol) continue;
        *found = true;
        *line = int(r + 1);
        const QuoteRow& q = quotes[r];
        if (choice == QLatin1String("(Bid)")) return ReadNumber(q.bid);
        if (choice == QLatin1String("(Ask)")) return ReadNumber(q.ask);
        if (choice == QLatin1String("(Last)")) return ReadNumber(q.last);
        return std::nullopt;
    }
    return std::nullopt;
}

void SliceEngine::OnQuote(const QString& symbol, double bid, double ask, double last, bool snapshot)
{
    for (QuoteRow& row : quotes) {
        QString sub = row.symbol.trimmed();
        // Quote events name an option without its ".O", while the list keeps it; QuotePrice, which
        // is asked with the slice's own symbol, compares with the ending on.
        if (sub.endsWith(QLatin1String(".O"))) sub.chop(2);
        if (sub != symbol) continue;
        const auto put = [snapshot](QString& cell, double v) {
            // In an update a price of 0 or less leaves the cell alone, so a known bid of 10.25
            // survives an update that brings only a last. In a snapshot it replaces the cell, and
            // a negative price is written as zero.
            if (snapshot || v > 0) cell = QuotePriceText(std::max(v, 0.0));
        };
        put(row.last, last);
        put(row.bid, bid);
        put(row.ask, ask);
        return;
    }
}

void SliceEngine::SendSlice(int index)
{
    if (index < 0 || index >= slices.size()) return;
    const QString title = QStringLiteral("Parcelo");
    const auto fail = [&](const SendError& e) {
        Error(title, QStringLiteral("There was an error sending the order.\r\n") + QString::number(e.number) + u' ' +
                           e.description);
    };
    const SendError mismatch{13, QStringLiteral("Type mismatch")};
    // Works on a copy of the texts as they stood when the send began; just the new status and the
    // client order id are written back into the row.
    const QStringList c = slices[index].cols;
    const auto qty = ReadLong(c[SlQty]);
    const auto parentNumber = ReadLong(c[SlParentId]);
    const auto parentRecord = ReadLong(c[SlParentRecId]);
    const auto fwd = ReadBool(c[SlFwdDesk]);
    if (!qty || !parentNumber || !parentRecord || !fwd) return fail(mismatch);
    const float mod = float(LeadingNumber(c[SlMod]));
    const QString price = c[SlPrice];

    // Tick picks up Pending rows only, so from here on the row is out of its reach: a send that
    // ends below because a quote has no price is not tried again at every tick.
    slices[index].cols[SlStatus] = QStringLiteral("New");
    SliceOrder o;
    SetInstrument(o, c);
    // SetInstrument turned an unreadable strike into 0, so the cell is tested here to stop an
    // option order with a false strike.
    if (c[SlSymbol].endsWith(QLatin1String(".O")) && !ReadNumber(c[SlStrike])) return fail(mismatch);
    o.account = c[SlAcct];
    o.quantity = *qty;
    o.destination = c[SlDest];
    o.tif = QStringLiteral("D");
    o.priceType = price == QLatin1String("MKT") ? 1 : 5;
    SetParent(o, *parentRecord, *fwd);
    o.side = SideCode(c[SlSide]);

    if (price != QLatin1String("MKT")) {
        int line = 0;
        bool found = false;
        const bool quoted =
            price == QLatin1String("(Bid)") || price == QLatin1String("(Ask)") || price == QLatin1String("(Last)");
        const auto value = QuotePrice(c[SlSymbol], price, &line, &found);
        if (found && quoted) {
            if (!value) {
                if (price == QLatin1String("(Bid)")) return fail({600, QStringLiteral("Bid price not available.")});
                if (price == QLatin1String("(Ask)")) return fail({601, QStringLiteral("Ask price not available.")});
                return fail({602, QStringLiteral("Last price not available.")});
            }
            // The modifier is added to whichever price was found: a bid of 10.25 with a modifier
            // of 0.25 gives a limit of 10.50.
            o.limitPrice = *value + double(mod);
        } else if (found) {
            if (const auto typed = ReadNumber(price)) {
                o.limitPrice = *typed + double(mod);
            } else {
                Message(QStringLiteral("Order sending error."),
                        QStringLiteral("Could not get limit price for order.\r\nstrPrice = ") + price +
                            QStringLiteral("\r\nLine number: ") + QString::number(line));
            }
        }
    }

    const QDateTime now = m_ports.now();
    o.clientOrderId = ClientOrderId(o.account, now.toString(QStringLiteral("yyyyMMddHHmmss")), seqNum);
    // Stored before the submit, because an update or reject is matched to its row by this id and
    // could otherwise find none.
    slices[index].cols[SlClOrdId] = o.clientOrderId;
    NextSeq();
    // Only the low 16 bits of the result count, with their sign: 65535 is read as -1 and so as a
    // refusal. Without a submit port the result is -16.
    const qint16 result = qint16(m_ports.submit ? m_ports.submit(o) : -16);
    if (result < 0) {
        const RejectBox box = RejectText(result, o.Description());
        Message(box.caption, box.text);
    } else if (m_ports.journal) {
        m_ports.journal(JournalEntry{o.clientOrderId, o.account, o.symbol, o.side, o.destination,
                                     float(o.limitPrice.value_or(0)), o.quantity, c[SlExpTime], c[SlExpAction].left(1),
                                     price, mod, *parentNumber});
    }
    // Also after a refusal: a one-at-a-time parent whose order was refused sends nothing more.
    SetParentWorking(c[SlParentId], QStringLiteral("1"));
}

void SliceEngine::ProcessSliceExpiration(int index)
{
    if (index < 0 || index >= slices.size()) return;
    SliceRow& row = slices[index];
    if (row.actionTaken) return;
    const QStringList c = row.cols;
    const auto leaves = ReadLong(c[SlLeaves]);
    const auto recordId = ReadLong(c[SlRecId]);
    // These returns leave actionTaken unset, so the slice is looked at again on later ticks and
    // the action still goes out once its numbers allow it.
    if (!leaves || !recordId || *leaves == 0 || c[SlStatus] == QLatin1String("Cxl Pending")) return;
    const QChar action = c[SlExpAction].isEmpty() ? QChar() : c[SlExpAction][0];
    // Any other first letter, or an empty cell, means no action at expiration; marking it taken
    // ends the matter until EditSlice changes the time or action.
    if (action != u'X' && action != u'M' && action != u'U') {
        row.actionTaken = true;
        return;
    }
    // No record id yet: the order was never sent, or its first update has not come; nothing to cancel.
    if (*recordId == 0) return;
    const QString account = c[SlAcct];

    // The replacement is built and priced in full before the cancel below. If that fails, the
    // function returns with the working order untouched.
    SliceOrder o;
    if (action != u'X') {
        const auto parentRecord = ReadLong(c[SlParentRecId]);
        const auto fwd = ReadBool(c[SlFwdDesk]);
        const auto parentNumber = ReadLong(c[SlParentId]);
        if (!parentRecord || !fwd || !parentNumber) {
            // Set before the box is shown, as otherwise each later tick would show the same error
            // again.
            row.actionTaken = true;
            return Error(QStringLiteral("Parcelo"),
                         QStringLiteral("There was an error sending the order.\r\n13 Type mismatch"));
        }
        SetInstrument(o, c);
        o.account = account;
        // Only the open rest is replaced: of 1000 shares with 400 done, the new order is for 600.
        o.quantity = *leaves;
        o.destination = c[SlDest];
        o.tif = QStringLiteral("D");
        o.side = SideCode(c[SlSide]);
        SetParent(o, *parentRecord, *fwd);
        // U prices from the quote the slice was made with: a bid, ask or last choice takes that quote, a
        // typed price the last; a market slice is replaced at market.
        const QString word = row.priceChoice.toUpper().remove(u'(').remove(u')').trimmed();
        o.priceType = action == u'M' || word == QLatin1String("MKT") ? 1 : 5;
        if (o.priceType == 5) {
            const QString choice = word == QLatin1String("BID")   ? QStringLiteral("(Bid)")
                                   : word == QLatin1String("ASK") ? QStringLiteral("(Ask)")
                                                                  : QStringLiteral("(Last)");
            int line = 0;
            bool found = false;
            const auto quote = QuotePrice(c[SlSymbol], choice, &line, &found);
            if (!quote) {
                row.actionTaken = true;
                return Error(QStringLiteral("Parcelo"),
                             QStringLiteral("There was an error sending the order.\r\n") +
                                   (choice == QLatin1String("(Bid)") ? QStringLiteral("600 Bid price not available.")
                                    : choice == QLatin1String("(Ask)")
                                        ? QStringLiteral("601 Ask price not available.")
                                        : QStringLiteral("602 Last price not available.")));
            }
            o.limitPrice = *quote + double(float(LeadingNumber(c[SlMod])));
        }
    }

    // Marked before the ports are called, since they may show a message box. After this line the
    // code uses only the copies c, o and account, no longer the row reference, which a change of
    // the list would leave dangling.
    row.actionTaken = true;
    if (m_ports.cancel) m_ports.cancel(account, *recordId);
    if (action == u'X') return;

    // The stamp is the day alone here, so the sequence number tells one day's replacements apart.
    // The new id is not written into the slice, which goes on following the old order; updates of
    // the replacement still reach the journal port.
    o.clientOrderId = ClientOrderId(account, m_ports.now().toString(QStringLiteral("yyyyMMdd")), seqNum);
    NextSeq();
    const qint16 result = qint16(m_ports.submit ? m_ports.submit(o) : -16);
    if (result < 0) {
        const RejectBox box = RejectText(result, o.Description());
        return Message(box.caption, box.text);
    }
    if (m_ports.journal)
        m_ports.journal(
            JournalEntry{o.clientOrderId, o.account, o.symbol, o.side, o.destination, float(o.limitPrice.value_or(0)),
                         o.quantity, CloseTimeText(),
                         QStringLiteral("N"), action == u'M' ? QString() : c[SlPrice],
                         action == u'M' ? 0.0f : float(LeadingNumber(c[SlMod])), ReadLong(c[SlParentId]).value_or(0)});
}

int SliceEngine::CancelOrderOf(const QStringList& c)
{
    const auto leaves = ReadNumber(c[SlLeaves]);
    const auto record = ReadLong(c[SlRecId]);
    if (!leaves || *leaves <= 0 || !record || *record <= 0) return 0;
    // Without a cancel port the cancel counts as done. The row itself is not changed: its status
    // and leaves move when the order updates arrive.
    return !m_ports.cancel || m_ports.cancel(c[SlAcct], *record) ? 1 : -1;
}

int SliceEngine::CancelSlice(int index)
{
    if (index < 0 || index >= slices.size()) return 0;
    const int failed = CancelOrderOf(slices[index].cols) < 0 ? 1 : 0;
    RefreshParentOrders();
    return failed;
}

int SliceEngine::CancelAllOpen()
{
    int failed = 0;
    for (const SliceRow& s : slices)
        failed += CancelOrderOf(s.cols) < 0;
    return failed;
}

int SliceEngine::CancelWhere(const std::function<bool(const QStringList&)>& ofParent)
{
    int failed = 0;
    // Walks from the end, so that removing a row does not shift those still to be visited. Only
    // Pending rows are removed; an Expired one stays and, with leaves of 0, has nothing to cancel.
    for (qsizetype i = slices.size() - 1; i >= 0; --i) {
        const QStringList& c = slices[i].cols;
        if (!ofParent(c)) continue;
        if (c[SlStatus] == QLatin1String("Pending"))
            slices.removeAt(i);
        else
            failed += CancelOrderOf(c) < 0;
    }
    RefreshParentOrders();
    return failed;
}

int SliceEngine::CancelParent(const QString& orderId)
{
    const auto id = ReadLong(orderId);
    if (!id) return 0;
    // Compared as numbers, so a different spelling of the same id still matches; a slice whose
    // parent id is no number belongs to no parent.
    return CancelWhere([&](const QStringList& c) { return ReadNumber(c[SlParentId]) == double(*id); });
}

int SliceEngine::CancelAllParents()
{
    return CancelWhere([](const QStringList&) { return true; });
}

void SliceEngine::DeleteSlice(int index)
{
    if (index < 0 || index >= slices.size()) return;
    // Removes only the row. An order already sent for it is not cancelled, and its share drops out
    // of the parent's sums.
    slices.removeAt(index);
    RefreshParentOrders();
}

void SliceEngine::DeleteAllPending()
{
    for (qsizetype i = slices.size() - 1; i >= 0; --i)
        if (slices[i].cols[SlStatus] == QLatin1String("Pending")) slices.removeAt(i);
    RefreshParentOrders();
}

void SliceEngine::OnOrderUpdate(const OrderUpdate& u)
{
    const QString status = StatusText(u.status);
    const QString& t = u.orderTime;
    QTime orderTime;
    // The text has to hold at least 14 characters; one that ends in 093015 at that length gives
    // 09:30:15. A shorter one leaves the time invalid, which the journal port gets as it is.
    if (t.size() >= 14) orderTime = QTime(t.mid(8, 2).toInt(), t.mid(10, 2).toInt(), t.right(2).toInt());
    // Comes before the search for a row, so updates of orders that have no slice in the list are
    // journaled too.
    if (m_ports.journalUpdate) m_ports.journalUpdate(u, orderTime);
    qsizetype found = -1;
    // Either id is enough, and the first matching row wins. An empty client id and a record id of
    // 0 are never compared, since they would match slices that have no order yet.
    for (qsizetype i = 0; i < slices.size() && found < 0; ++i) {
        const QStringList& c = slices[i].cols;
        if ((!u.clOrderId.isEmpty() && c[SlClOrdId] == u.clOrderId) ||
            (u.recordId != 0 && ReadNumber(c[SlRecId]).value_or(0) == u.recordId))
            found = i;
    }
    if (found >= 0) {
        QStringList& c = slices[found].cols;
        c[SlStatus] = status;
        // Only these two end states free a one-at-a-time parent for its next slice.
        if (status == QLatin1String("Filled") || status == QLatin1String("Canceled"))
            SetParentWorking(c[SlParentId], QStringLiteral("0"));
        c[SlRecId] = QString::number(u.recordId);
        c[SlPrice] = NumberText(u.limitPrice);
        c[SlExec] = QString::number(u.cumQty);
        c[SlLeaves] = QString::number(u.leavesQty);
    }
    RefreshParentOrders();
}

void SliceEngine::OnOrderReject(const QString& clOrderId)
{
    // Slices not yet sent may have an empty id, and an empty one here would match the first of
    // them.
    if (clOrderId.isEmpty()) return;
    for (SliceRow& s : slices) {
        QStringList& c = s.cols;
        if (c[SlClOrdId] != clOrderId) continue;
        // Only the refusal of the slice's own new order: a refused cancel of a working order leaves it alone.
        if (c[SlRecId] == QLatin1String("0")) {
            c[SlStatus] = StatusText(12);
            c[SlLeaves] = QStringLiteral("0");
            if (m_ports.journalReject) m_ports.journalReject(clOrderId);
            RefreshParentOrders();
        }
        return;
    }
}

void SliceEngine::RefreshParentOrders()
{
    for (QStringList& p : parents) {
        qint64 e = 0, l = 0;
        bool ok = true;
        for (const SliceRow& s : slices) {
            if (s.cols[SlParentId] != p[PaOrderId]) continue;
            const auto x = ReadNumber(s.cols[SlExec]);
            const auto y = ReadNumber(s.cols[SlLeaves]);
            if (!x || !y) {
                ok = false;
                break;
            }
            e += qint64(RoundHalfEven(*x));
            l += qint64(RoundHalfEven(*y));
        }
        if (!ok) continue; // a slice whose quantities are no numbers (edited text): the parent keeps its sums
        p[9] = QString::number(e);
        p[10] = QString::number(l);
        const double total = LeadingNumber(p[PaTotal]);
        // The order of the tests matters. With a total of 1000, 400 done gives "Part. Fill" even
        // when nothing is left open, and 1000 gives "Filled"; none done and none open gives
        // "Canceled", also for a parent whose slices were all removed. More done than the total
        // fits no case and keeps the former status.
        if (e == 0 && l > 0)
            p[PaStatus] = QStringLiteral("New");
        else if (e > 0 && double(e) < total)
            p[PaStatus] = QStringLiteral("Part. Fill");
        else if (double(e) == total)
            p[PaStatus] = QStringLiteral("Filled");
        else if (e == 0 && l == 0)
            p[PaStatus] = QStringLiteral("Canceled");
    }
}

} // namespace Slicer
