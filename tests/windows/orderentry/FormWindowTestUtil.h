#pragma once
// What the tests of the fixed-form order windows share: keys sent to a widget, the text of the
// message box a step raises, a window's picture written where ORVIX_SCREENSHOT_DIR says, and the
// fixture of the windows opened from the main window's menu without a server.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "common/WindowAccounts.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/Dialog.h"
#include "platformgui/Wnd.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "windows/orderentry/OrderEntryFamily.h"

namespace FormWindowTest {

inline void Key(QWidget* target, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

inline void Type(QWidget* target, const QString& text)
{
    for (QChar c : text)
        Key(target, c.toUpper().unicode(), QString(c));
}

// Runs fn; the message box it raises within waitMs is answered and its text returned (empty: none).
inline QString BoxOf(const std::function<void()>& fn, int answer = IDOK, int waitMs = 5000)
{
    ModalScript script;
    QString text;
    script.ThenAnswer(text, answer);
    fn();
    WaitFor([&] { return script.Done(); }, waitMs);
    return text;
}

// The window's picture (its size returned), saved under name when the folder is set.
inline QSize Shoot(QWidget* window, const QString& name);

// The cached equity trade of the symbol; null when there is none.
inline const CTradeUpdateItem* FindTrade(const QString& sym)
{
    auto* map = Global().GetCache().GetTradeMap('E');
    if (!map) return nullptr;
    for (const auto& [key, item] : *map)
        if (item && item->m_Sym == sym) return item.get();
    return nullptr;
}

// Runs fn; the popup menu it opens is read and closed unchosen (pictured under shot when given). Its
// items: "-" a separator, a submenu's title followed by its items in brackets, "~" before an item
// that is disabled.
inline QStringList PopupItems(const std::function<void()>& fn, const QString& shot = {})
{
    QStringList items;
    std::function<void(QMenu*)> read = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) {
                items << QStringLiteral("-");
                continue;
            }
            items << (a->isEnabled() ? QString() : QStringLiteral("~")) + a->text();
            if (a->menu()) {
                items << QStringLiteral("[");
                read(a->menu());
                items << QStringLiteral("]");
            }
        }
    };
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            poll.stop();
            read(menu);
            if (!shot.isEmpty()) Shoot(menu, shot);
            menu->close();
        }
    });
    poll.start(10);
    QTimer::singleShot(3000, &poll, [&poll] { poll.stop(); });
    fn();
    return items;
}

// The program as it starts in a language: its library, its setting words and the settings read
// again in it (the defaults that come from the language's texts too).
inline bool StartInLanguage(bool chinese, CSettingsStore& settings)
{
    if (!LoadTestLanguage(chinese)) return false;
    Global().m_languageCode = chinese ? QStringLiteral("CHI") : QStringLiteral("ENG");
    Global().BuildSettingTranslations();
    settings.LoadUserSettings(false);
    return true;
}

// The window's picture (its size returned), saved under name when the folder is set.
inline QSize Shoot(QWidget* window, const QString& name)
{
    PumpEvents(50);
    const QImage shot = window->grab().toImage();
#if ORVIX_PICTURES
    if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty())
        shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
#endif
    return shot.size();
}

} // namespace FormWindowTest

// The order-entry family's windows opened from the main window's menu, no server: the family
// registered, the accounts a test adds in the cache until it ends.
class OrderEntryWindowTest : public MenuWindowsTest {
protected:
    OrderEntryWindowTest() { RegisterOrderEntryFamily(app); }
    void TearDown() override
    {
        Global().GetCache().m_accounts.clear();
        MenuWindowsTest::TearDown();
    }
    static void AddAccount(const QString& id) { AddCacheAccount(id); }
    // The window on MSFT saved in the layout file name of the test's folder (its section's Symbol
    // key there) and the layout loaded again: the one window it restores, on that section, in restored.
    template <class Frame> void RoundTripLayout(const QString& name, const char* section, Frame*& restored)
    {
        const QString layout = folder->Path(name);
        EXPECT_TRUE(SaveLayoutTo(frame, layout)); // the layout's "saved" notice
        EXPECT_EQ(Ini::ReadString(QLatin1String(section), QStringLiteral("Symbol"), {}, layout), "MSFT");
        ASSERT_NO_FATAL_FAILURE(LoadLayoutOfOne(frame, layout, restored));
        EXPECT_EQ(restored->m_strSection, section);
    }
    // A key pressed in the window's focus widget (the window itself when none has the focus), with its text.
    static void Press(CWnd* window, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* top = window->GetWidget()->window();
        FormWindowTest::Key(top->focusWidget() ? top->focusWidget() : top, key, text, modifiers);
    }
    // The control that holds the window's focus (the combo of a combo's edit field).
    static CWnd* Focused(CWnd* window)
    {
        QWidget* focus = window->GetWidget()->window()->focusWidget();
        return focus ? CWnd::FromWidgetOrAncestor(focus) : nullptr;
    }

    CBaseApp app;
};
