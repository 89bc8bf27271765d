/*
 * Runs one advise, request or poke as a chain of callbacks. Start checks the arguments and opens
 * the client, OnConnected sends the command, and the client's answers print values or errors until
 * Finish reports the exit code. An accepted advise has no end of its own and runs until the
 * conversation closes. The caller needs a running event loop, and must handle a false return from
 * Start itself, because onExit isn't called then.
 */
#include "dde/cli/DdeCli.h"

#include <QTimer>

#include "dde/layer/DdeClient.h"
#include "dde/layer/DdeServer.h"
#include "dde/server/DdeValues.h"
#include "platform/RegularFile.h"

CDdeCli::CDdeCli(Writer out, Writer err, QObject* parent)
    : QObject(parent), m_out(std::move(out)), m_err(std::move(err))
{
}

CDdeCli::~CDdeCli() = default;

QByteArray CDdeCli::UsageText()
{
    return "usage: juxdde-cli [--socket PATH] [--csv FILE] advise TOPIC ITEM...\n"
           "       juxdde-cli [--socket PATH] [--table] request TOPIC ITEM\n"
           "       juxdde-cli [--socket PATH] poke TOPIC ITEM DATA\n";
}

QByteArray CDdeCli::TextValue(const QByteArray& data)
{
    const qsizetype zero = data.indexOf('\0');
    return zero >= 0 ? data.left(zero) : data;
}

QByteArray CDdeCli::CsvField(const QByteArray& text)
{
    if (!text.contains(',') && !text.contains('"') && !text.contains('\n') && !text.contains('\r')) return text;
    QByteArray quoted = text;
    // Inner quotes are doubled before the outer pair is added: a"b,c becomes "a""b,c".
    quoted.replace("\"", "\"\"");
    return '"' + quoted + '"';
}

bool CDdeCli::Start(const QStringList& args)
{
    QString socketPath = CDdeServer::SocketPath();
    QStringList rest;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Options may stand anywhere. One that needs a value but comes last falls through to the
        // plain words, so "request T I --csv" counts two items and ends in the usage text.
        if ((a == QLatin1String("--socket") || a == QLatin1String("--csv")) && i + 1 < args.size()) {
            (a == QLatin1String("--socket") ? socketPath : m_csvPath) = args[++i];
        } else if (a == QLatin1String("--table")) {
            m_table = true;
        } else {
            rest << a;
        }
    }
    const auto usage = [this] {
        m_err(UsageText());
        return false;
    };
    if (rest.size() < 3) return usage();
    m_command = rest[0];
    m_topic = rest[1].toLatin1();
    for (int i = 2; i < rest.size(); ++i)
        m_items << rest[i].toLatin1();
    if (m_command == QLatin1String("advise")) {
        if (m_table) return usage();
    } else if (m_command == QLatin1String("request")) {
        if (m_items.size() != 1 || !m_csvPath.isEmpty()) return usage();
    } else if (m_command == QLatin1String("poke")) {
        if (m_items.size() != 2 || m_table || !m_csvPath.isEmpty()) return usage();
        // The data leaves m_items here, so the checks below for empty and overlong items don't
        // apply to it.
        m_pokeData = m_items.takeLast();
    } else {
        return usage();
    }
    for (const QByteArray& item : m_items) {
        if (item.isEmpty()) return usage();
        // 255 bytes pass, 256 don't.
        if (item.size() > 255) {
            m_err("juxdde-cli: an item is at most 255 characters: " + item.left(40) + "... has " +
                  QByteArray::number(item.size()) + '\n');
            return false;
        }
    }
    // Runs parallel to m_items; an item without a value so far has an empty one and still gets its
    // CSV row.
    m_values = QList<QByteArray>(m_items.size());
    // An item named twice keeps both places: for A B A, a value of A fills rows 0 and 2.
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_itemIndex.insert(m_items[i], i);
    if (m_command == QLatin1String("advise")) {
        // An item the server would take and never serve is said here, with why.
        for (const QByteArray& item : std::as_const(m_items)) {
            const QByteArray why = JuxDde::WhyNotServed(m_topic, item);
            if (why.isEmpty())
                m_served << item;
            else
                m_err(item + ": not served: " + why + '\n');
        }
        if (m_served.isEmpty()) {
            // Finishing from the event loop lets Start return true before onExit is called.
            QTimer::singleShot(0, this, [this] { Finish(Refused); });
            return true;
        }
    }
    if (socketPath.isEmpty()) {
        m_err("juxdde-cli: no runtime folder for the service's socket\n");
        QTimer::singleShot(0, this, [this] { Finish(NoServer); });
        return true;
    }

    m_client = new CDdeClient(this);
    m_client->onConnected = [this](bool accepted) { OnConnected(accepted); };
    m_client->onClosed = [this] {
        // Once Finish has run, the end of the conversation is expected and not an error.
        if (m_finished) return;
        m_err("juxdde-cli: the server ended the conversation\n");
        Finish(NoServer);
    };
    m_client->onAck = [this](quint8 kind, bool accepted, const QByteArray& item) {
        if (kind == Dde::Poke) {
            if (!accepted) m_err(item + ": refused\n");
            Finish(accepted ? Ok : Refused);
        } else if (kind == Dde::AdviseStart && !accepted) {
            // Refusals are counted against the items actually sent: with three sent, two refusals
            // leave the run going and the third ends it.
            m_err(item + ": refused by the server\n");
            // Nothing left that could be served: the run ends.
            if (++m_refused >= m_served.size()) Finish(Refused);
        }
    };
    m_client->onData = [this](const QByteArray& item, quint16, const QByteArray& data) {
        const QByteArray value = TextValue(data);
        m_out(item + '\t' + value + '\n');
        // QMultiHash keeps entries of equal key together, so the walk can stop at the first other
        // key.
        for (auto it = m_itemIndex.constFind(item); it != m_itemIndex.cend() && it.key() == item; ++it)
            m_values[it.value()] = value;
        if (!m_csvPath.isEmpty()) WriteCsvSoon();
    };
    m_client->onReply = [this](quint32, bool hasData, quint16 format, const QByteArray& data) {
        if (!hasData) {
            m_err(m_items[0] + ": no data\n");
            Finish(Refused);
            return;
        }
        // A table reply is binary and is exempt from the empty-text test; it is printed as hex.
        if (format != Dde::Table && TextValue(data).isEmpty()) {
            // The service answers every text request; one it has nothing for comes back empty.
            m_err(m_items[0] + ": empty: the service has no value for it (it answers ~FIELDS,SYMBOL, REQUESTCHECK "
                               "and REQUEST_NEW)\n");
            Finish(Refused);
            return;
        }
        m_out(m_items[0] + '\t' + (format == Dde::Table ? data.toHex() : TextValue(data)) + '\n');
        Finish(Ok);
    };
    m_client->Open(socketPath, m_topic);
    return true;
}

void CDdeCli::OnConnected(bool accepted)
{
    if (!accepted) {
        if (m_client->ReachedServer())
            m_err("juxdde-cli: the service JUXDDE did not take topic " + m_topic + '\n');
        else
            m_err("juxdde-cli: the service JUXDDE is not running\n");
        Finish(NoServer);
        return;
    }
    if (m_command == QLatin1String("advise")) {
        // Written before the first value, so the file exists from the start with every item,
        // including those not served.
        if (!m_csvPath.isEmpty()) WriteCsv();
        for (const QByteArray& item : std::as_const(m_served))
            m_client->AdviseStart(item);
    } else if (m_command == QLatin1String("request")) {
        m_client->Request(m_items[0], m_table ? Dde::Table : Dde::Text);
    } else {
        m_client->Poke(m_items[0], m_pokeData);
    }
}

void CDdeCli::WriteCsvSoon()
{
    // A burst of values gives one rewrite.
    if (m_csvPending) return;
    m_csvPending = true;
    QTimer::singleShot(0, this, [this] { WriteCsv(); });
}

void CDdeCli::WriteCsv()
{
    // Cleared first, so that a value arriving after this write schedules another.
    m_csvPending = false;
    QByteArray text = "item,value\n";
    for (qsizetype i = 0; i < m_items.size(); ++i)
        text += CsvField(m_items[i]) + ',' + CsvField(m_values[i]) + '\n';
    // A failed write is only reported; the run goes on and the next value tries again.
    if (!RegularFile::WriteAll(m_csvPath, text))
        m_err("juxdde-cli: cannot write " + m_csvPath.toLocal8Bit() + '\n');
}

void CDdeCli::Finish(int code)
{
    if (m_finished) return;
    // Set before Close, so that an onClosed arriving from it stays silent and no second exit code
    // is reported.
    m_finished = true;
    // The scheduled rewrite might not get its turn once the caller quits, so the last values are
    // written now.
    if (m_csvPending) WriteCsv();
    if (m_client) m_client->Close();
    if (onExit) onExit(code);
}
