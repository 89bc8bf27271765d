/*
 * Sets up and takes down a window manager with real windows for each test. The manager's two
 * outward callbacks are replaced by recorders, so a test reads what happened from string lists.
 */
#include "common/FrameTestUtil.h"

#include "core/global/Global.h"
#include "protocol/transport/DataSocket.h"

void WindowFixture::SetUp()
{
    ASSERT_TRUE(LoadTestLanguage());
    folder = std::make_unique<TestFolder>();
    manager = std::make_unique<CWindowManager>(Global());
    ASSERT_EQ(CWindowManager::Get(), manager.get());
    main = new CTestFrame(151, QString());
    ASSERT_TRUE(main->Create(QStringLiteral("Main"), WS_OVERLAPPEDWINDOW, QRect(600, 400, 300, 200)));
    main->SetFrameTitle(QStringLiteral("Main"));
    manager->SetMainWindow(main);
    manager->m_bringToFront = [this](CBaseFrame* frame) { fronted << Name(frame); };
    manager->m_sendToSatellite = [this](CDataSocket* client, int kind, const QString& value) {
        // Thread 7, kind 3 and value "AB" are kept as "7:3:AB", and as "7:3" without a value.
        satellite << (value.isEmpty() ? QStringLiteral("%1:%2").arg(client->m_peerThreadId).arg(kind)
                                      : QStringLiteral("%1:%2:%3").arg(client->m_peerThreadId).arg(kind).arg(value));
    };
}

void WindowFixture::TearDown()
{
    // Walks a copy, so the loop holds even if destroying a frame changes the global list.
    for (CBaseFrame* frame : QList<CBaseFrame*>(Global().m_allFrames))
        frame->DestroyWindow();
    // Null when SetUp stopped at a failed check before making it.
    if (main) main->DestroyWindow();
    main = nullptr;
    manager.reset();
    Global().m_allFrames.clear();
    folder.reset();
}

CTestFrame* WindowFixture::Open(int type, const QString& kind, const QRect& rect)
{
    auto* frame = new CTestFrame(type, kind);
    // EXPECT, since ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(frame->Create(kind, WS_OVERLAPPEDWINDOW, rect));
    // The kind doubles as the title, which is what Name() returns and the recorder of fronted
    // windows keeps.
    frame->SetFrameTitle(kind);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    frame->MoveWindow(rect); // once shown, so that the rectangle is the frame's
    PumpEvents(5);
    manager->RegisterFrame(frame);
    return frame;
}

QString WindowFixture::Name(CBaseFrame* frame)
{
    return frame ? frame->GetTitle() : QStringLiteral("(none)");
}
