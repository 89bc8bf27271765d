#pragma once
// The words of the futures ladder's price boxes: "(Last)", "(Bid)", "(Ask)", "MKT" and "MTL", shown
// in the station's language and read by the order road in English.
#include <QStringList>

namespace DomePriceWords {
// The words, as shown, that an allowed-word list lets through (an empty list lets all through; a
// word may be listed as shown or in English).
QStringList Offered(const QStringList& allowed = {});
// A shown word in English; any other text as it is.
QString ToOrderText(const QString& text);
// The price types' "no stop" entry as shown: the order bar's "None", the change dialog's "NONE".
QString NoTypeText();
QString NoTypeTextUpper();
// A price type as shown in the type box, as the order road reads it: the "no stop" entry (in any
// language) empty, the stop types' codes ("STP", "STP LMT") as they are.
QString ToOrderType(const QString& shown);
} // namespace DomePriceWords
