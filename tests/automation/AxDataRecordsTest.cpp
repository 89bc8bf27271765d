// The automation records: their layouts as the type library gives them, and their a{sv} form.
#include <gtest/gtest.h>

#include <QSet>
#include <limits>

#include "automation/AxRecords.h"

namespace {

// The size of the record with its fields at their natural alignment in a 32-bit process.
int AxRecordLayoutSize(const CAxRecordType& type)
{
    int offset = 0, align = 4;
    for (const CAxField& f : type.Fields()) {
        const int size = f.kind == AxFieldKind::Double ? 8 : f.kind == AxFieldKind::Flag ? 2 : 4;
        offset = (offset + size - 1) / size * size + size;
        align = std::max(align, size);
    }
    return (offset + align - 1) / align * align;
}

TEST(AxDataRecords, EveryRecordHasItsTypeLibraryLayout)
{
    const int counts[] = {86, 49, 75, 8, 27, 49, 46, 5, 8, 7, 8, 8, 7, 17, 3, 3};
    QSet<QString> guids;
    for (int k = 0; k < int(AxRecordKind::Count); ++k) {
        const CAxRecordType& type = CAxRecordType::Of(AxRecordKind(k));
        SCOPED_TRACE(type.Name());
        EXPECT_EQ(int(type.Fields().size()), counts[k]);
        EXPECT_EQ(AxRecordLayoutSize(type), type.Size());
        EXPECT_FALSE(guids.contains(QLatin1String(type.Guid())));
        guids.insert(QLatin1String(type.Guid()));
        QSet<QString> names;
        for (const CAxField& f : type.Fields())
            names.insert(QLatin1String(f.name));
        EXPECT_EQ(names.size(), int(type.Fields().size()));
        if (!type.XmlOrder().empty()) {
            EXPECT_EQ(type.XmlOrder().size(), type.Fields().size());
            EXPECT_EQ(QSet<int>(type.XmlOrder().begin(), type.XmlOrder().end()).size(), int(type.Fields().size()));
        }
    }
    EXPECT_EQ(CAxRecordType::Of(AxRecordKind::OrderUpdate).Fields()[35].name, std::string_view("bstrStrategy"));
}

TEST(AxDataRecords, NamedAccessKeepsToTheFieldsKind)
{
    CAxRecord r(AxRecordKind::TradeUpdate);
    EXPECT_TRUE(r.SetLong("nQuantity", 100));
    EXPECT_FALSE(r.SetLong("fExecPrice", 1));
    EXPECT_FALSE(r.SetText("nQuantity", QStringLiteral("x")));
    EXPECT_FALSE(r.SetDouble("fNoSuchField", 1));
    EXPECT_TRUE(r.SetFlag("bPossDupe", 1));
    EXPECT_EQ(r.Long("nQuantity"), 100);
    EXPECT_EQ(r.Flag("bPossDupe"), 1);
    EXPECT_TRUE(r.IsNullText("bstrSymbol"));
    r.SetText("bstrSymbol", QString());
    EXPECT_FALSE(r.IsNullText("bstrSymbol"));
}

TEST(AxDataRecords, TheMapHoldsEveryFieldAndReadsBack)
{
    CAxRecord r(AxRecordKind::PositionUpdate);
    r.SetText("bstrAcct", QStringLiteral("DEMO1"));
    r.SetText("bstrSym", QStringLiteral("IBM"));
    r.SetLong("nSharesBot", 300);
    r.SetDouble("fReal", -12.5);
    r.SetFlag("bLast", 1);
    const QVariantMap map = r.ToMap();
    EXPECT_EQ(map.size(), 27);
    EXPECT_EQ(map.value(QStringLiteral("bstrAcct")), QVariant(QStringLiteral("DEMO1")));
    EXPECT_EQ(map.value(QStringLiteral("bstrInstrument")), QVariant(QStringLiteral("")));
    EXPECT_EQ(map.value(QStringLiteral("nSharesBot")).metaType(), QMetaType::fromType<int>());
    EXPECT_EQ(map.value(QStringLiteral("fReal")).metaType(), QMetaType::fromType<double>());
    EXPECT_EQ(map.value(QStringLiteral("bLast")), QVariant(true));
    EXPECT_EQ(map.value(QStringLiteral("bMsgSnapShot")), QVariant(false));

    CAxRecord back(AxRecordKind::PositionUpdate);
    QString error;
    ASSERT_TRUE(back.FromMap(map, &error)) << error.toStdString();
    EXPECT_EQ(back.Text("bstrSym"), QStringLiteral("IBM"));
    EXPECT_EQ(back.Long("nSharesBot"), 300);
    EXPECT_EQ(back.Double("fReal"), -12.5);
    EXPECT_EQ(back.Flag("bLast"), 1);
    EXPECT_FALSE(back.IsNullText("bstrInstrument")); // a client's record has no null texts
}

TEST(AxDataRecords, AClientsMapIsTakenWhereItFitsTheFields)
{
    struct Case {
        const char* key;
        QVariant value;
        bool ok;
    };
    const Case cases[] = {
        {"lStatus", QVariant(qint16(2)), true},
        {"lStatus", QVariant(quint32(7)), true},
        {"lStatus", QVariant(qlonglong(std::numeric_limits<qint32>::max()) + 1), false},
        {"lStatus", QVariant(2.0), false},
        {"lStatus", QVariant(QStringLiteral("2")), false},
        {"fDayBp", QVariant(int(5000)), true},
        {"fDayBp", QVariant(5000.5), true},
        {"fDayBp", QVariant(true), false},
        {"bSetDayBpFlag", QVariant(true), true},
        {"bSetDayBpFlag", QVariant(int(-1)), true},
        {"bSetDayBpFlag", QVariant(int(70000)), false},
        {"bstrAcct", QVariant(QStringLiteral("DEMO2")), true},
        {"bstrAcct", QVariant(int(1)), false},
        {"bstrNotThere", QVariant(QStringLiteral("x")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        CAxRecord r(AxRecordKind::AcctUpdate);
        r.SetText("bstrAcct", QStringLiteral("KEEP"));
        QString error;
        const bool ok = r.FromMap({{QLatin1String(c.key), c.value}}, &error);
        EXPECT_EQ(ok, c.ok);
        if (!ok) {
            EXPECT_TRUE(error.contains(QLatin1String(c.key)));
            EXPECT_EQ(r.Text("bstrAcct"), QStringLiteral("KEEP"));
        }
    }
    CAxRecord r(AxRecordKind::AcctUpdate);
    ASSERT_TRUE(r.FromMap({{QStringLiteral("bSetDayBpFlag"), true}, {QStringLiteral("fDayBp"), 250000}}));
    EXPECT_EQ(r.Flag("bSetDayBpFlag"), 1);
    EXPECT_EQ(r.Double("fDayBp"), 250000.0);
}

} // namespace
