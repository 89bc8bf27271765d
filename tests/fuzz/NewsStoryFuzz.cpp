// The news story reader and the Fundamental Data window's dropped text with any bytes: the first
// byte gives the headline length, the second the flags, the rest is the story's text as it travels
// (one byte a character). A story either gives no text (not UTF-8) or a text without a carriage
// return whose bold head ends at its first "---"; a dropped plain text gives at most one short
// symbol without "~".
#include <QString>

#include "platform/Cp1252.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "tests/fuzz/FuzzCheck.h"
#include "windows/news/FunDataValues.h"
#include "windows/news/NewsStory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const auto* chars = reinterpret_cast<const char*>(data);
    CNewsStoryRplyMsg story;
    story.m_HeadlineLen = qint32(qint8(data[0]));
    story.m_Flags = data[1];
    story.m_Text = Cp1252::Decode(chars + 2, qsizetype(size - 2));
    story.m_Key = {QStringLiteral("IBM")};
    story.m_Time = QStringLiteral("20240105093015");
    NewsStory::CLayout out;
    if (NewsStory::Build(story, QStringLiteral("SYMS:  "), out)) {
        FUZZ_CHECK(!out.text.contains(u'\r'));
        FUZZ_CHECK(out.boldChars >= 0 && out.boldChars <= out.text.size());
        FUZZ_CHECK(out.boldChars == NewsStory::BoldLength(out.text));
        FUZZ_CHECK(out.text.contains(QStringLiteral("---")));
    } else {
        FUZZ_CHECK(story.m_Flags & NewsStory::Utf8Flag);
    }
    const QString text = QString::fromUtf8(chars, qsizetype(size));
    const FunData::DroppedSymbol plain(text, false);
    FUZZ_CHECK(plain.symbol.size() <= FunData::MaxDropSymbol && plain.second.isEmpty());
    FUZZ_CHECK(!plain.symbol.contains(u'~'));
    const FunData::DroppedSymbol listed(text, true);
    FUZZ_CHECK(!listed.symbol.contains(u'~') && !listed.second.contains(u'~'));
    return 0;
}
