#pragma once
// Tessaro's book handler: one vendor order book per service symbol; its image answers the
// waiting requests with one quote reply whose items are the book's rows, and each row event
// goes to orvix as a level 2 quote update built from the row's cells.
#include <QHash>
#include <map>
#include <memory>
#include <vector>

#include "bridges/tessaro/TessaroState.h"
#include "bridges/tessaro/vendor/VendorT.h"
#include "protocol/marketdata/QuoteMsgs.h"

class CBookHandler : public VendorT::IBookSink {
public:
    explicit CBookHandler(CTessaroState& state) : m_state(state) {}
    ~CBookHandler() override;

    void MonitorBook(const QString& vendorSymbol, bool start, const CQuoteRqstMsg& request, const QString& mainSymbol);

    void OnError(qint32 code, const QString& text, VendorT::COrderBook& book) override;
    void OnDataImage(VendorT::COrderBook& book) override;
    void OnAddRow(VendorT::COrderBook& book, int row) override;
    void OnUpdateRow(VendorT::COrderBook& book, int row) override;
    void OnDeletedRow(VendorT::COrderBook& book, int row) override;
    void OnMoveRow(VendorT::COrderBook& book, int from, int to) override;

    bool IsMonitored(const QString& vendorSymbol) const { return m_books.contains(vendorSymbol); }
    int PendingCount(const QString& vendorSymbol) const;

private:
    struct Live {
        std::shared_ptr<VendorT::COrderBook> book;
        VendorT::Cookie cookie = 0;
    };
    // The book's symbol (at most 255 characters); empty after the event's error line.
    QString EventSymbol(VendorT::COrderBook& book, const char* event);
    void SendRowUpdate(VendorT::COrderBook& book, int row, const QString& main);

    CTessaroState& m_state;
    std::map<QString, std::vector<std::unique_ptr<CQuoteRqstMsg>>> m_pending;
    QHash<QString, Live> m_books;
};
