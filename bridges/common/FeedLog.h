#pragma once
// CFeedLog: a bridge's day log in the working directory ("Tessaro.log", "Quillon.log"). The
// file keeps the runs of one day: its first line ends with the day as MM/DD/YY, and a file of
// another day (or one whose first line is no date) is replaced when the log opens. Every line
// is "[HH:MM:SS] text", written and flushed at once; a text past the line buffer is cut.
#include <QByteArray>
#include <QDate>
#include <QMutex>
#include <QString>
#include <cstdio>
#include <functional>

class CFeedLog {
public:
    static constexpr int LineBytes = 4096;     // the longest line written, its end included
    static constexpr int FirstLineBytes = 512; // what is read of an existing file's first line

    explicit CFeedLog(QString path);
    ~CFeedLog();
    CFeedLog(const CFeedLog&) = delete;
    CFeedLog& operator=(const CFeedLog&) = delete;

    // Opens or restarts the file, then writes the date line and a line of hyphens. Without a
    // file (it cannot be opened) every write does nothing.
    void Open();
    void Close();
    bool IsOpen() const { return m_file != nullptr; }
    void Write(const QString& text);

    // Each line as written, newest last (the Admin window's list).
    std::function<void(const QString& line)> mirror;
    // The clock, for tests: today's date and the time of a line.
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    std::function<QString()> now;

    const QString& Path() const { return m_path; }

    // The day a first line names ("MM/DD/YY" at its end) as YYYYMMDD; empty when it names none.
    static QString FirstLineDay(const QByteArray& line);

private:
    QString m_path;
    FILE* m_file = nullptr;
    QMutex m_mutex;
};
