// juxdde's main window and its admin windows on the offscreen platform: admin mode by its key, the
// Monitor's lamps, one Debug window, the Links tree of two conversations; pictured in English and
// Chinese by the picture program.
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include "common/Pictures.h"
#include "common/TestWait.h"
#include "dde/admin/AdminWindows.h"
#include "dde/admin/JuxDdeIds.h"
#include "dde/layer/DdeClient.h"
#include "platform/IniFile.h"
#include "platform/ResFormat.h"
#include "platform/Resources.h"

// The window system's shortcut pass (Qt's own, as its test library uses it): true when a shortcut
// took the key.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace {

// The native window handle may not exist until the widget is shown, so it is tested before use.
// Gives false if the window is not exposed before the wait runs out.
bool Exposed(QWidget& w)
{
    w.show();
    return WaitFor([&] { return w.windowHandle() && w.windowHandle()->isExposed(); });
}

// The order of the members matters. The frame refers to the server, so it is built after it and
// destroyed before it; the clients go first of all and the directory, which holds the listening
// socket's path, goes last.
struct AdminFixture {
    QTemporaryDir dir;
    // The callback accepts each message and does nothing with it, so the server works here without
    // a base behind it and requests for data stay unanswered.
    JuxDde::CJuxDdeServer server{QStringLiteral("TRADER1"), false, [](CBaseMsg&) { return true; }};
    JuxDde::CJuxDdeFrame frame{server};
    std::vector<std::unique_ptr<CDdeClient>> clients;

    // The listening name lies in the fixture's own temporary directory, so neither another test
    // nor a running juxdde shares it.
    AdminFixture() { EXPECT_TRUE(server.Server().Listen(dir.filePath(QStringLiteral("JUXDDE")))); }
    // Opens a conversation on the topic and returns once the server has answered. The flag is set
    // whatever the answer was, so a refused conversation also ends the wait.
    CDdeClient& Open(const QByteArray& topic)
    {
        auto c = std::make_unique<CDdeClient>();
        bool answered = false;
        c->onConnected = [&answered](bool) { answered = true; };
        c->Open(dir.filePath(QStringLiteral("JUXDDE")), topic);
        EXPECT_TRUE(WaitFor([&] { return answered; }));
        // The callback refers to a local variable of this function, so it must be removed before
        // returning; a later call would write to a dead variable.
        c->onConnected = nullptr;
        clients.push_back(std::move(c));
        // The vector owns the clients through pointers, so this reference stays valid when opening
        // more of them makes the vector grow.
        return *clients.back();
    }
};

#if ORVIX_PICTURES
// Saves nothing when no picture directory is set. The grab renders the widget itself, so it needs
// no visible window.
void Picture(QWidget& w, const QString& name)
{
    const QString dir = PictureDir();
    if (!dir.isEmpty()) w.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}
#endif

} // namespace

TEST(JuxDdeAdmin, KeyTurnsAdminOnAndTheMenuTurnsItOff)
{
    AdminFixture fx;
    fx.frame.show();
    ASSERT_TRUE(Exposed(fx.frame));
    EXPECT_FALSE(fx.frame.AdminMode());
    // The key goes through Qt's shortcut handling, not straight to the widget as a key event, so
    // the result also says whether a shortcut was registered for it.
    EXPECT_TRUE(qt_sendShortcutOverrideEvent(&fx.frame, 0, Qt::Key_F12,
                                             Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, {}, false, 1));
    EXPECT_TRUE(fx.frame.AdminMode());
    QMenu* admin = fx.frame.menuBar()->actions().first()->menu();
    ASSERT_TRUE(admin);
    QStringList texts;
    // Separators have no text worth comparing and are skipped. The order of the entries counts, as
    // the last one is triggered below to turn admin off.
    for (QAction* a : admin->actions())
        if (!a->isSeparator()) texts << a->text();
    EXPECT_EQ(texts, (QStringList{"&Monitor...", "&Links...", "&Debug...", "Turn Admin OFF"}));
    admin->actions().last()->trigger();
    EXPECT_FALSE(fx.frame.AdminMode());
}

// Without admin mode a restored window stays up while it has the keyboard, so that the admin key
// reaches it; once it loses the keyboard it is minimised again.
TEST(JuxDdeAdmin, ARestoredWindowTakesTheAdminKeyThenGoesBackDown)
{
    AdminFixture fx;
    fx.frame.showMinimized();
    ASSERT_TRUE(WaitFor([&] { return fx.frame.isMinimized(); }));
    fx.frame.showNormal();
    ASSERT_TRUE(Exposed(fx.frame));
    // Activation arrives through events, some time after the window is shown, so it is waited for.
    ASSERT_TRUE(WaitFor([&] { return fx.frame.isActiveWindow(); }));
    // Lets a minimise that may be queued by the restore run now, so that the next check does not
    // pass merely because it came too early.
    QCoreApplication::processEvents();
    EXPECT_FALSE(fx.frame.isMinimized());
    EXPECT_TRUE(qt_sendShortcutOverrideEvent(&fx.frame, 0, Qt::Key_F12,
                                             Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, {}, false, 1));
    EXPECT_TRUE(fx.frame.AdminMode());
    // Turning admin off minimises the window within the call, even though it still has the
    // keyboard; no wait is needed before the check.
    fx.frame.TurnAdminOff();
    EXPECT_TRUE(fx.frame.isMinimized());

    // Restored again and left without the key: another window takes the keyboard and it goes down.
    fx.frame.showNormal();
    ASSERT_TRUE(WaitFor([&] { return fx.frame.isActiveWindow(); }));
    // The second window has to be exposed before it can be activated and take the keyboard from
    // the frame.
    QWidget other;
    other.resize(100, 100);
    ASSERT_TRUE(Exposed(other));
    other.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return !fx.frame.isActiveWindow(); }));
    // Here the minimising follows from the loss of activation and comes through events, so it is
    // waited for, unlike the one in TurnAdminOff.
    EXPECT_TRUE(WaitFor([&] { return fx.frame.isMinimized(); }));
    EXPECT_FALSE(fx.frame.AdminMode());
}

// General/ShowTitle of orvix's settings: 0 takes the caption away.
TEST(JuxDdeAdmin, ShowTitleZeroOpensWithoutCaption)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("$JuxLast.ini"));
    // The same file is rewritten for each pass and a new server and frame read it. The flag is
    // checked right after construction, so the settings file must be written and handed to the
    // server before the frame is made.
    for (const int show : {1, 0}) {
        Ini::WriteString(QStringLiteral("General"), QStringLiteral("ShowTitle"), QString::number(show), ini);
        JuxDde::CJuxDdeServer server{QStringLiteral("TRADER1"), false, [](CBaseMsg&) { return true; }};
        server.SetSettingsFile(ini);
        JuxDde::CJuxDdeFrame frame{server};
        EXPECT_EQ(bool(frame.windowFlags() & Qt::FramelessWindowHint), show == 0) << show;
    }
}

TEST(JuxDdeAdmin, MonitorOnceAndItsLampsFlashForHalfASecond)
{
    AdminFixture fx;
    fx.frame.OpenMonitor();
    // Opening the Monitor a second time replaces it: the guarded pointer is null straight after
    // the call, so the old window is deleted at once and not left to the event loop. A plain
    // pointer kept across OpenMonitor would dangle.
    QPointer<JuxDde::CMonitor> first = fx.frame.Monitor();
    fx.frame.OpenMonitor();
    EXPECT_TRUE(first.isNull());
    ASSERT_TRUE(fx.frame.Monitor());
    EXPECT_EQ(fx.frame.findChildren<JuxDde::CMonitor*>().size(), 1);

    CDdeClient& q = fx.Open("Q");
    bool acked = false;
    q.onAck = [&acked](quint8, bool, const QByteArray&) { acked = true; };
    q.Poke("DONE", "Q");
    // By the time the client has its acknowledgement the server has handled the poke, so the lamp
    // is already lit. It is checked at once, because it goes out again by itself.
    ASSERT_TRUE(WaitFor([&] { return acked; }));
    EXPECT_TRUE(fx.frame.Monitor()->IsLit(JuxDde::Lamp::Done));
    EXPECT_FALSE(fx.frame.Monitor()->IsLit(JuxDde::Lamp::RequestAll));
    // The limit of 3000 ms is well above the half second the lamp stays on, so a slow machine does
    // not fail the test.
    ASSERT_TRUE(WaitFor([&] { return !fx.frame.Monitor()->IsLit(JuxDde::Lamp::Done); }, 3000));
}

TEST(JuxDdeAdmin, DebugWindowOnceWithACheckMarkAndGettingDataLines)
{
    AdminFixture fx;
    fx.frame.OpenDebug();
    // Unlike the Monitor, an open Debug window is kept: the second OpenDebug leaves the same
    // object in place, along with its lines.
    QPointer<JuxDde::CDebugWindow> debug = fx.frame.Debug();
    fx.frame.OpenDebug();
    EXPECT_EQ(fx.frame.Debug(), debug.data());
    EXPECT_TRUE(fx.frame.DebugAction()->isChecked());
    CDdeClient& q = fx.Open("Q");
    q.Request("~Q,IBM"); // waits for a reply that never comes here
    ASSERT_TRUE(WaitFor([&] { return debug->List()->count() == 1; }));
    EXPECT_EQ(debug->List()->item(0)->text(), QStringLiteral("Getting Data"));
    debug->close();
    // Closing the window also deletes it, but through the event loop, so the guarded pointer turns
    // null only after a wait. The menu's check mark must be gone by then.
    ASSERT_TRUE(WaitFor([&] { return debug.isNull(); }));
    EXPECT_FALSE(fx.frame.DebugAction()->isChecked());
}

TEST(JuxDdeAdmin, DebugWindowButtonAcrossTheTopAndTheListBelow)
{
    AdminFixture fx;
    fx.frame.OpenDebug();
    JuxDde::CDebugWindow* debug = fx.frame.Debug();
    ASSERT_TRUE(debug);
    const int buttonHeight = debug->ClearButton()->height();
    // The button keeps its height and is one pixel narrower than the window, while the list takes
    // the full width and the rest of the height. At 300 by 200 the button is 299 wide, and the
    // list starts directly under it and ends at 200.
    for (const QSize size : {QSize(300, 200), QSize(420, 150)}) {
        debug->resize(size);
        // Delivers posted resize and layout events now, as the geometry is read without a return
        // to the event loop.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(debug->ClearButton()->geometry(), QRect(0, 0, size.width() - 1, buttonHeight));
        EXPECT_EQ(debug->List()->geometry(), QRect(0, buttonHeight, size.width(), size.height() - buttonHeight));
    }
}

TEST(JuxDdeAdmin, LinksShowsEachConversationNewestFirst)
{
    AdminFixture fx;
    CDdeClient& q = fx.Open("Q");
    int acks = 0;
    q.onAck = [&acks](quint8, bool, const QByteArray&) { ++acks; };
    q.AdviseStart("IBM,1");
    q.AdviseStart("IBM,13");
    // Both links must be acknowledged before the Links window is opened, so that they are there
    // when its tree is filled.
    ASSERT_TRUE(WaitFor([&] { return acks == 2; }));
    fx.Open("P");
    fx.frame.OpenLinks();
    ASSERT_TRUE(fx.frame.Links());
    QTreeWidget* tree = fx.frame.Links()->Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    // P was opened last and comes first, with no links; Q, with its two, has moved to index 1.
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Conversation - 0 Links"));
    QTreeWidgetItem* older = tree->topLevelItem(1);
    EXPECT_EQ(older->text(0), QStringLiteral("Conversation - 2 Links"));
    // The levels go from the conversation through two group nodes to the symbol, then the field,
    // then the linked item. IBM,1 and IBM,13 share one IBM node with two fields beneath it, which
    // is why the child count is 1.
    QTreeWidgetItem* quotes = older->child(0)->child(0);
    ASSERT_EQ(quotes->childCount(), 1);
    EXPECT_EQ(quotes->child(0)->text(0), QStringLiteral("IBM"));
    EXPECT_EQ(quotes->child(0)->child(1)->text(0), QStringLiteral("%Chg"));
    // The group under a conversation is already expanded although the conversation itself is
    // collapsed, so opening the conversation shows its contents in one step.
    EXPECT_TRUE(older->child(0)->isExpanded());
    EXPECT_FALSE(older->isExpanded());
    // Under the field, the name the spreadsheet linked it by.
    EXPECT_EQ(quotes->child(0)->child(0)->child(0)->text(0), QStringLiteral("IBM,1"));
}

TEST(JuxDdeAdmin, Pictures)
{
#if ORVIX_PICTURES
    for (const char* lang : {"ENG", "CHI"}) {
        // The language's bundle is loaded before the fixture builds its windows, so that they are
        // made with its texts.
        ASSERT_TRUE(LoadResourceLibrary(FindResourceLibrary(QStringLiteral("JuxDdeRes_") + QLatin1String(lang))));
        AdminFixture fx;
        CDdeClient& q = fx.Open("Q");
        int acks = 0;
        q.onAck = [&acks](quint8, bool, const QByteArray&) { ++acks; };
        for (const char* item : {"IBM,1", "IBM,13", "GE,19", "GE,27"})
            q.AdviseStart(item);
        ASSERT_TRUE(WaitFor([&] { return acks == 4; }));
        fx.Open("P");
        fx.frame.TurnAdminOn();
        ASSERT_TRUE(Exposed(fx.frame));
        const QString suffix = QStringLiteral("-") + QLatin1String(lang).toString().toLower();
        Picture(fx.frame, QStringLiteral("juxdde-main") + suffix);
        fx.frame.OpenLinks();
        // Conversations start out collapsed; without this the picture would show only the two top
        // lines.
        fx.frame.Links()->Tree()->expandAll();
        fx.frame.Links()->show();
        Picture(*fx.frame.Links(), QStringLiteral("juxdde-links") + suffix);
        fx.frame.OpenMonitor();
        fx.frame.Monitor()->adjustSize();
        // The lamp goes out after half a second, so it is lit immediately before the picture is
        // taken.
        fx.frame.Monitor()->FlashLamp(JuxDde::Lamp::Done);
        Picture(*fx.frame.Monitor(), QStringLiteral("juxdde-monitor") + suffix);
        fx.frame.OpenDebug();
        fx.frame.Debug()->AddLine(QStringLiteral("Getting Data"));
        Picture(*fx.frame.Debug(), QStringLiteral("juxdde-debug") + suffix);
    }
    // The bundle loaded last is the Chinese one, and left in place it would give later tests in
    // this process Chinese texts.
    UnloadResourceLibrary();
#endif
}

// juxdde's boxes (the connect failure's among them) say "OK" in the trader's language, from the bundle.
TEST(JuxDdeAdmin, MessageBoxesTakeTheirButtonFromTheBundle)
{
    const struct {
        const char* lang;
        QString ok;
    } cases[] = {{"ENG", QStringLiteral("OK")}, {"CHI", QStringLiteral("\u786e\u5b9a")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        ASSERT_TRUE(LoadResourceLibrary(FindResourceLibrary(QStringLiteral("JuxDdeRes_") + QLatin1String(c.lang))));
        QMessageBox* box = JuxDde::NewMessageBox(
            QMessageBox::Critical, JuxDde::Text(IDS_JUX_ERROR, "Error"),
            ResFormat(JuxDde::Text(IDS_JUX_NO_CONNECT, "Data socket cannot connect to Base:\nIp=%s, Port=%d"),
                      QStringLiteral("127.0.0.1"), 40000));
        // Stops here if the box has no OK button, because the next line uses the pointer.
        ASSERT_TRUE(box->button(QMessageBox::Ok));
        EXPECT_EQ(box->button(QMessageBox::Ok)->text(), c.ok);
        EXPECT_TRUE(box->testAttribute(Qt::WA_DeleteOnClose));
#if ORVIX_PICTURES
        box->show();
        ASSERT_TRUE(Exposed(*box));
        Picture(*box, QStringLiteral("juxdde-connect-failure-") + QLatin1String(c.lang).toString().toLower());
#endif
        // The box would delete itself only when closed, which does not happen here, so the test
        // frees it.
        delete box;
    }
    UnloadResourceLibrary();
}

// The built juxdde against a base that takes the connection and closes it before answering: the
// connect failed after all, which it says, and it ends, without a display as on one (where no box
// waits for an answer that nobody gives once orvix has gone, at a logout).
TEST(JuxDdeProgram, ALinkEndedBeforeTheAnswerSaysTheConnectFailed)
{
    QTcpServer base;
    ASSERT_TRUE(base.listen(QHostAddress::LocalHost));
    // Closes each connection without sending a byte. One signal may stand for several waiting
    // connections, so the loop runs until none is left, when nextPendingConnection returns null.
    QObject::connect(&base, &QTcpServer::newConnection, &base, [&base] {
        while (QTcpSocket* s = base.nextPendingConnection()) {
            s->close();
            s->deleteLater();
        }
    });
    for (const char* platform : {"offscreen", "minimal"}) {
        SCOPED_TRACE(platform);
        // A fresh runtime directory and working directory for each pass keep the program away from
        // the user's own sockets and files and from what the previous pass left.
        QTemporaryDir runtime, home;
        QProcess juxdde;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platform));
        juxdde.setProcessEnvironment(env);
        juxdde.setWorkingDirectory(home.path());
        juxdde.start(QStringLiteral(ORVIX_BINARY_DIR "/workstation/juxdde"),
                     {QStringLiteral("/Pid:TRADER1"), QStringLiteral("/ServerIp:127.0.0.1"),
                      QStringLiteral("/ServerPort:%1").arg(base.serverPort())});
        ASSERT_TRUE(juxdde.waitForStarted());
        // The base lives in this process and closes connections from its event loop, so the wait
        // has to keep that loop running. A blocking waitForFinished would leave the program's
        // connection open.
        const bool ended = WaitFor([&] { return juxdde.state() == QProcess::NotRunning; }, 20000);
        // A program that hangs is killed and collected before the assertion leaves the test.
        if (!ended) {
            juxdde.kill();
            juxdde.waitForFinished(5000);
        }
        ASSERT_TRUE(ended);
        const QByteArray err = juxdde.readAllStandardError();
        EXPECT_TRUE(err.contains("juxdde: failed to connect to Base 127.0.0.1:" + QByteArray::number(base.serverPort())))
            << err.constData();
        // A normal exit rules out a crash; it says nothing about the exit code.
        EXPECT_EQ(juxdde.exitStatus(), QProcess::NormalExit);
    }
}
