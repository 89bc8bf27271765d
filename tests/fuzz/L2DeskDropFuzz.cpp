// The Level II window's reader of dropped desk order texts with any text (the bytes as UTF-8, and
// again as UTF-16): it reads only "_JUX~" texts within the bound, its texts are within the field
// bound and hold no '~', and the fields it kept, written back, read back the same.
#include <QString>
#include <QStringList>

#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzText.h"
#include "windows/leveltwo/L2DeskBar.h"

namespace {

void CheckDeskDrop(const QString& text)
{
    const auto drop = CL2DeskDrop::Parse(text);
    if (!drop) return;
    FUZZ_CHECK(text.startsWith(QLatin1String("_JUX~")) && text.size() <= CL2DeskDrop::MaxText);
    for (const QString& t : drop->texts) FUZZ_CHECK(t.size() <= CL2DeskDrop::MaxField && !t.contains(u'~'));
    bool whole = true;
    for (const QString& t : drop->texts) whole = whole && !t.isEmpty();
    if (!whole) return;
    // Joined, not formatted: a text may hold "%1", which a later arg() would fill in.
    const QString again =
        QStringList({QStringLiteral("_JUX"), QStringLiteral("f1"), QStringLiteral("f2"), drop->texts[2],
                     QStringLiteral("0"), drop->texts[0], QString::number(drop->number),
                     QString::number(drop->flag ? 1 : 0), drop->texts[1], drop->texts[3], QString()})
            .join(u'~');
    const auto back = CL2DeskDrop::Parse(again);
    FUZZ_CHECK(back && back->number == drop->number && back->flag == drop->flag);
    for (int i = 0; i < 4; ++i) FUZZ_CHECK(back->texts[i] == drop->texts[i]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckBothTextForms(data, size, CheckDeskDrop);
    return 0;
}
