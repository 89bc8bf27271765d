// The frame cutter that both socket kinds share, and the quote link's ping answers.
#include <gtest/gtest.h>

#include <vector>

#include "protocol/transport/BaseSocket.h"
#include "protocol/transport/FrameCut.h"

namespace {

QByteArray Text(int type, const QByteArray& body)
{
    QByteArray h("1=");
    Wire::AppendZeroPadded(h, body.size(), 6);
    h.append("~2=");
    Wire::AppendZeroPadded(h, type, 4);
    return h + '~' + body;
}

QByteArray Binary(int type, const QByteArray& body)
{
    return QByteArray(1, MsgEncodings::Binary) + char(body.size()) + char(type) + body;
}

} // namespace

TEST(StreamCut, WholeFramesOnly)
{
    const QByteArray a = Text(32, "12=1~"), b = Binary(13, QByteArray("\x02\x80", 2)), c = Text(6, "12=1~55=X~");
    struct Case {
        QByteArray stream;
        int frames;
        int used;
        int missing; // -1: left as it was
        const char* error;
    } cases[] = {
        {a + b + c, 3, int(a.size() + b.size() + c.size()), 0, nullptr},
        {a + c.left(20), 1, int(a.size()), int(c.size()) - 20, nullptr},
        {a + c.left(10), 1, int(a.size()), 0, nullptr}, // the next header is not whole yet
        {c.left(10), 0, 0, -1, nullptr},
        {a + "3=000000~2=0001~", 1, int(a.size()), 0, "Msg header decode error"},
        {Text(6, "55=X~"), 0, 0, 0, "Error decoding routing info"},
    };
    for (const Case& t : cases) {
        int frames = 0, missing = -1;
        const FrameCut::CutResult r = FrameCut::CutFrames(
            t.stream.constData(), int(t.stream.size()), [&](std::unique_ptr<CBaseMsg>) { return ++frames > 0; },
            &missing);
        EXPECT_EQ(frames, t.frames) << t.stream.constData();
        EXPECT_EQ(r.used, t.used) << t.stream.constData();
        EXPECT_EQ(missing, t.missing) << t.stream.constData();
        EXPECT_STREQ(r.error, t.error) << t.stream.constData();
    }
    // take stops the cut after the frame it was given.
    int frames = 0;
    const QByteArray two = a + c;
    const auto r = FrameCut::CutFrames(two.constData(), int(two.size()), [&](std::unique_ptr<CBaseMsg>) {
        ++frames;
        return false;
    });
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(r.used, a.size());
}

namespace {
class PingSocket : public CBaseSocket {
public:
    std::vector<QByteArray> answers;

protected:
    bool AnswerPing(const char* header, int len) override
    {
        answers.emplace_back(header, len);
        return true;
    }
};
} // namespace

TEST(StreamCut, PingsAreAnsweredWithWholeFrames)
{
    // An empty ping gets its own header back; one with a body, or a binary one, an empty
    // text ping: its header alone would announce a body that never follows.
    const QByteArray own("1=0~2=1~        ");
    PingSocket s;
    const QByteArray stream = own + Text(1, "12=1~") + Binary(1, {}) + Binary(1, QByteArray("\x02\x80", 2));
    ASSERT_TRUE(s.TakeReceived(stream.constData(), int(stream.size())));
    ASSERT_EQ(s.answers.size(), 4u);
    EXPECT_EQ(s.answers[0], own);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(s.answers[i], "1=000000~2=0001~") << i;
}
