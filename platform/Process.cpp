#include "platform/Process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString FindProgram(QString name)
{
    name.replace(u'\\', u'/');
    QStringList names{name};
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) names << name.chopped(4);
    for (const QString& n : names) {
        if (n.contains(u'/')) {
            if (QFileInfo(n).isExecutable() && QFileInfo(n).isFile()) return n;
            continue;
        }
        for (const QString& dir : {QCoreApplication::applicationDirPath(), QDir::currentPath()}) {
            const QFileInfo fi(QDir(dir).filePath(n));
            if (fi.isFile() && fi.isExecutable()) return fi.absoluteFilePath();
        }
        const QString onPath = QStandardPaths::findExecutable(n);
        if (!onPath.isEmpty()) return onPath;
    }
    return {};
}

} // namespace

QStringList SplitCommandLine(const QString& line)
{
    QStringList args;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n && IsBlank(line[i]))
        ++i;
    if (i >= n) return args;

    QString program;
    if (line[i] == u'"') {
        const qsizetype close = line.indexOf(u'"', i + 1);
        program = close < 0 ? line.mid(i + 1) : line.mid(i + 1, close - i - 1);
        i = close < 0 ? n : close + 1;
    } else {
        while (i < n && !IsBlank(line[i]))
            program += line[i++];
    }
    args << program;

    for (;;) {
        while (i < n && IsBlank(line[i]))
            ++i;
        if (i >= n) break;
        QString arg;
        bool quoted = false;
        while (i < n && (quoted || !IsBlank(line[i]))) {
            if (line[i] == u'\\') {
                qsizetype slashes = 0;
                while (i < n && line[i] == u'\\') {
                    ++slashes;
                    ++i;
                }
                if (i < n && line[i] == u'"') {
                    arg += QString(slashes / 2, u'\\');
                    if (slashes % 2) {
                        arg += u'"';
                        ++i;
                    }
                } else {
                    arg += QString(slashes, u'\\');
                }
                continue;
            }
            if (line[i] == u'"') {
                if (quoted && i + 1 < n && line[i + 1] == u'"') {
                    arg += u'"';
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            arg += line[i++];
        }
        args << arg;
    }
    return args;
}

qint64 LaunchProgram(const QString& commandLine)
{
    QStringList args = SplitCommandLine(commandLine);
    if (args.isEmpty() || args.first().isEmpty()) return 0;
    const QString program = FindProgram(args.takeFirst());
    if (program.isEmpty()) return 0;
    qint64 pid = 0;
    if (!QProcess::startDetached(program, args, QString(), &pid)) return 0;
    return pid;
}
