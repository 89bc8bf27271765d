// Posted and sent window messages: order, payload ownership, ids, other threads.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "platform/WindowMessages.h"

namespace {

struct Payload {
    explicit Payload(int* counter) : freed(counter) {}
    ~Payload() { ++*freed; }
    int* freed;
};

class Window : public CMsgProc {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        seen.push_back({message, wParam});
        if (message == WM_APP + 1) delete reinterpret_cast<Payload*>(lParam); // the receiver owns it
        return LRESULT(wParam) * 2;
    }
    std::vector<std::pair<UINT, WPARAM>> seen;
};

void Pump(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

TEST(WindowMessages, PostedInOrderAndSentDirectly)
{
    Window w;
    ASSERT_NE(w.GetSafeHwnd(), 0u);
    EXPECT_TRUE(IsWindow(w.GetSafeHwnd()));
    for (WPARAM i = 0; i < 100; ++i)
        ASSERT_TRUE(PostMessage(w.GetSafeHwnd(), WM_APP + 7, i, 0));
    EXPECT_TRUE(w.seen.empty());
    EXPECT_EQ(SendMessage(w.GetSafeHwnd(), WM_APP + 9, 21, 0), 42);
    ASSERT_EQ(w.seen.size(), 1u); // sent at once, ahead of the posted ones
    Pump([&] { return w.seen.size() == 101; });
    ASSERT_EQ(w.seen.size(), 101u);
    for (WPARAM i = 0; i < 100; ++i)
        EXPECT_EQ(w.seen[1 + i].second, i);
}

TEST(WindowMessages, PayloadFreedWhenReceiverIsGone)
{
    int freed = 0;
    HWND gone;
    {
        Window w;
        gone = w.GetSafeHwnd();
        ASSERT_TRUE(PostMessageOwning(gone, WM_APP + 1, 0, new Payload(&freed)));
    }
    EXPECT_FALSE(IsWindow(gone));
    Pump([&] { return freed == 1; });
    EXPECT_EQ(freed, 1);
    // Posting to an id that names nobody frees at once; ids are not reused.
    EXPECT_FALSE(PostMessageOwning(gone, WM_APP + 1, 0, new Payload(&freed)));
    EXPECT_EQ(freed, 2);
    Window next;
    EXPECT_NE(next.GetSafeHwnd(), gone);
    // Delivered payloads belong to the receiver, which frees them once.
    ASSERT_TRUE(PostMessageOwning(next.GetSafeHwnd(), WM_APP + 1, 0, new Payload(&freed)));
    Pump([&] { return next.seen.size() == 1; });
    EXPECT_EQ(freed, 3);
}

TEST(WindowMessages, PostsFromOtherThreadsArriveOnTheReceiversThread)
{
    Window w;
    const HWND h = w.GetSafeHwnd();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([h] {
            for (WPARAM i = 0; i < 250; ++i)
                PostMessage(h, WM_APP + 2, i, 0);
            EXPECT_EQ(SendMessage(h, WM_APP + 3, 1, 0), 0); // not from another thread
        });
    }
    for (auto& t : threads)
        t.join();
    Pump([&] { return w.seen.size() == 1000; });
    EXPECT_EQ(w.seen.size(), 1000u);
}
