#pragma once
// juxdde-cli: advise, request and poke on the service "JUXDDE" from a shell. Values are printed as
// "item<TAB>value" lines; with --csv FILE an advise also keeps FILE current (rewritten whole, by
// rename, so that a reader never sees half a file).
//
//   juxdde-cli [--socket PATH] [--csv FILE] advise TOPIC ITEM...
//   juxdde-cli [--socket PATH] [--table] request TOPIC ITEM
//   juxdde-cli [--socket PATH] poke TOPIC ITEM DATA
//
// --table asks for the one-cell table format and prints its bytes in hexadecimal. An advised item the
// server never serves (a bad name or field) is named on the error output with why; when none of
// them can be served, or the server refuses every one, the run ends with exit code Refused.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class CDdeClient;

class CDdeCli : public QObject {
public:
    enum Exit { Ok = 0, Refused = 1, Usage = 2, NoServer = 3 };

    using Writer = std::function<void(const QByteArray&)>;
    CDdeCli(Writer out, Writer err, QObject* parent = nullptr);
    ~CDdeCli() override;

    // args without the program's name; false after the usage text (exit code Usage).
    bool Start(const QStringList& args);
    // The run is over: the exit code.
    std::function<void(int code)> onExit;

    static QByteArray UsageText();
    // A value's text: the data up to a terminating zero byte.
    static QByteArray TextValue(const QByteArray& data);
    // One CSV field, quoted when it holds a comma, a quote or a line end.
    static QByteArray CsvField(const QByteArray& text);

private:
    void OnConnected(bool accepted);
    void Finish(int code);
    void WriteCsvSoon();
    void WriteCsv();

    Writer m_out, m_err;
    CDdeClient* m_client = nullptr;
    QString m_command;
    QByteArray m_topic;
    QList<QByteArray> m_items;
    QList<QByteArray> m_values;
    QMultiHash<QByteArray, qsizetype> m_itemIndex; // an item's places in m_items, for each value that comes
    QList<QByteArray> m_served; // the advised items the server serves
    qsizetype m_refused = 0;
    QByteArray m_pokeData;
    QString m_csvPath;
    bool m_table = false;
    bool m_csvPending = false;
    bool m_finished = false;
};
