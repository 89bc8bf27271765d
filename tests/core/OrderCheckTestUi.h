#pragma once
// The order checker's interfaces for the tests: scripted answers and settings, a clock
// the test moves, and a send that records.
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <functional>

#include "core/orders/OrderChecker.h"
#include "protocol/orders/OrderMsgs.h"

// Reports read "title|text|order line", questions and messages "caption|text".
class ScriptedUi : public IOrderCheckUi {
public:
    bool AskYesNo(CRegBase*, const QString& caption, const QString& text, bool) override
    {
        questions.append(caption + QLatin1Char('|') + text);
        if (onQuestion) onQuestion();
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    void ShowReport(CDataSocket*, CRegBase*, const QString& text, const QString& line, const QString& title) override
    {
        reports.append(title + QLatin1Char('|') + text + QLatin1Char('|') + line);
    }
    void ShowMessage(CRegBase*, const QString& caption, const QString& text, int) override
    {
        messages.append(caption + QLatin1Char('|') + text);
    }
    void SetStatusText(int pane, const QString& text) override { status.append(QString::number(pane) + ':' + text); }
    void Pump() override
    {
        ++pumps;
        if (onPump) onPump();
    }
    int ReadSettingInt(const QString& section, const QString& key, int defaultValue) override
    {
        return int(settings.value(section + '/' + key, defaultValue));
    }
    double ReadSettingDouble(const QString& section, const QString& key, double defaultValue) override
    {
        return settings.value(section + '/' + key, defaultValue);
    }
    // The reports without their order lines.
    QStringList ReportHeads() const
    {
        QStringList heads;
        for (const QString& report : reports)
            heads.append(report.section(QLatin1Char('|'), 0, 1));
        return heads;
    }
    QHash<QString, double> settings;
    QList<bool> answers;
    QStringList questions, reports, messages, status;
    int pumps = 0;
    std::function<void()> onPump, onQuestion;
};

class FakeClock : public IOrderClock {
public:
    qint64 NowSecs() override { return now; }
    QDateTime NowLocal() override { return QDateTime::fromSecsSinceEpoch(now, Qt::UTC); }
    // A sleep moves the clock on by its length.
    void SleepMs(int ms) override
    {
        ++sleeps;
        sleptMs += ms;
        now += sleptMs / 1000;
        sleptMs %= 1000;
    }
    int sleeps = 0;
    int sleptMs = 0;
    qint64 now = QDateTime(QDate(2026, 12, 17), QTime(21, 28, 5), Qt::UTC).toSecsSinceEpoch();
};

class RecordingSink : public IOrderSendSink {
public:
    bool Send(COrderMsg& msg) override
    {
        sent.append(msg.m_TempId);
        seconds.append(clock->now);
        sides += msg.m_Side;
        return true;
    }
    FakeClock* clock = nullptr;
    QStringList sent;
    QList<qint64> seconds;
    QByteArray sides;
};
