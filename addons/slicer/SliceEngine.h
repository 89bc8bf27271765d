#pragma once
// The slicer's engine: the parent, slice and quote lists as the window shows them, the 500-ms tick that
// expires and sends slices, the order updates that move them, and the expiration actions. The clock, the
// order path, the journal and the message boxes are seams, so that the passes run in tests on a set clock.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace Slicer {

// One order as the automation order object gets it.
struct SliceOrder {
    QString symbol, instrument, account, destination, tif, side, clientOrderId;
    QString underlying, coverUncover, openClose, maturity, putCall;
    double strike = 0;
    qint32 quantity = 0;
    int priceType = 0;
    std::optional<double> limitPrice;
    qint32 parentRecordId = 0;
    quint32 flags = 0;
    // "side quantity symbol destination account", as a refusal box names the order.
    QString Description() const;
};

// One journal row of a sent order.
struct JournalEntry {
    QString clOrdId, account, symbol, side, destination;
    float price = 0;
    qint32 quantity = 0;
    QString expTime, expAction, priceType;
    float modifier = 0;
    qint32 parentOrderNumber = 0;
};

struct OrderUpdate {
    QString clOrderId;
    qint32 recordId = 0;
    int status = 0;
    QString orderTime; // date and time run together: hour at 9-10, minute at 11-12, second last
    double limitPrice = 0, avgPrice = 0;
    qint32 cumQty = 0, leavesQty = 0;
};

struct QuoteRow {
    QString symbol, last, bid, ask; // texts with two decimals; empty until the first quote
};

struct SliceRow {
    QStringList cols;
    // The price entry the slice was made with (column 7 is overwritten by order updates).
    QString priceChoice;
    // The expiration action was taken (it goes out once per slice).
    bool actionTaken = false;
};

class SliceEngine {
public:
    struct Ports {
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
        std::function<int(const SliceOrder&)> submit;
        // false when the cancel could not be sent (the reason is the port's to show).
        std::function<bool(const QString& account, qint32 recordId)> cancel;
        std::function<void(const JournalEntry&)> journal;
        std::function<void(const OrderUpdate&, QTime orderTime)> journalUpdate;
        // A slice's order the server refused (its client order id).
        std::function<void(const QString& clOrderId)> journalReject;
        std::function<void(int nextSeqNum)> saveSeqNum;
        // A message box (blocking in the window): caption and text.
        std::function<void(const QString& caption, const QString& text)> message;
        // The box of an error that ended a send, with the critical icon; message when not set.
        std::function<void(const QString& caption, const QString& text)> error;
    };

    explicit SliceEngine(Ports ports);

    QList<QStringList> parents;
    QList<SliceRow> slices;
    QList<QuoteRow> quotes;
    int seqNum = 1;

    // Adds a parent and its slices (MakeParentRow, MakeSlices), then recomputes the parents.
    void AddParent(const QStringList& parent, const QList<QStringList>& newSlices);
    // One tick of the timer; a tick that starts while another runs (under its message box) does nothing.
    void Tick();
    void OnOrderUpdate(const OrderUpdate& u);
    // The server refused a sent order: its slice, while no update has given it a record id, is "Rejected"
    // with no leaves; its parent stays as the send left it (a one-at-a-time parent sends nothing more).
    void OnOrderReject(const QString& clOrderId);
    // A quote event for a subscription symbol (the row's symbol trimmed, an option's without ".O"): a
    // snapshot writes all three prices, an update only those above 0. An unknown symbol changes nothing.
    void OnQuote(const QString& symbol, double bid, double ask, double last, bool snapshot);
    void RefreshParentOrders();
    void SendSlice(int index);
    void ProcessSliceExpiration(int index);

    // The list commands. A slice's order is cancelled only once it has a record id (an unsent slice has
    // no order to cancel); the walks go on past a cancel that could not be sent. Each gives the number of
    // cancels that failed.
    int CancelSlice(int index);
    int CancelAllOpen();
    // A parent's (or every parent's) sent slices cancelled and its unsent slices removed.
    int CancelParent(const QString& orderId);
    int CancelAllParents();
    void DeleteSlice(int index);
    void DeleteAllPending();

    // The slice editor's fields, written into the row of the key by EditSlice.
    struct SliceEdit {
        QString sendTime, side, qty, symbol, price, mod, acct, dest, expTime, expAction;
    };
    // Position of the slice with that row key; -1 when it is gone.
    int SliceIndex(const QString& key) const;
    // False when the row is gone (nothing changes then).
    bool EditSlice(const QString& key, const SliceEdit& edit);
    bool RemoveSliceByKey(const QString& key);
    // A click on a column header: that column becomes the sort column and the order switches (the first
    // click ascending); the list stays sorted, as text, while parents are added.
    void SortSlices(int column);
    bool Sorted() const { return m_sortColumn >= 0; }
    bool SortAscending() const { return m_ascending; }
    int SortColumn() const { return m_sortColumn; }

private:
    std::optional<double> QuotePrice(const QString& symbol, const QString& choice, int* line, bool* found) const;
    void SetParentWorking(const QString& parentId, const QString& value);
    void Message(const QString& caption, const QString& text);
    void Error(const QString& caption, const QString& text);
    int NextSeq();
    // 1: cancelled, 0: nothing to cancel, -1: the cancel failed.
    int CancelOrderOf(const QStringList& slice);
    int CancelWhere(const std::function<bool(const QStringList&)>& parent);

    void ApplySort();

    Ports m_ports;
    bool m_inTick = false;
    int m_sortColumn = -1;
    bool m_ascending = false;
};

// "hh:mm:ss" and the other time-of-day texts the slice editor accepts; invalid when none fits.
QTime ReadTimeOfDay(const QString& text);
// A quote list price: two decimals, no digit before the point below 1 (".50", ".00").
QString QuotePriceText(double price);
// "S-" account "-" stamp "-" number.
QString ClientOrderId(const QString& account, const QString& stamp, int seq);

} // namespace Slicer
