// Start-up of the application: the language library, the edition flags, the idle filter and
// the table of window kinds.
#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

#include "app/frames/DocTemplates.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/MessageIds.h"
#include "platform/Resources.h"
#include "platformgui/IdleUpdate.h"

// A missing key, a number outside the table such as 3 and text such as "x" all fall back to the
// ENG bundle.
TEST(BaseApp, LanguageChoiceByTheGlobalIni)
{
    TestFolder folder;
    const QString ini = folder.Path(QStringLiteral("$JuxGlobal.ini"));
    struct Case {
        const char* value; // null: no key
        const char* bundle;
        const char* code;
    } cases[] = {{nullptr, "OrvixRes_ENG", "ENG"}, {"0", "OrvixRes_ENG", "ENG"}, {"1", "OrvixRes_POR", "POR"},
                 {"2", "OrvixRes_CHI", "CHI"},    {"3", "OrvixRes_ENG", "ENG"}, {"x", "OrvixRes_ENG", "ENG"}};
    for (const Case& c : cases) {
        // The null case comes first, before any value has been stored, so it does not depend on a
        // key being removed again.
        Ini::WriteString(QStringLiteral("General"), QStringLiteral("Language"),
                         c.value ? QString::fromLatin1(c.value) : QString(), ini);
        const int index = CBaseApp::ReadLanguageIndex(ini);
        EXPECT_EQ(CBaseApp::LanguageBundleName(index), QString::fromLatin1(c.bundle)) << (c.value ? c.value : "-");
        EXPECT_EQ(CBaseApp::LanguageCode(index), QString::fromLatin1(c.code));
    }
}

TEST(BaseApp, MissingLanguageLibraryEndsStartUpWithTheLoadFailure)
{
    TestFolder folder;
    // Value "1" selects OrvixRes_POR, the name that the failure text must contain below.
    Ini::WriteString(QStringLiteral("General"), QStringLiteral("Language"), QStringLiteral("1"),
                     folder.Path(QStringLiteral("$JuxGlobal.ini")));
    CBaseApp app;
    // With its display switched off, the failure is read from m_strLoadFailure and no message has
    // to be answered.
    app.m_bShowLoadFailure = false;
    app.m_bCheckInstance = false;
    EXPECT_FALSE(app.InitInstance({}));
    EXPECT_TRUE(app.m_strLoadFailure.startsWith(QStringLiteral("Resource DLL load failed with error 2:\n")))
        << app.m_strLoadFailure.toStdString();
    EXPECT_TRUE(app.m_strLoadFailure.contains(QStringLiteral("OrvixRes_POR")));
    // A failed load must end start-up before a main frame is registered.
    EXPECT_EQ(GetMainFrame(), nullptr);
}

TEST(BaseApp, EditionFlagsWrittenAndStaleOnesRemoved)
{
    TestFolder folder;
    const QString values = folder.Path(QStringLiteral("$JuxValues.ini"));
    const QString section = QStringLiteral("SpecialValues");
    // These eight keys stand for flags left by an earlier run. None is among the switches given
    // below, so a section of exactly two entries proves that all of them were removed.
    for (const char* key : {"Multi", "Scanner", "Lumora", "Tesker", "DemoLive", "PelkQuote", "SymCode", "Brio"})
        Ini::WriteString(section, QString::fromLatin1(key), QStringLiteral("1"), values);
    // The switches reach WriteEditionFlags through the global command line state, not through the
    // application object, which is why they must be cleared at the end.
    Global().ParseCommandLine({QStringLiteral("/Admin"), QStringLiteral("/ListOE")});
    CBaseApp app;
    app.WriteEditionFlags(values);
    const Ini::KeyValues written = Ini::ReadSection(section, values);
    ASSERT_EQ(written.size(), 2);
    // The order counts as well: Admin is written ahead of ListOE.
    EXPECT_EQ(written[0], (QPair<QString, QString>(QStringLiteral("Admin"), QStringLiteral("1"))));
    EXPECT_EQ(written[1], (QPair<QString, QString>(QStringLiteral("ListOE"), QStringLiteral("1"))));
    // The switches stay set through a later parse: clear them for the tests that follow.
    Global().m_cmdInfo.m_bAdmin = false;
    Global().m_cmdInfo.m_bListOe = false;
    Global().ParseCommandLine({});
}

TEST(BaseApp, IdleFilter)
{
    // The socket messages are not treated as one group: a received notice starts no idle pass,
    // while a connect message does.
    EXPECT_FALSE(CBaseApp::IsIdleMessage(WM_TIMER));
    EXPECT_FALSE(CBaseApp::IsIdleMessage(WM_SOCKET_NOTIFY));
    EXPECT_FALSE(CBaseApp::IsIdleMessage(SocketMsgs::Received));
    EXPECT_TRUE(CBaseApp::IsIdleMessage(WM_COMMAND));
    EXPECT_TRUE(CBaseApp::IsIdleMessage(SocketMsgs::Connect));
}

TEST_F(MainFrameTest, ReceivedNoticesStartNoIdlePassOtherMessagesDo)
{
    CBaseApp::InstallIdleFilter();
    // One pass is requested and given time to run, so that the check starts from a state with
    // nothing pending. A pass left over from SetUp would otherwise look like one started by the
    // notices.
    NoteIdleWork();
    PumpEvents(150);
    // Only the posted messages are delivered here, no timer runs: the main window's slow timer
    // runs passes of its own, whenever the machine lets it.
    ASSERT_TRUE(WaitFor([] { return !IdlePassPending(); }, 5000));
    for (int i = 0; i < 20; ++i)
        frame->PostMessage(SocketMsgs::Received, 0, 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(IdlePassPending()) << "a received notice started a pass";
    frame->PostMessage(WM_NULL, 0, 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(IdlePassPending()) << "another posted message starts one";
    // The count is taken while the pass is still pending, so the wait shows that it really runs
    // and was not merely requested.
    const int before = IdlePassCount();
    EXPECT_TRUE(WaitFor([&] { return IdlePassCount() > before; }, 5000));
}

// A family registers a kind by its type code; the factory goes to the kind's template, which
// kinds on one template share.
TEST(DocTemplates, FamiliesRegisterByTypeCode)
{
    CBaseApp app;
    const struct {
        // Type 116 must land on template 238, for example, while 118 and 110 have no template to
        // go to and registration returns false.
        int type;
        quint32 templateId; // 0: refused
    } cases[] = {{116, 238}, {143, 244}, {115, 281}, {162, 563}, {118, 0}, {110, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(app.RegisterWindowKind(c.type, [] { return nullptr; }), c.templateId != 0) << c.type;
        // The factories return null and are not called here; what counts is that the template now
        // holds one.
        if (c.templateId) { EXPECT_TRUE(bool(app.DocTemplates().Find(c.templateId)->m_create)) << c.type; }
    }
    // No case above maps to template 376, so it must still be without a factory: registering one
    // kind leaves other templates alone.
    EXPECT_FALSE(bool(app.DocTemplates().Find(376)->m_create));
}

TEST(DocTemplates, ThirtyEightKindsInRegistrationOrder)
{
    CDocTemplates templates;
    const auto& all = templates.All();
    // This has to stop the test on failure, because entries 0 and 37 are indexed below.
    ASSERT_EQ(all.size(), 38u);
    EXPECT_EQ(all[0].m_resourceId, 128u);
    EXPECT_STREQ(all[0].m_frameClass, "CMainFrame");
    EXPECT_STREQ(all[0].m_viewClass, "COrvixView");
    EXPECT_EQ(all[37].m_resourceId, 563u);
    EXPECT_STREQ(all[37].m_name, "Chart");
    const CDocTemplate* rss = templates.Find(644);
    ASSERT_TRUE(rss);
    // A template may have no view class, so code reading m_viewClass must expect null.
    EXPECT_EQ(rss->m_viewClass, nullptr);
    EXPECT_EQ(templates.Find(999), nullptr);
    QSet<quint32> ids;
    for (const CDocTemplate& t : all)
        ids.insert(t.m_resourceId);
    // The set drops duplicates, so 38 remaining ids show that each is unique and that Find by id
    // is unambiguous.
    EXPECT_EQ(ids.size(), 38);
    // Here the key is the template's resource id, not the window type code that
    // CBaseApp::RegisterWindowKind takes. An id without a template, such as 1, is refused.
    EXPECT_TRUE(templates.RegisterWindowKind(712, [] { return nullptr; }));
    EXPECT_TRUE(bool(templates.Find(712)->m_create));
    EXPECT_FALSE(templates.RegisterWindowKind(1, [] { return nullptr; }));
}
