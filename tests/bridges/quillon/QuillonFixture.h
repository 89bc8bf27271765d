#pragma once
// Quillon's frame on the in-process fake vendor, with a host that records the log, the status
// icons and what would go to orvix.
#include <QByteArray>
#include <QList>
#include <gtest/gtest.h>
#include <memory>

#include "bridges/quillon/QuillonFrame.h"
#include "bridges/quillon/QuillonRecords.h"
#include "bridges/quillon/vendor/VendorQ.h"
#include "protocol/framework/BaseMsg.h"

class CTestQuillonHost : public IQuillonHost {
public:
    QList<QByteArray> log;
    QList<QByteArray> sent; // frames
    QList<int> sentTypes;
    int icons[Quillon::ConnCount] = {0, 0, 0, 0, 0, 0};
    int connects = 0;
    int exits = 0;
    bool link = true;
    qint64 now = 1000;

    void Log(const QByteArray& text) override { log << text; }
    void SetStatusIcon(int conn, int icon) override { icons[conn] = icon; }
    bool HasLink() override { return link; }
    bool Send(CBaseMsg& msg) override
    {
        QByteArray frame;
        if (!msg.Encode(frame)) return false;
        sent << frame;
        sentTypes << msg.GetType();
        return true;
    }
    bool ConnectToMain() override
    {
        ++connects;
        return true;
    }
    void ShowError(const QByteArray&) override {}
    void PostExit() override { ++exits; }
    qint64 NowMs() override { return now; }

    bool Logged(const QByteArray& part) const
    {
        for (const QByteArray& l : log)
            if (l.contains(part)) return true;
        return false;
    }
    int CountOf(int type) const { return int(sentTypes.count(type)); }
};

// The received form of a message, as the link hands it over.
std::unique_ptr<CBaseMsg> Received(CBaseMsg& msg);

// The i-th sent message of type T (decoded from its frame); null when there is none.
template <class T> std::unique_ptr<T> SentOf(const CTestQuillonHost& host, int type, int index = 0)
{
    for (int i = 0; i < host.sent.size(); ++i) {
        if (host.sentTypes[i] != type || index-- > 0) continue;
        CBaseMsg base;
        if (!base.SetFrame(host.sent[i]) || !base.DecodeRouting()) return nullptr;
        auto msg = std::make_unique<T>(base);
        return msg->Decode() ? std::move(msg) : nullptr;
    }
    return nullptr;
}

struct QuillonFixture : ::testing::Test {
    CVendorQFake vendor;
    CTestQuillonHost host;
    std::unique_ptr<CQuillonFrame> frame;

    QuillonFixture();
    // Starts the library, opens the five connections, reports them and L1 connected.
    void ConnectAll();
    void Drain(int conn) { frame->OnNotify(conn); }
    void Queue(int service, int type, const QByteArray& symbol, const QByteArray& data, int status = 0)
    {
        ASSERT_TRUE(vendor.QueueEvent(service, VendorQ::Event{type, status, symbol, data}));
    }
    void Request(CBaseMsg& msg);
};

// Records laid out as the service sends them.
namespace QuillonTestRecords {
// A quote record: last, bid and ask with sizes (prices with two decimals).
QByteArray Quote(double last, double bid, double ask, int bidSize = 5, int askSize = 7, int volume = 1000);
// A depth message of one type with its rows.
QByteArray Depth(int type, const QByteArray& symbol, int exchange, qint64 key, const QList<QByteArray>& rows);
QByteArray MakerRow(const QByteArray& id, double bid, int bidSize, double ask, int askSize);
QByteArray OrderRow(const QByteArray& id, int side, double price, int size, int action, const QByteArray& exch = {});
QByteArray DmMessage(const QByteArray& text, int status, const QByteArray& second = {});
} // namespace QuillonTestRecords
