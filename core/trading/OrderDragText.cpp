/*
 * Converts between an order's fields and one text with '~' after each field. Parse walks the text
 * once with a shared position and sends each field to a string or a number member, and Build
 * writes the same order back. A change to the field order must be made in both.
 */
#include "core/trading/OrderDragText.h"

#include <QStringList>

namespace {

const QString& Prefix()
{
    static const QString prefix = QStringLiteral("_JUX~");
    return prefix;
}

// Reads one field ending at '~' from pos; false when there is none.
bool NextField(QStringView text, qsizetype& pos, QStringView& field)
{
    const qsizetype end = text.indexOf(u'~', pos);
    // A last piece without its closing '~' is not a field, so a cut-off text never yields half a
    // value.
    if (end < 0) return false;
    field = text.mid(pos, end - pos);
    pos = end + 1;
    return true;
}

} // namespace

bool COrderDragText::IsDragText(const QString& text)
{
    return text.startsWith(Prefix());
}

std::optional<COrderDragText> COrderDragText::Parse(const QString& text)
{
    if (!IsDragText(text) || text.size() > MaxText) return std::nullopt;
    COrderDragText drop;
    // The two tables complement each other: at each index exactly one holds a target, which also
    // decides how the field is read.
    QString* texts[9] = {&drop.side, &drop.symbol, &drop.price, nullptr,          &drop.account,
                         nullptr,    nullptr,      &drop.tif,   &drop.destination};
    qint32* numbers[9] = {nullptr,        nullptr,    nullptr, &drop.quantity, nullptr,
                          &drop.recordId, &drop.flag, nullptr, nullptr};
    const QStringView rest(text);
    qsizetype pos = Prefix().size();
    for (int f = 0; f < 9; ++f) {
        QStringView field;
        if (!NextField(rest, pos, field)) break;
        if (numbers[f]) {
            bool ok = false;
            const qint32 value = field.trimmed().toInt(&ok);
            if (!ok) break;
            *numbers[f] = value;
        } else {
            // An empty symbol ends the reading with only the side filled, even if a quantity
            // follows.
            if (field.isEmpty()) break;
            if (field.size() > MaxField) return std::nullopt;
            *texts[f] = field.toString();
        }
    }
    return drop;
}

QString COrderDragText::Build() const
{
    // The empty last entry makes join end with '~', which NextField needs to accept the
    // destination.
    return QStringList({QStringLiteral("_JUX"), side, symbol, price, QString::number(quantity), account,
                        QString::number(recordId), QString::number(flag), tif, destination, QString()})
        .join(u'~');
}
