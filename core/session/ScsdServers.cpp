// CGlobal: the SCSD servers of the server-list file, tried round robin from a
// random start, each once per login.
#include <QRandomGenerator>

#include "core/global/Global.h"
#include "platform/Cp1252.h"
#include "platform/RegularFile.h"

namespace {

const QString kScsdFile = QStringLiteral("./$JuxScsd.dat");
constexpr int kMaxLine = 1023;
constexpr int kMaxAddress = 30;
constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

// The file's lines as the C library's UTF-16 text reader gives them: the byte order
// mark decides UTF-16LE or UTF-8, anything else is 8-bit text.
QStringList ReadLines(const QByteArray& bytes)
{
    QString text;
    if (bytes.startsWith("\xFF\xFE"))
        text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    else if (bytes.startsWith("\xEF\xBB\xBF"))
        text = QString::fromUtf8(bytes.mid(3));
    else
        text = Cp1252::Decode(bytes);
    QStringList lines;
    for (QString line : text.split(u'\n')) {
        // "%[^\n]\n": leading blanks and empty lines are skipped.
        qsizetype i = 0;
        while (i < line.size() && line[i].isSpace())
            ++i;
        line = line.mid(i);
        if (line.endsWith(u'\r')) line.chop(1);
        if (!line.isEmpty()) lines.append(line.left(kMaxLine));
    }
    return lines;
}

} // namespace

bool CGlobal::LoadScsdServers()
{
    // A regular file of bounded size only: a pipe would hold the start; a refused one is logged.
    QByteArray bytes;
    if (!RegularFile::ReadAllLogged(kScsdFile, bytes, kMaxFileBytes)) {
        const QString text = QStringLiteral("Unable to open %1.").arg(kScsdFile);
        WriteLog(text);
        if (m_loginUi) m_loginUi->ShowMessage(text, QStringLiteral("Error"), ILoginUi::Icon::Error);
        ExitProgram(false);
        return false;
    }
    m_scsdServerList = ReadLines(bytes);
    if (!m_scsdServerList.isEmpty())
        m_scsdIndex = int(QRandomGenerator::global()->bounded(int(m_scsdServerList.size())));
    return true;
}

bool CGlobal::SelectNextScsdServer()
{
    if (m_scsdServerList.isEmpty()) return true;
    ++m_scsdAttempts;
    if (m_scsdAttempts <= m_scsdServerList.size() || m_cmdInfo.m_bTorvane) {
        m_scsdIndex = (m_scsdIndex + 1) % int(m_scsdServerList.size());
        // "address,port"; a line that does not read gives no server, so the attempt
        // fails and the next one follows.
        const QString& line = m_scsdServerList[m_scsdIndex];
        const qsizetype comma = line.indexOf(u',');
        bool ok = false;
        const uint port = comma > 0 ? line.mid(comma + 1).trimmed().toUInt(&ok) : 0;
        if (ok && port > 0 && port <= 65535) {
            m_dataServer.host = line.left(std::min<qsizetype>(comma, kMaxAddress));
            m_dataServer.port = int(port);
        } else {
            WriteLog(QStringLiteral("Bad SCSD server line: %1").arg(line));
            m_dataServer.Clear();
        }
        return true;
    }
    const QString text = QStringLiteral("Unable to connect to and/or redirect from SCSD (Trader ID?)");
    WriteLog(text);
    AddLoginProgress(text, false);
    if (m_loginUi)
        m_loginUi->ShowMessage(QStringLiteral("Unable to connect and/or redirect from SCSD.\n\nPlease verify that the "
                                              "Trader ID is correct.  Contact your manager if neccessary."),
                               QStringLiteral("Error"), ILoginUi::Icon::Error);
    ExitProgram(false);
    return false;
}
