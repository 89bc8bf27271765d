// The hyperlink: it opens its link only through the URL opener (a stand-in here, so no process
// can start), becomes visited on success, only beeps on failure, tells the parent when asked,
// falls back between link and text, and colours itself for hover.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "common/WidgetKeys.h"
#include "controls/HyperLink.h"

namespace {
class HyperLinkParent : public CWnd {
public:
    HyperLinkParent()
    {
        MapMessage(CXHyperLink::ClickedMessage(), [this](WPARAM id, LPARAM) {
            clicked.append(int(id));
            return LRESULT(0);
        });
    }
    QList<int> clicked;
};

class HyperLinkTest : public testing::Test {
protected:
    void SetUp() override
    {
        CXHyperLink::SetUrlOpener([this](const QUrl& url) {
            opened.append(url);
            return succeed;
        });
        ASSERT_TRUE(parent.Create(QString(), WS_OVERLAPPEDWINDOW, QRect(0, 0, 300, 100), nullptr, 0));
        parent.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        CXHyperLink::SetUrlOpener(nullptr);
        parent.DestroyWindow();
    }
    void Make(CXHyperLink& link, const QString& text, const QString& url = QString())
    {
        link.SetLink(url);
        ASSERT_TRUE(link.Create(text, WS_CHILD | WS_VISIBLE, QRect(10, 10, 250, 20), &parent, 1201));
    }
    void Click(CXHyperLink& link) { LeftClickAt(link.GetWidget(), QPointF(2, 2)); }

    HyperLinkParent parent;
    QList<QUrl> opened;
    bool succeed = true;
};

TEST_F(HyperLinkTest, AClickOpensTheLinkThroughTheOpenerOnly)
{
    CXHyperLink link;
    Make(link, QStringLiteral("Orvix on the web"), QStringLiteral("https://www.example.com/orvix"));
    EXPECT_EQ(link.CurrentTextColour(), QColor(88, 184, 254));
    Click(link);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://www.example.com/orvix")));
    EXPECT_TRUE(link.IsVisited());
    EXPECT_EQ(link.CurrentTextColour(), QColor(255, 80, 255));
    EXPECT_TRUE(parent.clicked.isEmpty()); // notify parent is off
}

TEST_F(HyperLinkTest, ShellTextIsNeverACommand)
{
    // A link is handed over whole as one URL: nothing is split into a command line.
    EXPECT_TRUE(CXHyperLink::OpenLink(QStringLiteral("https://example.com/a b; rm -rf ~")));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].host(), QStringLiteral("example.com"));
    EXPECT_EQ(opened[0].path(), QStringLiteral("/a b; rm -rf ~"));
    // A text that is no URL is not opened at all.
    EXPECT_FALSE(CXHyperLink::OpenLink(QStringLiteral("\"x\" & calc.exe %1")));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(CXHyperLink::OpenLink(QString())); // an empty link counts as opened
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(HyperLinkTest, OnlyWebLinksOpen)
{
    const struct {
        const char* link;
        bool opens;
    } cases[] = {
        {"http://example.com/a", true}, {" https://example.com/b ", true},  {"HTTPS://example.com/c", true},
        {"www.example.com", true},      {"ftp://example.com/f", false},     {"file:///etc/passwd", false},
        {"javascript:alert(1)", false}, {"data:text/html,<b>x</b>", false}, {"mailto:someone@example.com", false},
        {"smb://host/share", false},
    };
    for (const auto& c : cases) {
        opened.clear();
        EXPECT_EQ(CXHyperLink::OpenLink(QString::fromLatin1(c.link)), c.opens) << c.link;
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0) << c.link;
    }
}

TEST_F(HyperLinkTest, AFailedOpenLeavesItUnvisitedAndTheParentStillHears)
{
    succeed = false;
    CXHyperLink link;
    Make(link, QStringLiteral("www.example.com"));
    link.SetNotifyParent(true);
    Click(link);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_FALSE(link.IsVisited());
    EXPECT_EQ(parent.clicked, QList<int>({1201}));
}

TEST_F(HyperLinkTest, LinkAndTextStandInForEachOther)
{
    CXHyperLink bare;
    Make(bare, QString(), QStringLiteral("https://example.com/a"));
    EXPECT_EQ(bare.GetWindowText(), QStringLiteral("https://example.com/a"));
    CXHyperLink textOnly;
    Make(textOnly, QStringLiteral("https://example.com/b"));
    EXPECT_EQ(textOnly.GetLink(), QStringLiteral("https://example.com/b"));
    // Fitted to its text: narrower than the rectangle it was given.
    EXPECT_LT(textOnly.GetWidget()->width(), 250);
    EXPECT_GT(textOnly.GetWidget()->width(), 20);
    // A disabled link counts a click as followed without opening anything.
    textOnly.EnableLink(false);
    Click(textOnly);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(textOnly.IsVisited());
}

TEST_F(HyperLinkTest, HoverColoursAtOnce)
{
    CXHyperLink link;
    Make(link, QStringLiteral("link"));
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(link.GetWidget(), &move);
    EXPECT_TRUE(link.IsMouseOver());
    EXPECT_EQ(link.CurrentTextColour(), QColor(0, 114, 198));
    EXPECT_EQ(link.GetLabel()->palette().color(QPalette::WindowText), QColor(0, 114, 198));
    link.SetLinkColours(Qt::red, Qt::green);
    EXPECT_EQ(link.GetHoverColour(), QColor(0, 114, 198));
}

} // namespace
