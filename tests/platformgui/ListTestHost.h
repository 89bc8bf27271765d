#pragma once
// A window around a virtual report list in the tests: it answers the list's text requests with
// "r<row>c<column>", records which rows were asked, answers custom draw by a table of colours,
// and records the messages that reach it.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <map>
#include <set>
#include <utility>
#include <gtest/gtest.h>
#include <vector>

#include "common/TestWait.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/ListCtrl.h"

class CListTestHost : public CWnd {
public:
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::set<int> asked;           // rows whose texts were asked
    std::set<int> askedColumns;    // column ids whose texts were asked
    std::map<int, QColor> rowText; // custom draw: a row's text colour
    std::map<int, QColor> rowBack;
    std::map<std::pair<int, int>, QColor> cellBack; // (row, column id)
    std::vector<Message> got;
    std::vector<NMLISTVIEW> changes;
    std::vector<NMLISTVIEW> clicks; // NM_CLICK, NM_RCLICK, NM_DBLCLK
    LRESULT refuseHeader = 0; // the answer to the header's notifications

    int Count(UINT message) const
    {
        int n = 0;
        for (const Message& m : got)
            n += m.message == message ? 1 : 0;
        return n;
    }

protected:
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        auto* nm = reinterpret_cast<NMHDR*>(lParam);
        if (nm->code == LVN_GETDISPINFO) {
            auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
            asked.insert(info->item.iItem);
            askedColumns.insert(info->item.iSubItem);
            *info->item.pszText = QStringLiteral("r%1c%2").arg(info->item.iItem).arg(info->item.iSubItem);
            return true;
        }
        if (nm->code == NM_CUSTOMDRAW) {
            auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
            const int row = int(cd->nmcd.dwItemSpec);
            if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
                *pResult = CDRF_NOTIFYITEMDRAW;
            } else if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
                if (rowText.count(row)) cd->clrText = rowText[row];
                if (rowBack.count(row)) cd->clrTextBk = rowBack[row];
                *pResult = CDRF_NOTIFYSUBITEMDRAW;
            } else if (cd->nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
                if (auto it = cellBack.find({row, cd->iSubItem}); it != cellBack.end()) cd->clrTextBk = it->second;
                *pResult = CDRF_DODEFAULT;
            }
            return true;
        }
        if (nm->code == LVN_ITEMCHANGED) changes.push_back(*reinterpret_cast<NMLISTVIEW*>(lParam));
        if (nm->code == NM_CLICK || nm->code == NM_RCLICK || nm->code == NM_DBLCLK)
            clicks.push_back(*reinterpret_cast<NMLISTVIEW*>(lParam));
        if (nm->code == HDN_BEGINTRACK || nm->code == HDN_DIVIDERDBLCLICK) {
            *pResult = refuseHeader;
            return true;
        }
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        got.push_back({message, wParam, lParam});
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
};

inline QAbstractScrollArea* ListArea(const CListCtrl& list)
{
    return qobject_cast<QAbstractScrollArea*>(list.GetWidget());
}

// Mouse events straight to a widget (buttons held during moves, as a drag has them).
inline void ListTestMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held,
                          Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Presses at from, drags in steps to to and releases there.
inline void ListTestDrag(QWidget* w, QPoint from, QPoint to)
{
    ListTestMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= 8; ++i)
        ListTestMouse(w, QEvent::MouseMove, from + (to - from) * i / 8, Qt::LeftButton, Qt::NoButton);
    ListTestMouse(w, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// The virtual report list the list tests drive: 400 by 280 in a 420 by 300 host, id 77, its selection
// blue on white. The caller adds its columns and rows, then shows the host.
inline testing::AssertionResult OpenVirtualReportList(CListTestHost& host, CListCtrl& list)
{
    if (!host.Create({}, WS_OVERLAPPEDWINDOW, QRect(0, 0, 420, 300), nullptr, 0))
        return testing::AssertionFailure() << "no host window";
    if (!list.Create({}, WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, QRect(0, 0, 400, 280), &host, 77))
        return testing::AssertionFailure() << "no list";
    list.SetColours(Qt::black, Qt::white, Qt::white, QColor(0, 0, 200), QColor(200, 200, 200));
    return testing::AssertionSuccess();
}

// Shows the window and waits until the platform has exposed it.
inline bool ShowExposed(CWnd& window)
{
    window.ShowWindow(SW_SHOW);
    return WaitFor(
        [&] { return window.GetWidget()->windowHandle() && window.GetWidget()->windowHandle()->isExposed(); });
}

// The list's rows painted into an image of the viewport's size, magenta where nothing is drawn.
inline QImage PaintedRows(CListCtrl& list, QWidget* viewport)
{
    QImage image(viewport->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter p(&image);
    list.PaintRows(p, image.rect());
    return image;
}
