#pragma once
// Tessaro's handlers against VendorT's fake: what they log and send, decoded again.
#include <QStringList>
#include <memory>

#include "bridges/tessaro/TessaroState.h"
#include "bridges/tessaro/vendor/FakeBackend.h"
#include "protocol/MsgFactory.h"
#include "protocol/framework/BaseMsg.h"
#include "protocol/transport/ReceivedMsg.h"

class CCaptureOutput : public ITessaroOutput {
public:
    void Log(const QString& line) override { lines << line; }
    bool SendMsg(CBaseMsg& msg) override
    {
        QByteArray bytes;
        if (!msg.Encode(bytes)) return false;
        frames << bytes;
        return true;
    }
    bool SendData(const char* data, int length) override
    {
        frames << QByteArray(data, length);
        return true;
    }

    // The frame decoded as its message class, or null.
    template <class T> std::unique_ptr<T> As(qsizetype index) const
    {
        if (index < 0 || index >= frames.size()) return nullptr;
        std::unique_ptr<CBaseMsg> base = MakeReceivedMsg(frames[index]);
        if (!base) return nullptr;
        bool ok = false;
        std::unique_ptr<CBaseMsg> msg = CreateMessageOfType(*base, &ok);
        if (!ok || !dynamic_cast<T*>(msg.get())) return nullptr;
        return std::unique_ptr<T>(static_cast<T*>(msg.release()));
    }
    int TypeOf(qsizetype index) const
    {
        std::unique_ptr<CBaseMsg> base = index < frames.size() ? MakeReceivedMsg(frames[index]) : nullptr;
        return base ? base->GetType() : 0;
    }
    bool Logged(const QString& line) const { return lines.contains(line); }

    QStringList lines;
    QList<QByteArray> frames;
};

struct CTessaroFixture {
    CCaptureOutput out;
    VendorT::CFakeBackend* fake = new VendorT::CFakeBackend;
    VendorT::CRoot root{std::unique_ptr<VendorT::CBackend>(fake)};
    CTessaroState state{out, root};
};
