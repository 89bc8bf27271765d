// A test's hands inside the real hampery: loaded into it by LD_PRELOAD with HAMPERY_DRIVE naming a report
// file, it works the basket window by keyboard and mouse as a trader would and writes what it sees, a
// line each: "window" once the window is up; with HAMPERY_DRIVE_BASKET, "rows N" after Ctrl+V of that
// text, "quoted" once every row has its bid, ask and last, "account A" after typing HAMPERY_DRIVE_ACCOUNT
// and Enter in the account box, "sent CAPTION" after a click of the second order button (then
// "send-ms W cpu-ms C": the click's time and this thread's CPU time in it), "orders N" as orvix's
// events bring orders ("all-orders-ms T" once every row's order came, T from the click), "filled P"
// each time the first basket order's "% Filled" changes; and "box CAPTION: TEXT" for each message box,
// which it answers with its first button. It reaches the window's classes through the symbols hampery
// exports.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <ctime>

#include "addons/basket/BasketWindow.h"
#include "addons/basket/HamperyFrame.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/MessageBox.h"

namespace {

constexpr int FilledCell = 10; // "% Filled" of the basket-order list

void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = {}, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

class CDriver : public QObject {
public:
    CDriver(const QString& report, QObject* parent) : QObject(parent), m_report(report)
    {
        m_basket = qEnvironmentVariable("HAMPERY_DRIVE_BASKET");
        m_account = qEnvironmentVariable("HAMPERY_DRIVE_ACCOUNT");
        // Two timers: a box opened by a step runs its loop inside that step's timer, which Qt does not
        // fire again meanwhile.
        for (const auto& [step, ms] : {std::pair{&CDriver::Act, 20}, std::pair{&CDriver::AnswerBoxes, 50}}) {
            auto* timer = new QTimer(this);
            connect(timer, &QTimer::timeout, this, step);
            timer->start(ms);
        }
    }

private:
    void Write(const QString& line)
    {
        if (!m_report.isOpen() && !m_report.open(QIODevice::Append | QIODevice::Text)) return;
        m_report.write(line.toUtf8() + '\n');
        m_report.flush();
    }

    CBasketWindow* Window() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* frame = dynamic_cast<CHamperyFrame*>(CWnd::FromWidget(w)); frame && frame->Window())
                return frame->Window();
        return nullptr;
    }

    void AnswerBoxes()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            const QString text = w->isVisible() ? MessageBoxText(w) : QString();
            if (text.isEmpty()) continue;
            if (w != m_answered) Write(QStringLiteral("box %1: %2").arg(w->windowTitle(), text));
            m_answered = w;
            if (auto* button = w->findChild<QAbstractButton*>()) button->click();
            return;
        }
    }

    void Act()
    {
        CBasketWindow* window = Window();
        if (!window) return;
        CListCtrl* stocks = window->Stocks();
        switch (m_stage) {
        case Start:
            Write(QStringLiteral("window"));
            m_stage = m_basket.isEmpty() ? Watch : Paste;
            break;
        case Paste:
            QGuiApplication::clipboard()->setText(m_basket);
            stocks->GetScrollArea()->setFocus();
            Key(stocks->GetScrollArea(), Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
            Write(QStringLiteral("rows %1").arg(stocks->GetItemCount()));
            m_stage = Quotes;
            break;
        case Quotes:
            for (int r = 0; r < stocks->GetItemCount(); ++r)
                for (int cell : {CBasketWindow::Bid, CBasketWindow::Ask, CBasketWindow::Last})
                    if (QLocale().toDouble(stocks->GetItemText(r, cell)) <= 0) return;
            Write(QStringLiteral("quoted"));
            m_stage = Account;
            break;
        case Account: {
            QLineEdit* field = window->AccountBox()->GetComboBox()->lineEdit();
            if (!field) return;
            field->setFocus();
            field->selectAll();
            for (QChar c : m_account)
                Key(field, c.toUpper().unicode(), {}, QString(c));
            Key(field, Qt::Key_Return);
            Write(QStringLiteral("account ") + window->AccountBox()->GetWindowText());
            m_stage = Send;
            break;
        }
        case Send: {
            auto* button = qobject_cast<QAbstractButton*>(window->OrderButton(1)->GetWidget());
            if (!button) return;
            m_stage = Watch;
            const double cpu = ThreadCpuMs();
            m_clock.start();
            button->click();
            Write(QStringLiteral("sent ") + button->text());
            Write(QStringLiteral("send-ms %1 cpu-ms %2").arg(m_clock.elapsed()).arg(ThreadCpuMs() - cpu, 0, 'f', 1));
            break;
        }
        case Watch:
            if (window->OrderBook().Orders().size() != m_orders) {
                m_orders = window->OrderBook().Orders().size();
                Write(QStringLiteral("orders %1").arg(m_orders));
                if (int(m_orders) == stocks->GetItemCount())
                    Write(QStringLiteral("all-orders-ms %1").arg(m_clock.elapsed()));
            }
            if (window->BasketOrders()->GetItemCount() > 0) {
                const QString filled = window->BasketOrders()->GetItemText(0, FilledCell);
                if (filled != m_filled) Write(QStringLiteral("filled ") + filled);
                m_filled = filled;
            }
            break;
        }
    }

    enum Stage { Start, Paste, Quotes, Account, Send, Watch };
    QFile m_report;
    QPointer<QWidget> m_answered;
    QString m_basket, m_account, m_filled;
    Stage m_stage = Start;
    size_t m_orders = 0;
    QElapsedTimer m_clock; // from the click
};

void StartDriver()
{
    const QString report = qEnvironmentVariable("HAMPERY_DRIVE");
    if (!report.isEmpty()) new CDriver(report, QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriver)
