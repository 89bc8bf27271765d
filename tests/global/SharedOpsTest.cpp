// Multi-destination list texts, price steps of futures and the open-window lookups.
#include <gtest/gtest.h>

#include "core/cache/RegBase.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"

namespace {

// This host gives the global object fixed lists and windows in place of a real main window, and
// keeps the last status text for checking.
class ListsHost : public CWindowHost {
public:
    QStringList MultiDestListNames(char instrument) override
    {
        // The equity list mixes single, double and no brackets, and has one name in two cases, so
        // that cleaning, sorting and removal of doubles are all exercised.
        return instrument == 'E' ? QStringList{"[Zeta]", "Alpha", "[[Beta]]", "alpha"} : QStringList{"Opt"};
    }
    QList<CRegBase*> OpenWindows() override { return windows; }
    void SetStatusText(int pane, const QString& text) override { status = QString::number(pane) + u':' + text; }
    QList<CRegBase*> windows;
    QString status;
};

class SharedOpsWindow : public CRegBase {
public:
    explicit SharedOpsWindow(int type) : m_type(type) {}
    qint32 ReceiverId() const override { return m_type; }
    int WindowType() const override { return m_type; }
    int m_type;
};

TEST(SharedOpsTest, MultiDestinationListTexts)
{
    CGlobal g;
    ListsHost host;
    g.SetWindowHost(&host);
    // Brackets go, the names are sorted, each offered once in one pair of brackets.
    EXPECT_EQ(g.GetMultiDestListTexts('E'), (QStringList{"[Alpha]", "[Beta]", "[Zeta]"}));
    EXPECT_EQ(g.GetMultiDestListTexts('O'), QStringList{"[Opt]"});
    // The host would answer "Opt" for this kind too, so the empty result is the global object's
    // own decision.
    EXPECT_TRUE(g.GetMultiDestListTexts('F').isEmpty());
    // The host is declared after g and is destroyed first, so its pointer is taken back before the
    // test ends.
    g.SetWindowHost(nullptr);
}

TEST(SharedOpsTest, PriceStepsOfFutures)
{
    CGlobal g;
    g.m_defaultPriceStep = 0.05;
    g.m_futuresContracts.insert("ES", {0.25, 50});
    // ESZ0 finds its contract by the root ES. For an unknown root the price step falls back to the
    // default 0.05, but the root lookup reports zeros.
    const struct {
        const char* symbol;
        double step, rootStep, value;
    } cases[] = {{"ESZ0", 0.25, 0.25, 50}, {"NQZ0", 0.05, 0, 0}, {"IBM", 0.05, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(g.GetPriceStep(c.symbol), c.step) << c.symbol;
        // Starting at -1 shows that the lookup writes its zeros and doesn't leave the outputs
        // untouched.
        double step = -1, value = -1;
        g.GetFuturesRootInfo(c.symbol, step, value);
        EXPECT_DOUBLE_EQ(step, c.rootStep) << c.symbol;
        EXPECT_DOUBLE_EQ(value, c.value) << c.symbol;
    }
}

TEST(SharedOpsTest, OpenWindows)
{
    CGlobal g;
    ListsHost host;
    g.SetWindowHost(&host);
    // The closed window has the same type as two open ones, so only a comparison of the windows
    // themselves can tell them apart.
    SharedOpsWindow a(101), b(135), c(135), closed(135);
    host.windows = {&a, &b, &c};
    EXPECT_TRUE(g.IsOpenFrame(&c));
    EXPECT_FALSE(g.IsOpenFrame(&closed));
    EXPECT_EQ(g.FindOpenFrame(nullptr), nullptr);
    EXPECT_EQ(g.FindConnectionByAddress("10.0.0.1"), nullptr);
    g.SetStatusText(2, "Ready");
    EXPECT_EQ(host.status, "2:Ready");
    g.SetWindowHost(nullptr);
}

} // namespace
