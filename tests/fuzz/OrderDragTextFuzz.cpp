// The desk order's drag text reader with any text (the bytes as UTF-8, and again as UTF-16): it reads
// only "_JUX~" texts within the bound, its texts are within the field bound and hold no '~', and what
// it read, written back, reads back the same.
#include <QString>

#include "core/trading/OrderDragText.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzText.h"

namespace {

void CheckDragText(const QString& text)
{
    const auto drop = COrderDragText::Parse(text);
    if (!drop) return;
    FUZZ_CHECK(text.startsWith(QLatin1String("_JUX~")) && text.size() <= COrderDragText::MaxText);
    const QString* texts[] = {&drop->side, &drop->symbol, &drop->price, &drop->account, &drop->tif, &drop->destination};
    bool whole = true;
    for (const QString* t : texts) {
        FUZZ_CHECK(t->size() <= COrderDragText::MaxField && !t->contains(u'~'));
        whole = whole && !t->isEmpty();
    }
    if (!whole) return;
    const auto back = COrderDragText::Parse(drop->Build());
    FUZZ_CHECK(back && back->quantity == drop->quantity && back->recordId == drop->recordId &&
               back->flag == drop->flag);
    FUZZ_CHECK(back->side == drop->side && back->symbol == drop->symbol && back->price == drop->price &&
               back->account == drop->account && back->tif == drop->tif && back->destination == drop->destination);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckBothTextForms(data, size, CheckDragText);
    return 0;
}
