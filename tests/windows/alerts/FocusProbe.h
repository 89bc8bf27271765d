#pragma once
// The alert windows' hot-key tests: a Level I window of the test's own that keeps the symbol the
// focus window gets, and hot-key rows put in the hot-key file and the accelerator table.
#include <QList>
#include <QString>
#include <gtest/gtest.h>

#include "app/frames/BaseFrame.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "core/global/Global.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"

class FocusProbe : public CBaseFrame {
public:
    FocusProbe() { m_nWindowType = 101; }
    void OnFocusWindowSymbol(CDataSocket*, CBaseFrame*, const QString& symbol) override { focus = symbol; }
    QString focus = QStringLiteral("none");

    // Its kind, registered before the app starts.
    static void Register(CBaseApp& app)
    {
        app.RegisterWindowKind(101, [] { return new FocusProbe; });
    }
    // Opened (once the app runs), or null.
    static FocusProbe* Open()
    {
        Global().OpenLevelOneWindow(false);
        return Global().m_allFrames.isEmpty() ? nullptr : dynamic_cast<FocusProbe*>(Global().m_allFrames.last());
    }
};

// The rows in the hot-key file and the accelerator table built from them.
inline void InstallHotKeys(const QList<CHotKeyRow>& rows)
{
    ASSERT_TRUE(InstallHotKeyRows(rows));
}
