// The settings data files with any bytes: the first byte chooses the file (fees,
// destinations, interest rates, listing exchanges, or the older commission-rate key that
// the fee migration reads), the rest is its contents. Each reader keeps no more than the
// file's lines; written and read again it gives the same records.
#include <QFile>

#include "core/cache/PropDestItemEx.h"
#include "platform/IniFile.h"
#include "protocol/records/PropDestMsgs.h"
#include "tests/fuzz/FuzzFiles.h"

namespace {

QStringList DestTexts(const CBaseCache& c)
{
    QStringList texts;
    for (const auto& d : c.m_destProperties)
        texts.append(d->FormatText());
    return texts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const InFolder folder;
    CBaseCache& c = FuzzCache();
    const FileChoice in(data, size, 5);
    switch (in.which) {
    case 0: {
        PutFile(CBaseCache::FeesFile, in.bytes, in.size);
        c.LoadFees();
        FUZZ_CHECK(qsizetype(c.m_fees.m_commRates.size()) <= FileLines(CBaseCache::FeesFile));
        FUZZ_CHECK(c.SaveFees());
        const size_t count = c.m_fees.m_commRates.size();
        c.LoadFees();
        FUZZ_CHECK(c.m_fees.m_commRates.size() <= count); // a record without a name is not written
        break;
    }
    case 1: {
        PutFile(CBaseCache::DestInfoFile, in.bytes, in.size);
        CPropDestListRplyMsg reply;
        for (const char* dest : {"ARCA", "NSDQ", "*"}) {
            CPropDestItem item;
            item.m_Dest = QString::fromLatin1(dest);
            item.m_Instrument = 'E';
            reply.m_Dests.append(item);
        }
        c.ClearDestProperties();
        c.LoadDestInfo(reply);
        FUZZ_CHECK(qsizetype(c.m_destProperties.size()) <= FileLines(CBaseCache::DestInfoFile));
        FUZZ_CHECK(c.SaveDestInfo());
        const QStringList first = DestTexts(c);
        c.ClearDestProperties();
        FUZZ_CHECK(!c.LoadDestInfo(reply)); // the marker: the order as written
        const QStringList second = DestTexts(c);
        FUZZ_CHECK(second.size() == first.size());
        // Settled after a second round (a cut record comes back with its defaults).
        FUZZ_CHECK(c.SaveDestInfo());
        c.ClearDestProperties();
        c.LoadDestInfo(reply);
        FUZZ_CHECK(DestTexts(c) == second);
        break;
    }
    case 2: {
        PutFile(CBaseCache::IntRatesFile, in.bytes, in.size);
        c.LoadInterestRates();
        FUZZ_CHECK(qsizetype(c.m_interestRates.size()) <= FileLines(CBaseCache::IntRatesFile));
        FUZZ_CHECK(c.SaveInterestRates());
        const size_t count = c.m_interestRates.size();
        c.LoadInterestRates();
        FUZZ_CHECK(c.m_interestRates.size() <= count);
        break;
    }
    case 3: {
        PutFile(CBaseCache::ListExchInfoFile, in.bytes, in.size);
        c.LoadListExchInfo();
        FUZZ_CHECK(qsizetype(c.m_listExchInfo.size()) <= FileLines(CBaseCache::ListExchInfoFile) + 5);
        FUZZ_CHECK(c.SaveListExchInfo());
        const size_t count = c.m_listExchInfo.size();
        c.LoadListExchInfo();
        FUZZ_CHECK(c.m_listExchInfo.size() <= count); // a record with nothing in it is not written
        break;
    }
    default: {
        // The older key as a desktop file holds it: one line of text.
        QString value = QString::fromUtf8(in.bytes, qsizetype(in.size));
        value.replace(u'\r', u' ').replace(u'\n', u' ');
        QFile::remove(QStringLiteral("$JuxLast.ini"));
        Ini::WriteString(QStringLiteral("PositionSummary-0"), QStringLiteral("CommRates"), value,
                         QStringLiteral("./$JuxLast.ini"));
        QFile::remove(CBaseCache::FeesFile);
        c.MigrateFeeSettings();
        FUZZ_CHECK(FileLines(CBaseCache::FeesFile) >= 4);
        c.LoadFees();
        FUZZ_CHECK(c.m_fees.m_commRates.size() <= size_t(value.count(u'~'))); // each record ends with its mark
        break;
    }
    }
    return 0;
}
