#pragma once
// The text of an order row dragged from the order desk: "_JUX~" and nine fields, each ended by '~':
// side, symbol, price text, quantity, account, the desk order's record id, the desk's no-forward flag,
// time in force and destination. Written by the desk's list; read by the Level II, algo and options
// order windows. The reader is bounded: a text over MaxText characters or a text field over MaxField
// characters is no desk order; fields the text does not reach (or cannot be read: an empty text, a
// bad number) keep empty texts and zero numbers, as a formatted scan stops at the first mismatch.
#include <QString>
#include <optional>

struct COrderDragText {
    static constexpr int MaxText = 1024;
    static constexpr int MaxField = 51;
    QString side, symbol, price;
    qint32 quantity = 0;
    QString account;
    qint32 recordId = 0;
    qint32 flag = 0;
    QString tif, destination;

    static bool IsDragText(const QString& text);
    // Null when the text does not begin with "_JUX~" or is out of bounds.
    static std::optional<COrderDragText> Parse(const QString& text);
    // The text of these fields (joined, never formatted: a field may hold "%1").
    QString Build() const;
};
