// Field table forms: text lists, texts with an unset value, fixed decimals, flags
// read by their first character.
#include <gtest/gtest.h>

#include "protocol/framework/FieldTable.h"

namespace {

struct Rec {
    QStringList m_Names;
    QString m_Currency;
    double m_Rate = 0;
    bool m_On = true;
};

const FieldTable<Rec>& Table()
{
    static const FieldTable<Rec> t{
        FTextList(529, &Rec::m_Names),
        FText(577, &Rec::m_Currency).UnsetText("USD"),
        FDouble(165, &Rec::m_Rate).Precision(4).Fixed().NoNudge(),
        FFlag(294, &Rec::m_On).UnsetFlag(true).Always().ReadFirstChar(),
    };
    return t;
}

QByteArray Enc(const Rec& r)
{
    QByteArray out;
    Table().Encode(r, out);
    return out;
}

Rec Dec(const QByteArray& body, bool* ok = nullptr)
{
    Rec r;
    Table().Reset(r);
    const bool good = Table().DecodeBody(r, body.constData(), body.constData() + body.size(),
                                         [](const MsgField&, const char*&) { return true; });
    if (ok) *ok = good;
    return r;
}

} // namespace

TEST(FieldTableForms, ResetGivesUnsetValues)
{
    Rec r;
    r.m_Names = {"A"};
    r.m_On = false;
    Table().Reset(r);
    EXPECT_TRUE(r.m_Names.isEmpty());
    EXPECT_EQ(r.m_Currency, "USD");
    EXPECT_TRUE(r.m_On);
    EXPECT_EQ(Enc(r), QByteArray("294=1~"));
}

TEST(FieldTableForms, EncodeAndDecode)
{
    struct Case {
        QStringList names;
        const char* currency;
        double rate;
        bool on;
        const char* bytes;
        int namesBack; // an empty text is not written
    } cases[] = {
        {{"L1", "L2"}, "USD", 0.0525, true, "529=L1~529=L2~165=0.0525~294=1~", 2},
        {{}, "usd", 0.031, false, "577=usd~165=0.0310~294=0~", 0},
        {{"L1", "", "L3"}, "", 0.00004, true, "529=L1~529=L3~165=0.0000~294=1~", 2},
    };
    for (const Case& c : cases) {
        Rec r;
        Table().Reset(r);
        r.m_Names = c.names;
        r.m_Currency = QString::fromLatin1(c.currency);
        r.m_Rate = c.rate;
        r.m_On = c.on;
        const QByteArray bytes = Enc(r);
        EXPECT_EQ(bytes, QByteArray(c.bytes));
        bool ok = false;
        const Rec back = Dec(bytes, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(back.m_On, c.on);
        EXPECT_EQ(back.m_Names.size(), c.namesBack);
    }
}

TEST(FieldTableForms, FlagReadByFirstCharacter)
{
    EXPECT_TRUE(Dec("294=10~").m_On);
    EXPECT_FALSE(Dec("294=Y~").m_On);
    EXPECT_FALSE(Dec("294=0~").m_On);
}

TEST(FieldTableForms, EmptyListValueIsMalformed)
{
    bool ok = true;
    const Rec r = Dec("529=A~529=~", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(r.m_Names, QStringList{"A"});
}
