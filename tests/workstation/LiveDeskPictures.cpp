// The desk as a trader meets it, for scripts/pictures: logged in to orvix-sim streaming 2,000 quotes a
// second, every window kind opened by its command of the Windows menu, in English and then in Chinese,
// each pictured at the size it opens with (live-<language>-<kind>.png, and the questions it asked as
// live-<language>-<kind>-question-<n>.png). live-<language>.txt lists per kind its title and size, the
// texts of its controls that hold a Latin word in Chinese, and the labels and buttons whose text is wider
// than the control.
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "common/WindowPictures.h"

#include "app/frames/BaseFrame.h"
#include "app/frames/WindowManager.h"
#include "app/shell/MainFrame.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platformgui/FileDialog.h"
#include "platformgui/ModalLoop.h"
#include "workstation/DeskSimTest.h"

namespace {

// Sends each menu command in kKinds to the main frame, types a symbol where the focus lands, then
// saves a picture and writes a report entry, once per language. The new window is found by
// comparing the frame list before and after the command, since windows of earlier kinds stay open
// until the language's pass ends. A Questions object lives as long as one kind and cancels the
// modal loops that the command or the typing starts, because the test itself is held up inside
// them. ControlTexts then reads the finished window for the lists of Latin and overlong texts.
struct Kind {
    int command;
    const char* name;
};

// The name goes into the picture's file name and heads the report entry, so it must be unique and
// fit for a file name. Array order is opening order: a later kind opens with the earlier ones
// still on the desk.
const Kind kKinds[] = {{ID_WND_LEVEL_ONE, "level-one"},
                       {ID_WND_LEVEL_TWO, "level-two"},
                       {ID_WND_MINI_OE, "mini"},
                       {ID_WND_LIST_OE, "list-oe"},
                       {ID_WND_TRADING_MONITOR, "trading-monitor"},
                       {ID_WND_TRADE_SUMMARY, "trade-summary"},
                       {ID_WND_POSITION_SUMMARY, "position-summary"},
                       {ID_WND_STOCK_WATCH, "stock-watch"},
                       {ID_WND_TAS, "time-and-sales"},
                       {ID_WND_CHART, "chart"},
                       {ID_WND_CLASSIC_CHART, "classic-chart"},
                       {ID_WND_TOP_TEN, "top-ten"},
                       {ID_WND_BOOK_OF_BROKERS, "book-of-brokers"},
                       {ID_WND_FUNDAMENTAL_DATA, "fundamental-data"},
                       {ID_WND_NEWS, "news"},
                       {ID_WND_RSS_FEEDS, "rss"},
                       {ID_WND_SEEKING_ALPHA, "seeking-alpha"},
                       {ID_WND_IMBALANCE_MONITOR, "imbalance-monitor"},
                       {ID_WND_EXCHANGE_ALERTS, "exchange-alerts"},
                       {ID_WND_ALERTS, "alerts"},
                       {ID_WND_SCANNER, "scanner"},
                       {ID_WND_FUTURES_OE, "futures"},
                       {ID_WND_OPTIONS_OE, "options-oe"},
                       {ID_WND_OPTIONS_RISK, "options-risk"},
                       {ID_WND_OPTIONS_CHAIN, "options-chain"},
                       {ID_WND_LOCATE_MONITOR, "locate-monitor"},
                       {ID_WND_ALGO_OE, "algo"},
                       {ID_WND_CLASSIC_ALGO_OE, "classic-algo"},
                       {ID_WND_ORDER_DESK, "order-desk"},
                       {ID_WND_BASKET, "basket"},
                       {ID_WND_ACCOUNT_VALUES, "account-values"},
                       {ID_WND_ACTIVITY_LOG, "activity-log"},
                       {ID_WND_NOTIFICATION_LOG, "notification-log"},
                       {ID_WND_MESSENGER, "messenger"},
                       {ID_WND_CLOCK, "clock"},
                       {ID_WND_TRADE_MAINT, "trade-maintenance"},
                       {ID_WND_CARDED_TRADE_ENTRY, "carded"}};

// The texts a window's own controls show: labels, buttons, boxes, edits and headings.
QStringList ControlTexts(QWidget* window, QStringList* cut)
{
    // Texts are gathered class by class and repeats are kept; the caller removes them. With a null
    // cut nothing is measured.
    QStringList texts;
    // room is the width in pixels the text may take, and 0 means do not measure. A text of 70 px
    // in a room of 62 is noted as "text (70 px in 62)"; one exactly as wide as its room counts as
    // fitting. Controls hidden within the window, such as those on a page not shown, are left out.
    const auto take = [&](QWidget* w, const QString& text, int room) {
        if (text.trimmed().isEmpty() || !w->isVisibleTo(window)) return;
        texts << text;
        if (cut && room > 0 && w->fontMetrics().horizontalAdvance(text) > room)
            *cut << QStringLiteral("%1 (%2 px in %3)").arg(text).arg(w->fontMetrics().horizontalAdvance(text)).arg(room);
    };
    // A wrapped label may spread its text over several lines, so its width on one line says
    // nothing, and a label with a picture is passed over.
    for (QLabel* l : window->findChildren<QLabel*>())
        if (!l->wordWrap() && l->pixmap().isNull()) take(l, l->text(), l->contentsRect().width());
    // A checkable button keeps back 18 px and others 6, so at a width of 80 the text has 62 or 74
    // px.
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        take(b, b->text(), b->width() - (qobject_cast<QAbstractButton*>(b) && b->isCheckable() ? 18 : 6));
    for (QComboBox* c : window->findChildren<QComboBox*>())
        take(c, c->currentText(), c->width() - 20);
    // Headings are collected for the language check but not measured: they pass a room of 0.
    for (QHeaderView* h : window->findChildren<QHeaderView*>()) {
        QAbstractItemModel* m = h->model();
        if (!m) continue;
        // s is the logical index, which the hidden test, the size and the model's heading share,
        // so columns moved by the user still match their texts.
        for (int s = 0; s < h->count(); ++s)
            if (!h->isSectionHidden(s) && h->sectionSize(s) > 0)
                take(h, m->headerData(s, h->orientation()).toString(), 0);
    }
    return texts;
}

// Ends every question a window asks (Cancel), pictured first.
class Questions {
public:
    Questions()
    {
        // A question runs its own event loop inside the command, so the test cannot answer it in
        // line; the timer still fires there. The timer is a member, so polling ends with the
        // object.
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }
    // Must be set before events next run: the timer is already started, and the first poll may
    // build a picture name from it.
    QString prefix;
    QStringList asked;

private:
    void Poll()
    {
        CModalLoop* loop = CModalLoop::Innermost();
        if (!loop || !loop->Widget()) return;
        QWidget* widget = loop->Widget();
        // The answer waits 100 ms while polls come every 50, so without this mark one question
        // would be numbered and pictured more than once.
        if (widget->property("orvixLiveAnswered").toBool()) return;
        widget->setProperty("orvixLiveAnswered", true);
        const QString name = prefix + QStringLiteral("-question-%1").arg(++m_count);
        QTimer::singleShot(100, [loop, widget, name, this] {
            // The question may have ended by itself during the wait. Only the pointer is compared
            // here, so neither the loop nor its widget is touched in that case.
            if (CModalLoop::Innermost() != loop) return;
            SaveWindowPicture(widget->window(), name);
            asked << QStringLiteral("%1: \"%2\" %3x%4").arg(name, widget->window()->windowTitle())
                         .arg(widget->window()->width())
                         .arg(widget->window()->height());
            loop->Exit(IDCANCEL);
        });
    }
    QTimer m_timer;
    int m_count = 0;
};

class LiveDeskPictures : public DeskSimTest {};

TEST_F(LiveDeskPictures, EveryKindFromTheMenuAtTwoThousandQuotesASecond)
{
    const QString dir = PictureDir();
    // Left before the sim is started, so a run without a picture folder costs nothing.
    if (dir.isEmpty()) GTEST_SKIP() << "no picture folder";
    ASSERT_NO_FATAL_FAILURE(StartDesk("2000", "accounts=DEMO1,DEMO2 carded ladder bmf locates"));
    // A skip inside StartDesk returns from that function only, and the assertion above sees
    // failures, not skips.
    if (IsSkipped()) return;
    CGlobal& g = Global();
    g.m_cmdInfo.m_bListOe = true; // the "ListOE" switch
    CStationCfg& cfg = g.m_stationCfg;
    if (cfg.m_name.isEmpty()) cfg.m_name = QStringLiteral("DEMO");
    cfg.m_email = cfg.m_city = cfg.m_state = cfg.m_country = QStringLiteral("X");
    // Two letters in a row are needed, so the single "X" of the station fields is not reported,
    // while "IBM" is.
    const QRegularExpression latin(QStringLiteral("[A-Za-z]{2,}"));
    // A list typed into a window is saved into the test's folder when the desktop closes.
    CFileDialog::s_answer = [](const CFileDialog&) { return QDir::current().filePath(QStringLiteral("live.txt")); };
    // The answer is static and would otherwise outlast this test.
    const ScopeExit noFiles([] { CFileDialog::s_answer = nullptr; });
    QStringList boxTexts;
    const ScopedMessageBoxes boxes([&](const QString&, const QString& text) { boxTexts << text; });
    for (const bool chinese : {false, true}) {
        const QString language = chinese ? QStringLiteral("chi") : QStringLiteral("eng");
        ASSERT_TRUE(LoadTestLanguage(chinese, QStringLiteral("OrvixRes")));
        // Closes what is still open, so that every window below is built with the texts of the
        // language just loaded.
        g.m_pWindowManager->SaveDesktopAndCloseAll(g);
        PumpEvents(50);
        QFile list(QDir(dir).filePath(QStringLiteral("live-%1.txt").arg(language)));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream out(&list);
        for (const Kind& kind : kKinds) {
            const QString name = QStringLiteral("live-%1-%2").arg(language, QLatin1String(kind.name));
            Questions questions;
            questions.prefix = name;
            const QSet<CBaseFrame*> before(g.m_allFrames.begin(), g.m_allFrames.end());
            frame->SendMessage(WM_COMMAND, WPARAM(kind.command), 0);
            PumpEvents(600);
            // Stays null when the command opened nothing, which is reported as "no window". If it
            // opened several frames, the last one in the list is taken.
            CBaseFrame* opened = nullptr;
            for (CBaseFrame* f : std::as_const(g.m_allFrames))
                if (!before.contains(f)) opened = f;
            out << kind.name << ": ";
            // A symbol typed where the window puts the focus, as a trader would, when that is a text field.
            if (opened && opened->GetWidget()) {
                opened->GetWidget()->window()->activateWindow();
                PumpEvents(100);
                QWidget* focus = QApplication::focusWidget();
                // Without a focus widget keys go to the active window.
                if (!focus && QApplication::activeWindow() == opened->GetWidget()->window()) focus = QApplication::activeWindow();
                QWidget* window = opened->GetWidget()->window();
                auto* box = qobject_cast<QComboBox*>(focus);
                // A focus left in another window does not count, nor does a combo box that cannot
                // be edited, so the symbol is not typed into the wrong place.
                const bool textField = focus && window->isAncestorOf(focus) &&
                                       (qobject_cast<QLineEdit*>(focus) || (box && box->isEditable()));
                // The stock watch takes a symbol typed on its list.
                const bool onList = kind.command == ID_WND_STOCK_WATCH && focus && window->isAncestorOf(focus);
                if (focus && (focus == window || textField || onList)) {
                    out << "(IBM typed in " << focus->metaObject()->className() << ") ";
                    // Each key goes where the focus is at that moment, as the keyboard's would.
                    const auto target = [&] {
                        QWidget* now = QApplication::focusWidget();
                        return now ? now : window;
                    };
                    for (const QChar c : QStringLiteral("ibm")) {
                        // The key code is counted from Key_A: 'b' is one past 'a' and gives Key_B.
                        // This holds for the letters a to z only; the text of the event keeps the
                        // lower case.
                        const int key = Qt::Key_A + (c.unicode() - u'a');
                        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
                        QApplication::sendEvent(target(), &press);
                        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
                        QApplication::sendEvent(target(), &release);
                    }
                    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                    QApplication::sendEvent(target(), &enter);
                    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                    QApplication::sendEvent(target(), &up);
                    PumpEvents(1500);
                } else {
                    out << "(focus " << (focus ? focus->metaObject()->className() : "none")
                        << (focus && opened->GetWidget()->window()->isAncestorOf(focus) ? " inside" : " outside")
                        << ", active " << (QApplication::activeWindow() == opened->GetWidget()->window()) << ") ";
                }
            }
            if (!opened || !opened->GetWidget()) {
                out << "no window\n";
            } else {
                QWidget* window = opened->GetWidget()->window();
                SaveWindowPicture(window, name);
                out << '"' << window->windowTitle() << "\" " << window->width() << 'x' << window->height() << '\n';
                QStringList cut;
                const QStringList texts = ControlTexts(window, &cut);
                if (chinese) {
                    QStringList english;
                    for (const QString& t : texts)
                        if (t.contains(latin)) english << t;
                    english.removeDuplicates();
                    if (!english.isEmpty()) out << "    latin: " << english.join(QStringLiteral(" | ")) << '\n';
                }
                cut.removeDuplicates();
                if (!cut.isEmpty()) out << "    wider than its control: " << cut.join(QStringLiteral(" | ")) << '\n';
            }
            for (const QString& q : std::as_const(questions.asked))
                out << "    asked " << q << '\n';
            for (const QString& t : std::as_const(boxTexts))
                out << "    message \"" << t << "\"\n";
            // The list outlives the kind, so without this the next one would report these messages
            // again.
            boxTexts.clear();
            // Written out after each kind, so that the entries so far remain if a later window
            // ends the run.
            out.flush();
        }
        g.m_pWindowManager->SaveDesktopAndCloseAll(g);
        PumpEvents(50);
    }
    ASSERT_TRUE(LoadTestLanguage(false));
}

} // namespace
