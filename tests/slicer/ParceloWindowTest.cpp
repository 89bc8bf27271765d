// Parcelo's window against the stand-in for orvix's automation server: the option fields and their
// labels as the symbol field is left with a stock, an option of the short form and one of the long form.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QStyle>
#include <QMouseEvent>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "../addons/AddOnWindowTest.h"
#include "common/ColourContrast.h"
#include "addons/slicer/app/window/ParceloWindow.h"

namespace {

using namespace AddOnWindowTest;

class ParceloWindowTest : public Fixture<CParceloWindow> {
protected:
    ParceloWindowTest() : Fixture("com.brevant.Orvix.ParceloTest") {}
    // The field that the label of that text names.
    QWidget* Field(const char* label) const
    {
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->text() == QLatin1String(label)) return l->buddy();
        return nullptr;
    }
    QLabel* LabelOf(QWidget* field) const
    {
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->buddy() == field) return l;
        return nullptr;
    }
    // Types the symbol and leaves the field; the text of the box it showed, if any.
    QString LeaveSymbol(const QString& text)
    {
        auto* sym = qobject_cast<QLineEdit*>(Field("Symbol:"));
        sym->setText(text);
        QString shown;
        // A box shown is read and closed by the first turn of its own loop.
        QTimer::singleShot(0, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->close();
            }
        });
        bool fired = false;
        QTimer::singleShot(0, [&fired] { fired = true; });
        Q_EMIT sym->editingFinished();
        // Both timers gone before the frame ends.
        while (!fired)
            QCoreApplication::processEvents();
        return shown;
    }
};

TEST_F(ParceloWindowTest, OptionFieldsAndTheirLabelsFollowTheSymbol)
{
    window = std::make_unique<CParceloWindow>(*client, folder.path());
    ASSERT_TRUE(window->Ready());
    window->show();
    const char* options[] = {"Strike:", "Expiration", "Put/Call:", "Covered:", "Open/Close:"};
    const auto enabled = [&](const char* label) {
        QWidget* f = Field(label);
        return std::pair(f && f->isEnabled(), f && LabelOf(f)->isEnabled());
    };
    // At the start and for a stock: every option field and label greyed.
    for (const char* o : options)
        EXPECT_EQ(enabled(o), std::pair(false, false)) << o;
    EXPECT_EQ(LeaveSymbol(QStringLiteral("IBM")), QString());
    for (const char* o : options)
        EXPECT_EQ(enabled(o), std::pair(false, false)) << o;

    // A short-form option: all of them open.
    EXPECT_EQ(LeaveSymbol(QStringLiteral("XYZ.O")), QString());
    for (const char* o : options)
        EXPECT_EQ(enabled(o), std::pair(true, true)) << o;

    // The long form: strike, expiration and put/call come from the symbol and stay locked, their labels
    // not; so also when it does not decode.
    for (const QString& symbol : {QStringLiteral("XYZ 171117C00045000.O"), QStringLiteral("XYZ171117C000.O")}) {
        const QString box = LeaveSymbol(symbol);
        EXPECT_EQ(box, symbol.contains(u' ') ? QString() : QStringLiteral("Error decoding option symbol."))
            << symbol.toStdString();
        for (const char* o : {"Strike:", "Expiration", "Put/Call:"})
            EXPECT_EQ(enabled(o), std::pair(false, true)) << o << ' ' << symbol.toStdString();
        for (const char* o : {"Covered:", "Open/Close:"})
            EXPECT_EQ(enabled(o), std::pair(true, true)) << o;
        if (box.isEmpty()) AddOnWindowTest::Picture(window.get(), "parcelo-window-longform-eng.png", PictureDir());
    }
    LeaveSymbol(QStringLiteral("IBM"));
    AddOnWindowTest::Picture(window.get(), "parcelo-window-stock-eng.png", PictureDir());
}

// The three lists' pale header bands show their titles in a dark text, whatever the theme's text colour.
TEST_F(ParceloWindowTest, TheListHeadersAreReadable)
{
    window = std::make_unique<CParceloWindow>(*client, folder.path());
    ASSERT_TRUE(window->Ready());
    window->show();
    for (const char* title : {"Parent Orders", "Slices", "Quotes"}) {
        QLabel* band = nullptr;
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->text() == QLatin1String(title)) band = l;
        ASSERT_NE(band, nullptr) << title;
        const QImage image = band->grab().toImage();
        int dark = 0, pale = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int grey = qGray(image.pixel(x, y));
                dark += grey < 96;
                pale += grey > 200;
            }
        EXPECT_GT(pale, dark) << title << ": a pale band";
        EXPECT_GT(dark, 20) << title << ": its title drawn dark on it";
    }
}

// The drawn text of a field, inside its frame.
QColor DrawnText(QLineEdit* field)
{
    const QImage image = field->grab().toImage();
    return DrawnTextColour(image, field->palette().color(QPalette::Base), image.rect().adjusted(4, 4, -4, -4));
}

// The computed number of slices shows blue that reads on its field, in the dark look and on the platform's
// light palette; typing in the field gives it the field's normal text colour.
TEST_F(ParceloWindowTest, TheComputedSlicesReadOnTheirField)
{
    // The test program's palette is the dark look's; it comes back however the test ends.
    struct PaletteBack {
        QPalette palette = QApplication::palette();
        ~PaletteBack() { QApplication::setPalette(palette); }
    } const back;
    for (const bool light : {false, true}) {
        if (light) QApplication::setPalette(QApplication::style()->standardPalette());
        window = std::make_unique<CParceloWindow>(*client, folder.path());
        ASSERT_TRUE(window->Ready());
        window->show();
        auto* slices = qobject_cast<QLineEdit*>(Field("Number of Slices:"));
        ASSERT_NE(slices, nullptr);
        ASSERT_EQ(slices->text(), "39") << "8:30 to 15:00 every 10 minutes";
        const QColor base = slices->palette().color(QPalette::Base);
        const QColor computed = DrawnText(slices);
        EXPECT_GE(ContrastRatio(computed, base), 4.5)
            << (light ? "light" : "dark") << " field, text " << qPrintable(computed.name());
        EXPECT_GT(computed.blue(), computed.red() + 64) << "blue: " << qPrintable(computed.name());
        AddOnWindowTest::Key(slices, Qt::Key_End);
        AddOnWindowTest::Key(slices, Qt::Key_0, {}, QStringLiteral("0"));
        EXPECT_EQ(slices->text(), "390");
        EXPECT_EQ(slices->palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
        EXPECT_GE(ContrastRatio(DrawnText(slices), base), 4.5);
        window.reset();
    }
}

// The column headings of the parent and slice lists as the window names them.
TEST_F(ParceloWindowTest, TheListsNameTheirColumns)
{
    window = std::make_unique<CParceloWindow>(*client, folder.path());
    ASSERT_TRUE(window->Ready());
    const QList<QTreeWidget*> lists = window->findChildren<QTreeWidget*>();
    const auto heading = [&](int columns, int column) {
        for (QTreeWidget* t : lists)
            if (t->columnCount() == columns) return t->headerItem()->text(column);
        return QString();
    };
    EXPECT_EQ(heading(12, 4), "Order Price");
    EXPECT_EQ(heading(25, 4), "Total Qty");
}

// A check of Send that fails shows its box, critical for a missing field, and gives that field the focus.
TEST_F(ParceloWindowTest, AFailedCheckOfSendPointsAtItsField)
{
    window = std::make_unique<CParceloWindow>(*client, folder.path());
    ASSERT_TRUE(window->Ready());
    window->show();
    struct Shown {
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };
    const auto send = [&] {
        Shown shown;
        QTimer::singleShot(0, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = {box->text(), box->icon()};
                box->close();
            }
        });
        window->SendParent();
        return shown;
    };
    auto* inter = qobject_cast<QLineEdit*>(Field("Interval (minutes)"));
    ASSERT_NE(inter, nullptr);
    inter->clear();
    Shown s = send();
    EXPECT_EQ(s.text, "Please enter an interval.");
    EXPECT_EQ(s.icon, QMessageBox::NoIcon);
    EXPECT_EQ(window->focusWidget(), inter);

    inter->setText(QStringLiteral("0"));
    qobject_cast<QComboBox*>(Field("Side:"))->setCurrentText(QStringLiteral("BUY"));
    QWidget* qty = Field("Quantity per slice:");
    s = send();
    EXPECT_EQ(s.text, "Enter a slice quantity.");
    EXPECT_EQ(s.icon, QMessageBox::Critical);
    EXPECT_EQ(window->focusWidget(), qty);
}

// Exit drops the window's quote subscriptions before it closes.
TEST_F(ParceloWindowTest, ExitDropsTheQuoteSubscriptions)
{
    window = std::make_unique<CParceloWindow>(*client, folder.path());
    ASSERT_TRUE(window->Ready());
    window->show();
    QAction* exit = Menu("&Actions", "E&xit");
    ASSERT_NE(exit, nullptr);
    exit->trigger();
    EXPECT_EQ(Logged(QStringLiteral("DeregisterAllQuotes")), 1);
    EXPECT_FALSE(window->isVisible());
}

// A double click on the start time sets it to the time of day.
TEST_F(ParceloWindowTest, ADoubleClickOnTheStartTimeTakesTheTimeOfDay)
{
    window = std::make_unique<CParceloWindow>(*client, folder.path());
    ASSERT_TRUE(window->Ready());
    window->show();
    auto* start = qobject_cast<QTimeEdit*>(Field("Start Time:"));
    ASSERT_NE(start, nullptr);
    start->setTime(QTime(0, 0, 1));
    qobject_cast<QTimeEdit*>(Field("End Time:"))->setTime(QTime(23, 59, 59));
    // A start after the end (the last second of the day) shows its box: closed.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->close();
    });
    closer.start(0);
    QWidget* text = start->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    const QPointF at(text->width() / 2.0, text->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, text->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, text->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    const QTime before = QTime::currentTime();
    QApplication::sendEvent(text, &press);
    QApplication::sendEvent(text, &dbl);
    const QTime after = QTime::currentTime();
    const QTime shown = start->time();
    // Whole seconds: the box shows none finer; a midnight between the reads is not waited for.
    EXPECT_TRUE((before.addMSecs(-before.msec()) <= shown && shown <= after) || after < before)
        << qPrintable(shown.toString());
}

// The quote list keeps its own size at the window's left, under its header, whatever the window's size; the
// parent and slice lists follow the width only.
TEST_F(ParceloWindowTest, TheQuoteListKeepsItsSize)
{
    window = std::make_unique<CParceloWindow>(*client, folder.path());
    ASSERT_TRUE(window->Ready());
    window->show();
    QTreeWidget* quotes = nullptr;
    for (QTreeWidget* t : window->findChildren<QTreeWidget*>())
        if (t->columnCount() == 4) quotes = t;
    ASSERT_NE(quotes, nullptr);
    QList<QTreeWidget*> lists; // the parent and slice lists
    for (QTreeWidget* t : window->findChildren<QTreeWidget*>())
        if (t != quotes) lists << t;
    ASSERT_EQ(lists.size(), 2);
    for (const QSize size : {QSize(900, 800), QSize(1300, 1100)}) {
        window->resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(quotes->width(), 4335 / 15) << size.width();
        EXPECT_EQ(quotes->height(), 1575 / 15) << size.width();
        // The lists take the window's width; their heights stay.
        for (QTreeWidget* t : lists) {
            EXPECT_EQ(t->height(), 2775 / 15) << size.height();
            EXPECT_GE(t->width(), size.width() - 40) << size.width();
        }
    }
}

// An interval that is no number empties the total; a count or a total past its range is reported.
TEST_F(ParceloWindowTest, TheScheduleReportsWhatItCannotCount)
{
    window = std::make_unique<CParceloWindow>(*client, folder.path());
    ASSERT_TRUE(window->Ready());
    window->show();
    auto* inter = qobject_cast<QLineEdit*>(Field("Interval (minutes)"));
    auto* qty = qobject_cast<QLineEdit*>(Field("Quantity per slice:"));
    auto* total = qobject_cast<QLineEdit*>(Field("Total Qty:"));
    ASSERT_TRUE(inter && qty && total);
    QStringList shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->close();
        }
    });
    closer.start(0);
    qty->setText(QStringLiteral("100"));
    EXPECT_EQ(total->text(), "3900");
    inter->setText(QStringLiteral("abc"));
    EXPECT_EQ(total->text(), "");
    EXPECT_TRUE(shown.isEmpty());
    inter->setText(QStringLiteral("0.01")); // 39,000 slices
    qty->setText(QStringLiteral("100000"));
    inter->setText(QStringLiteral("0.018")); // 21,667 slices of 100,000
    const QString failed = QStringLiteral("There was an error calculating the number of slices.\r\n6 Overflow");
    EXPECT_EQ(shown, QStringList({failed, failed, failed}));
}

} // namespace
