#pragma once
// A top-level window holding a grid, hearing its notices; keys for the grid's editors.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <vector>

#include "controls/GridCtrl.h"
#include "platform/ResTemplates.h"

// A grid that keeps the last key of every end-of-edit record it was sent.
class CGridUnderTest : public CGridCtrl {
public:
    std::vector<LPARAM> endKeys;

protected:
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr && hdr->code == GVN_ENDLABELEDIT && hdr->hwndFrom != GetSafeHwnd())
            endKeys.push_back(reinterpret_cast<const GV_DISPINFO*>(lParam)->item.lParam);
        return CGridCtrl::OnNotify(wParam, lParam, pResult);
    }
};

class CGridHost : public CWnd {
public:
    static constexpr int GridId = 41;

    CGridHost()
    {
        MapNotifyMsg(GridId, GVN_ENDLABELEDIT,
                     [this](NMHDR* hdr, LRESULT*) { edited.push_back(*reinterpret_cast<NM_GRIDVIEW*>(hdr)); });
        MapNotifyMsg(GridId, NM_CLICK, [this](NMHDR*, LRESULT*) { ++clicks; });
        MapNotifyMsg(GridId, GVN_COLUMNMOVED,
                     [this](NMHDR* hdr, LRESULT*) { moved.push_back(reinterpret_cast<NM_GRIDVIEW*>(hdr)->iColumn); });
        for (UINT code : {UINT(NM_RCLICK), UINT(NM_DBLCLK), GVN_BEGINDRAG, GVN_COLUMNRESIZED})
            MapNotifyMsg(GridId, code, [this](NMHDR* hdr, LRESULT*) {
                const auto* nm = reinterpret_cast<NM_GRIDVIEW*>(hdr);
                notices.push_back({hdr->code, nm->iRow, nm->iColumn});
            });
        MapNotifyMsg(GridId, GVN_DROP, [this](NMHDR* hdr, LRESULT*) {
            auto* nm = reinterpret_cast<NM_GRIDDROP*>(hdr);
            notices.push_back({hdr->code, nm->iRow, nm->iColumn});
            dropped << nm->text;
            nm->taken = true;
        });
        for (UINT message : {WM_VSCROLL, WM_GRID_COLUMN_DRAGGED})
            MapMessage(message, [this, message](WPARAM wParam, LPARAM lParam) -> LRESULT {
                posted.push_back({message, wParam, lParam});
                return 0;
            });
    }

    // Makes the window and a grid of rows x cols (one fixed row) with texts "r,c".
    bool Open(int rows, int cols, QSize size = {400, 300})
    {
        if (!Create(QString(), WS_OVERLAPPEDWINDOW, QRect(QPoint(0, 0), size), nullptr, 0)) return false;
        if (!grid.Create(QString(), WS_CHILD | WS_VISIBLE, QRect(QPoint(0, 0), size), this, GridId)) return false;
        GetWidget()->show();
        grid.SetColumnCount(cols);
        grid.SetRowCount(rows);
        for (int c = 0; c < cols; ++c)
            grid.SetColumnWidth(c, 60);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                grid.SetItemText(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
        return true;
    }

    CGridUnderTest grid;
    std::vector<NM_GRIDVIEW> edited;
    std::vector<int> moved;
    int clicks = 0;
    // The right and double clicks and begun drags (code, row, column), and the posted messages.
    struct Notice {
        UINT code;
        int row, col;
        bool operator==(const Notice&) const = default;
    };
    std::vector<Notice> notices;
    struct Posted {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Posted> posted;
    QStringList dropped;
};

// A key as the platform gives it: Tab and Escape carry their characters when no text is given.
inline void GridPressKey(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                         const QString& text = QString(), bool release = true)
{
    QString chars = text;
    if (chars.isEmpty() && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) chars = QStringLiteral("\t");
    if (chars.isEmpty() && key == Qt::Key_Escape) chars = QStringLiteral("\x1b");
    QKeyEvent press(QEvent::KeyPress, key, mods, chars);
    QApplication::sendEvent(target, &press);
    if (!release || !target) return;
    QKeyEvent up(QEvent::KeyRelease, key, mods, chars);
    QApplication::sendEvent(target, &up);
}
