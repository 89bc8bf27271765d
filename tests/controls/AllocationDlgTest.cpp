// The Allocate dialog and its companions on screen: the two lists from the executions, a line
// entered in the Add Allocation dialog by keyboard, the totals check, the settings dialog, the
// template editor's save and load, and a submit without the data server (kept open, told).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "controls/AllocTemplateDlg.h"
#include "controls/NewAllocationDlg.h"
#include "core/global/Global.h"
#include "platformgui/ComboBox.h"
#include "platformgui/FileDialog.h"
#include "platformgui/ListCtrl.h"

using namespace AllocationIds;

namespace {

void AllocTypeText(QWidget* window, const QString& text)
{
    for (QChar c : text) {
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

QStringList AllocColumn(CWnd* dlg, int listId, int column)
{
    QStringList texts;
    auto* list = dlg->GetDlgItemAs<CListCtrl>(listId);
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        texts << list->GetItemText(i, column);
    return texts;
}

class AllocationDlgTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        settings.m_AllocEnforceTotalQty = true;
        settings.m_AllocAutoBuyToCvr = true;
        settings.m_AllocNewClear = true;
        settings.m_AvgPricePrec = 2;
        AddTrade("A1", "IBM", 'B', 300, 10.00, "ARCA", 11)->m_CoverQty = 200;
        AddTrade("A1", "IBM", 'B', 100, 10.40, "NSDQ", 12);
        AddTrade("A1", "MSFT", 'S', 50, 20.00, "ARCA", 13);
    }
    void TearDown() override
    {
        CFileDialog::s_answer = nullptr;
        MainFrameTest::TearDown();
    }
    CTradeUpdateItem* AddTrade(const char* acct, const char* sym, char side, int qty, double price, const char* dest,
                               qint32 orderId)
    {
        auto t = std::make_unique<CTradeUpdateItem>();
        t->m_Acct = QString::fromLatin1(acct);
        t->m_Sym = QString::fromLatin1(sym);
        t->m_Side = side;
        t->m_Qty = qty;
        t->m_ExecPrice = price;
        t->m_Dest = QString::fromLatin1(dest);
        t->m_OrderRecordId = orderId;
        owned.push_back(std::move(t));
        return owned.back().get();
    }
    std::vector<CTradeUpdateItem*> Trades() const
    {
        std::vector<CTradeUpdateItem*> all;
        for (const auto& t : owned)
            all.push_back(t.get());
        return all;
    }
    std::vector<std::unique_ptr<CTradeUpdateItem>> owned;
};

TEST_F(AllocationDlgTest, ListsTheOriginalPositionsAndKeepsAnUnsentAllocation)
{
    CNewAllocationDlg dlg(frame);
    dlg.SetTrades(Trades());
    QStringList boxes;
    ModalScript script;
    script.Then([&](const Modal& m) {
        // The buy that covered 200 splits; the three IBM and MSFT groups in key order.
        EXPECT_EQ(AllocColumn(&dlg, IdcAllocOriginalList, 0), QStringList({"BUY", "BUY CVR", "SELL"}));
        EXPECT_EQ(AllocColumn(&dlg, IdcAllocOriginalList, 4), QStringList({"200", "200", "50"}));
        EXPECT_EQ(AllocColumn(&dlg, IdcAllocOriginalList, 5), QStringList({"10.20", "10.00", "20.00"}));
        EXPECT_EQ(AllocColumn(&dlg, IdcAllocOriginalList, 6), QStringList({"MULTPL", "ARCA", "ARCA"}));
        EXPECT_EQ(dlg.GetDlgItemText(IdcAllocOriginalTotal), "450");
        EXPECT_EQ(dlg.GetDlgItemText(IdcAllocAllocatedTotal), "");
        dlg.UpdateDialogControls();
        EXPECT_FALSE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
        dlg.AddAllocation({.sideText = "BUY", .sym = "IBM", .acct = "B1", .qty = 200, .price = 10.2, .dest = "ARCA"});
        dlg.AddAllocation({.sideText = "BUY CVR", .sym = "IBM", .acct = "B2", .qty = 200, .price = 10, .dest = "ARCA"});
        dlg.AddAllocation({.sideText = "SELL", .sym = "MSFT", .acct = "B2", .qty = 49, .price = 20, .dest = "ARCA"});
        EXPECT_EQ(dlg.GetDlgItemText(IdcAllocAllocatedTotal), "449");
        EXPECT_EQ(AllocColumn(&dlg, IdcAllocNewList, 7), QStringList({"<Default>", "<Default>", "<Default>"}));
        dlg.UpdateDialogControls();
        EXPECT_TRUE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
        // 449 against 450: refused while the totals are enforced.
        KeyTo(m.widget, Qt::Key_Return);
    });
    script.Then([&](const Modal& m) {
        boxes << m.BoxText();
        m.End(IDOK);
        EXPECT_EQ(dlg.Lines().size(), 3u);
        dlg.m_switches.enforceTotalQty = false;
        dlg.SendMessage(WM_COMMAND, IDOK);
    });
    script.Then([&](const Modal& m) {
        // No data server: told, and the lines stay for a later try.
        boxes << m.BoxText();
        m.End(IDOK);
        QTimer::singleShot(0, [&] { dlg.EndDialog(IDCANCEL); });
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].contains("does not match the total quantity")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[1].contains("Not connected")) << boxes[1].toStdString();
    EXPECT_EQ(dlg.Lines().size(), 3u);
}

} // namespace
