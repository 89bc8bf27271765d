// Tabulon's window in-process on the offscreen platform against a stand-in server: a saved workbook's rows
// go out as quotes, the lights and the workbook's name; the settings dialog by keyboard (Enter saves and it
// comes back after a restart with the window where it was, Escape changes nothing); pictures at real size.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../addons/AddOnWindowTest.h"
#include "addons/common/bus/JuxClient.h"
#include "addons/sheetquotes/window/TabulonWindow.h"
#include "common/Pictures.h"
#include "common/TestWait.h"
#include "platform/IniFile.h"
#include "platformgui/MessageBox.h"

namespace {

using namespace AddOnWindowTest;

class TabulonWindowTest : public Fixture<CTabulonWindow> {
protected:
    TabulonWindowTest() : Fixture("com.brevant.Orvix.TabulonTest") {}
    void SetUp() override
    {
        Fixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QFile book(folder.filePath("quotes.csv"));
        ASSERT_TRUE(book.open(QIODevice::WriteOnly));
        book.write("Symbol,Bid Size,Bid Price,Ask Price,Ask Size,Last Price,Default Qty,Default Acct,Default Dest\r\n"
                   "TBNC,100,10.5,10.6,200,10.55,100,DEMO1,ARCA\r\n"
                   "TBND,300,20.25,20.3,400,20.27,200,DEMO1,NSDQ\r\n");
        book.close();
        Ini::WriteString("TBN", "Workbook", folder.filePath("quotes.csv"), IniPath());
    }
    QString IniPath() const { return folder.filePath("Tabulon.ini"); }
    QString Stored(const char* key) const { return Ini::ReadString("TBN", QLatin1String(key), "N/A", IniPath()); }
    void Start()
    {
        window = std::make_unique<CTabulonWindow>(*client, folder.path());
        window->show();
    }
    void Restart()
    {
        window->close();
        window.reset();
        Start();
    }
    QAction* Settings() const { return Menu("&View", "&Settings..."); }
};

TEST_F(TabulonWindowTest, RowsGoOutAndTheWindowShowsItsState)
{
    Start();
    EXPECT_EQ(window->windowTitle(), "Tabulon");
    // Rows 2 and 3 of the block (the header row 1 is above FirstRow).
    ASSERT_TRUE(WaitFor([&] { return Logged("InjectQuote") == 2; })) << server->Log().join('\n').toStdString();
    EXPECT_EQ(Child<QLabel>(window.get(), "lblWB")->text(), "quotes.csv");
    EXPECT_TRUE(Child<QLabel>(window.get(), "shpQuotes")->styleSheet().contains("#00c000"));
    EXPECT_TRUE(Child<QLabel>(window.get(), "shpExcel")->styleSheet().contains("#00c000"));
    // An error line in the list, as a reader of the picture would see one.
    window->Poller().ErrMsg("The was a problem sending an quote (Invalid Key).", 0, {}, "SendQuote", 110);
    window->Poller().ErrMsg("There was an error connecting to the spreadsheet.", 462,
                            "The remote server machine does not exist or is unavailable", "ConnectToExcel", 0);
    Child<QListWidget>(window.get(), "lbMsg")->addItems(window->Poller().messages);
    EXPECT_EQ(window->size(), QSize(391, 335));
    Picture(window.get(), "tabulon-window-eng.png", PictureDir());
    Key(Child<QWidget>(window.get(), "cmdStop"), Qt::Key_Space);
    EXPECT_TRUE(Child<QLabel>(window.get(), "shpQuotes")->styleSheet().contains("#ff0000"));
}

TEST_F(TabulonWindowTest, SettingsEnterSavesAndComesBackEscapeChangesNothing)
{
    Start();
    window->move(120, 140);
    Settings()->trigger();
    QWidget* dlg = Shown("frmSettings");
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), "Settings");
    EXPECT_EQ(Child<QLineEdit>(dlg, "tbSheet")->text(), "Quotes");
    EXPECT_EQ(Child<QLineEdit>(dlg, "tbStart")->text(), "2");
    EXPECT_EQ(Child<QLineEdit>(dlg, "tbEnd")->text(), "101");
    Picture(dlg, "tabulon-settings-eng.png", PictureDir());
    // A row that is no whole number asks again and saves nothing.
    Retype(Child<QLineEdit>(dlg, "tbStart"), "x");
    Key(Child<QLineEdit>(dlg, "tbStart"), Qt::Key_Return);
    EXPECT_EQ(boxes, QStringList{"Settings: The rows must be whole numbers from 1."});
    EXPECT_NE(Shown("frmSettings"), nullptr);
    Retype(Child<QLineEdit>(dlg, "tbSheet"), "Prices");
    Retype(Child<QLineEdit>(dlg, "tbStart"), "3");
    Retype(Child<QLineEdit>(dlg, "tbEnd"), "50");
    Key(Child<QLineEdit>(dlg, "tbEnd"), Qt::Key_Return);
    EXPECT_EQ(Shown("frmSettings"), nullptr);
    EXPECT_EQ(Stored("Sheet"), "Prices");
    EXPECT_EQ(Stored("FirstRow"), "3");
    EXPECT_EQ(Stored("LastRow"), "50");

    Restart();
    EXPECT_EQ(window->pos(), QPoint(120, 140));
    Settings()->trigger();
    dlg = Shown("frmSettings");
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(Child<QLineEdit>(dlg, "tbSheet")->text(), "Prices");
    EXPECT_EQ(Child<QLineEdit>(dlg, "tbStart")->text(), "3");
    EXPECT_EQ(Child<QLineEdit>(dlg, "tbEnd")->text(), "50");
    EXPECT_EQ(Child<QLineEdit>(dlg, "tbWorkbook")->text(), folder.filePath("quotes.csv"));
    Retype(Child<QLineEdit>(dlg, "tbEnd"), "7");
    Key(Child<QLineEdit>(dlg, "tbEnd"), Qt::Key_Escape);
    EXPECT_EQ(Shown("frmSettings"), nullptr);
    EXPECT_EQ(Stored("LastRow"), "50");
    EXPECT_EQ(window->Poller().settings.lastRow, 50);
}

// Without a saved place the window opens at its designed place; each key that reads as a number takes its
// part of it on its own.
TEST_F(TabulonWindowTest, EachPlacementKeyThatReadsTakesItsPart)
{
    struct Case {
        const char* left;
        const char* top;
        QPoint pos;
    } cases[] = {{"", "", {11, 30}}, {"", "900", {11, 60}}, {"1500", "x", {100, 30}}, {"300", "600", {20, 40}}};
    for (const Case& c : cases) {
        Ini::WriteString("TBN", "Left", QLatin1String(c.left), IniPath());
        Ini::WriteString("TBN", "Top", QLatin1String(c.top), IniPath());
        window = std::make_unique<CTabulonWindow>(*client, folder.path());
        EXPECT_EQ(window->pos(), c.pos) << c.left << ',' << c.top;
        EXPECT_EQ(window->size(), QSize(391, 335));
        window->close();
        window.reset();
        Ini::WriteString("TBN", "Width", "", IniPath());
        Ini::WriteString("TBN", "Height", "", IniPath());
    }
}

// The settings' fields select their whole text whenever they take the focus, a click's too.
TEST_F(TabulonWindowTest, ASettingsFieldSelectsItsTextOnTakingTheFocus)
{
    Start();
    Settings()->trigger();
    QWidget* dlg = Shown("frmSettings");
    ASSERT_NE(dlg, nullptr);
    for (const char* name : {"tbSheet", "tbStart", "tbEnd"}) {
        auto* edit = Child<QLineEdit>(dlg, name);
        edit->deselect();
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(edit, &in);
        EXPECT_EQ(edit->selectedText(), edit->text()) << name;
        EXPECT_FALSE(edit->text().isEmpty()) << name;
    }
}

// A workbook that cannot be found says so in the list and leaves the connection light as it first was; the
// settings' OK begins a reconnect (the light red) and saves the window where it is now. The settings dialog
// opened twice is one.
TEST_F(TabulonWindowTest, AFailedAttachChangesNoLightAndTheSettingsSaveTheWindowWhereItIs)
{
    Ini::WriteString("TBN", "Workbook", folder.filePath("missing.csv"), IniPath());
    Start();
    ASSERT_FALSE(window->Poller().messages.isEmpty());
    EXPECT_TRUE(window->Poller().messages.first().contains("There was an error connecting to the spreadsheet."));
    const QString first = Child<QLabel>(window.get(), "shpExcel")->styleSheet();
    EXPECT_FALSE(first.contains("#ff0000")) << first.toStdString();
    EXPECT_FALSE(first.contains("#00c000")) << first.toStdString();
    // The system's inactive caption colour.
    EXPECT_TRUE(first.contains(QApplication::palette().color(QPalette::Inactive, QPalette::Highlight).name()))
        << first.toStdString();
    EXPECT_TRUE(Child<QLabel>(window.get(), "shpQuotes")->styleSheet().contains("#00c000"));

    window->move(150, 165);
    Settings()->trigger();
    Settings()->trigger();
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        shown += w->objectName() == QLatin1String("frmSettings") && w->isVisible();
    EXPECT_EQ(shown, 1);
    QWidget* dlg = Shown("frmSettings");
    ASSERT_NE(dlg, nullptr);
    Key(Child<QLineEdit>(dlg, "tbEnd"), Qt::Key_Return);
    EXPECT_EQ(Shown("frmSettings"), nullptr);
    EXPECT_TRUE(Child<QLabel>(window.get(), "shpExcel")->styleSheet().contains("#ff0000"));
    EXPECT_EQ(Stored("Left"), QString::number(window->pos().x() * 15));
    EXPECT_EQ(Stored("Top"), QString::number(window->pos().y() * 15));
}

// A start without its quote object says so, turns both lights red and attaches to nothing until the
// connection timer's turn.
TEST_F(TabulonWindowTest, AStartWithoutTheQuoteObjectEndsWithBothLightsRed)
{
    {
        QMutexLocker lock(&server->Orvix().mutex);
        server->Orvix().errors.insert(QStringLiteral("CreateObject"),
                                      QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"));
    }
    Start();
    ASSERT_FALSE(window->Poller().messages.isEmpty());
    EXPECT_TRUE(window->Poller().messages.join('|').contains("Could not establish a connection to Orvix"))
        << window->Poller().messages.join('|').toStdString();
    EXPECT_FALSE(window->Poller().running);
    EXPECT_FALSE(window->Poller().connected);
    EXPECT_TRUE(Child<QLabel>(window.get(), "shpQuotes")->styleSheet().contains("#ff0000"));
    EXPECT_TRUE(Child<QLabel>(window.get(), "shpExcel")->styleSheet().contains("#ff0000"));
    EXPECT_EQ(Child<QLabel>(window.get(), "lblWB")->text(), "");
}

// orvix's shutdown notice on the quote object closes the window, its settings saved.
TEST_F(TabulonWindowTest, OrvixsShutdownClosesTheWindow)
{
    Start();
    ASSERT_TRUE(WaitFor([&] { return Logged("InjectQuote") == 2; }));
    window->move(135, 150);
    server->Fire("/com/brevant/Orvix/JUXQuote/1", QStringLiteral("com.brevant.Orvix._IJUXQuoteEvents"),
                 "OnJUXShutdown");
    ASSERT_TRUE(WaitFor([&] { return !window->isVisible(); }));
    EXPECT_EQ(Stored("Left"), QString::number(window->pos().x() * 15));
}

} // namespace
