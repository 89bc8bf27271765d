#pragma once
// The futures ladder window's tests without servers start alike: the futures family registered on a
// station that trades futures with its ladder flag (the price ladder rather than the book panels), the
// window opened from the main window's menu, and the message boxes it shows recorded.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platformgui/MessageBox.h"
#include "windows/futures/DomeFrame.h"
#include "windows/futures/FuturesFamily.h"

class DomeMenuTest : public MenuWindowsTest {
protected:
    // withCaptions: each box is recorded as "caption|text" rather than as its text alone.
    explicit DomeMenuTest(bool withCaptions = false) : m_withCaptions(withCaptions) { RegisterFuturesFamily(app); }
    void SetUp() override
    {
        MenuWindowsTest::SetUp();
        Global().m_stationCfg.m_features[0] |= 1u << 12;
        Global().m_stationCfg.m_features[3] |= CStationCfg::FuturesOeBit;
        SetUnattendedMessageBoxes([this](const QString& caption, const QString& text) {
            boxes.append(m_withCaptions ? caption + u'|' + text : text);
        });
    }
    void TearDown() override
    {
        SetUnattendedMessageBoxes({});
        MenuWindowsTest::TearDown();
    }
    // The window the menu's command opens: null when none opened.
    CDomeFrame* OpenFromMenu()
    {
        const qsizetype before = Global().m_allFrames.size();
        frame->SendMessage(WM_COMMAND, ID_WND_FUTURES_OE, 0);
        if (Global().m_allFrames.size() == before) return nullptr;
        return dynamic_cast<CDomeFrame*>(Global().m_allFrames.last());
    }

    CBaseApp app;
    QStringList boxes;

private:
    bool m_withCaptions;
};
