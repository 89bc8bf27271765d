// The bridges' windows take their texts from the bundle of orvix's language: English without one
// and with BridgeRes_ENG, Chinese with BridgeRes_CHI, no English word left but product names; the
// About box on the window's pop-up menu, with the bundle's OK; the day log stays in English.
#include <QAction>
#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "bridges/common/BridgeIds.h"
#include "bridges/common/BridgeTexts.h"
#include "bridges/common/BridgeWindow.h"
#include "bridges/quillon/QuillonWindow.h"
#include "platform/Resources.h"

namespace {

QStringList Texts(const QWidget& window)
{
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (!label->text().isEmpty()) texts << label->text();
    for (const QAction* action : window.actions())
        texts << action->text();
    return texts;
}

// Both windows have a caption with a minimise button, no maximise button and a size the trader cannot change.
TEST(BridgeWindows, NoMaximiseButtonAndAFixedSize)
{
    CBridgeWindow tessaro(QStringLiteral("Tessaro"), false);
    CBridgeWindow tessaroAdmin(QStringLiteral("Tessaro"), true);
    CQuillonWindow quillon(false);
    for (QWidget* w : {static_cast<QWidget*>(&tessaro), static_cast<QWidget*>(&tessaroAdmin),
                       static_cast<QWidget*>(&quillon)}) {
        w->show();
        const Qt::WindowFlags flags = w->windowFlags();
        EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(w->minimumSize(), w->maximumSize());
    }
}

TEST(BridgeTexts, WindowsInEnglishAndChinese)
{
    const struct {
        const char* bundle;
        const char* quoteServer;
        const char* dataManager;
        const char* about;
        const char* aboutTitle;
        const char* ok;
        bool english;
    } cases[] = {
        {nullptr, "Quote Server:", "Data Manager:", "&About Quillon...", "About Quillon", "OK", true},
        {"BridgeRes_ENG", "Quote Server:", "Data Manager:", "&About Quillon...", "About Quillon", "OK", true},
        {"BridgeRes_CHI", "行情服务器:", "数据管理器:", "关于 Quillon(&A)...", "关于 Quillon", "确定", false},
    };
    for (const auto& c : cases) {
        if (c.bundle)
            ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/") + QLatin1String(c.bundle)));
        else
            UnloadResourceLibrary();
        CBridgeWindow tessaro(QStringLiteral("Tessaro"), false);
        // Connected: the trader's id before the name, or the name alone when it has none.
        tessaro.ShowConnected(QStringLiteral("TRADER1"));
        EXPECT_EQ(tessaro.windowTitle(), QStringLiteral("TRADER1 - Tessaro"));
        tessaro.ShowConnected(QString());
        EXPECT_EQ(tessaro.windowTitle(), QStringLiteral("Tessaro"));
        CQuillonWindow quillon(false);
        EXPECT_TRUE(Texts(tessaro).contains(QString::fromUtf8(c.quoteServer)))
            << Texts(tessaro).join('|').toStdString();
        const QStringList lines = Texts(quillon);
        EXPECT_EQ(lines.size(), 7) << lines.join('|').toStdString(); // six servers and the About entry
        EXPECT_TRUE(lines.contains(QString::fromUtf8(c.dataManager))) << lines.join('|').toStdString();
        EXPECT_TRUE(lines.contains(QString::fromUtf8(c.about))) << lines.join('|').toStdString();
        // The pop-up menu's entry opens the About box, which does not block.
        ASSERT_EQ(quillon.actions().size(), 1);
        quillon.actions().front()->trigger();
        QMessageBox* box = quillon.findChild<QMessageBox*>();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isModal());
        EXPECT_EQ(box->windowTitle(), QString::fromUtf8(c.aboutTitle));
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->buttons().front()->text(), QString::fromUtf8(c.ok));
        box->close();
        const QString about = BridgeTexts::AboutText(QStringLiteral("Quillon"), IDS_BRIDGE_ABOUT_SERVICE_Q, "x");
        EXPECT_TRUE(about.contains(QLatin1String(BridgeTexts::Version)));
        if (!c.english) {
            // No English word left: only the product names and the menu's letter.
            static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
            for (QString text : lines + QStringList{about}) {
                text.remove(QStringLiteral("Quillon"))
                    .remove(QStringLiteral("Orvix"))
                    .remove(QStringLiteral("Version"));
                EXPECT_FALSE(text.contains(word)) << text.toStdString();
            }
        }
    }
    UnloadResourceLibrary();
}

} // namespace
