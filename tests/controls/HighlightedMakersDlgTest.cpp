// The "Highlighted Makers" list dialog driven by keyboard: the makers handed in, added (refused when
// empty or listed already, whatever the case), deleted one by one or all at once, and handed back in
// the list's order on OK only; and its picture in both languages.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "common/DialogKeys.h"
#include "common/SharedPictures.h"
#include "controls/HighlightedMakersDlg.h"
#include "platform/ResourceIds.h"
#include "platformgui/IdleUpdate.h"
#include "platformgui/ListBox.h"

namespace {

// Runs CSpecificEcnsDlg modally and works it from steps queued in a ModalScript. The steps and the
// answers to message boxes must be queued before DoModal, which returns only when the dialog has
// closed; the result, the box texts and m_arrMakers are checked after that. Inside a step, Type
// feeds the focused field and Listed reads the list box back in its shown order.
class SpecificEcnsDlgTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadTestLanguage(false)); }
    // Sends to whatever has the focus, so the field must be focused first. Qt's key codes for
    // letters are the upper-case ones, while the text keeps the case given: 'e' goes out as Key_E
    // with text "e".
    static void Type(const Modal& m, const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(m.widget->focusWidget(), &press);
        }
    }
    static QStringList Listed(const Modal& m)
    {
        auto* list = m.wnd->GetDlgItemAs<CListBox>(CSpecificEcnsDlg::IdList);
        QStringList out;
        for (int i = 0; i < list->GetCount(); ++i) out << list->GetText(i);
        return out;
    }

    ModalScript script;
};

TEST_F(SpecificEcnsDlgTest, AddRefuseDeleteAndHandBackByKeyboard)
{
    CSpecificEcnsDlg dlg;
    // Out of order and with an empty entry, which the list must drop: three go in, and ARCA and
    // NSDQ are shown, sorted.
    dlg.m_arrMakers = {QStringLiteral("NSDQ"), QString(), QStringLiteral("ARCA")};
    QStringList boxes;
    script.Then([&](const Modal& m) {
        EXPECT_EQ(m.widget->windowTitle(), "Highlighted Makers");
        EXPECT_FALSE(m.wnd->GetDlgItem(CSpecificEcnsDlg::IdDestination)->IsWindowVisible());
        EXPECT_EQ(Listed(m), (QStringList{"ARCA", "NSDQ"}));
        TabTo(m, CSpecificEcnsDlg::IdMaker);
        Type(m, QStringLiteral("edgx"));
        KeyTo(m.widget, Qt::Key_Return); // Add is the default button
        EXPECT_EQ(Listed(m), (QStringList{"ARCA", "EDGX", "NSDQ"}));
        EXPECT_TRUE(m.wnd->GetDlgItemText(CSpecificEcnsDlg::IdMaker).isEmpty());
        // No TabTo is needed, as the focus is still in the maker field after an add. Return now
        // brings up the message box, which the answer queued below closes.
        Type(m, QStringLiteral("arca"));
        KeyTo(m.widget, Qt::Key_Return);
        EXPECT_EQ(Listed(m).size(), 3) << "a maker listed already is refused";
        TabTo(m, CSpecificEcnsDlg::IdList);
        // Home moves to the first entry, so Delete hits ARCA.
        KeyTo(m.widget, Qt::Key_Home);
        KeyTo(m.widget, Qt::Key_Delete); // ARCA
        EXPECT_EQ(Listed(m), (QStringList{"EDGX", "NSDQ"}));
        // Waits 20 ms longer than the shortest idle interval, giving an idle update time to run
        // before OK is reached.
        PumpEvents(IdleMinIntervalMs + 20);
        TabTo(m, IDOK);
        KeyTo(m.widget, Qt::Key_Space);
    });
    script.ThenAnswer(boxes, IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(boxes, QStringList{"Market maker is already in list."});
    EXPECT_EQ(dlg.m_arrMakers, (QStringList{"EDGX", "NSDQ"}));
}

TEST_F(SpecificEcnsDlgTest, DeleteAllAsksAndCancelHandsNothingBack)
{
    CSpecificEcnsDlg dlg;
    dlg.m_strCaption = QStringLiteral("Highlighted Exchanges");
    dlg.m_arrMakers = {QStringLiteral("NSDQ"), QStringLiteral("ARCA")};
    QStringList asked;
    script.Then([&](const Modal& m) {
        EXPECT_EQ(m.widget->windowTitle(), "Highlighted Exchanges");
        // Each call asks once and takes the next queued answer: IDNO for the first, IDYES for the
        // second.
        static_cast<CSpecificEcnsDlg*>(m.wnd)->OnDeleteAll();
        EXPECT_EQ(Listed(m).size(), 2) << "No keeps the list";
        static_cast<CSpecificEcnsDlg*>(m.wnd)->OnDeleteAll();
        EXPECT_TRUE(Listed(m).isEmpty());
        KeyTo(m.widget, Qt::Key_Escape);
    });
    script.ThenAnswer(asked, IDNO);
    script.ThenAnswer(asked, IDYES);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(asked, (QStringList{"Are you sure you want to delete all of the entries?",
                                  "Are you sure you want to delete all of the entries?"}));
    // Still in the order handed in, not the sorted order of the list, and not empty although the
    // list was cleared: Cancel leaves the member untouched.
    EXPECT_EQ(dlg.m_arrMakers, (QStringList{"NSDQ", "ARCA"}));
}

#if ORVIX_PICTURES
using SpecificEcnsPictureTest = LanguagePictureTest;

TEST_P(SpecificEcnsPictureTest, Picture)
{
    CSpecificEcnsDlg dlg;
    dlg.m_arrMakers = {QStringLiteral("NSDQ"), QStringLiteral("ARCA"), QStringLiteral("EDGX")};
    // The language is part of the name, so the two pictures do not overwrite each other.
    ShowAndSavePicture(dlg, CSpecificEcnsDlg::TemplateId, nullptr, QStringLiteral("specificecns-") + Lang());
    dlg.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Languages, SpecificEcnsPictureTest, testing::Values(false, true), LanguageCase);
#endif

} // namespace
