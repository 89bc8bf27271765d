#pragma once
// The automation server's place in the program: its registration switches and its start on
// the session bus.
#include <QString>
#include <QStringList>

class CBaseApp;

enum class AxRegistrationSwitch { None, Register, Unregister };

// The first token after a '-' or '/' that names a registration switch ("RegServer",
// "UnregServer", any letter case).
AxRegistrationSwitch FindAxRegistrationSwitch(const QStringList& args);

// The session bus's activation file of com.brevant.Orvix (under $XDG_DATA_HOME/dbus-1/services).
QString AxActivationFilePath();
// Writes it to start executable; removes it. False, with the reason, when the file could not be
// written or removed.
bool WriteAxActivationFile(const QString& executable, QString* error = nullptr);
bool RemoveAxActivationFile(QString* error = nullptr);

// Installs the automation server: with a registration switch on the command line, does only
// that and ends the program; otherwise starts the server on the session bus (without a bus the
// program runs without it) and makes it the core's automation host.
void InstallAutomationServer(CBaseApp& app);
