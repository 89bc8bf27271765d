#pragma once
// What the add-ons' window tests share: keys sent to a widget, a box retyped by keyboard, the shown
// top-level window of a name, a named child, a picture at real size (picture programs only), and a fixture of
// a window in a folder of its own against the stand-in server, its boxes caught.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "JuxFakeServer.h"
#include "addons/common/bus/JuxClient.h"
#include "common/Pictures.h"
#include "common/WidgetKeys.h"
#include "platformgui/MessageBox.h"

namespace AddOnWindowTest {

inline void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = {}, const QString& text = {})
{
    KeyOnWidget(w, key, mods, text);
}

// Replaces the box's text as typed.
inline void Retype(QLineEdit* e, const QString& text)
{
    Key(e, Qt::Key_A, Qt::ControlModifier);
    for (QChar c : text)
        Key(e, c.isLetter() ? int(c.toUpper().unicode()) : int(c.unicode()), {}, QString(c));
}

// dir: PictureDir() of the test's own file (its picture program defines it; empty in the test program).
inline void Picture(QWidget* w, const char* name, const QString& dir)
{
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    w->grab().save(dir + u'/' + QLatin1String(name));
}

// The shown top-level window of that object name (the windows' dialogs are top-level too).
inline QWidget* Shown(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
}

template <class T> T* Child(QWidget* w, const char* name)
{
    return w ? w->findChild<T*>(QLatin1String(name)) : nullptr;
}

template <class Window> class Fixture : public FakeServerFixture {
protected:
    explicit Fixture(const char* serviceName) : FakeServerFixture(QLatin1String(serviceName)) {}
    void SetUp() override
    {
        FakeServerFixture::SetUp();
        if (!ServerUp()) return;
        client = std::make_unique<CJuxClient>(bus->Connect(service + QStringLiteral("-client")), service);
        ASSERT_TRUE(folder.isValid());
        SetUnattendedMessageBoxes(
            [this](const QString& caption, const QString& text) { boxes << caption + ": " + text; });
    }
    void TearDown() override
    {
        window.reset();
        SetUnattendedMessageBoxes({});
        client.reset();
        FakeServerFixture::TearDown();
    }
    QAction* Menu(const char* menu, const char* item) const
    {
        for (QAction* m : window->menuBar()->actions())
            if (m->text() == QLatin1String(menu))
                for (QAction* a : m->menu()->actions())
                    if (a->text() == QLatin1String(item)) return a;
        return nullptr;
    }
    // How many of the server's log lines begin so.
    int Logged(const QString& start) const
    {
        int n = 0;
        for (const QString& line : server->Log())
            n += line.startsWith(start);
        return n;
    }

    std::unique_ptr<CJuxClient> client;
    QTemporaryDir folder;
    std::unique_ptr<Window> window;
    QStringList boxes;
};

} // namespace AddOnWindowTest
