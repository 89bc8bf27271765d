#include "addons/sheetquotes/SheetPoller.h"

#include "addons/common/AddOnIni.h"
#include "addons/common/AddOnLog.h"
#include "platform/IniFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <cmath>
#include <limits>

namespace Tabulon {

namespace {

const QString Section = QStringLiteral("TBN");

QString IniValue(const QString& iniPath, const char* key)
{
    return AddOnIniValue(iniPath, Section, QLatin1String(key));
}

void SetIniValue(const QString& iniPath, const char* key, const QString& value)
{
    SetAddOnIniValue(iniPath, Section, QLatin1String(key), value);
}

std::optional<double> IniNumber(const QString& iniPath, const char* key)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(IniValue(iniPath, key).trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A numeric column's value: numbers, texts that read as one, and empty cells (0); nullopt for the rest.
std::optional<double> CellNumber(const Cell& c)
{
    switch (c.kind) {
    case Cell::Empty: return 0.0;
    case Cell::Number: return c.number;
    case Cell::Text: {
        bool ok = false;
        double v = QLocale().toDouble(c.text.trimmed(), &ok);
        if (!ok) v = QLocale::c().toDouble(c.text.trimmed(), &ok);
        if (ok && std::isfinite(v)) return v;
        return std::nullopt;
    }
    case Cell::Error:
    case Cell::Date: return std::nullopt;
    }
    return std::nullopt;
}

// The nearest whole number, halves to the even one; nullopt beyond 32 bits.
std::optional<qint32> Whole(double v)
{
    const double r = std::nearbyint(v);
    if (r > std::numeric_limits<qint32>::max() || r < std::numeric_limits<qint32>::min()) return std::nullopt;
    return qint32(r);
}

} // namespace

QString MessageTime(QTime t)
{
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(u't');
    return QLocale().toString(t, format.trimmed());
}

TabulonSettings ReadTabulonIni(const QString& iniPath)
{
    TabulonSettings s;
    const QString sheet = IniValue(iniPath, "Sheet");
    if (!sheet.isEmpty()) s.sheet = sheet;
    s.workbook = IniValue(iniPath, "Workbook");
    if (const auto v = IniNumber(iniPath, "FirstRow"); v && std::fabs(*v) < 2e9) s.firstRow = *Whole(*v);
    if (const auto v = IniNumber(iniPath, "LastRow"); v && std::fabs(*v) < 2e9) s.lastRow = *Whole(*v);
    const auto l = IniNumber(iniPath, "Left"), t = IniNumber(iniPath, "Top"), w = IniNumber(iniPath, "Width"),
               h = IniNumber(iniPath, "Height");
    if (l) s.left = *l;
    if (t) s.top = *t;
    if (w) s.width = *w;
    if (h) s.height = *h;
    return s;
}

void WriteTabulonIni(const QString& iniPath, const TabulonSettings& s)
{
    Ini::Batch batch(iniPath);
    SetIniValue(iniPath, "Sheet", s.sheet);
    SetIniValue(iniPath, "FirstRow", QString::number(s.firstRow));
    SetIniValue(iniPath, "LastRow", QString::number(s.lastRow));
    SetIniValue(iniPath, "Workbook", s.workbook);
    if (s.left > 0 && s.top > 0 && s.width > 0 && s.height > 0)
        for (auto [key, value] : {std::pair{"Left", s.left}, std::pair{"Top", s.top}, std::pair{"Width", s.width},
                                  std::pair{"Height", s.height}})
            SetIniValue(iniPath, key, QString::number(value, 'g', 15));
}

SheetPoller::SheetPoller(SheetSource& source, Ports ports) : m_source(&source), m_ports(std::move(ports))
{
    m_cache.resize(CacheRows);
}

int SheetPoller::BlockLastRow() const
{
    const int first = std::min(settings.firstRow, settings.lastRow);
    const int last = std::max(settings.firstRow, settings.lastRow);
    return int(std::min<qint64>(last, qint64(first) + CacheRows - 1));
}

void SheetPoller::Start()
{
    if (running) return;
    running = true;
    if (m_ports.lightsChanged) m_ports.lightsChanged();
}

void SheetPoller::Stop()
{
    running = false;
    if (m_ports.lightsChanged) m_ports.lightsChanged();
}

void SheetPoller::Connect()
{
    if (connected) return;
    if (const SourceError e = m_source->Attach(settings.sheet); e) {
        ErrMsg(QStringLiteral("There was an error connecting to the spreadsheet."), e.number, e.description,
               QStringLiteral("ConnectToSheet"), 0);
        return;
    }
    workbookName = m_source->WorkbookName();
    connected = connectionShown = true;
    m_block = {};
    if (m_ports.lightsChanged) m_ports.lightsChanged();
}

void SheetPoller::Reconnect()
{
    connected = false;
    connectionShown = true;
    if (m_ports.lightsChanged) m_ports.lightsChanged();
    Connect();
}

void SheetPoller::Pass()
{
    if (!running || !connected) return;
    const int first = std::min(settings.firstRow, settings.lastRow);
    if (const SourceError e = m_source->ReadBlock(first, BlockLastRow(), m_block); e)
        return GlobalUpdateErr(e, QStringLiteral("CheckForSheetChanges"));
    // An unchanged file keeps the rows of its last read; they are compared again all the same (a size of
    // 100.4, stored as 100, differs at every pass).
    for (qsizetype i = 0; i < m_block.rows.size() && i < m_cache.size(); ++i) {
        const QList<Cell>& cells = m_block.rows[i];
        QuoteRow& row = m_cache[i];
        bool changed = false;
        if (cells[0].kind == Cell::Error) {
            m_block = {}; // the next pass reads the block again
            return GlobalUpdateErr({Errors::TypeMismatch, QStringLiteral("Type mismatch")},
                                   QStringLiteral("CheckForSheetChanges"));
        }
        if (row.symbol != cells[0].text) row.symbol = cells[0].text;
        // false: a size beyond 32 bits, which ends the pass as an overflow.
        const auto number = [&](int col, auto& field, bool whole) {
            const auto v = CellNumber(cells[col]);
            if (!v || *v == double(field)) return true;
            if (whole) {
                const auto w = Whole(*v);
                if (!w) return false;
                field = *w;
            } else {
                field = *v;
            }
            changed = true;
            return true;
        };
        if (!number(1, row.bidSize, true) || !number(2, row.bidPrice, false) || !number(3, row.askPrice, false) ||
            !number(4, row.askSize, true) || !number(5, row.lastPrice, false) || !number(6, row.defaultQty, true)) {
            m_block = {};
            return GlobalUpdateErr({Errors::Overflow, QStringLiteral("Overflow")},
                                   QStringLiteral("CheckForSheetChanges"));
        }
        for (auto [col, field] : {std::pair{7, &row.account}, std::pair{8, &row.destination}}) {
            if (cells[col].kind == Cell::Error) {
                m_block = {};
                return GlobalUpdateErr({Errors::TypeMismatch, QStringLiteral("Type mismatch")},
                                       QStringLiteral("CheckForSheetChanges"));
            }
            if (*field != cells[col].text) {
                *field = cells[col].text;
                changed = true;
            }
        }
        if (changed || row.unsent) SendQuote(int(i));
    }
}

void SheetPoller::SendQuote(int index)
{
    QuoteRow& row = m_cache[index];
    if (!running || !connected) {
        row.unsent = true;
        return;
    }
    const InjectOutcome out =
        m_ports.inject ? m_ports.inject(row) : InjectOutcome{Errors::ServerUnavailable, QString(), 109, 0};
    if (out.error == Errors::ObjectNotSet || out.error == Errors::ServerUnavailable) {
        running = false;
        row.unsent = true;
        if (m_ports.lightsChanged) m_ports.lightsChanged();
        return ErrMsg(QStringLiteral("The was a problem sending an quote."), out.error, out.description,
                      QStringLiteral("SendQuote"), out.section);
    }
    row.unsent = false;
    if (out.error)
        return ErrMsg(QStringLiteral("An error occured while sending an quote."), out.error, out.description,
                      QStringLiteral("SendQuote"), 0);
    if (out.result < 0)
        ErrMsg(QStringLiteral("The was a problem sending an quote (Invalid Key)."), 0, QString(),
               QStringLiteral("SendQuote"), 110);
}

void SheetPoller::GlobalUpdateErr(const SourceError& e, const QString& location)
{
    if (e.number == Errors::TypeMismatch || e.number == Errors::IndexOutOfBounds || e.number == Errors::CallRejected)
        return;
    const bool lost =
        e.number == Errors::ObjectNotSet || e.number == Errors::ObjectRequired || e.number == Errors::Unavailable;
    connected = false;
    connectionShown = true;
    if (m_ports.lightsChanged) m_ports.lightsChanged();
    ErrMsg(lost ? QStringLiteral("Connection to the spreadsheet has been lost.")
                : QStringLiteral("An error occured while checking for changes."),
           e.number, e.description, location, 0);
}

void SheetPoller::ErrMsg(const QString& text, int number, const QString& description, const QString& location, int line)
{
    const auto add = [&](const QString& s) { messages.prepend(MessageTime(m_ports.now()) + s); };
    if (line != 0) add(QStringLiteral(" Section:") + QString::number(line));
    add(QStringLiteral(" Location:") + location);
    add(QStringLiteral(" Details: Err #") + QString::number(number) + u' ' + description);
    add(QStringLiteral(" *** ") + text);
    while (messages.size() > MaxMessages)
        messages.removeLast();
}

bool WriteErrorLog(const QString& folder, const QString& text)
{
    const QString line = u'"' + QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat) + u' ' + text +
                         QStringLiteral("\"\r\n");
    return AppendAddOnLog(QDir(folder).filePath(QStringLiteral("TbnErrorLog.txt")), line.toLocal8Bit());
}

} // namespace Tabulon
