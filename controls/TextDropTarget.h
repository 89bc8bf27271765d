#pragma once
// A window's drop of texts that an order window reads whole (desk order texts, symbol lists): every
// drag with text is offered a copy, and the dropped text goes to the window's reader.
#include <QString>
#include <functional>

#include "platformgui/DragDrop.h"

class CTextDropTarget : public CDropTarget {
public:
    CTextDropTarget(int maxTextChars, std::function<bool(const QString& text)> read)
        : CDropTarget(maxTextChars), m_read(std::move(read))
    {
    }
    UINT OnDragEnter(CWnd*, const QString&, QPoint) override { return DROPEFFECT_COPY; }
    UINT OnDragOver(CWnd*, const QString&, QPoint) override { return DROPEFFECT_COPY; }
    bool OnDrop(CWnd*, const QString& text, UINT, QPoint) override { return m_read && m_read(text); }

private:
    std::function<bool(const QString&)> m_read;
};
