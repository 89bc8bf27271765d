// The "ActiveX Info" dialog: the live objects and waiting events of each event handler, and the
// registered keys split by the last entry of each key, opened through the main window's command
// path, read, refreshed and closed from the keyboard, in English and Chinese.
#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>

#include "AxTestFixture.h"
#include "automation/AxInfoDlg.h"
#include "automation/AxServer.h"
#include "common/AppTestUtil.h"
#include "common/Pictures.h"
#include "common/TestWait.h"
#include "core/cache/RegBase.h"
#include "platform/ResourceIds.h"
#include "platformgui/ListBox.h"

using namespace AxIds;

namespace {

// Returns the rows of a list box in the order shown. A null control gives no rows, just as an
// empty list does.
QStringList AxInfoLines(CWnd* dlg, int id)
{
    QStringList lines;
    CListBox* list = dlg->GetDlgItemAs<CListBox>(id);
    for (int i = 0; list && i < list->GetCount(); ++i)
        lines << list->GetText(i);
    return lines;
}

// The order matters to the callers: the five queue counts come first, then the five object counts,
// each in the order book, order, position, quote, generic. The test below uses mid(5) to get at
// the objects.
QStringList AxInfoNumbers(CWnd* dlg)
{
    QStringList numbers;
    for (int id : {IdcAxInfoBookQueue, IdcAxInfoOrderQueue, IdcAxInfoPositionQueue, IdcAxInfoQuoteQueue,
                   IdcAxInfoGenericQueue, IdcAxInfoBookObjects, IdcAxInfoOrderObjects, IdcAxInfoPositionObjects,
                   IdcAxInfoQuoteObjects, IdcAxInfoGenericObjects})
        numbers << dlg->GetDlgItemText(id);
    return numbers;
}

class AxAppInfoDlgTest : public AxServerFixture {
protected:
    void TearDown() override
    {
        // The server goes first and the language is put back afterwards. Doing it here also covers
        // a test that stopped at a failed ASSERT with Chinese loaded.
        AxServerFixture::TearDown();
        LoadTestLanguage(false);
    }
};

TEST_F(AxAppInfoDlgTest, KeysGoToTheListOfTheirLastEntryWithEveryReceiverCounted)
{
    StandInWindow a(1), b(2), c(3);
    CAxRegTable& table = server->RegTable();
    table.AddRegistration(QStringLiteral("IBM@*"), 13, &a);
    table.AddRegistration(QStringLiteral("IBM@*"), 13, &b);
    // MIXED and BACK have the same two kinds of entry in opposite order. MIXED ends with 45 and
    // goes to the books, BACK ends with 13 and goes to the quotes, and both count 2 receivers.
    // BACK is also listed before the earlier IBM@*, so the lines are sorted by key.
    table.AddRegistration(QStringLiteral("MIXED"), 13, &a);
    table.AddRegistration(QStringLiteral("MIXED"), 45, &c);
    table.AddRegistration(QStringLiteral("BACK"), 45, &a);
    table.AddRegistration(QStringLiteral("BACK"), 13, &b);
    table.AddRegistration(QStringLiteral("IBM@NSDQ-1"), 45, &c);
    QStringList quotes, books;
    CAxInfoDlg::RegistrationLines(table, quotes, books);
    EXPECT_EQ(quotes, (QStringList{QStringLiteral("BACK (2)"), QStringLiteral("IBM@* (2)")}));
    EXPECT_EQ(books, (QStringList{QStringLiteral("IBM@NSDQ-1 (1)"), QStringLiteral("MIXED (2)")}));
    // The table holds pointers to these local windows, so they are taken out before they go out of
    // scope. A key whose last receiver has gone must disappear. The lists still hold the earlier
    // lines when passed in again, so RegistrationLines has to clear them.
    table.RemoveReceiver(&a);
    table.RemoveReceiver(&b);
    table.RemoveReceiver(&c);
    CAxInfoDlg::RegistrationLines(table, quotes, books);
    EXPECT_TRUE(quotes.isEmpty());
    EXPECT_TRUE(books.isEmpty());
}

TEST_F(AxAppInfoDlgTest, TheCommandShowsTheCountsAndRefreshesTheListsOnlyWhenAsked)
{
    const QString dir = PictureDir();
    for (const bool chinese : {false, true}) {
        SCOPED_TRACE(chinese);
        ASSERT_TRUE(LoadTestLanguage(chinese));
        AxBusClient client(QStringLiteral("axinfo-client"));
        StandInWindow window(0x10001);
        ModalScript script;
        // No client yet: every number 0 and both lists empty.
        script.Then([&](const Modal& m) {
            ASSERT_TRUE(m.wnd);
            PumpEvents(50);
            EXPECT_EQ(AxInfoNumbers(m.wnd), QStringList(10, QStringLiteral("0")));
            EXPECT_TRUE(AxInfoLines(m.wnd, IdcAxInfoQuoteRegList).isEmpty());
            EXPECT_TRUE(AxInfoLines(m.wnd, IdcAxInfoBookRegList).isEmpty());
            KeyTo(m.widget, Qt::Key_Escape);
        });
        server->ShowInfoDialog();
        EXPECT_TRUE(script.Done());

        for (const char* progId : {"Brevant.JUXBook", "Brevant.JUXEvents", "Brevant.JUXEvents", "Brevant.JUXPosition",
                                   "Brevant.JUXQuote", "Brevant.JUXQuote", "Brevant.JUXQuote", "Brevant.JUXAcctMaint"})
            ASSERT_FALSE(client.Create(QLatin1String(progId)).isEmpty()) << progId;
        server->RegTable().AddRegistration(QStringLiteral("IBM@*"), 13, &window);
        script.Then([&](const Modal& m) {
            PumpEvents(50);
            const QStringList numbers = AxInfoNumbers(m.wnd);
            // One book, two events, one position, three quote and one account maintenance object
            // were created. The events objects count in the order column and the account
            // maintenance object in the generic one.
            EXPECT_EQ(numbers.mid(5), (QStringList{"1", "2", "1", "3", "1"}));
            EXPECT_EQ(AxInfoLines(m.wnd, IdcAxInfoQuoteRegList), QStringList{QStringLiteral("IBM@* (1)")});
            if (!dir.isEmpty()) {
                QDir().mkpath(dir);
                m.widget->grab().save(dir + (chinese ? QStringLiteral("/axinfo-chi.png") : QStringLiteral("/axinfo-eng.png")));
            }
            // A key registered while the dialog is open shows after "Refresh" alone.
            server->RegTable().AddRegistration(QStringLiteral("IBM@NSDQ-1"), 45, &window);
            // Pumps for more than a second, so a list that refreshed by itself would have time to
            // show the new key.
            PumpEvents(1100);
            EXPECT_TRUE(AxInfoLines(m.wnd, IdcAxInfoBookRegList).isEmpty());
            // The focus starts on OK; Shift+Tab reaches "Refresh", Space presses it.
            KeyTo(m.widget, Qt::Key_Backtab, Qt::ShiftModifier);
            // Makes sure that Space will press "Refresh" and no other control. The Tab further
            // down moves the focus on again before Return closes the dialog.
            EXPECT_EQ(m.widget->focusWidget(), m.wnd->GetDlgItem(IdcAxInfoRefresh)->GetWidget());
            KeyTo(m.widget, Qt::Key_Space);
            PumpEvents(20);
            EXPECT_EQ(AxInfoLines(m.wnd, IdcAxInfoBookRegList), QStringList{QStringLiteral("IBM@NSDQ-1 (1)")});
            KeyTo(m.widget, Qt::Key_Tab);
            KeyTo(m.widget, Qt::Key_Return);
        });
        server->ShowInfoDialog();
        EXPECT_TRUE(script.Done());
        // The window ends with this pass, and the next pass expects both lists to be empty when
        // its first dialog opens.
        server->RegTable().RemoveReceiver(&window);
        client.Disconnect();
        // The server learns of the disconnection only through the bus, so its objects go a little
        // later. The next pass starts by expecting every count to be 0.
        ASSERT_TRUE(WaitFor([&] { return server->ObjectCount() == 0; }));
    }
}

} // namespace
