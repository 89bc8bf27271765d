// The class catalogue, the registration switches and the activation file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "automation/AxClassTable.h"
#include "automation/AxInstall.h"

namespace {

TEST(AxClassTable, EveryClassHasItsProgIdsAndInterfaces)
{
    const auto& classes = AxClasses();
    ASSERT_EQ(classes.size(), 12u);
    int sources = 0;
    for (const CAxClass& cls : classes) {
        SCOPED_TRACE(cls.coclass);
        EXPECT_EQ(QLatin1String(cls.progId), QStringLiteral("Brevant.%1.1").arg(QLatin1String(cls.coclass)));
        // The lookups are compared by address: they have to return the table's own entry, not a
        // copy of it.
        EXPECT_EQ(FindAxClassByProgId(QLatin1String(cls.progId)), &cls);
        EXPECT_EQ(FindAxClassByProgId(cls.IndependentProgId()), &cls);
        EXPECT_EQ(FindAxClassByCoclass(QLatin1String(cls.coclass)), &cls);
        EXPECT_EQ(cls.BusInterface(), QStringLiteral("com.brevant.Orvix.I%1").arg(QLatin1String(cls.coclass)));
        EXPECT_FALSE(cls.members.empty());
        // HasEvents counts as 0 or 1, so the sum is the number of classes that raise events, 5 of
        // the 12.
        sources += cls.HasEvents();
    }
    EXPECT_EQ(sources, 5);
    // A ProgID is found in any case and without its version, but a version other than the table's
    // finds nothing.
    const CAxClass* quote = FindAxClassByProgId("brevant.juxquote");
    ASSERT_NE(quote, nullptr);
    EXPECT_EQ(quote->BusSourceInterface(), "com.brevant.Orvix._IJUXQuoteEvents");
    EXPECT_EQ(QLatin1String(quote->clsid), "{8EB74552-C174-4D51-819B-9E65A8916273}");
    EXPECT_EQ(quote->events.size(), 17u);
    EXPECT_EQ(FindAxClassByProgId("Brevant.JUXQuote.2"), nullptr);
}

TEST(AxClassTable, MembersCarryTheirBusSignatures)
{
    const CAxClass* order = FindAxClassByCoclass("JUXOrder");
    const CAxMember* submit = order->FindMember("SubmitOrder");
    ASSERT_NE(submit, nullptr);
    EXPECT_EQ(submit->kind, CAxMember::Kind::Method);
    // These are D-Bus signatures: i is a 32-bit integer, s a text and d a double, so "is" takes an
    // integer and then a text. A property has its type in out.
    EXPECT_STREQ(submit->in, "");
    EXPECT_STREQ(submit->out, "i");
    EXPECT_STREQ(order->FindMember("ReplaceOrder")->in, "is");
    EXPECT_STREQ(order->FindMember("LimitPrice")->out, "d");
    EXPECT_EQ(order->FindMember("Symbol")->kind, CAxMember::Kind::Property);
    const CAxClass* maint = FindAxClassByCoclass("JUXOrderMaint");
    EXPECT_STREQ(maint->FindMember("GetOrderList")->out, "aa{sv}i");
    const CAxClass* update = FindAxClassByCoclass("JUXOrderUpdateMsg");
    // The same name can be writable in one class and read only in another: Symbol can be set on an
    // order but not on an update.
    EXPECT_EQ(update->FindMember("Symbol")->kind, CAxMember::Kind::ReadOnly);
    const QString xml = AxClassIntrospection(*maint);
    // The signature aa{sv}i holds two complete types, and each gets an arg element of its own, the
    // list of maps apart from the count.
    EXPECT_TRUE(xml.contains("<arg type=\"aa{sv}\" direction=\"out\"/>"));
}

struct AxSwitchCase {
    QStringList args;
    AxRegistrationSwitch expected;
};

// A switch needs a slash or a dash and has to match as a whole word, in any case. Other arguments
// are passed over, and the first switch found decides.
TEST(AxInstall, RegistrationSwitches)
{
    const AxSwitchCase cases[] = {
        {{"/RegServer"}, AxRegistrationSwitch::Register},
        {{"-regserver"}, AxRegistrationSwitch::Register},
        {{"/UNREGSERVER"}, AxRegistrationSwitch::Unregister},
        {{"RegServer"}, AxRegistrationSwitch::None},
        {{"/RegServerX", "/Multi"}, AxRegistrationSwitch::None},
        {{"/Multi", "-UnregServer", "/RegServer"}, AxRegistrationSwitch::Unregister},
        {{}, AxRegistrationSwitch::None},
    };
    for (const AxSwitchCase& c : cases)
        EXPECT_EQ(FindAxRegistrationSwitch(c.args), c.expected) << c.args.join(' ').toStdString();
}

TEST(AxInstall, TheActivationFileIsWrittenAndRemoved)
{
    QTemporaryDir home;
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    // The data directory is moved to a temporary one, so the user's own activation file is neither
    // overwritten nor removed.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QString path = AxActivationFilePath();
    EXPECT_EQ(path, home.path() + "/dbus-1/services/com.brevant.Orvix.service");
    // The path has a space and a quote to test the quoting of Exec: a single quote closes the
    // quoted text, follows as an escaped quote, and opens it again.
    ASSERT_TRUE(WriteAxActivationFile("/opt/my app/it's/orvix"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              "[D-BUS Service]\nName=com.brevant.Orvix\nExec='/opt/my app/it'\\''s/orvix'\n");
    file.close();
    EXPECT_TRUE(RemoveAxActivationFile());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(RemoveAxActivationFile()); // nothing to remove is no failure
    // An empty value and an unset one look alike in old, and both end as unset.
    if (old.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", old);
}

} // namespace
