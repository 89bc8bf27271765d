#include "controls/HotButtonSlots.h"

#include <QStringList>

#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/SharedObjects.h"

namespace HotButtonSlots {

namespace {
constexpr int kStoredTextMax = 4096; // the stored key is read into a buffer of this many characters
}

QString Format(const Slots& stored, int count)
{
    QString text;
    count = qBound(0, count, CHkButtonBarDlg::MaxButtons);
    for (int i = 0; i < count; ++i) {
        const Slot& s = stored[size_t(i)];
        text += QStringLiteral("~%1,%2,%3,").arg(qint16(s.id)).arg(qint32(s.back)).arg(qint32(s.text));
    }
    return text;
}

Slots Parse(const QString& text, int count)
{
    Slots parsed{};
    count = qBound(0, count, CHkButtonBarDlg::MaxButtons);
    const QStringList pieces = text.left(kStoredTextMax - 1).split(u',');
    int slot = -1;
    int field = 0;
    for (const QString& piece : pieces) {
        if (piece.startsWith(u'~')) {
            if (slot + 1 >= count) break;
            ++slot;
            parsed[size_t(slot)].id = quint16(piece.mid(1).toInt());
            field = 1;
        } else if (slot >= 0 && field == 1) {
            parsed[size_t(slot)].back = COLORREF(piece.toLong());
            field = 2;
        } else if (slot >= 0 && field == 2) {
            parsed[size_t(slot)].text = COLORREF(piece.toLong());
            field = 0;
        }
    }
    return parsed;
}

QList<QRect> Layout(int count, int rows, int width, const RowRule& rule)
{
    QList<QRect> rects;
    if (count <= 0) return rects;
    rows = qMax(1, rows);
    const int perRow = qMax(1, count / rows);
    const int longer = (count % rows != 0 && perRow < count) ? count % rows : 0;
    int k = 0;
    for (int r = 0; k < count; ++r) {
        const int inRow = qMin(count - k, r < longer ? perRow + 1 : perRow);
        const int w = width / inRow;
        const int rest = width - w * inRow;
        const int top = rule.top + rule.step * r;
        for (int i = 0; i < inRow; ++i, ++k) {
            const int left = rule.left + i * w;
            const int right = left + w - 1 + (i == inRow - 1 ? rest : 0);
            rects.append(QRect(QPoint(left, top), QPoint(right - 1, top + rule.height - 1)));
        }
    }
    return rects;
}

} // namespace HotButtonSlots

int HotButtonSlots::CommandOf(int hotKeyId)
{
    const CHotKeyTable& table = GlobalHotKeyTable();
    int id = hotKeyId;
    if (const CHotKeyRow* row = table.FindRow(UINT(hotKeyId))) {
        const bool tableGo = table.m_hotKeyMode == 1;
        if (row->Mode == CHotKeyRow::ModeLoadAndGo ||
            (row->Mode != CHotKeyRow::ModeLoad && row->Mode != CHotKeyRow::ModeLoadOnly && tableGo))
            id += CHotKeyTable::OffsetCommand;
    }
    return table.IsHotKeyCommand(UINT(id)) || table.IsOffsetHotKeyCommand(UINT(id)) ? id : 0;
}
