/*
 * Turns symbol lists into drag text and back, and connects that text to the drag source and drop
 * target. Encode cleans each value and leaves out empty ones; Decode rebuilds the three lists,
 * padding the second and third so that their entries stay with their symbols. CDragStart decides
 * when a pressed mouse has moved far enough to begin.
 */
#include "controls/SymbolDragList.h"

#include <QApplication>

#include "protocol/texts/SmallUtils.h"

namespace {

// A value as the text can carry it.
QString SymbolDragValue(const QString& value)
{
    QString v = value;
    v.remove(u'~');
    v.remove(QChar(0));
    v.truncate(CSymbolDragList::kMaxValue);
    return v;
}

QString SymbolDragField(int tag, const QString& value)
{
    return QString::number(tag) + u'=' + value + u'~';
}

// Pads up to the symbol's index before adding. For "1=A~1=B~2=x~" the index is 1 and the list is
// still empty, so it becomes an empty text followed by "x", which belongs to B.
void SymbolDragAppendAt(QStringList& list, qsizetype item, const QString& value)
{
    while (list.size() < item) list.append(QString());
    list.append(value);
}

} // namespace

QString CSymbolDragList::Encode() const
{
    QString text;
    for (qsizetype i = 0; i < m_symbols.size(); ++i) {
        const QString symbol = SymbolDragValue(m_symbols[i]);
        if (symbol.isEmpty()) continue;
        QString item = SymbolDragField(1, symbol);
        if (i < m_secondTexts.size()) {
            if (const QString v = SymbolDragValue(m_secondTexts[i]); !v.isEmpty()) item += SymbolDragField(2, v);
        }
        if (i < m_thirdTexts.size()) {
            if (const QString v = SymbolDragValue(m_thirdTexts[i]); !v.isEmpty()) item += SymbolDragField(3, v);
        }
        // Stops at the first entry that does not fit, so an entry is never split and later,
        // shorter ones are not tried. A lone symbol of 1020 characters makes a field of 1023 and
        // just fits.
        if (text.size() + item.size() > kMaxText) break;
        text += item;
    }
    return text;
}

bool CSymbolDragList::Decode(const QString& text)
{
    const QStringView view = QStringView(text).left(kMaxText);
    qsizetype pos = 0;
    for (;;) {
        int tag = 0;
        QString value;
        const int n = ParseTagValueField(view.mid(pos), tag, value, kMaxValue);
        if (n < 0) return false;
        if (n == 0) return pos < view.size() || text.size() <= kMaxText; // a NUL or the end
        pos += n;
        // Further texts belong to the symbol read last, so field 1 must come before its fields 2
        // and 3.
        const qsizetype item = m_symbols.size() - 1;
        switch (tag) {
        case 1: m_symbols.append(value); break;
        case 2: SymbolDragAppendAt(m_secondTexts, item, value); break;
        case 3: SymbolDragAppendAt(m_thirdTexts, item, value); break;
        default: break;
        }
    }
}

UINT DoDragSymbols(CWnd* pSource, const CSymbolDragList& list)
{
    return DoDragText(pSource, list.Encode(), DROPEFFECT_COPY);
}

bool CSymbolDropTarget::OnDrop(CWnd* pWnd, const QString& text, UINT, QPoint point)
{
    CSymbolDragList list;
    const bool complete = list.Decode(text);
    return OnDropSymbols(pWnd, list, complete, point);
}

bool CDragStart::Moved(UINT message, QPoint point)
{
    if (message != WM_MOUSEMOVE) {
        // Any message other than a move or a left press, such as the release, cancels the pending
        // press.
        m_from = message == WM_LBUTTONDOWN ? point : QPoint(-1, -1);
        return false;
    }
    if (m_from.x() < 0 || (point - m_from).manhattanLength() < QApplication::startDragDistance()) return false;
    m_from = {-1, -1};
    return true;
}
