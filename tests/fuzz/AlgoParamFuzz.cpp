// The order-algorithm parameters and the book entry's key with any text: the parameters
// read from the order texts, written and read again, settle after one more round (a number
// that rounds to 0 when written is not written the next time); the maker part of a book key
// never exceeds its field.
#include <QByteArray>
#include <QString>

#include "core/cache/OrderFix.h"
#include "core/trading/BidAskRow.h"
#include "protocol/marketdata/BookMsgs.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

bool AlgoParamPlainTexts(const COrderFix& fix)
{
    for (const QString* t : {&fix.m_iWouldUnit, &fix.m_ialIndex, &fix.m_ialStart, &fix.m_ialOffsetUnit,
                             &fix.m_dayChoice, &fix.m_riskChoice, &fix.m_neutrality, &fix.m_cleanupType,
                             &fix.m_tracking})
        if (t->contains(u'|') || t->contains(u'~')) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    COrderFix fix;
    fix.m_sendZeroOffset = size > 0 && (data[0] & 1);
    FUZZ_CHECK(fix.ParseTags(text));
    QString first, second;
    fix.FormatTags(first, second);
    FUZZ_CHECK(first.size() <= 250);
    const QString written = first + second;
    if (written.size() <= 1023 && AlgoParamPlainTexts(fix)) {
        auto round = [&](const QString& from) {
            COrderFix back;
            back.m_sendZeroOffset = fix.m_sendZeroOffset;
            back.ParseTags(from);
            QString head, tail;
            back.FormatTags(head, tail);
            return head + tail;
        };
        const QString once = round(written);
        FUZZ_CHECK(once.size() <= written.size());
        FUZZ_CHECK(round(once) == once);
    }

    CBookUpdateMsg msg;
    msg.m_Object = text;
    CL2BookMsg entry;
    entry.SetFromBookItem(msg, true);
    FUZZ_CHECK(entry.m_szKeySource.size() <= CL2BookMsg::KeySourceCapacity);
    FUZZ_CHECK(!entry.m_szKeySource.contains(u'-'));
    return 0;
}
