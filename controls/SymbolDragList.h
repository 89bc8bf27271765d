#pragma once
// CSymbolDragList: the symbols of a drag between the workstation's windows, each with up to two
// further texts, as one text: fields "%d=%s~", for each symbol field 1 with the symbol, then field
// 2 with its second text and field 3 with its third text where it has them. Entry i of the second
// and third lists belongs to symbol i; those lists may be shorter than the symbols.
//
// A value cannot hold '~' (nor a NUL) and is never empty: the writer leaves such characters out
// and writes no field for an empty text; the reader then keeps the following texts with their own
// symbols (an empty text where one was left out). Values are at most kMaxValue characters, the
// whole text at most kMaxText: the writer drags the symbols that fit, the reader reads no further.
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/WindowMessages.h"
#include "platformgui/DragDrop.h"

class CSymbolDragList {
public:
    static constexpr int kMaxValue = 1024;
    static constexpr int kMaxText = 1023;

    CSymbolDragList() = default;

    // The drag text.
    QString Encode() const;
    // Appends the fields of the text to the lists (field 1 to the symbols, 2 to the second texts,
    // 3 to the third texts, other numbers skipped); true when it read to the end of the text,
    // false when a malformed field (or the length limit) stopped it, keeping what came before.
    bool Decode(const QString& text);

    // Filled in parallel by the owner.
    QStringList m_thirdTexts; // field 3
    QStringList m_symbols;    // field 1
    QStringList m_secondTexts; // field 2
};

// Drags the list's text from the window (the copy effect); the effect the target chose.
UINT DoDragSymbols(CWnd* pSource, const CSymbolDragList& list);

// A list's left press followed by a move beyond the drag distance, as its OnDragMouse hears them.
class CDragStart {
public:
    // True on the move that starts the drag (once a press).
    bool Moved(UINT message, QPoint point);

private:
    QPoint m_from{-1, -1};
};

// A window's drop target for symbol drags: a dropped text is decoded into a new list that the
// window is given (complete false when the reader stopped early: the list holds what came before).
class CSymbolDropTarget : public CDropTarget {
public:
    CSymbolDropTarget() : CDropTarget(CSymbolDragList::kMaxText + 1) {}
    // True when the window took the symbols.
    virtual bool OnDropSymbols(CWnd* pWnd, CSymbolDragList& list, bool complete, QPoint point) = 0;
    bool OnDrop(CWnd* pWnd, const QString& text, UINT effect, QPoint point) override;
};

// The drop target of a window that takes the dropped symbols in one step of its own (true when
// it took them).
class CSymbolDropHandler : public CSymbolDropTarget {
public:
    explicit CSymbolDropHandler(std::function<bool(CSymbolDragList& list)> take) : m_take(std::move(take)) {}
    bool OnDropSymbols(CWnd*, CSymbolDragList& list, bool, QPoint) override { return m_take(list); }

private:
    std::function<bool(CSymbolDragList& list)> m_take;
};
