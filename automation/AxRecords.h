#pragma once
// The automation records: each record type with its fields in storage order (a field's kind
// follows its name: "bstr" a text, "b" a 16-bit flag, "n" or "l" a 32-bit long, "f" a double),
// its GUID, its size in the type library and the element order of its XML form; and CAxRecord,
// one record's values. On the session bus a record is an a{sv} keyed by its field names:
// longs "i", flags "b", doubles "d", texts "s" (a null text crosses as "").
#include <QString>
#include <QStringView>
#include <QVariantMap>
#include <QtGlobal>
#include <initializer_list>
#include <vector>

enum class AxFieldKind : char { Long, Flag, Double, Text };

struct CAxField {
    const char* name;
    AxFieldKind kind;
};

enum class AxRecordKind : int {
    OrderUpdate,
    TradeUpdate,
    OrderReject,
    OrderConfirm,
    PositionUpdate,
    QuoteSnap,
    QuoteUpdate,
    QuoteRqst,
    GreeksUpdate,
    NewsUpdate,
    L2Update,
    ScannerUpdate,
    BookUpdate,
    AcctUpdate,
    LinkSymbol,
    WindowSymbol,
    Count
};

class CAxRecordType {
public:
    CAxRecordType(AxRecordKind kind, const char* name, const char* guid, int size,
                  std::initializer_list<const char*> fields, std::initializer_list<const char*> xmlOrder = {},
                  const char* xmlNoNudge = nullptr);

    AxRecordKind Kind() const { return m_kind; }
    const char* Name() const { return m_name; }
    const char* Guid() const { return m_guid; }
    int Size() const { return m_size; }
    const std::vector<CAxField>& Fields() const { return m_fields; }
    // The field's index; -1 when the record has none of that name.
    int Find(QStringView name) const;
    int Find(QLatin1StringView name) const;
    // The XML form's elements as field indexes; empty: the record has no XML form.
    const std::vector<int>& XmlOrder() const { return m_xmlOrder; }
    // The one double written without the 1e-15 nudge; -1 when none.
    int XmlNoNudge() const { return m_xmlNoNudge; }

    static const CAxRecordType& Of(AxRecordKind kind);
    static AxFieldKind KindOfName(const char* name);

private:
    AxRecordKind m_kind;
    const char* m_name;
    const char* m_guid;
    int m_size;
    std::vector<CAxField> m_fields;
    std::vector<int> m_xmlOrder;
    int m_xmlNoNudge = -1;
};

class CAxRecord {
public:
    explicit CAxRecord(AxRecordKind kind);
    explicit CAxRecord(const CAxRecordType& type);

    const CAxRecordType& Type() const { return *m_type; }
    AxRecordKind Kind() const { return m_type->Kind(); }

    // By field name: false (and no change) when the record has no such field of that kind.
    bool SetLong(const char* field, qint32 value);
    bool SetFlag(const char* field, qint16 value);
    bool SetDouble(const char* field, double value);
    bool SetText(const char* field, const QString& value);

    qint32 Long(const char* field) const;
    qint16 Flag(const char* field) const;
    double Double(const char* field) const;
    QString Text(const char* field) const;
    bool IsNullText(const char* field) const;

    // By field index (the type's Fields()).
    qint64 IntAt(int index) const { return m_slots[size_t(index)].n; }
    double DoubleAt(int index) const { return m_slots[size_t(index)].f; }
    const QString& TextAt(int index) const { return m_slots[size_t(index)].s; }
    void SetIntAt(int index, qint64 value) { m_slots[size_t(index)].n = value; }
    void SetDoubleAt(int index, double value) { m_slots[size_t(index)].f = value; }
    void SetTextAt(int index, const QString& value);

    // Every field, keyed by its name.
    QVariantMap ToMap() const;
    // Fills the record from a client's a{sv}; fields it leaves out stay as they are. False (with
    // the reason, and the record unchanged) when a key is no field of the record or a value does
    // not fit the field (longs take any integer in range, doubles any number, flags a boolean or
    // an integer in range, texts a string).
    bool FromMap(const QVariantMap& map, QString* error = nullptr);

    bool operator==(const CAxRecord& other) const;

    // About what the record takes in memory, its texts included.
    qsizetype Bytes() const;

private:
    struct Slot {
        qint64 n = 0; // long or flag
        double f = 0;
        QString s;
        bool textSet = false;
    };
    int IndexOf(const char* field, AxFieldKind kind) const;

    const CAxRecordType* m_type;
    std::vector<Slot> m_slots;
};
