/*
 * Turns a story reply into the text the pane shows and works out where that text goes on a printed
 * page. Build joins header, headline, separator and body, decodes the whole when the reply is
 * marked UTF-8, and only then normalises the line breaks and measures the bold head.
 */
#include "windows/news/NewsStory.h"

#include <QStringDecoder>
#include <algorithm>

#include "platform/Cp1252.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "protocol/texts/Formatting.h"

QString NewsStory::FormatKeys(const QStringList& keys)
{
    QString text;
    for (const QString& key : keys)
        text += key + u' ';
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

QString NewsStory::DateTimeText(const QString& time)
{
    return FormatDateForDisplay(time) + u' ' + FormatTimeWithColons(time).left(5);
}

int NewsStory::BoldLength(const QString& text)
{
    const qsizetype at = text.indexOf(QStringLiteral("---"));
    return at > 0 ? int(at) : 0;
}

bool NewsStory::DecodeUtf8(const QString& text, QString& out)
{
    const QByteArray bytes = Cp1252::Encode(text);
    // Stateless makes a sequence cut off at the end an error instead of a rest kept for a next
    // call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError()) return false;
    out = std::move(decoded);
    return true;
}

bool NewsStory::Build(const CNewsStoryRplyMsg& story, const QString& symsLabel, CLayout& out)
{
    const QString crlf = QStringLiteral("\r\n");
    QString body = story.m_Text;
    // A length outside the text is pulled to its nearer end. The separator goes in before the
    // decoding, while the text still has one character a byte.
    const qsizetype at = std::clamp<qsizetype>(story.m_HeadlineLen, 0, body.size());
    body.insert(at, crlf + QStringLiteral("---") + crlf);
    QString text = DateTimeText(story.m_Time) + u' ' + story.m_Service + QStringLiteral(" (") + story.m_SeqNo +
                   QStringLiteral(")") + crlf + symsLabel + FormatKeys(story.m_Key) + crlf + crlf + body;
    if (story.m_Flags & Utf8Flag) {
        QString decoded;
        if (!DecodeUtf8(text, decoded)) return false;
        text = std::move(decoded);
    }
    // The pane counts a line break as one character.
    text.replace(crlf, QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    out.text = std::move(text);
    out.boldChars = BoldLength(out.text);
    return true;
}

QRect NewsStory::PrintArea(const QRect& page, const QMargins& printerMargins, int dpiX, int dpiY)
{
    const int x = dpiX / 2, y = dpiY / 2;
    // At 600 dpi half an inch is 300 dots: a printer margin of 100 leaves 200 to take off, one of
    // 350 leaves 0.
    const QMargins inset(std::max(0, x - printerMargins.left()), std::max(0, y - printerMargins.top()),
                         std::max(0, x - printerMargins.right()), std::max(0, y - printerMargins.bottom()));
    const QRect area = page.marginsRemoved(inset);
    return area.isValid() ? area : page;
}
