#pragma once
// Starting programs from one command line, split as the desktop platform splits
// it, without waiting for them.
#include <QString>
#include <QStringList>

// The program name and its arguments. The program name ends at the first blank,
// or, when it begins with '"', at the next '"'. In the arguments blanks separate
// outside quotes; '"' switches quoting; 2n backslashes before a '"' give n
// backslashes (the quote switches), 2n+1 give n and a literal '"'; other
// backslashes are literal; "" inside quotes gives a literal '"'.
QStringList SplitCommandLine(const QString& commandLine);

// Starts the program of the command line and returns its process id, 0 when it
// did not start. A program name without a '/' is looked for beside this program,
// in the working directory and then on PATH; '\' in the name counts as '/', and
// a name ending in ".exe" is also tried without it. The program runs in a session
// of its own, is not our child (nothing waits for it), inherits no descriptor
// above 2 and starts with default signal handling; the pid is the program's own.
qint64 LaunchProgram(const QString& commandLine);

// ---- satellite programs: started from the install folder only
// The folder the satellite programs are installed in: this program's own folder, unless
// SetInstallDirectory chose another (tests).
QString InstallDirectory();
void SetInstallDirectory(const QString& dir);

// The result of starting an installed program.
struct CInstalledLaunch {
    enum Status { Started, Missing, Failed };
    Status status = Failed;
    qint64 pid = 0;
    QString path; // the program file that was (or would have been) started
};

// Starts an installed program by its full path in InstallDirectory(), without a shell and
// without looking at PATH or the working directory. name is the program's name as the
// command lines give it ("Quillon.exe"): the file is the name without ".exe", else its
// lower-case form, else the name itself. args are handed over as they are. A secret (a
// password) never goes on the command line: when one is given it is written into a pipe
// whose read end the program inherits as descriptor 3, named by ORVIX_SECRET_FD=3 in its
// environment; the pipe holds the secret's bytes and then ends.
CInstalledLaunch LaunchInstalledProgram(const QString& name, const QStringList& args, const QByteArray& secret = {});

// Whether a process of that id still runs (one started by LaunchInstalledProgram is never
// our child; an ended one that its new parent has not reaped yet counts as ended).
bool IsProcessRunning(qint64 pid);
