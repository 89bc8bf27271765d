// The INI reader with any file: each input becomes a new file (a name of its own, so the
// reader's cache never answers for another input). Every section and key that the reader
// lists reads back one by one; a written value reads back as written (trimmed, one pair
// of quotes dropped), a deleted key reads as the default, and a section written back
// whole reads as it was.
#include <QByteArray>
#include <QFile>
#include <QString>

#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzFolder.h"

namespace {

// The value as a reader gives it: blanks at both ends removed, one pair of enclosing quotes dropped.
QString Clean(const QString& raw)
{
    QString v = raw.trimmed();
    if (v.size() >= 2 && (v[0] == u'"' || v[0] == u'\'') && v.back() == v[0]) v = v.mid(1, v.size() - 2);
    return v;
}

bool Same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static quint64 serial = 0;
    // The first byte chooses the value to write, the rest is the file.
    FuzzInput in(data, size);
    size_t n;
    const char* v = in.Take(in.Byte() % 48, n);
    const QString value = Cp1252::Decode(v, qsizetype(n));
    const char* bytes = in.Take(in.Left(), n);

    const QString file = FuzzFolder() + QStringLiteral("/f%1.ini").arg(++serial);
    PutFile(file, bytes, n);
    const QString def = QStringLiteral("\x01missing");

    const QStringList names = Ini::ReadSectionNames(file);
    for (qsizetype s = 0; s < names.size() && s < 8; ++s) {
        const Ini::KeyValues pairs = Ini::ReadSection(names[s], file);
        for (qsizetype k = 0; k < pairs.size() && k < 16; ++k) {
            // The first key of that name in the section answers.
            qsizetype first = 0;
            while (!Same(pairs[first].first, pairs[k].first))
                ++first;
            FUZZ_CHECK(Ini::ReadString(names[s], pairs[k].first, def, file) == pairs[first].second);
            Ini::ReadInt(names[s], pairs[k].first, 7, file);
        }
    }

    const QString section = names.isEmpty() ? QStringLiteral("Fuzz") : names.first();
    const QString key = QStringLiteral("FuzzKey");
    qsizetype had = 0; // keys of that name already in the section
    for (const auto& kv : Ini::ReadSection(section, file))
        had += Same(kv.first, key);
    FUZZ_CHECK(Ini::WriteString(section, key, value, file));
    QString expected = value;
    expected.remove(u'\r').remove(u'\n'); // a written value stays on its line
    FUZZ_CHECK(Ini::ReadString(section, key, def, file) == Clean(expected));
    FUZZ_CHECK(Ini::DeleteKey(section, key, file));
    if (had <= 1) FUZZ_CHECK(Ini::ReadString(section, key, def, file) == def);
    if (!names.isEmpty()) {
        const Ini::KeyValues pairs = Ini::ReadSection(section, file);
        FUZZ_CHECK(Ini::WriteSection(section, pairs, file));
        Ini::KeyValues again;
        for (const auto& [k, val] : pairs)
            again.append({k, Clean(val)});
        FUZZ_CHECK(Ini::ReadSection(section, file) == again);
        FUZZ_CHECK(Ini::DeleteSection(section, file));
    }
    QFile::remove(file);
    return 0;
}
