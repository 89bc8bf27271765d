// The list windows on a desk of one window of each kind, logged in to orvix-sim. Each keeps the column
// order the trader dragged: a header section dragged by the mouse onto its neighbour's place, the desk saved
// and closed (the window's section names the new order under its key) and restored shows the dragged order
// again. Their menus follow the row the trader picked by a click or by the keys, and no menu item is greyed
// for want of a handler.
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QStringList>
#include <QWidget>
#include <map>
#include <vector>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/DayOrder.h"
#include "core/cache/BaseCache.h"
#include "common/TestWait.h"
#include "workstation/DeskRestore.h"
#include "workstation/DeskSimTest.h"

#include "app/frames/BaseFrame.h"
#include "app/frames/WindowManager.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "core/trading/SwRow.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/Menu.h"
#include "windows/monitor/TmCommandIds.h"
#include "windows/monitor/TmWindowIds.h"
#include "windows/news/NewsIds.h"
#include "windows/positions/PosCommandsIds.h"
#include "windows/quotes/TopTenIds.h"
#include "windows/quotes/TopTenView.h"

namespace {

// The list headers of a window that the trader sees, in the order the window's widgets hold them.
QList<CHeaderView*> ShownHeaders(CBaseFrame* frame)
{
    QList<CHeaderView*> headers;
    if (!frame || !frame->GetWidget()) return headers;
    for (CHeaderView* h : frame->GetWidget()->findChildren<CHeaderView*>())
        if (h->isVisible() && h->count() >= 3) headers << h;
    return headers;
}

// The header's columns left to right, by logical index.
std::vector<int> SectionOrder(const QHeaderView* h)
{
    std::vector<int> order;
    for (int v = 0; v < h->count(); ++v)
        order.push_back(h->logicalIndex(v));
    return order;
}

// The titles of the columns the header shows (wider than nothing), left to right: a window that inserts its
// columns in the saved order and one that moves them show the same.
QString Titles(const QHeaderView* h)
{
    QStringList titles;
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (!h->isSectionHidden(c) && h->sectionSize(c) > 0)
            titles << h->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    return titles.join(u'|');
}

// A mouse event of the button on the widget at a point of it.
void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The button pressed and released on the widget at the point.
void ClickAt(QWidget* w, QPoint at, Qt::MouseButton button)
{
    SendMouse(w, QEvent::MouseButtonPress, at, button, button);
    SendMouse(w, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

// The left button pressed on the header's viewport at from, moved to to in steps and released there.
void DragHeader(QHeaderView* h, QPoint from, QPoint to)
{
    QWidget* vp = h->viewport();
    SendMouse(vp, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 8; ++step)
        SendMouse(vp, QEvent::MouseMove, from + (to - from) * step / 8, Qt::NoButton, Qt::LeftButton);
    SendMouse(vp, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// The first section from the second place on, shown and wide enough to hit, whose left neighbour is too and
// which is not the last (a filler stays last): dragged onto the neighbour's left half. With anyPair the first
// and the last place count too (a header that must not move at all). False when the header has no such pair.
bool DragOneSectionLeft(QHeaderView* h, bool anyPair = false)
{
    for (int v = anyPair ? 1 : 2; v + (anyPair ? 0 : 1) < h->count(); ++v) {
        const int col = h->logicalIndex(v), left = h->logicalIndex(v - 1);
        if (h->isSectionHidden(col) || h->isSectionHidden(left) || h->sectionSize(col) < 16 || h->sectionSize(left) < 16)
            continue;
        const int y = h->height() / 2;
        const QPoint from(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, y);
        const QPoint to(h->sectionViewportPosition(left) + 3, y);
        DragHeader(h, from, to);
        return true;
    }
    return false;
}

// The list control a header belongs to.
CListCtrl* ListOf(CHeaderView* header)
{
    for (QWidget* w = header->parentWidget(); w; w = w->parentWidget())
        if (auto* list = dynamic_cast<CListCtrl*>(CWnd::FromWidget(w))) return list;
    return nullptr;
}

// Each window kind with a report list whose header the trader can drag, and the key of its section that
// keeps each list's column order (in the order the window's widgets hold the lists). No other list shown
// on the desk lets its header be dragged.
struct ListKind {
    int type;
    QStringList keys;
};
const ListKind kListKinds[] = {
    {101, {"Columns"}},           // Level I's quote bar
    {104, {"Columns"}},           // Stock Watch
    {106, {"TraderCols"}},        // Position Summary
    {120, {"NewsColumns"}},       // News
    {122, {"MdxStatusColumns"}},  // Exchange Alerts
    {123, {"AlertsColumns", "LogColumns"}}, // Price Alerts: the rules and the log
    {125, {"Columns"}},           // Fundamental Data
    {126, {"Columns"}},           // Top Ten
    {129, {"TotalCols", "OrderCols"}}, // Trade Summary: the totals and the orders
    {145, {"TraderCols"}},        // Options Risk
    {150, {"OrderCols"}},         // Locate Monitor
    {152, {"RssColumns"}},        // RSS
    {153, {"Columns"}},           // Book of Brokers
    {156, {"AllOrderCols"}},      // Trading Monitor (its first tab)
    {158, {"Columns"}},           // Imbalance Monitor
    {159, {"RssColumns"}},        // the news feed
    {161, {"Columns"}},           // Scanner
    {163, {"Columns"}},           // Algo Order Entry's quote bar
    {164, {"AcctCols", "PosCols"}}, // Account Values: the account and its positions
};

const QString kListDesk = QStringLiteral("101 102 104 105 106 107 108 111 116 120 122 123 124 125 126 129 132 134 135 "
                                         "137 138 139 141 145 150 152 153 156 158 159 161 163 164");

class ListWindowsDeskTest : public DeskSimTest {
protected:
    // The desk saved and closed, then restored.
    static void SaveAndRestore()
    {
        CGlobal& g = Global();
        g.m_pWindowManager->SaveDesktopAndCloseAll(g);
        PumpEvents(20);
        g.m_desktopRestored = false;
        g.RestoreDesktop();
        const int count = int(kListDesk.count(u' ')) + 1;
        ASSERT_TRUE(WaitFor([&] { return g.m_desktopRestored && int(g.m_allFrames.size()) == count; }, 20000));
        PumpEvents(50);
    }
    static CBaseFrame* OneOfKind(int type)
    {
        for (CBaseFrame* frame : std::as_const(Global().m_allFrames))
            if (frame->m_nWindowType == type) return frame;
        return nullptr;
    }
};

TEST_F(ListWindowsDeskTest, EveryDraggedHeaderComesBackInItsOrder)
{
    ASSERT_NO_FATAL_FAILURE(StartDesk("0", "accounts=DEMO1 carded locates"));
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(RestoreDeskOf(kListDesk));
    ASSERT_NO_FATAL_FAILURE(SaveAndRestore()); // every window's section written once without a drag
    CGlobal& g = Global();
    std::map<int, QString> sections;
    std::map<std::pair<int, int>, QString> saved, titles; // by kind and list: the key as saved, the titles dragged
    for (const ListKind& kind : kListKinds) {
        CBaseFrame* frame = OneOfKind(kind.type);
        if (!frame) {
            ADD_FAILURE() << "no window of kind " << kind.type;
            continue;
        }
        sections[kind.type] = frame->m_strSection;
        for (int list = 0; list < kind.keys.size(); ++list)
            saved[{kind.type, list}] = Ini::ReadString(frame->m_strSection, kind.keys[list], {}, g.m_desktopFile);
    }
    // Every list shown on the desk is dragged: each one of the table lets its header drag and drop, every
    // other one does not (its order would be lost at the next start) and keeps its order.
    for (CBaseFrame* frame : std::as_const(g.m_allFrames)) {
        const QList<CHeaderView*> headers = ShownHeaders(frame);
        for (int list = 0; list < headers.size(); ++list) {
            const bool listed = saved.count({frame->m_nWindowType, list}) != 0;
            SCOPED_TRACE(QStringLiteral("kind %1 list %2").arg(frame->m_nWindowType).arg(list).toStdString());
            const CListCtrl* owner = ListOf(headers[list]);
            ASSERT_NE(owner, nullptr);
            EXPECT_EQ((owner->GetExtendedStyle() & LVS_EX_HEADERDRAGDROP) != 0, listed);
            EXPECT_EQ(headers[list]->IsDragDrop(), listed);
            const std::vector<int> before = SectionOrder(headers[list]);
            if (!DragOneSectionLeft(headers[list], !listed)) continue;
            PumpEvents(10);
            const bool moved = SectionOrder(headers[list]) != before;
            EXPECT_TRUE(listed || !moved) << "dragged but not in the table";
            if (!listed || !moved) continue; // not draggable, or the window refused the drop
            titles[{frame->m_nWindowType, list}] = Titles(headers[list]);
        }
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndRestore());
    for (const ListKind& kind : kListKinds) {
        for (int list = 0; list < kind.keys.size(); ++list) {
            SCOPED_TRACE(QStringLiteral("kind %1 %2 list %3 %4")
                             .arg(kind.type)
                             .arg(sections[kind.type])
                             .arg(list)
                             .arg(kind.keys[list])
                             .toStdString());
            ASSERT_TRUE(titles.count({kind.type, list})) << "not dragged";
            const QString key = Ini::ReadString(sections[kind.type], kind.keys[list], {}, g.m_desktopFile);
            EXPECT_FALSE(key.isEmpty());
            EXPECT_NE(key.toStdString(), saved[std::make_pair(kind.type, list)].toStdString())
                << "the key keeps the order before the drag";
            CBaseFrame* back = OneOfKind(kind.type);
            ASSERT_NE(back, nullptr);
            const QList<CHeaderView*> headers = ShownHeaders(back);
            ASSERT_LT(list, headers.size());
            EXPECT_EQ(Titles(headers[list]).toStdString(), titles[std::make_pair(kind.type, list)].toStdString());
        }
    }
    g.m_pWindowManager->SaveDesktopAndCloseAll(g);
    PumpEvents(20);
}

// The items of a menu (its popups' too) that are greyed while their owner has no handler for them at all.
QStringList GreyedForWantOfHandler(QMenu* menu)
{
    QStringList out;
    if (!menu) return out;
    QObject* o = menu;
    HWND owner = 0;
    for (; o && !owner; o = o->parent()) {
        const QVariant v = o->property("orvixMenuOwner");
        if (v.isValid()) owner = HWND(v.toUInt());
        else if (o->isWidgetType())
            if (CWnd* w = CWnd::FromWidget(static_cast<QWidget*>(o))) owner = w->GetSafeHwnd();
    }
    CWnd* target = CWnd::FromHandle(owner);
    for (QAction* a : menu->actions()) {
        if (a->menu()) {
            out << GreyedForWantOfHandler(a->menu());
            continue;
        }
        const UINT id = CMenu::ItemID(a);
        if (!id || a->isEnabled() || !target) continue;
        CCmdUI probe;
        probe.m_nID = id;
        if (!target->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, true) && !target->HasCommandHandler(id))
            out << a->text().remove(u'&') + QStringLiteral("(%1)").arg(id);
    }
    return out;
}

// The row a list's trader picks: row 0 clicked, or reached by the keys (Home, Down, Up) from no selection.
void PickFirstRow(CListCtrl& list, bool byKeys)
{
    for (int r = 0; r < list.GetItemCount(); ++r)
        list.SetItemState(r, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (!byKeys) {
        ClickAt(list.GetScrollArea()->viewport(), list.GetItemRect(0).center(), Qt::LeftButton);
    } else {
        list.SetFocus();
        for (int key : {Qt::Key_Home, Qt::Key_Down, Qt::Key_Up}) {
            QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(list.GetScrollArea(), &down);
            QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
            QApplication::sendEvent(list.GetScrollArea(), &up);
        }
    }
    PumpEvents(10);
}

// The menu the right button opens on the list's row 0, read as it opens: each item's id and state.
std::map<UINT, bool> RowMenuAt(CListCtrl& list, QStringList* greyedForWant)
{
    std::map<UINT, bool> items;
    QObject watch;
    OnNextPopupMenu(
        [&](QMenu* popup) {
            for (QAction* a : popup->actions())
                if (const UINT id = CMenu::ItemID(a)) items[id] = a->isEnabled();
            if (greyedForWant) *greyedForWant << GreyedForWantOfHandler(popup);
            popup->close();
        },
        &watch);
    ClickAt(list.GetScrollArea()->viewport(), list.GetItemRect(0).center(), Qt::RightButton);
    PumpEvents(30);
    return items;
}

// The list windows' menus with a row picked by a click and by the keys: the row menu's items that act on the
// row are enabled as their rules say, and no item of the row menu or the menu bar is greyed for want of a
// handler (an item whose command the window takes outside its command table).
TEST_F(ListWindowsDeskTest, RowMenusEnableTheirRowItemsForARowPickedByClickOrKeys)
{
    ASSERT_NO_FATAL_FAILURE(StartDesk("200", "accounts=DEMO1 carded locates"));
    if (IsSkipped()) return;
    CGlobal& g = Global();
    // A filled buy (a position) and an open limit buy (a working order) fill the positions' and orders' lists.
    for (const double limit : {0.0, 1.0}) {
        COrderMsg o;
        FillDayOrder(o, QStringLiteral("DEMO1"), QStringLiteral("AAPL"), 'B', 100, limit,
                     QStringLiteral("ROWMENU-%1").arg(limit));
        o.m_Instrument = 'E';
        o.m_Dest = QStringLiteral("NSDQ");
        g.GetCache().AddSentOrder(o);
        ASSERT_TRUE(g.SendToServer(o));
    }
    ASSERT_TRUE(WaitFor([&] { return g.GetCache().GetPositionQty(u"DEMO1", u"AAPL", 'E', false) == 100; }, 10000))
        << broker.sim.StdErr().constData();
    g.m_stationCfg.m_features[3] |= 1u << 30; // the station may change orders
    ASSERT_NO_FATAL_FAILURE(RestoreDeskOf(kListDesk));
    struct RowItems {
        int type;
        std::vector<UINT> ids; // enabled with one row picked
    };
    const RowItems cases[] = {
        {120, {NewsIds::IdcNewsOpenStory}},                                        // exactly one headline
        {126, {TopTenIds::IdcTtBuy, TopTenIds::IdcTtSell, TopTenIds::IdcTtShort}}, // one row with a quote
        // one row with a symbol on the positions tab
        {106, {PosCommandsIds::IdcPsBuy, PosCommandsIds::IdcPsSell, PosCommandsIds::IdcPsShort}},
        // a row selected on an order tab (with the change permission); one row selected
        {156, {TmCommandIds::IdcTmChangeSelected, TmWindowIds::IdcTmCancelSelected, TmCommandIds::IdcTmStatus,
               TmWindowIds::IdcTmHistory}},
    };
    // The lists fill from the sim: the news headlines and the top ten's most active with their quotes.
    ASSERT_NE(OneOfKind(126), nullptr);
    OneOfKind(126)->SendMessage(WM_COMMAND, TopTenIds::IdcTtUsActive, 0);
    ASSERT_TRUE(WaitFor(
        [&] {
            for (const RowItems& c : cases) {
                CBaseFrame* frame = OneOfKind(c.type);
                const QList<CHeaderView*> headers = ShownHeaders(frame);
                CListCtrl* list = headers.isEmpty() ? nullptr : ListOf(headers.first());
                if (!list || list->GetItemCount() == 0) return false;
                if (auto* tt = dynamic_cast<CTopTenView*>(list); tt && !tt->Rows().Row(0).m_pQuote) return false;
            }
            return true;
        },
        10000));
    for (const RowItems& c : cases) {
        CBaseFrame* frame = OneOfKind(c.type);
        ASSERT_NE(frame, nullptr) << c.type;
        CListCtrl* list = ListOf(ShownHeaders(frame).first());
        for (const bool byKeys : {false, true}) {
            SCOPED_TRACE(QStringLiteral("kind %1 by %2").arg(c.type).arg(byKeys ? "keys" : "click").toStdString());
            PickFirstRow(*list, byKeys);
            ASSERT_NE(list->GetItemState(0, LVIS_SELECTED), 0u) << "row 0 picked";
            QStringList greyed;
            const std::map<UINT, bool> items = RowMenuAt(*list, &greyed);
            for (UINT id : c.ids) {
                ASSERT_TRUE(items.count(id)) << "no item " << id;
                EXPECT_TRUE(items.at(id)) << "item " << id << " greyed";
            }
            EXPECT_EQ(greyed.join(u',').toStdString(), "");
        }
    }
    // Every window's menu bar, and the row menu of every list with rows (a row clicked): nothing greyed for
    // want of a handler.
    for (CBaseFrame* frame : QList<CBaseFrame*>(g.m_allFrames)) {
        SCOPED_TRACE(QStringLiteral("kind %1").arg(frame->m_nWindowType).toStdString());
        QStringList greyed;
        for (CHeaderView* header : ShownHeaders(frame)) {
            CListCtrl* list = ListOf(header);
            if (!list || list->GetItemCount() == 0 || !list->GetScrollArea()) continue;
            PickFirstRow(*list, false);
            RowMenuAt(*list, &greyed);
        }
        if (CMenu* bar = frame->GetMenu())
            for (int i = 0; i < bar->GetMenuItemCount(); ++i)
                if (CMenu* sub = bar->GetSubMenu(i); sub && sub->GetQMenu()) {
                    emit sub->GetQMenu()->aboutToShow();
                    greyed << GreyedForWantOfHandler(sub->GetQMenu());
                }
        EXPECT_EQ(greyed.join(u',').toStdString(), "");
    }
    g.m_pWindowManager->SaveDesktopAndCloseAll(g);
    PumpEvents(20);
}


} // namespace
