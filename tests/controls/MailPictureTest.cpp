// The mail cell in each of its forms (a pane of the dark status bar, a pane of a plain status bar,
// the order windows' label, a dialog's static): the mail picture, "M" in white on blue while mail
// waits, no text on the dark pane when not.
#include <QLabel>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/MailPictureCheck.h"
#include "common/TestWait.h"
#include "controls/JuxStatusBar.h"
#include "controls/MailStatic.h"
#include "platform/Resources.h"
#include "platformgui/StatusBar.h"

namespace {

class MailPictureTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadTestLanguage(false));
        ASSERT_TRUE(host.Create({}, WS_OVERLAPPEDWINDOW, QRect(0, 0, 320, 120), nullptr, 0));
        host.ShowWindow(SW_SHOW);
    }
    CWnd host;
};

TEST_F(MailPictureTest, EveryFormOfTheCellShowsTheMailPictureAndTheLetterWhileMailWaits)
{
    ASSERT_FALSE(MailPicture::Of(true).picture.isNull());
    ASSERT_FALSE(MailPicture::Of(false).picture.isNull());
    EXPECT_EQ(MailPicture::Of(true).text, "M");
    EXPECT_EQ(MailPicture::Of(true).back, QColor(0, 114, 198));
    EXPECT_EQ(MailPicture::Of(true).textColour, QColor(255, 255, 255));
    EXPECT_EQ(MailPicture::Of(false).text, "");
    EXPECT_EQ(MailPicture::Of(false).back, QColor(45, 45, 45));

    CJuxStatusBar dark;
    CStatusBar plain;
    CMailStatic label;
    CStatic dialogStatic;
    static const UINT ids[] = {0, 59144};
    for (CStatusBar* bar : {static_cast<CStatusBar*>(&dark), &plain}) {
        ASSERT_TRUE(bar->Create(&host));
        ASSERT_TRUE(bar->SetIndicators(ids, 2));
        bar->SetPaneInfo(1, 59144, SBPS_NORMAL, 15);
    }
    dark.GetWidget()->setGeometry(0, 0, 300, 22);
    plain.GetWidget()->setGeometry(0, 30, 300, 22);
    ASSERT_TRUE(label.Create(QString(), WS_CHILD | WS_VISIBLE, QRect(0, 60, 18, 18), &host, 5));
    ASSERT_TRUE(dialogStatic.Create(QString(), WS_CHILD | WS_VISIBLE | SS_CENTER, QRect(40, 60, 22, 18), &host, 6));
    PumpEvents(10);

    const struct {
        const char* name;
        std::function<void(bool)> show;
        std::function<QString()> text;
        std::function<QImage()> grab;
    } cells[] = {
        {"the dark status bar's pane", [&](bool on) { dark.SetPaneMail(1, on); }, [&] { return dark.GetPaneText(1); },
         [&] { return dark.GetWidget()->grab(dark.GetItemRect(1)).toImage(); }},
        {"a plain status bar's pane", [&](bool on) { plain.SetPaneMail(1, on); }, [&] { return plain.GetPaneText(1); },
         [&] { return plain.GetPaneLabel(1)->grab().toImage(); }},
        {"the order windows' label", [&](bool on) { label.ShowMail(on); }, [&] { return label.GetWindowText(); },
         [&] { return label.GetWidget()->grab().toImage(); }},
        {"a dialog's static", [&](bool on) { MailPicture::ShowIn(dialogStatic, on); },
         [&] { return dialogStatic.GetWindowText(); }, [&] { return dialogStatic.GetWidget()->grab().toImage(); }},
    };
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.name);
        for (const bool on : {true, false, true}) {
            cell.show(on);
            PumpEvents(5);
            EXPECT_EQ(cell.text(), on ? "M" : "");
            const QImage image = cell.grab();
            EXPECT_TRUE(CellShowsMailPicture(image, on))
                << (on ? "mail waits" : "no mail") << " " << image.width() << "x" << image.height();
            // Around the picture the cell has the indicator's colour.
            const QRgb back = (on ? QColor(0, 114, 198) : QColor(45, 45, 45)).rgb() & 0xFFFFFF;
            int backs = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    backs += (image.pixel(x, y) & 0xFFFFFF) == back;
            EXPECT_GE(backs, 8);
        }
    }
    EXPECT_EQ(dark.GetPaneMail(1), 1);
    EXPECT_EQ(dark.GetPaneMail(0), -1);
    EXPECT_EQ(label.MailShown(), 1);
    EXPECT_FALSE(label.ShowMail(true)); // nothing to redraw
}

// A cell wide enough for both shows the letter after the picture.
TEST_F(MailPictureTest, AWideCellWritesTheLetterAfterThePicture)
{
    const QFont font(QStringLiteral("Segoe UI"), 9);
    const QImage wide = MailPicture::Render(QSize(40, 18), true, font, QColor()).toImage();
    const QImage narrow = MailPicture::Render(QSize(18, 18), true, font, QColor()).toImage();
    // Ink of the letter (white on blue) right of the centred picture and letter's picture part.
    const auto whiteRight = [](const QImage& image) {
        int white = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 24; x < image.width(); ++x)
                white += qRed(image.pixel(x, y)) > 128;
        return white;
    };
    EXPECT_TRUE(CellShowsMailPicture(wide, true));
    EXPECT_TRUE(CellShowsMailPicture(narrow, true));
    EXPECT_GT(whiteRight(wide), 3);
}

} // namespace
