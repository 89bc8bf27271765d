// Text drag and drop onto a registered window, and the clipboard's text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QWidget>

#include "platformgui/Clipboard.h"
#include "platformgui/DragDrop.h"
#include "platformgui/ListBox.h"

namespace {

class CDragDropRecorder : public CDropTarget {
public:
    using CDropTarget::CDropTarget;
    QStringList entered;
    QStringList dropped;
    QPoint dropPoint;
    int left = 0;
    bool take = true;

    UINT OnDragEnter(CWnd* pWnd, const QString& text, QPoint point) override
    {
        entered.append(text);
        return CDropTarget::OnDragEnter(pWnd, text, point);
    }
    void OnDragLeave(CWnd*) override { ++left; }
    bool OnDrop(CWnd*, const QString& text, UINT effect, QPoint point) override
    {
        EXPECT_EQ(effect, DROPEFFECT_COPY);
        dropped.append(text);
        dropPoint = point;
        return take;
    }
};

struct DragDropWindows {
    CWnd top;
    CWnd child;
    DragDropWindows()
    {
        EXPECT_TRUE(top.Create(QStringLiteral("drop"), WS_OVERLAPPEDWINDOW, QRect(20, 20, 300, 200), nullptr, 0));
        EXPECT_TRUE(child.Create({}, WS_CHILD | WS_VISIBLE, QRect(50, 40, 120, 80), &top, 100));
        top.ShowWindow(SW_SHOW);
    }
};

// Enter, then drop the text at the point; returns whether the drop was accepted.
bool DragDropText(QWidget* widget, const QString& text, QPoint at, const QString& format = QStringLiteral("text/plain"))
{
    QMimeData data;
    data.setData(format, text.toUtf8());
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(Qt::CopyAction);
    QApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
}

} // namespace

TEST(DragDrop, RegisteredWindowIsToldOfTheDroppedText)
{
    DragDropWindows w;
    CDragDropRecorder target;
    ASSERT_TRUE(target.Register(&w.child));
    EXPECT_EQ(target.GetWindow(), &w.child);
    EXPECT_TRUE(w.child.GetWidget()->acceptDrops());
    EXPECT_TRUE(DragDropText(w.child.GetWidget(), QStringLiteral("1=IBM~2=x~"), QPoint(7, 9)));
    EXPECT_EQ(target.entered, QStringList{QStringLiteral("1=IBM~2=x~")});
    EXPECT_EQ(target.dropped, QStringList{QStringLiteral("1=IBM~2=x~")});
    EXPECT_EQ(target.dropPoint, QPoint(7, 9));
}

TEST(DragDrop, AListTakesDropsInItsViewportWithPointsInItsClientArea)
{
    DragDropWindows w;
    CListBox list;
    ASSERT_TRUE(list.Create({}, WS_CHILD | WS_VISIBLE | WS_BORDER, QRect(10, 10, 150, 120), &w.top, 101));
    CDragDropRecorder target;
    target.Register(&list);
    QWidget* viewport = list.GetListWidget()->viewport();
    EXPECT_TRUE(DragDropText(viewport, QStringLiteral("1=MSFT~"), QPoint(5, 6)));
    EXPECT_EQ(target.dropped, QStringList{QStringLiteral("1=MSFT~")});
    EXPECT_EQ(target.dropPoint, viewport->mapTo(list.GetWidget(), QPoint(5, 6)));
}

TEST(DragDrop, DataWithoutTextIsRefusedAndARefusedDropIsNotAccepted)
{
    DragDropWindows w;
    CDragDropRecorder target;
    target.Register(&w.child);
    EXPECT_FALSE(DragDropText(w.child.GetWidget(), QStringLiteral("x"), QPoint(1, 1),
                              QStringLiteral("application/octet-stream")));
    EXPECT_TRUE(target.dropped.isEmpty());
    target.take = false;
    EXPECT_FALSE(DragDropText(w.child.GetWidget(), QStringLiteral("1=A~"), QPoint(1, 1)));
    EXPECT_EQ(target.dropped.size(), 1);
}

TEST(DragDrop, TheTextReachesTheTargetCutToItsLimit)
{
    DragDropWindows w;
    CDragDropRecorder target(16);
    target.Register(&w.child);
    DragDropText(w.child.GetWidget(), QString(100000, u'A'), QPoint(1, 1));
    ASSERT_EQ(target.dropped.size(), 1);
    EXPECT_EQ(target.dropped[0], QString(16, u'A'));
}

TEST(DragDrop, RevokedOrDestroyedTargetTakesNoMoreDrops)
{
    DragDropWindows w;
    auto target = std::make_unique<CDragDropRecorder>();
    target->Register(&w.child);
    target->Revoke();
    EXPECT_FALSE(w.child.GetWidget()->acceptDrops());
    EXPECT_EQ(target->GetWindow(), nullptr);
    DragDropText(w.child.GetWidget(), QStringLiteral("1=A~"), QPoint(1, 1));
    EXPECT_TRUE(target->dropped.isEmpty());
    // A target that goes first leaves a window that ignores drags.
    target->Register(&w.child);
    target.reset();
    EXPECT_FALSE(DragDropText(w.child.GetWidget(), QStringLiteral("1=A~"), QPoint(1, 1)));
}

TEST(DragDrop, ATargetOutlivesItsWindow)
{
    CDragDropRecorder target;
    {
        DragDropWindows w;
        target.Register(&w.child);
    }
    EXPECT_EQ(target.GetWindow(), nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the widgets go too
    target.Revoke();
}

TEST(DragDrop, DraggingNothingDoesNothing)
{
    DragDropWindows w;
    EXPECT_EQ(DoDragText(&w.child, QString()), DROPEFFECT_NONE);
    EXPECT_EQ(DoDragText(nullptr, QStringLiteral("1=A~")), DROPEFFECT_NONE);
}

TEST(Clipboard, TextRoundTripAndBoundedRead)
{
    const QString text = QStringLiteral("1=IBM~2=中文~");
    ASSERT_TRUE(SetClipboardText(text));
    EXPECT_TRUE(IsClipboardTextAvailable());
    EXPECT_EQ(GetClipboardText(), text);
    EXPECT_EQ(GetClipboardText(4), QStringLiteral("1=IB"));
    EXPECT_EQ(GetClipboardText(0), QString());
    SetClipboardText(QString(5000, u'x'));
    EXPECT_EQ(GetClipboardText(100).size(), 100);
}
