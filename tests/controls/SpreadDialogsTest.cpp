// The formula spread dialogs: the list kept by keyboard (a spread added, replaced, refused, deleted)
// and written at once to the spreads file, the formula shown as it is typed, a name over the file's
// 50 characters refused, a file that cannot be written keeping the list open; pictures of the three
// dialogs at their size in both languages.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/frames/ModalDialog.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "controls/SpreadDialogs.h"
#include "core/cache/BaseCache.h"
#include "core/cache/RecordForm.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ListCtrl.h"

using namespace SpreadDialogsIds;

namespace {

const QString kIbmMsft = QStringLiteral("IBM:MSFT,IBM,MSFT,2,2,0,0,0,2,0.000000,1.000000,1.000000");

class SpreadDialogsTest : public MenuWindowsTest, public testing::WithParamInterface<bool> {
protected:
    SpreadDialogsTest() { chinese = GetParam(); }
    static void Save(QWidget* widget, const QString& name)
    {
        const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR");
        if (!dir.isEmpty()) widget->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
    }
    QString Suffix() const { return GetParam() ? QStringLiteral("-chi.png") : QStringLiteral("-eng.png"); }
    static QStringList FileLines()
    {
        QStringList lines;
        DataFile::ReadLines(CBaseCache::SpreadsFile, 511, lines);
        return lines;
    }
    // The add dialog's symbols as typed; the name and the formula follow on the idle pass.
    static void TypeSymbols(CSpreadDlg& dlg, const QString& one, const QString& two)
    {
        dlg.m_symbol1.SetWindowText(one);
        dlg.m_symbol2.SetWindowText(two);
        dlg.UpdatePreview();
    }
};

// "Add..." with symbols A and B and the defaults: the name A:B, the formula without terms that change
// nothing; OK writes both rows and the cache knows the new name.
TEST_P(SpreadDialogsTest, AddingAandBWritesItsLine)
{
    ASSERT_TRUE(DataFile::WriteLines(CBaseCache::SpreadsFile, {kIbmMsft}));
    Global().GetCache().LoadSpreadNames();
    QString name, preview;
    ModalScript script;
    script.Then([&](const Modal& m) {
        auto* list = dynamic_cast<CSpreadListDlg*>(m.wnd);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->List()->GetItemCount(), 1);
        PumpEvents(20);
        Save(m.widget, QStringLiteral("spread-list") + Suffix());
        list->SendMessage(WM_COMMAND, IdcSpreadAdd, 0);
        EXPECT_EQ(list->List()->GetItemCount(), 2);
        list->List()->SetFocus();
        KeyTo(m.widget, Qt::Key_Return);
    });
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CSpreadDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        TypeSymbols(*dlg, QStringLiteral("A"), QStringLiteral("B"));
        name = dlg->GetDlgItemText(IdcSpreadNameText);
        preview = dlg->GetDlgItemText(IdcSpreadPreview);
        PumpEvents(20);
        Save(m.widget, QStringLiteral("spread-add") + Suffix());
        KeyTo(m.widget, Qt::Key_Return);
    });
    CSpreadListDlg::RunEditor(frame);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(name, "A:B");
    if (!GetParam()) {
        EXPECT_EQ(preview, "(<A Last>) - (<B Last>)");
    }
    EXPECT_EQ(FileLines(), QStringList({kIbmMsft, "A:B,A,B,2,2,0,0,0,2,0.000000,1.000000,1.000000"}));
    EXPECT_TRUE(Global().GetCache().IsSpreadSymbol(u"A:B"));
}

// A name of two 30-character symbols (61 characters) is refused with a message and the dialog stays;
// "Change..." then gives a short name, which is taken. An existing name asks first: No keeps the
// dialog, Yes replaces the row in its place.
TEST_P(SpreadDialogsTest, LongNamesAreRefusedAndAnExistingNameIsReplacedOnYes)
{
    ASSERT_TRUE(DataFile::WriteLines(CBaseCache::SpreadsFile, {kIbmMsft}));
    const QString legA(30, u'A'), legB(30, u'B');
    QStringList boxes;
    int longName = 0;
    bool stayed = false, stayedOnNo = false;
    std::vector<CSpreadRow> rows;
    ModalScript script;
    script.Then([&](const Modal& m) {
        auto* list = static_cast<CSpreadListDlg*>(m.wnd);
        list->SendMessage(WM_COMMAND, IdcSpreadAdd, 0);
        rows = list->Rows();
        KeyTo(m.widget, Qt::Key_Escape);
    });
    script.Then([&](const Modal& m) {
        auto* add = dynamic_cast<CSpreadDlg*>(m.wnd);
        ASSERT_NE(add, nullptr);
        TypeSymbols(*add, legA, legB);
        longName = int(add->GetDlgItemText(IdcSpreadNameText).size());
        KeyTo(m.widget, Qt::Key_Return); // refused
        stayed = m.widget->isVisible();
        add->SendMessage(WM_COMMAND, IdcSpreadChangeName, 0);
        add->SendMessage(WM_COMMAND, IDOK, 0); // the replace question: No
        stayedOnNo = m.widget->isVisible();
        add->SendMessage(WM_COMMAND, IDOK, 0); // the replace question: Yes
    });
    script.ThenAnswer(boxes, IDOK);
    script.Then([&](const Modal& m) {
        auto* names = dynamic_cast<CSpreadNameDlg*>(m.wnd);
        ASSERT_NE(names, nullptr);
        boxes << names->m_prefix.GetWindowText();
        PumpEvents(20);
        Save(m.widget, QStringLiteral("spread-name") + Suffix());
        names->m_prefix.SetWindowText(QStringLiteral("IBM"));
        names->m_suffix.SetWindowText(QStringLiteral(" MSFT "));
        KeyTo(m.widget, Qt::Key_Return);
    });
    script.ThenAnswer(boxes, IDNO);
    script.ThenAnswer(boxes, IDYES);
    CSpreadListDlg::RunEditor(frame);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(longName, 61);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(stayedOnNo);
    ASSERT_EQ(boxes.size(), 4);
    EXPECT_EQ(boxes[1], legA) << "the prefix is the name up to its colon";
    if (!GetParam()) {
        EXPECT_EQ(boxes[0], "A spread name can have at most 50 characters.");
        EXPECT_EQ(boxes[2], QStringLiteral("%1:%2 already exists.\n\nAre you sure you want to override the existing "
                                           "version?")
                                .arg(legA, legB));
    }
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "IBM:MSFT");
    EXPECT_EQ(rows[0].leg1, legA);
    EXPECT_EQ(FileLines(), QStringList({kIbmMsft})) << "Escape writes nothing";
}

// A spreads file that cannot be written (a folder stands in its place): the list says so and stays
// open with the trader's rows; Cancel then leaves.
TEST_P(SpreadDialogsTest, AFileThatCannotBeWrittenKeepsTheListOpen)
{
    ASSERT_TRUE(QDir().mkdir(CBaseCache::SpreadsFile));
    QString box;
    bool stillOpen = false;
    ModalScript script;
    script.Then([&](const Modal& m) {
        m.wnd->SendMessage(WM_COMMAND, IdcSpreadAdd, 0);
        m.wnd->SendMessage(WM_COMMAND, IDOK, 0); // the write fails
        stillOpen = m.widget->isVisible() && static_cast<CSpreadListDlg*>(m.wnd)->Rows().size() == 1;
        KeyTo(m.widget, Qt::Key_Escape);
    });
    script.Then([&](const Modal& m) {
        TypeSymbols(*dynamic_cast<CSpreadDlg*>(m.wnd), QStringLiteral("A"), QStringLiteral("B"));
        KeyTo(m.widget, Qt::Key_Return);
    });
    script.ThenAnswer(box, IDOK);
    CSpreadListDlg::RunEditor(frame);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(stillOpen);
    if (!GetParam()) {
        EXPECT_EQ(box, "Unable to open .\\$JuxSpreads.dat.");
    }
    EXPECT_TRUE(QFileInfo(CBaseCache::SpreadsFile).isDir());
}

// Delete All asks: No keeps every row, Yes empties the list and the command goes grey; Delete takes
// the selected row. Editing keeps the name and the symbols (their controls are disabled).
TEST_P(SpreadDialogsTest, DeleteAllAsksAndEditingKeepsTheNameAndSymbols)
{
    ASSERT_TRUE(
        DataFile::WriteLines(CBaseCache::SpreadsFile,
                             {kIbmMsft, QStringLiteral("SPY-QQQ,SPY,QQQ,2,2,0,0,0,0,10.000000,1.000000,1.000000")}));
    CSpreadListDlg list;
    bool symbolsEnabled = true, changeEnabled = true;
    ModalScript script;
    std::vector<CSpreadRow> edited;
    QString equation;
    script.Then([&](const Modal& m) {
        m.wnd->SendMessage(WM_COMMAND, IdcSpreadEdit, 0);
        edited = list.Rows();
        equation = list.List()->GetItemText(0, 1);
        m.wnd->SendMessage(WM_COMMAND, IdcSpreadDeleteAll, 0);
        EXPECT_EQ(list.Rows().size(), 2u);
        m.wnd->SendMessage(WM_COMMAND, IdcSpreadDeleteAll, 0);
        EXPECT_TRUE(list.Rows().empty());
        list.SendMessage(WM_KICKIDLE, 0, 0);
        EXPECT_FALSE(list.GetDlgItem(IdcSpreadDeleteAll)->IsWindowEnabled());
        KeyTo(m.widget, Qt::Key_Escape);
    });
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CSpreadDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        symbolsEnabled = dlg->m_symbol1.IsWindowEnabled() || dlg->m_symbol2.IsWindowEnabled();
        changeEnabled = dlg->GetDlgItem(IdcSpreadChangeName)->IsWindowEnabled();
        dlg->m_symbol1.SetWindowText(QStringLiteral("XYZ"));
        dlg->m_operator.SetCurSel(1); // plus
        dlg->m_constant.SetWindowText(QStringLiteral("2.5"));
        dlg->SendMessage(WM_COMMAND, IDOK, 0);
    });
    script.Then([&](const Modal& m) { m.End(IDNO); });
    script.Then([&](const Modal& m) { m.End(IDYES); });
    DoModalDialog(list);
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(edited.size(), 2u);
    EXPECT_EQ(edited[0].name, "IBM:MSFT");
    EXPECT_EQ(edited[0].leg1, "IBM");
    EXPECT_EQ(edited[0].combine, 1);
    if (!GetParam()) {
        EXPECT_EQ(equation, "[(<IBM Last>) + (<MSFT Last>)] + 2.5");
    }
    EXPECT_FALSE(symbolsEnabled);
    EXPECT_FALSE(changeEnabled);
    EXPECT_EQ(FileLines().size(), 2) << "Escape writes nothing";
}

INSTANTIATE_TEST_SUITE_P(Languages, SpreadDialogsTest, testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Chinese") : std::string("English"); });

} // namespace
