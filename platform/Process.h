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
