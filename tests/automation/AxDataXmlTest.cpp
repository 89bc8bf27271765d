// The XML forms of the automation records, byte for byte.
#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <locale.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "automation/AxXml.h"

namespace {

// Pins the XML text of automation records by comparing whole strings, so a change in element
// order, number form or escaping fails here. The table cases fill a record through a callback,
// format it and compare the result with this declaration, the record type's name as root and an
// expected body. The tests after the table go round trip through Format and Parse, or cover the
// level two list, locales, long texts, number texts and refused input. The two tests that switch a
// locale put the earlier one back before they end, since later tests in the process share it.
const QString kDecl = QStringLiteral("<?xml version=\"1.0\"?>");

// Both places of %1 take the root name, and the two arguments go in together in one pass, so a
// percent sign inside the body is not taken for a place marker. Root R with body <a>1</a> gives
// the declaration followed by <R><a>1</a></R>.
QString AxXmlWrap(const char* root, const QString& body)
{
    return kDecl + QStringLiteral("<%1>%2</%1>").arg(QLatin1String(root), body);
}

// The root tag is not part of a case: it comes from the type name of the kind. The body is read as
// UTF-8 and must already hold the escaped text.
struct AxXmlCase {
    const char* name;
    AxRecordKind kind;
    std::function<void(CAxRecord&)> fill;
    const char* body; // between the root's tags
};

class AxDataXmlTable : public ::testing::TestWithParam<AxXmlCase> {};

TEST_P(AxDataXmlTable, WritesTheFormByteForByte)
{
    const AxXmlCase& c = GetParam();
    CAxRecord record(c.kind);
    c.fill(record);
    // Both sides are turned into UTF-8 std::string, so the comparison is of bytes and a mismatch
    // prints as readable text.
    EXPECT_EQ(AxXml::Format(record).toStdString(),
              AxXmlWrap(record.Type().Name(), QString::fromUtf8(c.body)).toStdString());
}

// The bodies list just the fields with a value: zeros and empty texts leave no element. Their
// order is the form's and not the order of the Set calls, as the next case shows, where bReg is
// set first but follows nLevel.
const AxXmlCase kAxXmlCases[] = {
    {"EmptyQuoteRequest", AxRecordKind::QuoteRqst, [](CAxRecord&) {}, ""},
    {"TrueFlagIsMinusOne", AxRecordKind::QuoteRqst,
     [](CAxRecord& r) {
         // A flag is written as the number it holds. Here -1 stays -1, while bHot further down is
         // set to 1 and comes out as 1.
         r.SetFlag("bReg", -1);
         r.SetLong("nLevel", 2);
         r.SetText("bstrSymbol", QStringLiteral("IBM"));
         r.SetText("bstrInst", QStringLiteral("E"));
     },
     "<nLevel>2</nLevel><bReg>-1</bReg><bstrSymbol>IBM</bstrSymbol><bstrInst>E</bstrInst>"},
    {"NegativeQuantity", AxRecordKind::L2Update, [](CAxRecord& r) { r.SetLong("nQty", -100); },
     "<nQty>-100</nQty>"},
    {"SnapshotNudgesAllButThePremiumMultiplier", AxRecordKind::QuoteSnap,
     [](CAxRecord& r) {
         // The same value in two fields shows the nudge. At ten significant digits 1.2345678905
         // ends in a near tie: with a tiny amount added it rounds up to 1.234567891, and without
         // it the text is 1.23456789, its trailing zero dropped.
         r.SetDouble("fLastPrice", 1.2345678905);
         r.SetDouble("fPremiumMultiplier", 1.2345678905);
     },
     "<fLastPrice>1.234567891</fLastPrice><fPremiumMultiplier>1.23456789</fPremiumMultiplier>"},
    {"PositionClosePrice", AxRecordKind::PositionUpdate, [](CAxRecord& r) { r.SetDouble("fClosePrice", 0.30000000005); },
     "<fClosePrice>0.3000000001</fClosePrice>"},
    {"DoubleTexts", AxRecordKind::GreeksUpdate,
     [](CAxRecord& r) {
         // Fifteen is past the ten digits of precision, so the general form turns to an exponent
         // and writes 1e+15.
         r.SetDouble("fDelta", 1e15);
         r.SetDouble("fGamma", 10.5);
         r.SetDouble("fTheta", 100);
         r.SetDouble("fVega", 1.0 / 3);
         // This shows the size of the nudge: 1e-20 plus 1e-15 is 1.00001e-15, the text expected
         // below. On values of ordinary size it does not reach the tenth digit unless they sit on
         // a rounding edge.
         r.SetDouble("fRho", 1e-20);
         // Negative zero counts as zero and its element is left out. If the nudge came before the
         // test for zero, an element of about 1e-15 would appear instead.
         r.SetDouble("fTheoPrice", -0.0);
         // Below 0.0001 the general form uses an exponent of at least two digits, hence 1e-05.
         r.SetDouble("fImpVol", 0.00001);
     },
     "<fDelta>1e+15</fDelta><fGamma>10.5</fGamma><fTheta>100</fTheta><fVega>0.3333333333</fVega>"
     "<fRho>1.00001e-15</fRho><fImpVol>1e-05</fImpVol>"},
    {"AmpersandInCompanyName", AxRecordKind::QuoteSnap,
     [](CAxRecord& r) { r.SetText("bstrCompanyName", QStringLiteral("Johnson & Johnson && Co")); },
     "<bstrCompanyName>Johnson &amp; Johnson &amp;&amp; Co</bstrCompanyName>"},
    {"AnglesInHeadline", AxRecordKind::NewsUpdate,
     [](CAxRecord& r) {
         // Angle brackets are escaped in text, while both kinds of quote and the percent sign stay
         // as they are.
         r.SetText("bstrHeadline", QStringLiteral("<b>Up</b> > 5% \"quoted\" 'so'"));
         r.SetFlag("bHot", 1);
     },
     "<bHot>1</bHot><bstrHeadline>&lt;b&gt;Up&lt;/b&gt; &gt; 5% \"quoted\" 'so'</bstrHeadline>"},
    {"TextCutAtNul", AxRecordKind::BookUpdate,
     [](CAxRecord& r) {
         // The explicit length of 5 keeps the NUL and the letters after it in the QString. Without
         // it the conversion itself would stop at AB, and the case would not show that the writer
         // cuts there.
         r.SetText("bstrSymbol", QString::fromUtf16(u"AB\0CD", 5));
         // A null text and the empty one below are treated alike: neither leaves an element.
         r.SetText("bstrSide", QString());
         r.SetText("bstrTime", QStringLiteral(""));
     },
     "<bstrSymbol>AB</bstrSymbol>"},
    {"AccountInTableOrder", AxRecordKind::AcctUpdate,
     [](CAxRecord& r) {
         // Each double holds its own field index, so the body shows how table order and form order
         // differ: fMaxLoss carries 2, its place in Fields, yet is the tenth element written.
         const auto& fields = r.Type().Fields();
         for (size_t i = 0; i < fields.size(); ++i) {
             if (fields[i].kind == AxFieldKind::Double) r.SetDoubleAt(int(i), double(i));
             else if (fields[i].kind == AxFieldKind::Text) r.SetTextAt(int(i), QStringLiteral("A1"));
             else r.SetIntAt(int(i), fields[i].kind == AxFieldKind::Flag ? -1 : 2);
         }
     },
     "<lStatus>2</lStatus><bSetStatusFlag>-1</bSetStatusFlag><bSetMaxLossFlag>-1</bSetMaxLossFlag>"
     "<bSetDayBpFlag>-1</bSetDayBpFlag><bSetNightBpFlag>-1</bSetNightBpFlag>"
     "<bSetDayFloatBpFlag>-1</bSetDayFloatBpFlag><bSetNightFloatBpFlag>-1</bSetNightFloatBpFlag>"
     "<bSetNetLiqFlag>-1</bSetNetLiqFlag><bSetMaintExcessFlag>-1</bSetMaintExcessFlag><fMaxLoss>2</fMaxLoss>"
     "<fDayBp>3</fDayBp><fNightBp>4</fNightBp><fDayFloatBp>5</fDayFloatBp><fNightFloatBp>6</fNightFloatBp>"
     "<fNetLiq>7</fNetLiq><fMaintExcess>8</fMaintExcess><bstrAcct>A1</bstrAcct>"},
    {"ScannerFlagsBeforeTheInteger", AxRecordKind::ScannerUpdate,
     [](CAxRecord& r) {
         // Set nearly in reverse of the written order. In this form the flags come ahead of the
         // integer, whereas in the quote request nLevel comes ahead of bReg, so no single rule by
         // field kind gives the order.
         r.SetText("bstrTime", QStringLiteral("09:30:01"));
         r.SetText("bstrSymbol", QStringLiteral("MSFT"));
         r.SetDouble("fPrice", 412.25);
         r.SetFlag("bHigh", 1);
         r.SetFlag("b52High", 1);
         r.SetLong("nLastSize", 300);
     },
     "<bHigh>1</bHigh><b52High>1</b52High><nLastSize>300</nLastSize><fPrice>412.25</fPrice>"
     "<bstrTime>09:30:01</bstrTime><bstrSymbol>MSFT</bstrSymbol>"},
    {"OrderConfirmOfAnOption", AxRecordKind::OrderConfirm,
     [](CAxRecord& r) {
         r.SetText("bstrAccount", QStringLiteral("DEMO1"));
         r.SetLong("nOrderRecordId", 77);
         r.SetText("bstrMsgConfirm", QStringLiteral("Y"));
         r.SetText("bstrInstrument", QStringLiteral("O"));
     },
     "<nOrderRecordId>77</nOrderRecordId><bstrAccount>DEMO1</bstrAccount><bstrMsgConfirm>Y</bstrMsgConfirm>"
     "<bstrInstrument>O</bstrInstrument>"},
};

// The case name becomes part of the test name, so it must be unique in the table and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Forms, AxDataXmlTable, ::testing::ValuesIn(kAxXmlCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AxDataXml, EveryFormHasItsElementsInItsOwnOrderOnce)
{
    // A record with every field set: each element once, in the form's order, and the XML reads
    // back to the same record.
    for (int k = 0; k < int(AxRecordKind::Count); ++k) {
        // The braces matter: with round brackets this line would declare a function taking an
        // AxRecordKind.
        CAxRecord record{AxRecordKind(k)};
        const auto& type = record.Type();
        SCOPED_TRACE(type.Name());
        // A type without an XML order has no XML form, and Format then gives an empty string,
        // without even the declaration.
        if (type.XmlOrder().empty()) {
            EXPECT_TRUE(AxXml::Format(record).isEmpty());
            continue;
        }
        const auto& fields = type.Fields();
        for (size_t i = 0; i < fields.size(); ++i) {
            switch (fields[i].kind) {
            // The values are chosen so that index 0 is not zero either, because a zero would be
            // left out and its element missed: longs run from -1 down and doubles from 0.5 up.
            case AxFieldKind::Long: record.SetIntAt(int(i), -int(i) - 1); break;
            case AxFieldKind::Flag: record.SetIntAt(int(i), 1); break;
            case AxFieldKind::Double: record.SetDoubleAt(int(i), 0.5 + double(i)); break;
            case AxFieldKind::Text: record.SetTextAt(int(i), QStringLiteral("t&<%1>").arg(i)); break;
            }
        }
        const QString xml = AxXml::Format(record);
        qsizetype at = 0;
        for (int i : type.XmlOrder()) {
            // Text values are escaped, so the <3> inside a value such as t&<3> cannot be mistaken
            // for an opening tag.
            const QString open = QStringLiteral("<%1>").arg(QLatin1String(fields[size_t(i)].name));
            const qsizetype found = xml.indexOf(open, at);
            // The search starts at the previous element, so one out of order gives -1. Position 0
            // belongs to the declaration, so a real match is above it.
            ASSERT_GT(found, 0) << fields[size_t(i)].name;
            EXPECT_EQ(xml.count(open), 1) << fields[size_t(i)].name;
            at = found;
        }
        CAxRecord back(type);
        QString error;
        ASSERT_TRUE(AxXml::Parse(xml, back, &error)) << error.toStdString();
        // Ten digits and the nudge need not give back the exact double, so doubles are copied over
        // and the comparison below rests on the longs, flags and texts that Parse read.
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].kind == AxFieldKind::Double) back.SetDoubleAt(int(i), record.DoubleAt(int(i)));
        EXPECT_TRUE(back == record);
    }
}

TEST(AxDataXml, LevelTwoReplyHoldsItsEntriesInOrder)
{
    // An empty list still has the declaration and the root, written as an opening and a closing
    // tag.
    EXPECT_EQ(AxXml::FormatL2Reply({}), kDecl + QStringLiteral("<JUXL2Reply></JUXL2Reply>"));
    CAxRecord bid(AxRecordKind::L2Update), ask(AxRecordKind::L2Update);
    bid.SetText("bstrSymbol", QStringLiteral("IBM"));
    bid.SetText("bstrSide", QStringLiteral("B"));
    bid.SetLong("nQty", 200);
    bid.SetDouble("fPrice", 187.5);
    // No quantity or price is set for this entry, so its element starts with bstrSide. The entries
    // carry no declaration of their own.
    ask.SetText("bstrSide", QStringLiteral("S"));
    ask.SetText("bstrMaker", QStringLiteral("ARCA"));
    EXPECT_EQ(AxXml::FormatL2Reply({bid, ask}),
              kDecl + QStringLiteral("<JUXL2Reply><structJUXL2Update><nQty>200</nQty><fPrice>187.5</fPrice>"
                                     "<bstrSymbol>IBM</bstrSymbol><bstrSide>B</bstrSide></structJUXL2Update>"
                                     "<structJUXL2Update><bstrSide>S</bstrSide><bstrMaker>ARCA</bstrMaker>"
                                     "</structJUXL2Update></JUXL2Reply>"));
}

TEST(AxDataXml, NumbersKeepTheirPointUnderAGermanLocale)
{
    // Copied into a string, because a later setlocale call may overwrite the storage the returned
    // pointer refers to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const QLocale qtBefore;
    // The second spelling is tried just when the first is not known to the system.
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "de_DE.utf8");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    CAxRecord scan(AxRecordKind::ScannerUpdate);
    scan.SetDouble("fPrice", 12.5);
    CAxRecord book(AxRecordKind::BookUpdate);
    // Nine significant digits fit in the ten written. German habits would give 1.234.567,25, so
    // both the point and the grouping are tested.
    book.SetDouble("fPrice", 1234567.25);
    book.SetLong("nQty", 1234567);
    const QString scanXml = AxXml::Format(scan);
    const QString bookXml = AxXml::Format(book);
    // Both locales go back before the first expectation, so nothing after this line runs under the
    // German ones.
    std::setlocale(LC_ALL, before.c_str());
    QLocale::setDefault(qtBefore);
    EXPECT_TRUE(scanXml.contains(QLatin1String("<fPrice>12.5</fPrice>"))) << scanXml.toStdString();
    EXPECT_TRUE(bookXml.contains(QLatin1String("<nQty>1234567</nQty><fPrice>1234567.25</fPrice>")))
        << bookXml.toStdString();
    // The skip comes last so that the checks above still run where the Qt default locale alone
    // could be changed.
    if (!german) GTEST_SKIP() << "no German locale on this machine (the Qt default locale was tested)";
}

TEST(AxDataXml, LongScannerTextsAreWrittenWhole)
{
    CAxRecord scan(AxRecordKind::ScannerUpdate);
    const QString symbol(5000, QChar(u'S'));
    // Each of the 3000 ampersands becomes five characters, so this field alone takes 15000 in the
    // XML.
    const QString time = QString(3000, QChar(u'&'));
    scan.SetText("bstrSymbol", symbol);
    scan.SetText("bstrTime", time);
    scan.SetDouble("fPrice", 3.25);
    const QString xml = AxXml::Format(scan);
    QString escaped;
    for (int i = 0; i < time.size(); ++i)
        escaped += QLatin1String("&amp;");
    EXPECT_EQ(xml, AxXmlWrap("structJUXScannerUpdate", QStringLiteral("<fPrice>3.25</fPrice><bstrTime>") + escaped +
                                                           QStringLiteral("</bstrTime><bstrSymbol>") + symbol +
                                                           QStringLiteral("</bstrSymbol>")));
    CAxRecord back(AxRecordKind::ScannerUpdate);
    ASSERT_TRUE(AxXml::Parse(xml, back));
    EXPECT_EQ(back.Text("bstrSymbol"), symbol);
    EXPECT_EQ(back.Text("bstrTime"), time);

    std::vector<CAxRecord> book(40, CAxRecord(AxRecordKind::L2Update));
    for (CAxRecord& r : book)
        r.SetText("bstrID", QString(300, QChar(u'9')));
    // Tags separate the runs of nines, so each whole text of 300 counts once. A shortened text
    // would count zero times and a longer one more than once.
    EXPECT_EQ(AxXml::FormatL2Reply(book).count(QString(300, QChar(u'9'))), 40);
}

TEST(AxDataXml, DoublesAreWrittenAsTheCLocalesTenDigitGeneralForm)
{
    // printf under the C locale, on this thread alone.
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    ASSERT_NE(c, locale_t(nullptr));
    const locale_t before = uselocale(c);
    // A fixed seed gives the same 20000 values on every run. The unsigned arithmetic wraps, which
    // the language defines.
    std::uint64_t seed = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        double v;
        std::uint64_t bits = seed;
        // Taking the bits as a double reaches the whole range of exponents and both signs, which
        // ordinary arithmetic on small numbers would not.
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) continue;
        // The shift leaves 44 bits, so the odd rounds give values from 0 to about 17.6 thousand
        // million with three decimals.
        if (i % 2) v = double(std::int64_t(seed >> 20)) / 1000.0; // prices
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.10lg", v);
        if (AxXml::FormatDouble(v).toStdString() != expected) {
            // FAIL returns at once, so the thread's locale has to be put back first.
            uselocale(before);
            FAIL() << expected << " written as " << AxXml::FormatDouble(v).toStdString();
        }
    }
    // The locale must be out of use before it is freed.
    uselocale(before);
    freelocale(c);
}

TEST(AxDataXml, NotANumberAndInfinityAreWritten)
{
    EXPECT_EQ(AxXml::FormatDouble(std::numeric_limits<double>::infinity()), QStringLiteral("inf"));
    EXPECT_EQ(AxXml::FormatDouble(-std::numeric_limits<double>::infinity()), QStringLiteral("-inf"));
    CAxRecord greeks(AxRecordKind::GreeksUpdate);
    // NaN does not compare equal to zero, so unlike a zero its element is written.
    greeks.SetDouble("fImpVol", std::nan(""));
    EXPECT_EQ(AxXml::Format(greeks), AxXmlWrap("structJUXGreeksUpdate", QStringLiteral("<fImpVol>nan</fImpVol>")));
}

TEST(AxDataXml, ParseRefusesWhatIsNotTheRecordsForm)
{
    CAxRecord record(AxRecordKind::BookUpdate);
    record.SetText("bstrSymbol", QStringLiteral("KEEP"));
    // In turn: empty text, an unclosed root, another kind's root, an unknown element, a quantity
    // that is no number, one beyond the 32-bit limit of 2147483647, and an element inside a text.
    for (const char* bad : {"", "<structJUXBookUpdate>", "<structJUXL2Update></structJUXL2Update>",
                            "<structJUXBookUpdate><nOther>1</nOther></structJUXBookUpdate>",
                            "<structJUXBookUpdate><nQty>x</nQty></structJUXBookUpdate>",
                            "<structJUXBookUpdate><nQty>99999999999</nQty></structJUXBookUpdate>",
                            "<structJUXBookUpdate><bstrSide><b/></bstrSide></structJUXBookUpdate>"}) {
        QString error;
        EXPECT_FALSE(AxXml::Parse(QString::fromUtf8(bad), record, &error)) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
    }
    // The same record went through all the refusals, so a Parse that cleared its target before
    // reading would have lost this text.
    EXPECT_EQ(record.Text("bstrSymbol"), QStringLiteral("KEEP"));
}

} // namespace
