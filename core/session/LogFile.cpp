// CGlobal: the session log, one UTF-16 file of the day in the working directory,
// and the conversion of event log files.
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QTime>
#include <atomic>
#include <cstdio>
#include <mutex>

#include "core/cache/RecordForm.h"
#include "core/global/Global.h"
#include "core/session/KeptLog.h"
#include "core/session/SessionTexts.h"
#include "platform/RefusalLog.h"
#include "platform/RegularFile.h"
#include "protocol/texts/DateTexts.h"

namespace {

const QString kLogFile = QStringLiteral("./$JuxLog.txt");
// Lines written before the log opened, for it (WriteLogOrKeep).
std::mutex logKeptLock;
QStringList logKept;

// UTF-16LE text as the C library writes it in Unicode text mode: a byte order
// mark at the start of a new file, CR LF line ends.
QByteArray Utf16Line(const QString& text)
{
    QString line = text;
    line.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QByteArray bytes(reinterpret_cast<const char*>(line.utf16()), line.size() * 2);
    return bytes;
}

// The first line of the opened file, at most 1023 characters; empty when none.
QString FirstLine(QFile& f)
{
    const QByteArray bytes = f.read(2 + 2 * 1024);
    QString text;
    if (bytes.startsWith("\xFF\xFE"))
        text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    else
        text = QString::fromLatin1(bytes);
    const qsizetype end = text.indexOf(u'\n');
    if (end >= 0) text.truncate(end);
    if (text.endsWith(u'\r')) text.chop(1);
    return text.left(1023);
}

} // namespace

void CGlobal::OpenLogFile()
{
    if (m_cmdInfo.m_bTorvane) return;
    const QString today = GetTodayYmd();
    // A pipe under the log's name would hold the start, a link out of the folder would make every
    // line land in another file: such a name is left as it is and no log is written.
    const auto refused = [this](RegularFile::Opened opened) {
        QString line;
        if (opened == RegularFile::Opened::NotAFile)
            line = RegularFile::NotWrittenLine(kLogFile, RegularFile::ReadResult::NotAFile);
        if (opened == RegularFile::Opened::Link) line = RegularFile::NotWrittenLine(kLogFile, RegularFile::ReadResult::Link);
        if (!line.isEmpty()) {
            RefusalLog::Write(line);
            // Nothing else would say that the session has no log: said once a run, where a trader
            // looks (the main window's status bar) and on standard error.
            static std::atomic<bool> shownOnce{false};
            if (!shownOnce.exchange(true)) {
                const QString shown = QStringLiteral("No log is written in this session. %1").arg(line);
                std::fprintf(stderr, "%s\n", shown.toLocal8Bit().constData());
                std::fflush(stderr);
                GetWindowHost().SetStatusText(0, shown);
            }
        }
        return opened != RegularFile::Opened::Yes;
    };
    {
        QFile old;
        const RegularFile::Opened opened = RegularFile::OpenForReading(kLogFile, old);
        if (opened != RegularFile::Opened::Missing && refused(opened)) return;
        if (opened == RegularFile::Opened::Yes) {
            const QString first = FirstLine(old);
            const QString mdy = first.size() > 8 ? first.right(8) : first;
            // "MM/DD/YY" -> "20YYMMDD"
            const QString ymd =
                mdy.size() == 8 ? QStringLiteral("20") + mdy.mid(6, 2) + mdy.left(2) + mdy.mid(3, 2) : QString();
            old.close();
            if (ymd != today) QFile::remove(kLogFile);
        }
    }
    auto file = std::make_unique<QFile>();
    if (refused(RegularFile::OpenForAppend(kLogFile, *file))) return;
    const bool isNew = file->size() == 0;
    if (isNew) file->write("\xFF\xFE", 2);
    {
        std::lock_guard<std::mutex> g(m_logLock);
        m_logFile = std::move(file);
    }
    WriteLog(today.mid(4, 2) + u'/' + today.mid(6, 2) + u'/' + today.mid(2, 2));
    WriteLog(m_commandLineText);
    if (m_cmdInfo.m_bPasswordIgnored)
        WriteLog(QStringLiteral("The password on the command line was ignored: a password is read only from the "
                                "environment variable ORVIX_PASSWORD"));
    // The lines kept for it (their sink has had them already).
    std::lock_guard<std::mutex> g(m_logLock);
    if (!m_logFile) return;
    std::lock_guard<std::mutex> k(logKeptLock);
    for (const QString& line : std::as_const(logKept))
        m_logFile->write(Utf16Line(LogLine(line)));
    logKept.clear();
    m_logFile->flush();
}

void CGlobal::CloseLogFile()
{
    std::lock_guard<std::mutex> g(m_logLock);
    m_logFile.reset();
}

bool CGlobal::IsLogOpen() const
{
    std::lock_guard<std::mutex> g(m_logLock);
    return m_logFile != nullptr;
}

QString CGlobal::LogLine(const QString& text) const
{
    const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    if (m_cmdInfo.m_bMulti && !m_titleLabel.isEmpty())
        return QStringLiteral("[%1 %2] %3\n").arg(time, m_titleLabel, text);
    return QStringLiteral("[%1] %2\n").arg(time, text);
}

void CGlobal::WriteLog(const QString& text)
{
    LogSink sink;
    {
        std::lock_guard<std::mutex> g(m_logLock);
        sink = m_logSink;
        if (m_logFile) {
            m_logFile->write(Utf16Line(LogLine(text)));
            m_logFile->flush();
        }
    }
    if (sink) sink(text);
}

void WriteLogOrKeep(const QString& text)
{
    // Not Global(): this may run while Global() builds the object (a data file refused at its
    // start), and asking for it then would wait on itself for ever.
    CGlobal* g = BuiltGlobal();
    if (!g || !g->IsLogOpen()) {
        std::lock_guard<std::mutex> k(logKeptLock);
        constexpr qsizetype kMaxKept = 100;
        if (logKept.size() < kMaxKept) logKept.append(text);
    }
    if (g) g->WriteLog(text);
}

void CGlobal::SetLogSink(LogSink sink)
{
    std::lock_guard<std::mutex> g(m_logLock);
    m_logSink = std::move(sink);
}

// ---------------------------------------------------------------- event log conversion

QString CGlobal::ConvertLogLine(const QString& line)
{
    static const QHash<int, QString> kCodes = [] {
        QHash<int, QString> codes{
            {1, QStringLiteral("START_UP")}, {2, QStringLiteral("SHUT_DOWN")}, {3, QStringLiteral("5S_TIMER")}};
        static const char* const kNames[] = {
            "NOT_ENABLED",   "MKT_CLOSED",  "MKT_NOT_OPEN",   "REPLACE_ALL",  "WRONG_STATION", "WRONG_DEST",
            "CL_ORD_ID",     "EXEC_BROKER", "TIF_OPG",        "FLAG_SET",     "PENDING_CXL",   "PENDING_REPLACE",
            "DEST_EXCLUDED", "CLO_ORDER",   "ORDER_EXCLUDED", "NOT_TIME_YET",
        };
        for (int i = 0; i < 16; ++i) {
            codes.insert(101 + i, QStringLiteral("NYSE_") + QLatin1String(kNames[i]));
            codes.insert(201 + i, QStringLiteral("AMEX_") + QLatin1String(kNames[i]));
        }
        return codes;
    }();
    const qsizetype c1 = line.indexOf(u',');
    const qsizetype c2 = c1 < 0 ? -1 : line.indexOf(u',', c1 + 1);
    const QString timePart = c1 < 0 ? line : line.left(c1);
    const QString codePart = c1 < 0 ? QString() : line.mid(c1 + 1, c2 < 0 ? -1 : c2 - c1 - 1);
    const QString rest = c2 < 0 ? QString() : line.mid(c2 + 1);
    const QString hms = FormatTimeHms(TimeValue(timePart.toLongLong()));
    const QString time = hms.size() == 6 ? QStringLiteral("%1:%2:%3").arg(hms.left(2), hms.mid(2, 2), hms.mid(4, 2))
                                         : QStringLiteral("::");
    const QString name = kCodes.value(codePart.toInt(), QStringLiteral("???"));
    return QStringLiteral("%1,%2,%3").arg(time, name, rest);
}

void CGlobal::ConvertLogFile(const QString& path)
{
    if (path.isEmpty()) return;
    // A regular file of bounded size only: a pipe would hold the program, a huge file its memory.
    QByteArray bytes;
    if (DataFile::ReadBytes(path, bytes) != DataFile::ReadResult::Read) return;
    QString outName = path;
    outName.replace(QStringLiteral(".txt"), QStringLiteral("_con.txt"));
    if (outName == path) return;
    QString text;
    if (bytes.startsWith("\xFF\xFE"))
        text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    else
        text = QString::fromLatin1(bytes);
    QByteArray out("\xFF\xFE", 2);
    for (QString line : text.split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty()) continue;
        out += Utf16Line(ConvertLogLine(line) + u'\n');
    }
    if (!RegularFile::WriteAll(outName, out)) return;
    if (m_loginUi)
        m_loginUi->ShowMessage(SessionFormat(IDS_LOG_CONVERTED_NAME, outName), SessionText(IDS_LOG_CONVERSION_COMPLETE),
                               ILoginUi::Icon::Warning);
}
