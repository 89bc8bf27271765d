// The service's records as Quillon reads them, with any bytes: the first byte picks the
// connection, the next two the event type, the rest is the event's data. Nothing is read past a
// record's size; requests wait so that the reply paths read the records too.
#include <QByteArray>

#include "bridges/quillon/QuillonFrame.h"
#include "bridges/quillon/QuillonRecords.h"
#include "bridges/quillon/vendor/VendorQ.h"
#include "protocol/framework/BaseMsg.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {
class CQuietHost : public IQuillonHost {
public:
    void Log(const QByteArray& text) override { FUZZ_CHECK(text.size() < (1 << 20)); }
    void SetStatusIcon(int, int) override {}
    bool HasLink() override { return true; }
    bool Send(CBaseMsg& msg) override
    {
        QByteArray frame;
        msg.Encode(frame);
        return true;
    }
    bool ConnectToMain() override { return true; }
    void ShowError(const QByteArray&) override {}
    void PostExit() override {}
    qint64 NowMs() override { return 0; }
};

struct Bridge {
    CVendorQFake vendor;
    CQuietHost host;
    CQuillonFrame frame{vendor, host, CQuillonFrame::Settings{"*", "u", "p", {}}};
    Bridge()
    {
        vendor.StartLibrary();
        frame.OpenAllConnections();
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Bridge bridge;
    if (size < 3) return 0;
    static constexpr int types[] = {0, 1, 5, 10, 23, 28, 29, 31, 34, 77, 78, 82, 83, 86, 201, 202, 203, 205};
    const int conn = data[0] % Quillon::ConnCount;
    const int pick = data[1] | data[2] << 8;
    const int type = pick < 1000 ? types[pick % (sizeof types / sizeof types[0])] : pick;
    // The bytes in a buffer of their own size, so that a read past the end is caught.
    QByteArray bytes(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
    bridge.frame.SymbolMap().Set("IBM", "IBM");
    bridge.frame.Dispatch(conn, type, int(size), "IBM", CRecordView(bytes));
    // The record-table reader on its own as well.
    bridge.frame.LoadRecordTable(reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    return 0;
}
