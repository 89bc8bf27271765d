// The resource bundle reader with any file: a bundle it accepts gives every entry of its
// table as a view inside the file's bytes, and its strings go through the formatter.
#include <QByteArray>
#include <QString>
#include <QtEndian>

#include "platform/ResFormat.h"
#include "platform/ResourceBundle.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    CResourceBundle bundle;
    QString error;
    if (!bundle.LoadFromData(file, &error)) {
        FUZZ_CHECK(bundle.Count() == 0 && !error.isEmpty());
        return 0;
    }
    const char* base = file.constData(); // shared with the bundle's copy
    const quint32 count = qFromLittleEndian<quint32>(base + 8);
    FUZZ_CHECK(quint64(12) + quint64(count) * 16 <= quint64(size));
    FUZZ_CHECK(quint64(bundle.Count()) <= count);
    const QString name = QStringLiteral("name");
    for (quint32 i = 0; i < count && i < 256; ++i) {
        const char* e = base + 12 + qsizetype(i) * 16;
        const quint16 type = qFromLittleEndian<quint16>(e);
        const quint32 id = qFromLittleEndian<quint32>(e + 4);
        const QByteArrayView v = bundle.Find(type, id);
        FUZZ_CHECK(!v.isNull()); // every entry of the table is found
        FUZZ_CHECK(v.data() >= base && v.data() + v.size() <= base + size);
        if (type != ResTypes::String) continue;
        const QString text = bundle.FindString(id);
        FUZZ_CHECK(text.size() == v.size() / 2);
        ResFormat(text, 42, name, 1.5, 'x', -7LL);
    }
    return 0;
}
