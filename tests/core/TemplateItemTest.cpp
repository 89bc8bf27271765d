// A basket row's record line and the basket file's bytes.
#include <QStringDecoder>
#include <gtest/gtest.h>

#include "core/trading/TemplateItem.h"

namespace {

// Fills a fresh basket item through one function per case and compares the line FormatRecord
// gives, then checks how BasketFile::Bytes joins such lines into a file. A record is a run of
// tag=value fields, each closed by '~', with '\n' at the end; Bytes takes records in that form and
// turns the line end into CR LF. An item with nothing set gives an empty record, without even the
// line end.
struct TemplateRecordCase {
    const char* name;
    void (*fill)(CTemplateItem&);
    const char* record;
};

TEST(TemplateItemTest, RecordsHoldTheNonEmptyFieldsInTagOrder)
{
    const TemplateRecordCase cases[] = {
        {"empty", [](CTemplateItem&) {}, ""},
        {"symbol and quantity",
         [](CTemplateItem& i) {
             // Quantity is set before Symbol, yet tag 1 comes out before tag 8: the order is the
             // record's own, not that of the assignments.
             i.Quantity = "100";
             i.Symbol = "IBM";
         },
         "1=IBM~8=100~\n"},
        {"every field",
         [](CTemplateItem& i) {
             i.Symbol = "MSFT";
             i.Side = "SELL";
             i.Account = "ACC1";
             i.Destination = "NSDQ";
             i.Tif = "DAY";
             i.Price = "25.10";
             i.IndexShares = "3";
             i.Quantity = "200";
             i.Preference = "GS";
             i.PriceType = "LMT";
             i.StopPrice = "24.00";
             i.DisplayQty = "100";
         },
         "1=MSFT~2=SELL~3=ACC1~4=NSDQ~5=DAY~6=25.10~7=3~8=200~9=GS~15=LMT~16=24.00~17=100~\n"},
        {"a percent price is written with '#'",
         [](CTemplateItem& i) {
             i.Symbol = "GE";
             i.Price = "(L) + 1%";
             i.Quantity = "5";
         },
         "1=GE~6=(L) + 1#~8=5~\n"},
        {"what ends a field or a line is left out",
         [](CTemplateItem& i) {
             i.Symbol = "A~B";
             i.Account = "X\r\nY";
             // Nothing is left of this value once '~' is taken out, so tag 8 is missing altogether
             // instead of being written as "8=~".
             i.Quantity = "~";
         },
         "1=AB~3=XY~\n"},
    };
    for (const TemplateRecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTemplateItem item;
        c.fill(item);
        EXPECT_EQ(item.FormatRecord(), QString::fromUtf8(c.record));
    }
}

TEST(TemplateItemTest, TheFileIsUtf16WithAMarkAndCrLf)
{
    const QByteArray bytes = BasketFile::Bytes({"1=IBM~8=100~\n", "1=中~8=1~\n"});
    ASSERT_TRUE(bytes.startsWith("\xff\xfe"));
    auto decode = QStringDecoder(QStringDecoder::Utf16LE);
    const QString text = decode(bytes.mid(2));
    EXPECT_EQ(text, QStringLiteral("1=IBM~8=100~\r\n1=中~8=1~\r\n"));
    // A basket without rows still gives the two bytes of the mark.
    EXPECT_EQ(BasketFile::Bytes({}), QByteArray("\xff\xfe"));
}

} // namespace
