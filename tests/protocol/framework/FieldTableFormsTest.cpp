// Field table forms: text lists, texts with an unset value, fixed decimals, flags
// read by their first character; a table that takes the fields over from a base keeps them all.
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
        FText(577, &Rec::m_Currency).UnsetText(u"USD"),
        FDouble(165, &Rec::m_Rate).Precision(4).Fixed().NoNudge(),
        FFlag(294, &Rec::m_On).UnsetFlag(true).Always().ReadFirstChar(),
    };
    return t;
}

// The same fields taken over by a derived class's table, which must keep every rule.
struct TakenRec : Rec {};

const FieldTable<TakenRec>& TakenTable()
{
    static const FieldTable<TakenRec> t({}, Table(), {529, 577, 165, 294});
    return t;
}

// Runs fn(table, record) on the fields' own table and on the table that takes them over.
template <class Fn> void OnBothTables(Fn&& fn)
{
    {
        SCOPED_TRACE("own table");
        fn(Table(), Rec{});
    }
    {
        SCOPED_TRACE("table taking the fields over");
        fn(TakenTable(), TakenRec{});
    }
}

template <class R> QByteArray Enc(const FieldTable<R>& table, const R& r)
{
    QByteArray out;
    table.Encode(r, out);
    return out;
}

template <class R> R Dec(const FieldTable<R>& table, const QByteArray& body, bool* ok = nullptr)
{
    R r;
    table.Reset(r);
    const bool good = table.DecodeBody(r, body.constData(), body.constData() + body.size(),
                                       [](const MsgField&, const char*&) { return true; });
    if (ok) *ok = good;
    return r;
}

} // namespace

TEST(FieldTableForms, ResetGivesUnsetValues)
{
    OnBothTables([](const auto& table, auto r) {
        r.m_Names = {"A"};
        r.m_On = false;
        table.Reset(r);
        EXPECT_TRUE(r.m_Names.isEmpty());
        EXPECT_EQ(r.m_Currency, "USD");
        EXPECT_TRUE(r.m_On);
        EXPECT_EQ(Enc(table, r), QByteArray("294=1~"));
    });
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
    OnBothTables([&](const auto& table, auto proto) {
        using R = decltype(proto);
        for (const Case& c : cases) {
            R r;
            table.Reset(r);
            r.m_Names = c.names;
            r.m_Currency = QString::fromLatin1(c.currency);
            r.m_Rate = c.rate;
            r.m_On = c.on;
            const QByteArray bytes = Enc(table, r);
            EXPECT_EQ(bytes, QByteArray(c.bytes));
            bool ok = false;
            const R back = Dec<R>(table, bytes, &ok);
            EXPECT_TRUE(ok);
            EXPECT_EQ(back.m_On, c.on);
            EXPECT_EQ(back.m_Currency, c.currency[0] ? QString::fromLatin1(c.currency) : QStringLiteral("USD"));
            EXPECT_EQ(back.m_Names.size(), c.namesBack);
        }
    });
}

TEST(FieldTableForms, FlagReadByFirstCharacter)
{
    OnBothTables([](const auto& table, auto proto) {
        using R = decltype(proto);
        EXPECT_TRUE(Dec<R>(table, "294=10~").m_On);
        EXPECT_FALSE(Dec<R>(table, "294=Y~").m_On);
        EXPECT_FALSE(Dec<R>(table, "294=0~").m_On);
    });
}

TEST(FieldTableForms, EmptyListValueIsMalformed)
{
    OnBothTables([](const auto& table, auto proto) {
        using R = decltype(proto);
        bool ok = true;
        const R r = Dec<R>(table, "529=A~529=~", &ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(r.m_Names, QStringList{"A"});
    });
}
