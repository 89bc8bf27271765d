#pragma once
// Windows of the tests' own on the window manager: each records what reaches it.
#include <QRect>
#include <QStringList>
#include <memory>

#include "app/frames/BaseFrame.h"
#include "app/frames/WindowManager.h"
#include "core/cache/QuoteInfo.h"
#include "common/AppTestUtil.h"

class CTestFrame : public CBaseFrame {
public:
    CTestFrame(int type, const QString& kind) : m_kind(kind) { m_nWindowType = type; }
    QString KindName() const override { return m_kind; }
    void OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote&) override
    {
        linked << QStringLiteral("%1/%2").arg(symbol).arg(group);
    }
    void OnStartupComplete() override { events << QStringLiteral("startup"); }
    void OnBlink() override { events << QStringLiteral("blink"); }
    void OnDisconnected() override { events << QStringLiteral("disconnected"); }
    void OnRouteListLoaded() override { events << QStringLiteral("routes"); }
    void RegisterSubscriptions() override { events << QStringLiteral("subscribe"); }
    void OnQuoteItemCreated(CQuoteInfo& item) override { events << QStringLiteral("item:") + item.m_Symbol; }

    QString m_kind;
    QStringList linked;
    QStringList events;
};

// A test folder, the English library, a window manager with a main window of the test's and
// recorders for what is brought to the front and told to the satellites.
class WindowFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A created, shown window at rect, registered with the manager.
    CTestFrame* Open(int type, const QString& kind, const QRect& rect = QRect(50, 50, 200, 150));
    static QString Name(CBaseFrame* frame);

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<CWindowManager> manager;
    CTestFrame* main = nullptr;
    QStringList fronted;   // windows brought to the front, by title
    QStringList satellite; // "<thread id>:<kind>[:value]"
};
