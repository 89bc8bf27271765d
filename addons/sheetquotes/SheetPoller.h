#pragma once
// Tabulon's polling: attach every 5 s while not attached, compare the block with the row cache every 250 ms
// and inject each changed row as a quote; the message list (newest first, capped) and the error log.
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>

#include "addons/sheetquotes/SheetSource.h"

namespace Tabulon {

// The cache holds this many rows; a longer block is cut to it.
constexpr int CacheRows = 1001;
constexpr int MaxMessages = 1000;

struct QuoteRow {
    QString symbol;
    double bidPrice = 0;
    qint32 bidSize = 0;
    double askPrice = 0;
    qint32 askSize = 0;
    double lastPrice = 0;
    qint32 defaultQty = 0;
    QString account, destination;
    bool unsent = false; // changed while sending was off or failing: goes out at the next pass that can send
};

struct TabulonSettings {
    QString sheet = QStringLiteral("Quotes");
    int firstRow = 2, lastRow = 101;
    QString workbook; // the saved file that is read
    double left = 165, top = 450, width = 5865, height = 5025; // twips
};
TabulonSettings ReadTabulonIni(const QString& iniPath);
// Sheet, FirstRow, LastRow and Workbook always; the placement only when all four are above 0.
void WriteTabulonIni(const QString& iniPath, const TabulonSettings& s);

// One injection: an automation failure (error number and the section it came in: 113 setting the fields,
// 109 the call), or the server's result (negative: refused).
struct InjectOutcome {
    int error = 0;
    QString description;
    int section = 109;
    int result = 0;
};

class SheetPoller {
public:
    struct Ports {
        std::function<InjectOutcome(const QuoteRow&)> inject;
        std::function<QTime()> now = [] { return QTime::currentTime(); };
        std::function<void()> lightsChanged;
    };
    SheetPoller(SheetSource& source, Ports ports);

    TabulonSettings settings;
    bool running = false, connected = false;
    // The connection light shows its state once attaching succeeded, a reconnect began or the link was
    // lost; before that it keeps its first colour (a failed attempt alone changes no light).
    bool connectionShown = false;
    QStringList messages; // newest first
    QString workbookName;

    void Start();
    void Stop();
    // The 5-second timer.
    void Connect();
    // The settings dialog's OK.
    void Reconnect();
    // The 250-ms timer: one pass.
    void Pass();
    void ErrMsg(const QString& text, int number, const QString& description, const QString& location, int line);

    const QList<QuoteRow>& Cache() const { return m_cache; }
    // Another workbook (new settings); the row cache stays, so rows seen before are not sent again.
    void SetSource(SheetSource& source)
    {
        m_source = &source;
        m_block = {};
    }
    // The rows a pass reads, clamped to the cache.
    int BlockLastRow() const;

private:
    void SendQuote(int index);
    void GlobalUpdateErr(const SourceError& e, const QString& location);

    SheetSource* m_source;
    Ports m_ports;
    QList<QuoteRow> m_cache;
    SheetSource::Block m_block;
};

// The time of a message line, as the user's locale writes a time with seconds.
QString MessageTime(QTime t);

// Appends "date time text" in double quotes and CR LF to folder/TbnErrorLog.txt, kept bounded (AddOnLog.h).
bool WriteErrorLog(const QString& folder, const QString& text);

} // namespace Tabulon
