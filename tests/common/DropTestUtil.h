#pragma once
// Symbol drops in window tests: a text dragged over a widget and dropped there, and the
// symbol-drop events that the windows raise for the automation clients.
#include <QApplication>
#include <QDropEvent>
#include <QList>
#include <QMimeData>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include "controls/SymbolDragList.h"
#include "core/cache/AutomationHost.h"
#include "core/global/Global.h"

// The drag text of one symbol with its second text.
inline QString SymbolDragText(const QString& symbol, const QString& second = {})
{
    CSymbolDragList list;
    list.m_symbols << symbol;
    list.m_secondTexts << second;
    return list.Encode();
}

// True when the widget took the drop.
inline bool DropTextOn(QWidget* widget, const QString& text, QPoint at = QPoint(5, 5))
{
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(Qt::CopyAction);
    QApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
}

// True when the drop was taken, delivered as a drag delivers it: to the widget under the point when it
// takes drops, else to the nearest of its parents in its window that does.
inline bool DropTextOver(QWidget* widget, const QString& text, QPoint at = QPoint(5, 5))
{
    while (widget && !widget->acceptDrops() && !widget->isWindow()) {
        at = widget->mapToParent(at);
        widget = widget->parentWidget();
    }
    return widget && widget->acceptDrops() && DropTextOn(widget, text, at);
}

// A drop of a window's table test: whether the window takes it, the symbol it then shows, and the
// drop event the automation clients get ({group, symbol, text}; empty: none).
struct SymbolDropCase {
    const char* what;
    QString text;
    bool taken;
    QString loaded;
    QStringList event;
};

// The automation host while it lives: each symbol drop kept as {group, symbol, text}.
class CDropEventRecorder : public CAutomationHost {
public:
    CDropEventRecorder() : m_before(&Global().GetAutomationHost()) { Global().SetAutomationHost(this); }
    ~CDropEventRecorder() override { Global().SetAutomationHost(m_before); }
    CDropEventRecorder(const CDropEventRecorder&) = delete;
    CDropEventRecorder& operator=(const CDropEventRecorder&) = delete;

    void QueueSymbolDropEvent(int group, const QString& symbol, const QString& text) override
    {
        drops.append({QString::number(group), symbol, text});
    }
    // The one drop expected ({group, symbol, text}); an empty event: none.
    void Expect(const QStringList& event) const
    {
        if (event.isEmpty()) {
            EXPECT_TRUE(drops.isEmpty());
            return;
        }
        ASSERT_EQ(drops.size(), 1);
        EXPECT_EQ(drops[0], event);
    }
    QList<QStringList> drops;

private:
    CAutomationHost* m_before;
};
