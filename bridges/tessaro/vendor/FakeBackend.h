#pragma once
// VendorT's in-process fake: every request is recorded, its result chosen by the test, and the
// test delivers the service's answers through the objects (CQuote::DeliverImage, ...).
#include <QStringList>

#include "bridges/tessaro/vendor/VendorT.h"

namespace VendorT {

class CFakeBackend : public CBackend {
public:
    struct Call {
        QString op; // "Open", "Close", "Quote.Monitor", "Quote.StopMonitor", "Book.Monitor", ...
        qint32 id = 0;
        QString symbol;
    };

    bool Open(const QString& host, int port, const QString& user, const QString& group,
              const QByteArray& password) override;
    void Close() override { Record("Close", 0, {}); }
    bool Monitor(CQuote& quote) override
    {
        return Record("Quote.Monitor", quote.Id(), quote.Symbol()) && monitorResult;
    }
    bool StopMonitor(CQuote& quote) override
    {
        return Record("Quote.StopMonitor", quote.Id(), quote.Symbol()) && stopResult;
    }
    bool Monitor(COrderBook& book) override
    {
        return Record("Book.Monitor", book.Id(), book.Symbol()) && monitorResult;
    }
    bool StopMonitor(COrderBook& book) override
    {
        return Record("Book.StopMonitor", book.Id(), book.Symbol()) && stopResult;
    }
    bool Snapshot(CChart& chart) override
    {
        return Record("Chart.Snapshot", chart.Id(), chart.Symbol()) && snapshotResult;
    }
    void Closed(qint32 id) override { Record("Closed", id, {}); }

    // The calls of one operation, in order.
    QList<Call> Of(const QString& op) const;
    int Count(const QString& op) const { return int(Of(op).size()); }

    QList<Call> calls;
    bool monitorResult = true;
    bool stopResult = true;
    bool snapshotResult = true;
    QString openedHost, openedUser, openedGroup;
    int openedPort = 0;
    QByteArray openedPassword;

private:
    bool Record(const char* op, qint32 id, const QString& symbol);
};

} // namespace VendorT
