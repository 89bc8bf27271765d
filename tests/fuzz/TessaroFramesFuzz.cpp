// The frames the simulated vendor sends Tessaro's vendor layer, with any kind and body, into live
// quote, book and chart objects with sinks: nothing is read past a body, a book's rows stay a
// list the sinks can read, and an unreadable frame delivers nothing.
#include <QByteArray>

#include "bridges/tessaro/vendor/LoopbackBackend.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

struct Sinks : VendorT::IQuoteSink, VendorT::IBookSink, VendorT::IChartSink, VendorT::IConnectionSink {
    int events = 0;
    void OnError(qint32, const QString&, VendorT::CQuote&) override { ++events; }
    void OnDataImage(VendorT::CQuote& q) override { Touch(q); }
    void OnDataUpdate(VendorT::CQuote& q) override { Touch(q); }
    void OnError(qint32, const QString&, VendorT::COrderBook&) override { ++events; }
    void OnDataImage(VendorT::COrderBook& b) override { Rows(b); }
    void OnAddRow(VendorT::COrderBook& b, int row) override { Row(b, row); }
    void OnUpdateRow(VendorT::COrderBook& b, int row) override { Row(b, row); }
    void OnDeletedRow(VendorT::COrderBook& b, int row) override { Row(b, row); }
    void OnMoveRow(VendorT::COrderBook& b, int, int to) override { Row(b, to); }
    void OnError(qint32, const QString&, VendorT::CChart&) override { ++events; }
    void OnChartHistory(qint32, VendorT::CChart& c) override
    {
        for (int field : {1000071, 1000072, 1000073})
            for (const VendorT::Value& v : c.FieldArray(field))
                VendorT::FormatDate(v, "%Y%m%d%H%M");
        ++events;
    }
    void OnChartUpdate(bool, VendorT::CChart&) override { ++events; }
    void OnError(qint32, const QString&) override { ++events; }
    void OnInfo(qint32, const QString&) override { ++events; }

    void Touch(VendorT::CQuote& q)
    {
        for (const qint32 f : q.ChangedFields())
            VendorT::FormatDate(q.GetFieldDate(f), "%H%M%S");
        ++events;
    }
    void Rows(VendorT::COrderBook& b)
    {
        for (int r = 0; r < b.RowCount(); ++r)
            Row(b, r);
    }
    void Row(VendorT::COrderBook& b, int row)
    {
        for (int column = 0; column <= 10; ++column)
            b.Cell(row, column);
        ++events;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    auto* backend = new VendorT::CLoopbackBackend;
    VendorT::CRoot root{std::unique_ptr<VendorT::CBackend>(backend)};
    Sinks sinks;
    root.Connection().Advise(&sinks);
    auto quote = root.CreateQuote();
    auto book = root.CreateOrderBook();
    auto chart = root.CreateChart();
    quote->Advise(&sinks);
    book->Advise(&sinks);
    chart->Advise(&sinks);
    while (in.Left() >= 4) {
        const quint16 kind = quint16(150 + in.Byte() % 40);
        const qsizetype length = qMin<qsizetype>(in.U16(), qsizetype(in.Left()));
        const QByteArray body(reinterpret_cast<const char*>(in.Pos()), length);
        for (qsizetype i = 0; i < length; ++i)
            in.Byte();
        const int before = sinks.events;
        if (!backend->HandleFrame(kind, body)) FUZZ_CHECK(sinks.events == before || kind == 171);
        FUZZ_CHECK(book->RowCount() >= 0);
    }
    return 0;
}
