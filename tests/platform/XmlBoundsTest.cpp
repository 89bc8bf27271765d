// The attribute bound on XML elements, looked at in one pass before a reader takes the bytes: start
// tags count, what only looks like one (in a comment, a CDATA section, a processing instruction, a
// declaration or a quoted value) does not, and the bytes are looked at in the encoding the reader
// would read them in.
#include <QStringEncoder>
#include <gtest/gtest.h>

#include "platform/XmlBounds.h"

namespace {
QByteArray Attributes(int n, char quote = '"')
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += " a" + QByteArray::number(i) + "=" + quote + "v>" + quote;
    return out;
}
} // namespace

TEST(XmlBounds, StartTagsCountTheirAttributes)
{
    const int max = 4;
    const struct {
        const char* name;
        QByteArray doc;
        bool within;
    } cases[] = {
        {"none", "<a><b/></a>", true},
        {"at the bound", "<a" + Attributes(max) + "/>", true},
        {"one past", "<a" + Attributes(max + 1) + "/>", false},
        {"single quotes", "<a" + Attributes(max + 1, '\'') + ">x</a>", false},
        {"each element its own", "<a" + Attributes(max) + "><b" + Attributes(max) + "/></a>", true},
        {"a later element", "<a><b/><c" + Attributes(max + 1) + "/></a>", false},
        {"cut short", "<a" + Attributes(max + 1), false},
        {"a comment", "<a><!--<b" + Attributes(max + 1) + ">--></a>", true},
        {"after a comment", "<a><!-- \" --><b" + Attributes(max + 1) + "/></a>", false},
        {"a CDATA section", "<a><![CDATA[<b" + Attributes(max + 1) + ">]]></a>", true},
        {"a processing instruction", "<?pi" + Attributes(max + 1) + "?><a/>", true},
        {"a declaration", "<!DOCTYPE a [<!ATTLIST a" + Attributes(max + 1) + ">]><a/>", true},
        {"a quote in a declaration's comment",
         "<!DOCTYPE a [<!-- \" -->]><a" + Attributes(max + 1) + "/>", false},
        {"text", "<a>\"'\"'\"'\"'\"'</a>", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XmlBounds::AttributesWithin(QByteArrayView(c.doc), max), c.within) << c.name;
        const QString text = QString::fromUtf8(c.doc);
        EXPECT_EQ(XmlBounds::AttributesWithin(QStringView(text), max), c.within) << c.name << " (text)";
    }
    EXPECT_EQ(XmlBounds::TooManyAttributesWhy(), QStringLiteral("an element with more than 256 attributes"));
}

// A document in UTF-16 or UTF-32 (with or without a byte order mark)
// is looked at as its characters: a byte of another character that equals a quote or a '>' does
// not end a value or a tag early.
TEST(XmlBounds, BytesAreLookedAtAsTheReaderDecodesThem)
{
    const int max = 4;
    // U+223E and U+2022 hold the bytes of '>' and '"' in UTF-16.
    const QString over = QStringLiteral("<a") +
                         QString::fromUtf8(Attributes(max + 1)).replace(QStringLiteral("v>"), QStringLiteral("\u223E\u2022")) +
                         QStringLiteral("/>");
    for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE, QStringConverter::Utf32LE}) {
        for (const bool bom : {true, false}) {
            QStringEncoder encode(encoding, bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
            const QByteArray bytes = encode(over);
            EXPECT_FALSE(XmlBounds::AttributesWithin(bytes, max)) << int(encoding) << " " << bom;
        }
    }
    EXPECT_TRUE(XmlBounds::AttributesWithin(QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?><a b='1'/>"), max));
}
