// The settings data files with any bytes: the first byte chooses the file (fees,
// destinations, interest rates, listing exchanges, or the older commission-rate key that
// the fee migration reads), the rest is its contents. Each reader keeps no more than the
// file's lines; written and read again it gives the same records.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/RecordForm.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "protocol/records/PropDestMsgs.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

struct InFolder {
    QString old = QDir::currentPath();
    InFolder()
    {
        static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                     ? QStringLiteral("/dev/shm/orvix-fuzz-XXXXXX")
                                     : QDir::tempPath() + "/orvix-fuzz-XXXXXX");
        FUZZ_CHECK(QDir::setCurrent(dir.path()));
    }
    ~InFolder() { QDir::setCurrent(old); }
};

CBaseCache& Cache()
{
    static CGlobal* g = new CGlobal; // lives to the end of the process
    return g->GetCache();
}

void Put(const QString& file, const char* bytes, size_t n)
{
    QFile f(file);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(f.write(bytes, qint64(n)) == qint64(n));
}

qsizetype Lines(const QString& file)
{
    QStringList lines;
    DataFile::ReadLines(file, 1 << 20, lines);
    return lines.size();
}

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
    CBaseCache& c = Cache();
    FuzzInput in(data, size);
    const int which = in.Byte() % 5;
    size_t n;
    const char* bytes = in.Take(in.Left(), n);
    switch (which) {
    case 0: {
        Put(CBaseCache::FeesFile, bytes, n);
        c.LoadFees();
        FUZZ_CHECK(qsizetype(c.m_fees.m_commRates.size()) <= Lines(CBaseCache::FeesFile));
        FUZZ_CHECK(c.SaveFees());
        const size_t count = c.m_fees.m_commRates.size();
        c.LoadFees();
        FUZZ_CHECK(c.m_fees.m_commRates.size() <= count); // a record without a name is not written
        break;
    }
    case 1: {
        Put(CBaseCache::DestInfoFile, bytes, n);
        CPropDestListRplyMsg reply;
        for (const char* dest : {"ARCA", "NSDQ", "*"}) {
            CPropDestItem item;
            item.m_Dest = QString::fromLatin1(dest);
            item.m_Instrument = 'E';
            reply.m_Dests.append(item);
        }
        c.ClearDestProperties();
        c.LoadDestInfo(reply);
        FUZZ_CHECK(qsizetype(c.m_destProperties.size()) <= Lines(CBaseCache::DestInfoFile));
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
        Put(CBaseCache::IntRatesFile, bytes, n);
        c.LoadInterestRates();
        FUZZ_CHECK(qsizetype(c.m_interestRates.size()) <= Lines(CBaseCache::IntRatesFile));
        FUZZ_CHECK(c.SaveInterestRates());
        const size_t count = c.m_interestRates.size();
        c.LoadInterestRates();
        FUZZ_CHECK(c.m_interestRates.size() <= count);
        break;
    }
    case 3: {
        Put(CBaseCache::ListExchInfoFile, bytes, n);
        c.LoadListExchInfo();
        FUZZ_CHECK(qsizetype(c.m_listExchInfo.size()) <= Lines(CBaseCache::ListExchInfoFile) + 5);
        FUZZ_CHECK(c.SaveListExchInfo());
        const size_t count = c.m_listExchInfo.size();
        c.LoadListExchInfo();
        FUZZ_CHECK(c.m_listExchInfo.size() <= count); // a record with nothing in it is not written
        break;
    }
    default: {
        // The older key as a desktop file holds it: one line of text.
        QString value = QString::fromUtf8(bytes, qsizetype(n));
        value.replace(u'\r', u' ').replace(u'\n', u' ');
        QFile::remove(QStringLiteral("$JuxLast.ini"));
        Ini::WriteString(QStringLiteral("PositionSummary-0"), QStringLiteral("CommRates"), value,
                         QStringLiteral("./$JuxLast.ini"));
        QFile::remove(CBaseCache::FeesFile);
        c.MigrateFeeSettings();
        FUZZ_CHECK(Lines(CBaseCache::FeesFile) >= 4);
        c.LoadFees();
        FUZZ_CHECK(c.m_fees.m_commRates.size() <= size_t(value.count(u'~')) + 1);
        break;
    }
    }
    return 0;
}
