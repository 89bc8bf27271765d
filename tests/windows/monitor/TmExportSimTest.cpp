// The monitor's copy, export and header filters against orvix-sim: Ctrl+C's text, the export file
// written whole (with and without the file dialog), and a filter added from the header menu by
// keyboard, saved, removed and loaded again.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "TmSimUtil.h"
#include "common/TestFiles.h"
#include "controls/FilterColSymDlg.h"
#include "platformgui/Clipboard.h"
#include "platformgui/FileDialog.h"
#include "platformgui/IdleUpdate.h"
#include "platformgui/ModalLoop.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "controls/ProgressWnd.h"
#include "platformgui/HeaderCtrl.h"
#include "windows/monitor/TmListIds.h"
#include "windows/monitor/TmExportIds.h"

namespace {

using namespace TmExportIds;

// Exercises the trading monitor's list end to end: each test sends three orders to the simulated
// broker, waits until they are rows, then acts through key presses, mouse events or window calls.
// Results are read back from the clipboard, the written files, the list's state or drawn pixels.
// The file dialog is answered by a function that returns this shared path, so a test sets it
// before the command that asks for a file, and an empty string stands for a cancelled dialog.
// Menus and message boxes hold up the call that opens them, so their handlers are armed before
// that call.
QString tmExportAnswer;

// Types the text into the focused widget as key presses carrying their characters.
void TmExportType(QWidget* widget, const QString& text)
{
    // Falls back to the widget itself when nothing inside it has taken the focus, so a plain edit
    // control can be passed directly.
    QWidget* target = widget->focusWidget() ? widget->focusWidget() : widget;
    for (QChar c : text) {
        // Key code 0 leaves the character in the event's text as the only content, so "ibm" is
        // sent as three press and release pairs, whatever the keyboard layout.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}
// Ignores which dialog is asking: saving and loading get the same answer, which lets the filter
// test load the file it has just saved.
QString TmExportAnswerPath(const CFileDialog&)
{
    return tmExportAnswer;
}

// Fixture that owns the file dialog hook and brings the monitor to a known state of three
// acknowledged orders in three rows. The hook is installed in the constructor, so it is in place
// before any window exists.
class TmExportSim : public TmSimTest {
protected:
    TmExportSim() { CFileDialog::s_answer = &TmExportAnswerPath; }
    void TearDown() override
    {
        // The hook is a static pointer and would outlive this fixture, so it is cleared before the
        // base teardown. The answer text is not reset: a test that reaches the dialog sets its
        // own.
        CFileDialog::s_answer = nullptr;
        SimAppTest::TearDown();
    }
    // Its ASSERT and skip paths leave just this helper, not the test that called it. Callers
    // therefore wrap it in ASSERT_NO_FATAL_FAILURE and then ask IsSkipped() before they touch w.
    void OpenWithOrders()
    {
        ASSERT_NO_FATAL_FAILURE(Start());
        if (IsSkipped()) return;
        // Each symbol occurs once, so a symbol identifies a row. Two orders share account DEMO2
        // and one has DEMO1, so an account filter leaves two rows or one.
        SendOrder(QStringLiteral("DEMO1"), QStringLiteral("IBM"), 'B', 100, 1.00, QStringLiteral("TX-1"));
        SendOrder(QStringLiteral("DEMO2"), QStringLiteral("MSFT"), 'S', 300, 9999.00, QStringLiteral("TX-2"));
        SendOrder(QStringLiteral("DEMO2"), QStringLiteral("GE"), 'B', 200, 1.00, QStringLiteral("TX-3"));
        // An order counts as acknowledged once its record id is above zero; a missing map counts
        // as none. The window is opened after all three are counted, and a timeout prints what the
        // simulator wrote to its error stream.
        ASSERT_TRUE(WaitFor(
            [] {
                int acknowledged = 0;
                if (const auto* map = Global().GetCache().GetOrderMap('E'))
                    for (const auto& [key, order] : *map)
                        acknowledged += order->m_RecordId > 0 ? 1 : 0;
                return acknowledged == 3;
            },
            10000))
            << broker.sim.StdErr().constData();
        w = Open();
        ASSERT_NE(w, nullptr);
        // The cache holding the orders does not mean the list has its rows yet, so the row count
        // gets a wait of its own.
        ASSERT_TRUE(WaitFor([this] { return w->List()->RowCount() == 3; }, 5000));
    }
    // Makes the row with this symbol the whole selection. Rows without an order are passed over,
    // and an unknown symbol leaves nothing selected.
    void SelectOnly(const QString& sym)
    {
        CTmList* list = w->List();
        // Index -1 addresses every row, so the old selection and focus are cleared before the
        // match is set; without this a second call would add to the first.
        list->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        for (int i = 0; i < list->RowCount(); ++i)
            if (const CTmOrderRow* row = list->OrderRowAt(i); row && row->Order && row->Order->m_Sym == sym)
                list->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // The fields of a line, quotes undone.
    static QStringList Fields(const QString& line)
    {
        // Starts with one empty field, so an empty line gives one field, and a line that ends in a
        // comma gives an empty last one.
        QStringList fields{QString()};
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            // Inside quotes a doubled quote is one literal quote, and the second is skipped. So
            // "a,""b""",c gives two fields: a,"b" and c. This test has to come before the one for
            // a single quote, which would otherwise close the field.
            if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                fields.last() += c;
                ++i;
            } else if (c == u'"') {
                // A single quote switches the quoted state and is not kept; while the state is on,
                // commas belong to the field.
                quoted = !quoted;
            } else if (c == u',' && !quoted) {
                fields << QString();
            } else {
                fields.last() += c;
            }
        }
        return fields;
    }
    // Decodes a whole file as UTF-16. Decoding drops a leading byte order mark, and the halved
    // size ignores an odd last byte, so a test that cares about either takes the untouched bytes
    // through raw.
    static QString ReadUtf16(const QString& path, QByteArray* raw = nullptr)
    {
        const QByteArray bytes = ReadFileBytes(path);
        if (raw) *raw = bytes;
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    }
    // Null until OpenWithOrders() has succeeded.
    CTradingMonitorFrame* w = nullptr;
};

TEST_F(TmExportSim, CtrlCCopiesTheSelectedRowsUnderTheirTitles)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithOrders());
    if (IsSkipped()) return;
    // A known text on the clipboard tells "left alone" apart from "overwritten with nothing".
    SetClipboardText(QStringLiteral("before"));
    w->List()->SetItemState(-1, 0, LVIS_SELECTED);
    KeyTo(ListWidget(w), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(GetClipboardText(), QStringLiteral("before")); // nothing selected: the clipboard stays

    KeyTo(ListWidget(w), Qt::Key_A, Qt::ControlModifier);
    KeyTo(ListWidget(w), Qt::Key_C, Qt::ControlModifier);
    const QString text = GetClipboardText();
    // CR LF separates the lines and does not end the last one, so the split below gives exactly
    // four: the titles and three rows.
    EXPECT_FALSE(text.endsWith(QStringLiteral("\r\n")));
    EXPECT_FALSE(text.contains(QChar(0)));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4) << text.toStdString();
    EXPECT_TRUE(lines[0].split(u'\t').contains(QStringLiteral("Sym"))) << lines[0].toStdString();
    QStringList syms;
    // The symbol column is found through its title, so the test does not depend on the column
    // order.
    const int symAt = int(lines[0].split(u'\t').indexOf(QStringLiteral("Sym")));
    const int cells = int(lines[1].split(u'\t').size());
    for (int i = 1; i < 4; ++i) {
        const QStringList row = lines[i].split(u'\t');
        EXPECT_EQ(row.size(), cells);
        syms << row.value(symAt);
    }
    // Sorted because the order of the rows in the list is not what is tested here.
    syms.sort();
    EXPECT_EQ(syms, (QStringList{"GE", "IBM", "MSFT"}));
}

TEST_F(TmExportSim, ExportWritesTheFileWholeQuotedAndWithoutNul)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithOrders());
    if (IsSkipped()) return;
    QTemporaryDir dir;
    const QString same = dir.filePath(QStringLiteral("same.txt"));
    // With SameExpFile set the export goes straight to ExportFile. The dialog's answer is a
    // different name, so a file appearing under it would show that the dialog had been asked.
    w->List()->Settings().SameExpFile = true;
    w->List()->Settings().ExportFile = same;
    tmExportAnswer = dir.filePath(QStringLiteral("never.txt"));
    EXPECT_EQ(BoxOfCommand(w, IdcTmExportAll, IDOK), QStringLiteral("Data exported successfully."));
    EXPECT_FALSE(QFile::exists(tmExportAnswer)); // no dialog with SameExpFile

    QByteArray raw;
    const QString text = ReadUtf16(same, &raw);
    ASSERT_FALSE(raw.isEmpty());
    // ReadUtf16 would hide half a character at the end, so the raw size is checked here.
    EXPECT_EQ(raw.size() % 2, 0);
    EXPECT_FALSE(raw.startsWith("\xff\xfe")); // no byte order mark
    EXPECT_FALSE(text.contains(QChar(0)));
    EXPECT_FALSE(text.endsWith(QStringLiteral("\r\n"))); // the list's last row ends the file
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Three rows and two separators: the text export writes no title line, unlike the clipboard
    // copy.
    ASSERT_EQ(lines.size(), 3);
    // Every line has as many fields as shown columns less the lead and "Cxl", the filler's last.
    const int fields = w->List()->HeaderCount() - 1 - (w->List()->ColumnPosOf(TmColumnIds::Cxl) >= 0 ? 1 : 0);
    bool sawMsft = false;
    for (const QString& line : lines) {
        const QStringList f = Fields(line);
        EXPECT_EQ(f.size(), fields) << line.toStdString();
        // The filler column has no text, so each line ends in a comma and its last field is empty.
        EXPECT_TRUE(f.last().isEmpty());
        if (f.contains(QStringLiteral("MSFT"))) {
            sawMsft = true;
            // A grouped amount is one field.
            for (const QString& cell : f)
                if (cell.contains(u',')) {
                    // Fields() has removed the quotes, so the raw line is searched: a cell read as
                    // 1,234 must stand there as "1,234".
                    EXPECT_TRUE(line.contains(u'"' + cell + u'"')) << line.toStdString();
                }
        }
    }
    EXPECT_TRUE(sawMsft);

    // Selected... through the file dialog: the chosen file becomes the export file.
    w->List()->Settings().SameExpFile = false;
    SelectOnly(QStringLiteral("IBM"));
    tmExportAnswer = dir.filePath(QStringLiteral("chosen.txt"));
    EXPECT_EQ(BoxOfCommand(w, IdcTmExportSelected, IDOK), QStringLiteral("Data exported successfully."));
    EXPECT_EQ(w->List()->Settings().ExportFile, tmExportAnswer);
    const QString one = ReadUtf16(tmExportAnswer);
    // The line end is left out just for the list's last row. If IBM is in that row the file has no
    // CR LF, otherwise it has one, so the expected count depends on where the row stands.
    EXPECT_EQ(one.count(QStringLiteral("\r\n")),
              w->List()->GetItemState(w->List()->RowCount() - 1, LVIS_SELECTED) ? 0 : 1);
    // Fields() splits at commas alone and would keep the line end in the last field, so it is
    // trimmed first.
    EXPECT_TRUE(Fields(one.trimmed()).contains(QStringLiteral("IBM")));

    // Cancelled dialog: nothing written, no message.
    tmExportAnswer.clear();
    {
        ModalScript none;
        // This step must not run. If a message did appear, the step would close it and the count
        // below would fail, instead of the test hanging on an open box.
        none.Then([](const Modal& m) { m.End(IDOK); });
        EXPECT_FALSE(w->ExportRows(false));
        EXPECT_EQ(none.Ran(), 0);
    }

    // A file that cannot be made: the old file stays and the trader is told.
    w->List()->Settings().SameExpFile = true;
    // The parent folders do not exist, so opening the file fails. SameExpFile is set, so this path
    // is used without asking the dialog.
    w->List()->Settings().ExportFile = dir.filePath(QStringLiteral("missing/dir/x.txt"));
    EXPECT_EQ(BoxOfCommand(w, IdcTmExportAll, IDOK), QStringLiteral("Unable to open export file."));
}

TEST_F(TmExportSim, ExportToBasketWritesTheOrdersAsBasketRecords)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithOrders());
    if (IsSkipped()) return;
    QTemporaryDir dir;
    QStringList titles;
    int lastPos = -1;
    // The callback runs while an export command is working and writes to this test's locals by
    // reference, so no export may run through it after the test body ends.
    w->OnExportProgress = [&](CProgressWnd& progress) {
        // Repeated calls from the same window add one title, so the list shows which progress
        // windows appeared and in what order, not how often they moved.
        if (titles.isEmpty() || titles.last() != progress.GetTitle()) titles << progress.GetTitle();
        EXPECT_TRUE(progress.IsWindowVisible());
        EXPECT_EQ(progress.GetUpper(), 100000);
        lastPos = progress.GetPos();
    };

    // The text export shows its own progress window.
    tmExportAnswer = dir.filePath(QStringLiteral("text.txt"));
    EXPECT_EQ(BoxOfCommand(w, IdcTmExportAll, IDOK), QStringLiteral("Data exported successfully."));
    EXPECT_EQ(titles, QStringList{QStringLiteral("Export Data")});
    // The last position reported equals the upper bound, so the bar was full when the export
    // ended.
    EXPECT_EQ(lastPos, 100000);
    // Emptied so that the next export is judged by its own window title.
    titles.clear();

    // All...: every order, one record each, in a UTF-16 file with its mark and CR LF line ends.
    tmExportAnswer = dir.filePath(QStringLiteral("all.txt"));
    EXPECT_EQ(BoxOfCommand(w, TmListIds::IdcTmExportBasketAll, IDOK), QStringLiteral("Data exported successfully."));
    EXPECT_EQ(titles, QStringList{QStringLiteral("Export Basket Data")});
    EXPECT_EQ(lastPos, 100000);
    QByteArray raw;
    const QString text = ReadUtf16(dir.filePath(QStringLiteral("all.txt")), &raw);
    ASSERT_TRUE(raw.startsWith("\xff\xfe"));
    // Each record ends in CR LF, so a plain split would give an empty fourth part after the three
    // records.
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    QString msft;
    for (const QString& line : lines)
        if (line.startsWith(QStringLiteral("1=MSFT~"))) msft = line;
    // A record is a row of number=value pairs joined by "~". The side 'S' that was sent is written
    // as the word SELL.
    EXPECT_TRUE(msft.startsWith(QStringLiteral("1=MSFT~2=SELL~3=DEMO2~"))) << msft.toStdString();
    // The "~" on both sides makes the match exact: neither 18=300 nor 8=3000 would pass for a
    // quantity of 300.
    EXPECT_TRUE(msft.contains(QStringLiteral("~8=300~"))) << msft.toStdString();
    EXPECT_TRUE(msft.contains(QStringLiteral("~6=9999~"))) << msft.toStdString(); // the price as its cell shows it

    // Selected...: only the selected order.
    SelectOnly(QStringLiteral("GE"));
    tmExportAnswer = dir.filePath(QStringLiteral("one.txt"));
    EXPECT_EQ(BoxOfCommand(w, TmListIds::IdcTmExportBasketSelected, IDOK),
              QStringLiteral("Data exported successfully."));
    const QString one = ReadUtf16(tmExportAnswer);
    EXPECT_TRUE(one.startsWith(QStringLiteral("1=GE~2=BUY~3=DEMO2~"))) << one.toStdString();
    // A single record still has its line end, whichever row it came from, unlike in the text
    // export.
    EXPECT_EQ(one.count(QStringLiteral("\r\n")), 1);

    // A file that cannot be written is a failure told to the trader.
    tmExportAnswer = dir.filePath(QStringLiteral("missing/dir/x.txt"));
    EXPECT_EQ(BoxOfCommand(w, TmListIds::IdcTmExportBasketAll, IDOK), QStringLiteral("Unable to open export file."));

    // On the executions tab the commands do nothing.
    w->SelectTab(TmTabTrades);
    // A fresh name is set, so an export that went ahead by mistake would leave a file to be found.
    tmExportAnswer = dir.filePath(QStringLiteral("trades.txt"));
    EXPECT_FALSE(w->ExportRowsToBasket(true));
    EXPECT_FALSE(QFile::exists(tmExportAnswer));
}

TEST_F(TmExportSim, ExportToBasketByKeyboardFromTheHeaderMenu)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithOrders());
    if (IsSkipped()) return;
    QTemporaryDir dir;
    tmExportAnswer = dir.filePath(QStringLiteral("keys.txt"));
    // Down to "Edit", Right into it, Down to "Export to Basket", Right, Return on "All...".
    auto downTo = [](QMenu* menu, const QString& text) {
        // No action is active before the first Down, hence the null test. The limit of 12 presses
        // turns a missing entry into a false result instead of an endless loop.
        for (int i = 0; i < 12 && (!menu->activeAction() || menu->activeAction()->text() != text); ++i)
            KeyTo(menu, Qt::Key_Down);
        return menu->activeAction() && menu->activeAction()->text() == text;
    };
    bool reached = false;
    // Armed before ShowHeaderMenu(), because the menu is open during that call and can be driven
    // from nowhere else.
    OnNextPopupMenu([&](QMenu* menu) {
        if (downTo(menu, QStringLiteral("Edit"))) {
            KeyTo(menu, Qt::Key_Right);
            // The submenu needs events processed before it becomes the active popup. If it did not
            // open, the active popup is still the parent, which the comparison below catches.
            PumpEvents(30);
            auto* edit = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (edit && edit != menu && downTo(edit, QStringLiteral("Export to Basket"))) {
                KeyTo(edit, Qt::Key_Right);
                PumpEvents(30);
                auto* basket = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (basket && basket != edit && downTo(basket, QStringLiteral("All..."))) {
                    // Set before Return, which picks the command and ends the menu. The early
                    // return then skips the close() meant for the failed paths.
                    reached = true;
                    KeyTo(basket, Qt::Key_Return);
                    return;
                }
            }
        }
        // Reached when a step of the path was not found: closing the menu lets ShowHeaderMenu()
        // return, and the test fails on "reached".
        menu->close();
    });
    QString told;
    ModalScript script;
    script.ThenAnswer(told, IDOK);
    w->ShowHeaderMenu(w->List()->ColumnPosOf(TmColumnIds::OrderSym), QPoint(100, 100));
    PumpEvents(50);
    EXPECT_TRUE(reached);
    EXPECT_EQ(told, QStringLiteral("Data exported successfully."));
    EXPECT_EQ(ReadUtf16(tmExportAnswer).count(QStringLiteral("\r\n")), 3);
}

TEST_F(TmExportSim, ARightDragOnTheHeaderMovesTheWindowAndARightClickOpensItsMenu)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithOrders());
    if (IsSkipped()) return;
    CHeaderView* header = w->List()->GetHeaderCtrl()->GetHeaderView();
    ASSERT_NE(header, nullptr);
    // A header view takes its mouse events on its viewport, so they are sent there and not to the
    // header itself.
    QWidget* target = header->viewport();
    QMainWindow* main = w->GetMainWindow();
    const int symAt = w->List()->ColumnPosOf(TmColumnIds::OrderSym);
    const QPoint at(header->sectionViewportPosition(symAt) + 5, header->height() / 2);
    // The last argument is the state of the buttons after the event, so a release passes NoButton.
    // The global point is worked out from the window's position at that moment, before the event
    // can move it.
    auto mouse = [&](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(local), QPointF(target->mapToGlobal(local)), Qt::RightButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(target, &e);
        PumpEvents(20);
    };
    QStringList heads;
    QStringList filterItems;
    int menus = 0;
    std::unique_ptr<QObject> watch; // the watch of a step that opens no menu ends with it
    // Arms the menu counter with a new owner object. Replacing the owner drops a handler still
    // waiting from the drag, so the later click is counted once.
    auto watchMenu = [&] {
        watch = std::make_unique<QObject>();
        OnNextPopupMenu(
            [&](QMenu* menu) {
                ++menus;
                for (QAction* a : menu->actions()) {
                    heads << a->text();
                    // Each entry gets "+" if enabled and "-" if disabled, so "Remove Filter-"
                    // means the entry is there but greyed.
                    if (a->menu() && a->text() == QStringLiteral("Filter"))
                        for (QAction* f : a->menu()->actions())
                            if (!f->isSeparator()) filterItems << f->text() + (f->isEnabled() ? "+" : "-");
                }
                menu->close();
            },
            watch.get());
    };

    // A drag: the window follows the mouse, keeps its size, and no menu opens.
    const QPoint before = main->pos();
    const QSize size = main->size();
    mouse(QEvent::MouseButtonPress, at, Qt::RightButton);
    // The window has not moved when this point is mapped, so the mouse travels exactly (40, 30) on
    // the screen and the window must follow by the same amount.
    mouse(QEvent::MouseMove, at + QPoint(40, 30), Qt::RightButton);
    EXPECT_EQ(main->pos(), before + QPoint(40, 30));
    EXPECT_EQ(main->size(), size);
    // Armed before the release, the event on which a right click would open the menu.
    watchMenu();
    mouse(QEvent::MouseButtonRelease, at + QPoint(40, 30), Qt::NoButton);
    EXPECT_EQ(menus, 0);

    // A click: the header menu of the column under it.
    watchMenu();
    mouse(QEvent::MouseButtonPress, at, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    EXPECT_EQ(menus, 1);
    EXPECT_TRUE(heads.contains(QStringLiteral("Filter"))) << heads.join(u'|').toStdString();
    EXPECT_EQ(w->HeaderMenuPosition(), symAt);
    // The column has no condition: it can be added, not removed.
    EXPECT_TRUE(filterItems.contains(QStringLiteral("Add/Edit Filter...+"))) << filterItems.join(u'|').toStdString();
    EXPECT_TRUE(filterItems.contains(QStringLiteral("Remove Filter-"))) << filterItems.join(u'|').toStdString();
}

TEST_F(TmExportSim, TheCancelCellUnderTheMouseTakesTheHoverColours)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithOrders());
    if (IsSkipped()) return;
    CTmList* list = w->List();
    // Resized before any geometry is read: the column and row positions below are taken once and
    // used to the end of the test.
    w->GetMainWindow()->resize(1200, 300);
    PumpEvents(50);
    const int cxl = list->ColumnPosOf(TmColumnIds::Cxl);
    ASSERT_GT(cxl, 0);
    CHeaderView* header = list->GetHeaderCtrl()->GetHeaderView();
    QWidget* viewport = list->GetScrollArea()->viewport();
    const QRect row = list->GetItemRect(0);
    // The horizontal position comes from the header and the vertical one from the row's rectangle;
    // both views share the same left edge.
    const QPoint inCxl(header->sectionViewportPosition(cxl) + 3, row.top() + 3);
    const QPoint inSym(header->sectionViewportPosition(list->ColumnPosOf(TmColumnIds::OrderSym)) + 3, row.top() + 3);
    auto move = [&](QPoint local) {
        QMouseEvent e(QEvent::MouseMove, QPointF(local), QPointF(viewport->mapToGlobal(local)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
        PumpEvents(20);
    };
    // Draws the viewport into an image and reads one pixel, so the test sees what is painted and
    // not just the hover state.
    auto colourAt = [&](QPoint local) { return viewport->grab().toImage().pixelColor(local + QPoint(1, 1)); };
    const QColor hover(0x00, 0x72, 0xc6);

    move(inSym);
    // The mouse is in the same row but another column, which shows that hovering the row alone
    // does not colour the cancel cell.
    EXPECT_EQ(list->HoverItem(), 0);
    EXPECT_FALSE(list->HoverInCxl());
    EXPECT_NE(colourAt(inCxl), hover);
    move(inCxl);
    EXPECT_TRUE(list->HoverInCxl());
    EXPECT_EQ(colourAt(inCxl), hover);
    // Over the header the hovered cell is forgotten and drawn as before.
    QMouseEvent over(QEvent::MouseMove, QPointF(5, 5), QPointF(header->viewport()->mapToGlobal(QPoint(5, 5))),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &over);
    PumpEvents(30);
    EXPECT_EQ(list->HoverItem(), -1);
    EXPECT_NE(colourAt(inCxl), hover);
}

TEST_F(TmExportSim, EditingAColumnsConditionDisablesTheOtherWindows)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithOrders());
    if (IsSkipped()) return;
    const int acct = w->List()->ColumnPosOf(TmColumnIds::OrderAcct);
    ASSERT_GT(acct, 0);
    std::vector<bool> recorded, enabled;
    ModalScript script;
    // Notes, while the dialog is open, whether it is the program's current modal dialog and
    // whether the main window accepts input, then cancels. Cancelling lets AddEditFilter() return
    // and leaves the first run without a condition.
    auto step = [&](const Modal& m) {
        recorded.push_back(CurrentModalDialog() == m.wnd);
        CBaseFrame* main = CWindowManager::Get() ? CWindowManager::Get()->MainWindow() : nullptr;
        enabled.push_back(main && main->IsWindowEnabled());
        m.End(IDCANCEL);
    };
    // A step serves one dialog, so it is added once for each of the two AddEditFilter() calls.
    script.Then(step);
    script.Then(step);
    // A new condition: the dialog runs by itself.
    w->AddEditFilter(acct);
    // The condition is put into the filter directly, so the second call finds one for this column
    // and takes the other path.
    CFilterItem item;
    item.Kind = CFilterItem::KindValueSet;
    item.AddValue(QStringLiteral("DEMO2"));
    w->List()->Filter().PutCondition(TmColumnIds::OrderAcct, item);
    // An existing one: through the program's modal run, every window disabled meanwhile.
    w->AddEditFilter(acct);
    // Checked before indexing: a dialog that never opened would leave fewer than two entries.
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_FALSE(recorded[0]);
    EXPECT_TRUE(enabled[0]);
    EXPECT_TRUE(recorded[1]);
    EXPECT_FALSE(enabled[1]);
    // The disabling must end with the dialog, for the monitor and the main window alike.
    EXPECT_TRUE(w->IsWindowEnabled());
    EXPECT_TRUE(CWindowManager::Get()->MainWindow()->IsWindowEnabled());
}

TEST_F(TmExportSim, AFilterFromTheHeaderMenuByKeyboardIsSavedRemovedAndLoaded)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithOrders());
    if (IsSkipped()) return;
    CTmList* list = w->List();
    // The menu and RemoveFilter() take a column's shown position, while the filter's conditions
    // are keyed by column id; ColumnPosOf() leads from the id to the position.
    const int symAt = list->ColumnPosOf(TmColumnIds::OrderSym);
    ASSERT_GT(symAt, 0);

    // The header menu: Down to "Filter", Right into it, Enter on "Add/Edit Filter...".
    QStringList heads;
    OnNextPopupMenu([&](QMenu* menu) {
        for (QAction* a : menu->actions())
            heads << a->text();
        // The first Down lands on "Actions" and the second on "Filter", in the order of the titles
        // checked below.
        KeyTo(menu, Qt::Key_Down);
        KeyTo(menu, Qt::Key_Down);
        KeyTo(menu, Qt::Key_Right);
        PumpEvents(30);
        // If no submenu opened, the menu is closed so that ShowHeaderMenu() can return and the
        // checks after it can fail.
        if (auto* sub = qobject_cast<QMenu*>(QApplication::activePopupWidget()); sub && sub != menu)
            KeyTo(sub, Qt::Key_Return);
        else
            menu->close();
    });
    ModalScript script;
    bool listChecked = false;
    script.Then([&](const Modal& m) {
        // Tab to each control once the idle update has enabled the buttons.
        PumpEvents(IdleMinIntervalMs + 20);
        // The focus goes to each control as Tab would take it there.
        auto tabTo = [&](int id) {
            CWnd* target = m.wnd->GetDlgItem(id);
            target->SetFocus();
            // The focus may arrive late, and a key sent too early would go to another control, so
            // each move waits until it has happened.
            EXPECT_TRUE(WaitFor([&] { return CWnd::GetFocus() == target; }, 5000)) << id;
        };
        // Read before anything is typed, so it shows the mode the dialog opened in.
        listChecked = m.wnd->IsDlgButtonChecked(CFilterColSymDlg::IdByList) == BST_CHECKED;
        tabTo(CFilterColSymDlg::IdText);
        TmExportType(m.wnd->GetDlgItem(CFilterColSymDlg::IdText)->GetWidget(), QStringLiteral("ibm"));
        // Add is enabled by the idle pass that sees the typed text.
        EXPECT_TRUE(WaitFor([&] { return m.wnd->GetDlgItem(CFilterColSymDlg::IdAdd)->IsWindowEnabled(); }, 5000));
        tabTo(CFilterColSymDlg::IdAdd);
        KeyTo(m.wnd->GetDlgItem(CFilterColSymDlg::IdAdd)->GetWidget(), Qt::Key_Space);
        EXPECT_TRUE(m.wnd->GetDlgItemText(CFilterColSymDlg::IdText).isEmpty()); // added
        // Enter on a focused push button presses that button: OK takes the focus first.
        tabTo(IDOK);
        KeyTo(m.widget, Qt::Key_Return);
        // If Return did not end the dialog, it is cancelled so the test can go on; the missing
        // condition then makes it fail.
        if (!m.loop->HasExited()) m.End(IDCANCEL);
    });
    // A second step waits for a message box that should not come. One step run and an empty text
    // show that the dialog accepted the input.
    QString refusal;
    script.ThenAnswer(refusal, IDOK);
    // Returns after both the menu and the dialog it leads to have ended, so the results can be
    // checked right away.
    w->ShowHeaderMenu(symAt, QPoint(100, 100));
    EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
    EXPECT_EQ(heads, (QStringList{"Actions", "Filter", "Edit", "View", "System", "Exit", "Exit All"}));
    EXPECT_EQ(script.Ran(), 1);
    EXPECT_TRUE(listChecked);
    ASSERT_NE(list->Filter().Condition(TmColumnIds::OrderSym), nullptr);
    EXPECT_EQ(list->RowCount(), 1);
    // The text was typed as "ibm" and the row that stays is IBM, so the condition does not depend
    // on the case typed.
    EXPECT_EQ(list->OrderRowAt(0)->Order->m_Sym, QStringLiteral("IBM"));

    // Saved to a file of the chosen name.
    QTemporaryDir dir;
    tmExportAnswer = dir.filePath(QStringLiteral("ibm.ftr"));
    Command(w, IdcTmSaveFiltersAs);
    const QString saved = ReadUtf16(tmExportAnswer);
    // The condition lines of the column and its twin, no heading line.
    EXPECT_TRUE(saved.contains(QStringLiteral("~8,")) && saved.contains(QStringLiteral("~51,"))) << saved.toStdString();
    EXPECT_FALSE(saved.contains(QStringLiteral("***"))) << saved.toStdString();

    // Remove Filter on the column: every row again.
    w->RemoveFilter(symAt);
    EXPECT_EQ(list->Filter().Condition(TmColumnIds::OrderSym), nullptr);
    EXPECT_EQ(list->RowCount(), 3);

    // Load Filters... with the saved file.
    Command(w, IdcTmLoadFilters);
    // The condition was removed just before, so its presence now can come only from the file.
    EXPECT_NE(list->Filter().Condition(TmColumnIds::OrderSym), nullptr);
    EXPECT_EQ(list->RowCount(), 1);
}

TEST_F(TmExportSim, AddReplaceFilterMakesTheRightClickedCellsCondition)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithOrders());
    if (IsSkipped()) return;
    CTmList* list = w->List();
    // Stays -1 if the order is not in the list, which the assertion below catches before the row
    // is used.
    int ibm = -1;
    for (int i = 0; i < list->RowCount(); ++i)
        if (list->OrderRowAt(i)->Order->m_Sym == QStringLiteral("IBM")) ibm = i;
    ASSERT_GE(ibm, 0);
    // The cancel column makes no condition.
    w->SetRightClick(ibm, list->ColumnPosOf(TmColumnIds::Cxl));
    EXPECT_FALSE(w->MayAddReplaceFilter());
    // The account cell of the IBM order (DEMO1): a list condition holding that account.
    w->SetRightClick(ibm, list->ColumnPosOf(TmColumnIds::OrderAcct));
    EXPECT_TRUE(w->MayAddReplaceFilter());
    Command(w, IdcTmAddReplaceFilter);
    const CFilterItem* condition = list->Filter().Condition(TmColumnIds::OrderAcct);
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->Kind, CFilterItem::KindValueSet);
    EXPECT_EQ(condition->Values(), QStringList{QStringLiteral("DEMO1")});
    // DEMO1 has a single order, so one row left shows that the condition was applied to the list
    // as well as stored.
    ASSERT_EQ(list->RowCount(), 1);
    EXPECT_EQ(list->OrderRowAt(0)->Order->m_Sym, QStringLiteral("IBM"));
    list->Filter().Modified = false;
}

} // namespace

namespace {

#if ORVIX_PICTURES
TEST_F(TmExportSim, Pictures)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithOrders());
    if (IsSkipped()) return;
    // The callback is handed the language and runs on the same window, so it has to leave the list
    // as it found it.
    PicturesInBothLanguages(w, true, [this](const QString& dir, const QString& lang, bool) {
        // Waits for the unfiltered list, which relies on an earlier run having removed its
        // condition.
        ASSERT_TRUE(WaitFor([this] { return w->List()->RowCount() == 3; }, 5000));
        CFilterItem item;
        item.Kind = CFilterItem::KindValueSet;
        item.AddValue(QStringLiteral("DEMO2"));
        w->List()->Filter().PutCondition(TmColumnIds::OrderAcct, item);
        PumpEvents(100);
        EXPECT_TRUE(w->GetMainWindow()->grab().save(dir + QStringLiteral("/tm_filtered") + lang));
        // The header menu with its Filter popup open.
        OnNextPopupMenu([&](QMenu* menu) {
            KeyTo(menu, Qt::Key_Down);
            KeyTo(menu, Qt::Key_Down);
            KeyTo(menu, Qt::Key_Right);
            PumpEvents(50);
            auto* sub = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            EXPECT_TRUE(menu->grab().save(dir + QStringLiteral("/tm_header_menu") + lang));
            // The submenu is pictured while both popups are open, and closed before its parent.
            if (sub && sub != menu) {
                EXPECT_TRUE(sub->grab().save(dir + QStringLiteral("/tm_header_filter") + lang));
                sub->close();
            }
            menu->close();
        });
        w->ShowHeaderMenu(w->List()->ColumnPosOf(TmColumnIds::OrderSym), QPoint(100, 100));
        // Removes the condition so that the wait for three rows at the top can succeed when the
        // callback runs again.
        w->List()->Filter().RemoveCondition(TmColumnIds::OrderAcct);
        w->List()->Filter().Modified = false;
    });
}
#endif

} // namespace
