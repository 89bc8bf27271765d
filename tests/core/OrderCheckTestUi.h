#pragma once
// The order checker's interfaces for the tests: scripted answers and settings, a clock
// the test moves, a send that records, the three set on the checker for a test's while, a plain
// day limit order, an equity quote in the cache, and the order road of a test that has them all.
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

#include "common/CoreTestUtil.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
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

// The checker asks the test's dialogs, reads the test's clock and sends through the test's sink
// while this lives (a null one is left unset); it has none of them after.
class CheckerHooks {
public:
    CheckerHooks(COrderChecker& checker, IOrderCheckUi* ui, IOrderClock* clock = nullptr,
                 IOrderSendSink* sink = nullptr)
        : m_checker(checker)
    {
        if (ui) m_checker.SetUi(ui);
        if (clock) m_checker.SetClock(clock);
        if (sink) m_checker.SetSendSink(sink);
    }
    ~CheckerHooks()
    {
        m_checker.SetUi(nullptr);
        m_checker.SetClock(nullptr);
        m_checker.SetSendSink(nullptr);
    }
    CheckerHooks(const CheckerHooks&) = delete;
    CheckerHooks& operator=(const CheckerHooks&) = delete;

private:
    COrderChecker& m_checker;
};

// A new day limit order of account A1 to NSDQ.
inline std::unique_ptr<COrderMsg> DayLimitOrder(char side, int qty, double limit, const char* sym = "IBM",
                                                char instrument = 'E')
{
    auto msg = std::make_unique<COrderMsg>();
    msg->AddMsgReason(MsgReasons::Create);
    msg->m_Acct = "A1";
    msg->m_Sym = sym;
    msg->m_Instrument = instrument;
    msg->m_Side = side;
    msg->m_Qty = qty;
    msg->m_PriceType = 5;
    msg->m_LmtPrice = limit;
    msg->m_Tif = 'D';
    msg->m_Dest = "NSDQ";
    return msg;
}

// The order road with the test's dialogs (Ui), clock and send (Sink): an order sent from a window
// goes through the checker to the sink.
template <class Ui = ScriptedUi, class Sink = RecordingSink> struct OrderRoad : CoreFixture {
    Ui ui;
    FakeClock clock;
    Sink sink;
    TestReceiver window{7, 101};
    COrderChecker& checker = g.GetOrderChecker();
    CheckerHooks hooks{checker, &ui, &clock, &sink};
    OrderRoad()
    {
        if constexpr (requires { sink.clock; }) sink.clock = &clock;
        ui.settings["OES-Misc/PriceWarnConfirm"] = 0;
    }
    QString Send(COrderMsg& msg) { return checker.CheckAndSendOrder(msg, nullptr, &window); }
};
