// A strip of order fields as an order window holds them: keyed by keyboard alone (a letter picks
// the side and the focus moves on, a quantity letter moves on), and grabbed to a picture in
// English and Chinese.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>

#include "common/AppTestUtil.h"
#include "common/SharedPictures.h"
#include "controls/EditCombos.h"
#include "controls/ListCombos.h"
#include "platformgui/Static.h"
#include "tests/controls/EditTestUtil.h"

namespace {

enum EditStripIds { IdSide = 500, IdQty, IdSymbol, IdPrice, IdType, IdTif, IdDest, IdCurrency, IdAccount };

// The fields of an order strip; the window moves on after each choice of a list combo.
class EditStrip : public CEditTestHost {
public:
    CBuySellCombo side;
    CQtyCombo qty;
    CSymbolCombo symbol;
    CPriceCombo price;
    CTypeCombo type;
    CTifCombo tif;
    CDestCombo dest;
    CCurrencyCombo currency;
    CAcctCombo account;
    std::vector<std::unique_ptr<CStatic>> labels;

    EditStrip()
    {
        MoveWindow(40, 40, 800, 56);
        struct Field {
            CBaseCombo* combo;
            int id;
            quint32 kind;
            int width;
            const char* label;
        } fields[] = {
            {&side, IdSide, CBS_DROPDOWNLIST, 70, "Side"},     {&qty, IdQty, CBS_DROPDOWN, 70, "Qty"},
            {&symbol, IdSymbol, CBS_DROPDOWN, 80, "Symbol"},   {&price, IdPrice, CBS_DROPDOWN, 100, "Price"},
            {&type, IdType, CBS_DROPDOWNLIST, 90, "Type"},     {&tif, IdTif, CBS_DROPDOWNLIST, 64, "TIF"},
            {&dest, IdDest, CBS_DROPDOWNLIST, 80, "Route"},    {&currency, IdCurrency, CBS_DROPDOWNLIST, 64, "Ccy"},
            {&account, IdAccount, CBS_DROPDOWN, 90, "Account"}};
        int x = 6;
        for (const Field& f : fields) {
            auto label = std::make_unique<CStatic>();
            label->Create(QLatin1String(f.label), WS_CHILD | WS_VISIBLE, QRect(x, 4, f.width, 16), this, 0);
            labels.push_back(std::move(label));
            EXPECT_TRUE(f.combo->Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | f.kind,
                                        QRect(x, 22, f.width, 200), this, f.id));
            // As a dialog template places it: the closed box at its own height.
            f.combo->GetWidget()->resize(f.width, f.combo->GetWidget()->sizeHint().height());
            f.combo->SetDroppedHeight(200);
            x += f.width + 6;
        }
        side.FillSides(true);
        price.FillPriceList(true);
        type.FillStopTypes(false, false, true, false);
        tif.FillTifs();
        for (const char* d : {"ARCA", "NASDAQ", "NYSE"})
            dest.AddString(QLatin1String(d));
        currency.FillCurrencies();
        for (const char* a : {"ABC1", "ABD2"})
            account.AddString(QLatin1String(a));
        qty.GetEdit().SetGroupThousands(true);
    }

protected:
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELENDOK)
            if (auto* combo = dynamic_cast<CBaseCombo*>(CWnd::FromHandle(HWND(lParam)))) combo->FocusNext();
        return CEditTestHost::OnWndMsg(message, wParam, lParam, pResult);
    }
};

// Types into whatever has the keyboard now.
void EditStripType(const QString& chars)
{
    for (QChar c : chars) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        EditType(w, QString(c));
        // What the key posted, and what that posted in turn.
        for (int i = 0; i < 3; ++i)
            PumpMessages();
    }
}

} // namespace

TEST(EditStrip, KeyedByKeyboardAlone)
{
    EditStrip strip;
    strip.side.SetFocus();
    strip.Pump();
    EditStripType(QStringLiteral("s")); // SELL, on to the quantity
    EXPECT_EQ(strip.side.GetWindowText(), QStringLiteral("SELL"));
    EXPECT_EQ(CWnd::GetFocus(), &strip.qty.GetEdit());
    EditStripType(QStringLiteral("12k")); // 12000, on to the symbol
    EXPECT_EQ(strip.qty.GetWindowText(), QStringLiteral("12,000"));
    EXPECT_EQ(CWnd::GetFocus(), &strip.symbol.GetEdit());
    EditStripType(QStringLiteral("ibm"));
    EXPECT_EQ(strip.symbol.GetWindowText(), QStringLiteral("IBM"));
    strip.price.SetFocus();
    strip.Pump();
    EXPECT_EQ(CWnd::GetFocus(), &strip.price.GetEdit());
    EditStripType(QStringLiteral("b")); // (Bid), on to the type
    EXPECT_EQ(strip.price.GetWindowText(), QStringLiteral("(Bid)"));
    EXPECT_EQ(CWnd::GetFocus(), &strip.type);
    EditStripType(QStringLiteral("l")); // STP LMT, on to the time in force
    EXPECT_EQ(strip.type.GetWindowText(), QStringLiteral("STP LMT"));
    EditStripType(QStringLiteral("i")); // IOC, on to the route
    EXPECT_EQ(strip.tif.GetWindowText(), QStringLiteral("IOC"));
    EXPECT_EQ(CWnd::GetFocus(), &strip.dest);
    EditStripType(QStringLiteral("ny"));
    EXPECT_EQ(strip.dest.GetWindowText(), QStringLiteral("NYSE"));
}

#if ORVIX_PICTURES
TEST(EditStrip, GrabbedToPng)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    InEachLanguage([&](bool chinese, const QString& lang) {
        EditStrip strip;
        strip.side.SetCurSel(0);
        strip.qty.SetWindowText(QStringLiteral("12,000"));
        strip.symbol.SetWindowText(QStringLiteral("IBM"));
        strip.price.SetWindowText(strip.price.GetLBText(1) + QStringLiteral(" + .05"));
        strip.type.SetCurSel(1);
        strip.tif.SetCurSel(0);
        strip.dest.SetCurSel(2);
        strip.currency.SetCurSel(1);
        strip.account.SetWindowText(QStringLiteral("ABC1"));
        strip.Pump();
        EXPECT_TRUE(strip.GetWidget()->grab().save(dir + (chinese ? "/EditStrip_CHI.png" : "/EditStrip_ENG.png")));
    });
}
#endif
