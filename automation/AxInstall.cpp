/*
 * Handles the registration switches and otherwise brings up the automation server for the life of
 * the program. With a switch, InstallAutomationServer writes or removes the D-Bus activation file
 * and exits at once. Without one, it creates the outlet and the server, registers the classes and
 * callbacks, and only then calls Start; the server becomes the automation host only if that
 * succeeds. The server and the outlet live in two globals, which AxInstallShutdown clears in
 * dependency order.
 */
#include "automation/AxInstall.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "automation/AxAcctMaint.h"
#include "automation/AxClassTable.h"
#include "automation/AxOrder.h"

#include "automation/AxQuote.h"
#include "automation/AxServer.h"
#include "app/settings/SettingsStore.h"
#include "core/global/Global.h"
#include "automation/AxQuoteEvents.h"
#include "platform/RegularFile.h"

namespace {
std::unique_ptr<CAxServer> g_axServer;
std::unique_ptr<CAxGlobalOutlet> g_axOutlet;

void AxInstallShutdown()
{
    // The host pointer is withdrawn before the server it refers to is destroyed. The outlet goes
    // last because the server's registration table was given a plain pointer to it.
    Global().SetAutomationHost(nullptr);
    g_axServer.reset();
    g_axOutlet.reset();
}

// One word of an Exec line: single-quoted, a quote inside written '\''.
QString AxInstallQuoted(const QString& word)
{
    // The quote is closed, an escaped quote added and the quoting reopened: /opt/it's/app becomes
    // '/opt/it'\''s/app'. Spaces in the path need no further care.
    QString quoted = word;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}
} // namespace

AxRegistrationSwitch FindAxRegistrationSwitch(const QStringList& args)
{
    for (const QString& arg : args) {
        // Just one leading character is stripped, so "-regserver" and "/RegServer" match while
        // "--RegServer" does not. Other arguments are passed over.
        if (arg.size() < 2 || (arg[0] != QLatin1Char('-') && arg[0] != QLatin1Char('/'))) continue;
        const QStringView token = QStringView(arg).mid(1);
        if (token.compare(QLatin1String("UnregServer"), Qt::CaseInsensitive) == 0)
            return AxRegistrationSwitch::Unregister;
        if (token.compare(QLatin1String("RegServer"), Qt::CaseInsensitive) == 0) return AxRegistrationSwitch::Register;
    }
    return AxRegistrationSwitch::None;
}

QString AxActivationFilePath()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data + QStringLiteral("/dbus-1/services/") + QLatin1String(AxBus::Service) + QStringLiteral(".service");
}

bool WriteAxActivationFile(const QString& executable, QString* error)
{
    const QString path = AxActivationFilePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (error) *error = QStringLiteral("cannot make the folder of %1").arg(path);
        return false;
    }
    const QString text = QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2\n")
                             .arg(QLatin1String(AxBus::Service), AxInstallQuoted(executable));
    if (RegularFile::WriteAll(path, text.toUtf8())) return true;
    if (error) *error = QStringLiteral("cannot write %1").arg(path);
    return false;
}

bool RemoveAxActivationFile(QString* error)
{
    QFile file(AxActivationFilePath());
    // A file that does not exist counts as removed, so unregistering twice succeeds both times.
    if (!file.exists() || file.remove()) return true;
    if (error) *error = file.errorString();
    return false;
}

void InstallAutomationServer(CBaseApp&)
{
    // The first argument is the program itself and is left out of the search.
    const AxRegistrationSwitch action = FindAxRegistrationSwitch(QCoreApplication::arguments().mid(1));
    if (action != AxRegistrationSwitch::None) {
        QString error;
        const bool ok = action == AxRegistrationSwitch::Register
                            ? WriteAxActivationFile(QCoreApplication::applicationFilePath(), &error)
                            : RemoveAxActivationFile(&error);
        if (!ok) std::fprintf(stderr, "orvix: %s\n", qPrintable(error));
        std::exit(ok ? 0 : 1);
    }
    g_axOutlet = std::make_unique<CAxGlobalOutlet>();
    g_axServer = std::make_unique<CAxServer>(QDBusConnection::sessionBus());
    g_axServer->RegTable().SetOutlet(g_axOutlet.get());
    RegisterAxOrderClasses(*g_axServer);
    RegisterAxAcctMaintClass(*g_axServer);

    g_axServer->QuoteEvents().SetMergeSetting([] {
        // The setting is looked up at each call, so a later change takes effect; without a
        // settings store the answer is false.
        const CSettingsStore* settings = Global().m_pSettingsStore;
        return settings && settings->m_AxCombineQuotes;
    });
    g_axOutlet->findQuoteObject = [](qint32 id) -> CRegBase* {
        // The outlet stays in place when Start fails and the server is reset, hence the test for a
        // null server.
        return g_axServer ? CAxQuote::FindByObjectId(*g_axServer, id) : nullptr;
    };
    QString error;
    if (!g_axServer->Start(&error)) {
        std::fprintf(stderr, "orvix: automation server not started: %s\n", qPrintable(error));
        g_axServer.reset();
        return;
    }
    Global().SetAutomationHost(g_axServer.get());
    // The server goes while the application and its bus connection are still there (its post
    // routine runs before the bus connection's, which was registered earlier).
    qAddPostRoutine(AxInstallShutdown);
}
