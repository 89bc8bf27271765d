// The bridges' windows take their texts from the bundle of orvix's language: English without one
// and with BridgeRes_ENG, Chinese with BridgeRes_CHI, no English word left but product names; the
// About box on the window's pop-up menu; the day log stays in English.
#include <QAction>
#include <QLabel>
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

TEST(BridgeTexts, WindowsInEnglishAndChinese)
{
    const struct {
        const char* bundle;
        const char* quoteServer;
        const char* dataManager;
        const char* about;
        bool english;
    } cases[] = {
        {nullptr, "Quote Server:", "Data Manager:", "&About Quillon...", true},
        {"BridgeRes_ENG", "Quote Server:", "Data Manager:", "&About Quillon...", true},
        {"BridgeRes_CHI", "行情服务器:", "数据管理器:", "关于 Quillon(&A)...", false},
    };
    for (const auto& c : cases) {
        if (c.bundle)
            ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/") + QLatin1String(c.bundle)));
        else
            UnloadResourceLibrary();
        CBridgeWindow tessaro(QStringLiteral("Tessaro"), false);
        CQuillonWindow quillon(false);
        EXPECT_TRUE(Texts(tessaro).contains(QString::fromUtf8(c.quoteServer)))
            << Texts(tessaro).join('|').toStdString();
        const QStringList lines = Texts(quillon);
        EXPECT_EQ(lines.size(), 7) << lines.join('|').toStdString(); // six servers and the About entry
        EXPECT_TRUE(lines.contains(QString::fromUtf8(c.dataManager))) << lines.join('|').toStdString();
        EXPECT_TRUE(lines.contains(QString::fromUtf8(c.about))) << lines.join('|').toStdString();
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
