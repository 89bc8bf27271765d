#pragma once
// The orvix program run as a process of its own by the tests: its log and its headless environment.
#include <QFile>
#include <QProcessEnvironment>
#include <QString>

// The log orvix writes in its working folder (UTF-16), or empty when there is none yet.
inline QString ReadDeskLog(const QString& dir)
{
    QFile f(dir + QStringLiteral("/$JuxLog.txt"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
}

// This process's environment without a display and without a password, sharing the runtime folder
// given (where the single-instance lock and the bus names live).
inline QProcessEnvironment HeadlessEnvironment(const QString& runtime)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "ORVIX_PASSWORD"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return env;
}
