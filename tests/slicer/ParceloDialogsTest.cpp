// Parcelo's dialogs driven by the keyboard: the slice editor on the engine's rows, the general settings
// round-tripping slicer.ini and slicer.db, the add boxes and the About box; their pictures at real size.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <gtest/gtest.h>

#include "addons/slicer/app/dialogs/ParceloDialogs.h"
#include "common/AppTestUtil.h"
#include "common/Pictures.h"
#include "common/WidgetKeys.h"
#include "platform/IniFile.h"
#include "slicer/SlicerTestEntry.h"

using namespace Slicer;

namespace {

void Key(QWidget* target, int key, const QString& text = {})
{
    KeyOnWidget(target, key, Qt::NoModifier, text);
}

// Qt's code for a letter key is its upper-case character code, so 'a' goes out as Qt::Key_A (0x41)
// with the text "a". No shift is sent: a field that shows capitals has made them itself.
void Type(QWidget* target, const QString& text)
{
    for (QChar c : text)
        Key(target, c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode()), QString(c));
}

// The child whose buddy label (or own text) reads caption.
template <class T> T* Field(QWidget* dialog, const char* caption)
{
    // The first label with exactly this text decides. The result is null when no label matches,
    // when it has no buddy or when the buddy is not a T, so a wrong widget type shows up as a
    // missing field.
    for (QLabel* l : dialog->findChildren<QLabel*>())
        if (l->text() == QLatin1String(caption)) return qobject_cast<T*>(l->buddy());
    return nullptr;
}

QPushButton* ButtonOf(QWidget* dialog, const char* text)
{
    // text() includes the mnemonic's ampersand, so OK is looked up as "&OK"; a button that is not
    // found gives null.
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == QLatin1String(text)) return b;
    return nullptr;
}

void Picture(QWidget* w, const char* name)
{
    // Without a picture directory the tests run the same and write nothing. save() creates no
    // folders, so the path is made first.
    const QString dir = PictureDir();
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    w->grab().save(dir + u'/' + QLatin1String(name));
}

// Slices 0 to 2 belong to parent 1 and go out at 09:31, 09:41 and 09:51; slice 3 is parent 2's
// single "ASAP" slice. No port is set, as these tests edit rows and do not tick the engine.
struct Engine {
    SliceEngine engine{SliceEngine::Ports{}};
    int changes = 0;
    Engine()
    {
        ParentEntry e =
            TestEntry(QTime(9, 31), QStringLiteral("10"), 3, QStringLiteral("(Ask)"), QStringLiteral("X - Cancel"));
        engine.AddParent(MakeParentRow(e, QStringLiteral("1")), MakeSlices(e, QStringLiteral("1")));
        // An interval of 0 gives the send time "ASAP" in place of a clock time; the entry's other
        // values stay as for parent 1.
        e.interval = QStringLiteral("0");
        e.slices = QStringLiteral("1");
        engine.AddParent(MakeParentRow(e, QStringLiteral("2")), MakeSlices(e, QStringLiteral("2")));
    }
};

} // namespace

TEST(SliceEditorDialog, EnterSavesEscapeLeaves)
{
    Engine h;
    ASSERT_EQ(h.engine.slices.size(), 4);
    auto* editor = new CSliceEditor(nullptr, h.engine, {QStringLiteral("A1"), QStringLiteral("A2")},
                                    {QStringLiteral("ARCA")}, [&] { ++h.changes; });
    editor->show();
    ASSERT_TRUE(editor->LoadOrder(1));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Edit Slice"));
    auto* qty = Field<QLineEdit>(editor, "Quantity per slice:");
    auto* mod = Field<QLineEdit>(editor, "Mod:");
    auto* exp = Field<QLineEdit>(editor, "Expiration Time:");
    auto* time = Field<QTimeEdit>(editor, "Slice Time:");
    ASSERT_TRUE(qty && mod && exp && time);
    EXPECT_EQ(qty->text(), QStringLiteral("100"));
    EXPECT_EQ(time->time(), QTime(9, 41));
    EXPECT_FALSE(Field<QComboBox>(editor, "Side:")->isEnabled());
    Picture(editor, "parcelo-edit-slice.png");
    qty->setFocus();
    // The selection makes the first typed digit replace "100"; without it 250 would be added to
    // the old text.
    qty->selectAll();
    Type(qty, QStringLiteral("250"));
    // One arrow key steps each field: Mod by a cent, the picker by a minute (09:41 to 09:42).
    Key(mod, Qt::Key_Up);
    Key(time, Qt::Key_Right);
    // The step of one second has to carry into the minute: 15:29:59 becomes 15:30:00.
    exp->setText(QStringLiteral("15:29:59"));
    Key(exp, Qt::Key_Up);
    EXPECT_EQ(exp->text(), QStringLiteral("15:30:00"));
    EXPECT_EQ(mod->text(), QStringLiteral("0.01"));
    Key(qty, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(h.changes, 1);
    const QStringList& row = h.engine.slices[1].cols;
    EXPECT_EQ(row[SlQty], QStringLiteral("250"));
    EXPECT_EQ(row[SlMod], QStringLiteral("0.01"));
    EXPECT_EQ(row[SlSendTime], QStringLiteral("09:42:00"));
    EXPECT_EQ(row[SlExpTime], QStringLiteral("15:30:00"));

    // Escape changes nothing; an "ASAP" row leaves the picker as it was.
    editor = new CSliceEditor(nullptr, h.engine, {}, {}, [&] { ++h.changes; });
    editor->show();
    // The earlier pointer belongs to the first editor, so the field is looked up again. The time
    // is set before the load, so that 11:00 afterwards proves the load left it alone.
    time = Field<QTimeEdit>(editor, "Slice Time:");
    time->setTime(QTime(11, 0));
    ASSERT_TRUE(editor->LoadOrder(3));
    EXPECT_EQ(time->time(), QTime(11, 0));
    Field<QLineEdit>(editor, "Quantity per slice:")->setText(QStringLiteral("7"));
    Key(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(h.engine.slices[3].cols[SlQty], QStringLiteral("100"));
    EXPECT_EQ(h.engine.slices[3].cols[SlSendTime], QStringLiteral("ASAP"));

    // Cancel Slice removes the row it loaded, even after the list moved.
    editor = new CSliceEditor(nullptr, h.engine, {}, {}, [&] { ++h.changes; });
    ASSERT_TRUE(editor->LoadOrder(0));
    // A row past the end is refused; row 0 is then loaded again so that the key taken next is
    // surely that row's.
    EXPECT_FALSE(editor->LoadOrder(9));
    ASSERT_TRUE(editor->LoadOrder(0));
    const QString key = editor->Key();
    // The row goes from index 0 to 2. A removal by the remembered index would take another slice,
    // so the key is read before the move and looked up after it.
    h.engine.slices.move(0, 2);
    editor->CancelSlice();
    EXPECT_EQ(h.engine.SliceIndex(key), -1);
    EXPECT_EQ(h.engine.slices.size(), 3);
}

TEST(SettingsDialog, RoundTripsThroughOkAndCancelKeepsTheFiles)
{
    // Locals are destroyed in reverse order, so the settings and the database go before the folder
    // that holds their files.
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("slicer.ini"));
    SlicerSettings settings(ini);
    SlicerDb db;
    ASSERT_TRUE(db.Open(dir.path()));
    ASSERT_TRUE(db.ReplaceLists({QStringLiteral("A1"), QStringLiteral("A2")}, {QStringLiteral("ARCA")}));
    int saved = 0;
    auto* d = new CSettingsDialog(nullptr, settings, db, [&] { ++saved; });
    d->show();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("General Settings"));
    // Opening wrote the missing times.
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Defaults"), QStringLiteral("StartTime"), {}, ini),
              QStringLiteral("8:30:00 AM"));
    auto* buy = Field<QComboBox>(d, "Price if buying:");
    ASSERT_TRUE(buy);
    EXPECT_EQ(buy->count(), 4);
    Picture(d, "parcelo-settings.png");

    // Add Account: typed in capitals, trimmed; Enter adds.
    ButtonOf(d, "Add Account")->click();
    auto* add = d->findChild<CAddNameDialog*>();
    ASSERT_TRUE(add);
    EXPECT_EQ(add->windowTitle(), QStringLiteral("Add Account"));
    Type(add->Edit(), QStringLiteral(" abc "));
    EXPECT_EQ(add->Edit()->text(), QStringLiteral(" ABC "));
    Picture(add, "parcelo-add-account.png");
    Key(add->Edit(), Qt::Key_Return);
    // The two lists are told apart by child order, accounts before destinations. value() gives
    // null past the end, so a missing list stops at the assertion.
    auto* accounts = d->findChildren<QListWidget*>().value(0);
    auto* dests = d->findChildren<QListWidget*>().value(1);
    ASSERT_TRUE(accounts && dests);
    EXPECT_EQ(accounts->count(), 3);
    EXPECT_EQ(accounts->item(2)->text(), QStringLiteral("ABC"));
    // Enter on the dialog presses Add Destination; Escape on the add box adds nothing.
    Key(d->findChild<QCheckBox*>(), Qt::Key_Return);
    // The first add box may still be a child of the dialog after closing, so the visible one is
    // taken.
    const auto boxes = d->findChildren<CAddNameDialog*>();
    CAddNameDialog* destBox = nullptr;
    for (CAddNameDialog* b : boxes)
        if (b->isVisible()) destBox = b;
    ASSERT_TRUE(destBox);
    EXPECT_EQ(destBox->windowTitle(), QStringLiteral("Add Destination"));
    Type(destBox->Edit(), QStringLiteral("nsdq"));
    Key(destBox->Edit(), Qt::Key_Escape);
    EXPECT_EQ(dests->count(), 1);
    // The same name twice: duplicates are kept, and the database below returns ARCA, NSDQ, NSDQ.
    d->AddDestination(QStringLiteral("NSDQ"));
    d->AddDestination(QStringLiteral("NSDQ"));
    // Delete with nothing selected does nothing; with A1 selected removes it.
    accounts->setCurrentItem(nullptr);
    ButtonOf(d, "Delete Selected Account")->click();
    EXPECT_EQ(accounts->count(), 3);
    accounts->setCurrentRow(0);
    ButtonOf(d, "Delete Selected Account")->click();
    EXPECT_EQ(accounts->count(), 2);
    Field<QComboBox>(d, "Account:")->setCurrentText(QStringLiteral("ABC"));
    Field<QLineEdit>(d, "Interval (minutes):")->setText(QStringLiteral("5"));
    Field<QTimeEdit>(d, "End time:")->setTime(QTime(15, 45));
    buy->setCurrentText(QStringLiteral("(Bid)"));
    d->findChild<QCheckBox*>()->setChecked(true);
    ButtonOf(d, "&OK")->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(db.Accounts(), QStringList({QStringLiteral("A2"), QStringLiteral("ABC")}));
    EXPECT_EQ(db.Destinations(true),
              QStringList({QStringLiteral("ARCA"), QStringLiteral("NSDQ"), QStringLiteral("NSDQ")}));
    // The form is loaded anew from the settings, so the checks see what OK saved and not the
    // dialog's widgets.
    const DefaultsForm f = settings.LoadDefaultsForm();
    EXPECT_EQ(f.acct, QStringLiteral("ABC"));
    EXPECT_EQ(f.interval, QStringLiteral("5"));
    EXPECT_EQ(f.end, QTime(15, 45));
    EXPECT_EQ(f.buyPrice, QStringLiteral("(Bid)"));
    EXPECT_TRUE(f.ignoreTotalQty);

    // Opened again it shows what was saved; Escape writes nothing.
    d = new CSettingsDialog(nullptr, settings, db, [&] { ++saved; });
    d->show();
    EXPECT_EQ(Field<QComboBox>(d, "Account:")->currentText(), QStringLiteral("ABC"));
    EXPECT_EQ(Field<QTimeEdit>(d, "End time:")->time(), QTime(15, 45));
    EXPECT_TRUE(d->findChild<QCheckBox*>()->isChecked());
    // 9 is typed but abandoned: the interval read back is still the 5 of the first dialog, and the
    // callback count stays 1.
    Field<QLineEdit>(d, "Interval (minutes):")->setText(QStringLiteral("9"));
    Key(d, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(settings.LoadDefaultsForm().interval, QStringLiteral("5"));
}

TEST(AboutDialog, TitleVersionAndEscape)
{
    auto* about = new CAboutDialog(nullptr);
    about->show();
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Parcelo"));
    bool version = false;
    for (QLabel* l : about->findChildren<QLabel*>())
        version = version || l->text() == QLatin1String("Version 5.5.0");
    EXPECT_TRUE(version);
    Picture(about, "parcelo-about.png");
    Key(about, Qt::Key_Escape);
    EXPECT_FALSE(about->isVisible());
}
