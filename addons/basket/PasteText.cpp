/*
 * Splits pasted, tab-separated text into symbol, quantity and destination; one bad line refuses
 * the whole paste.
 */
#include "addons/basket/PasteText.h"

#include <QStringView>

namespace PasteText {

std::optional<std::vector<Line>> Parse(const QString& text)
{
    if (text.isEmpty() || text.size() > MaxChars) return std::nullopt;
    // Even a single line needs its line break and a tab to be accepted.
    if (!text.contains(u'\r') || !text.contains(u'\n') || !text.contains(u'\t')) return std::nullopt;
    QString plain = text;
    plain.remove(u'\r');
    const qsizetype lines = plain.count(u'\n');
    if (lines > MaxLines) return std::nullopt;
    std::vector<Line> out;
    out.reserve(size_t(lines));
    qsizetype start = 0;
    for (qsizetype end = plain.indexOf(u'\n'); end >= 0; start = end + 1, end = plain.indexOf(u'\n', start)) {
        const QStringView piece = QStringView(plain).mid(start, end - start);
        const qsizetype tab1 = piece.indexOf(u'\t');
        // An empty line has no tab either, so it also refuses the text.
        if (tab1 < 0) return std::nullopt;
        Line line;
        line.symbol = piece.left(tab1).toString();
        const qsizetype tab2 = piece.indexOf(u'\t', tab1 + 1);
        if (tab2 < 0) {
            line.quantity = piece.mid(tab1 + 1).toString();
        } else {
            line.quantity = piece.mid(tab1 + 1, tab2 - tab1 - 1).toString();
            const qsizetype tab3 = piece.indexOf(u'\t', tab2 + 1);
            // Columns after the third are ignored.
            line.destination = (tab3 < 0 ? piece.mid(tab2 + 1) : piece.mid(tab2 + 1, tab3 - tab2 - 1)).toString();
        }
        out.push_back(std::move(line));
    }
    return out;
}

QString Destination(const Line& line)
{
    // A given destination wins; otherwise the symbol's length decides, so "ABC" goes to NYSE and
    // "ABCD" to ARCA.
    if (!line.destination.isEmpty()) return line.destination.toUpper();
    return line.symbol.size() > 3 ? QStringLiteral("ARCA") : QStringLiteral("NYSE");
}

} // namespace PasteText
