#pragma once
// Tessaro's book handler: one vendor order book per service symbol; its image answers the
// waiting requests with one quote reply whose items are the book's rows, and each row event
// goes to orvix as a level 2 quote update built from the row's cells.
#include "bridges/tessaro/MonitorHandler.h"

class CBookHandler : public CMonitorHandler<VendorT::COrderBook>, public VendorT::IBookSink {
public:
    explicit CBookHandler(CTessaroState& state) : CMonitorHandler(state) {}

    void MonitorBook(const QString& vendorSymbol, bool start, const CQuoteRqstMsg& request, const QString& mainSymbol);

    void OnError(qint32 code, const QString& text, VendorT::COrderBook& book) override;
    void OnDataImage(VendorT::COrderBook& book) override;
    void OnAddRow(VendorT::COrderBook& book, int row) override;
    void OnUpdateRow(VendorT::COrderBook& book, int row) override;
    void OnDeletedRow(VendorT::COrderBook& book, int row) override;
    void OnMoveRow(VendorT::COrderBook& book, int from, int to) override;

private:
    // The book's symbol (at most 255 characters); empty after the event's error line.
    QString EventSymbol(VendorT::COrderBook& book, const char* event);
    void SendRowUpdate(VendorT::COrderBook& book, int row, const QString& main);
};
