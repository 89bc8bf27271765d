// CBaseCache: the settings data files: fees, the trader's destinations, interest rates
// and listing-exchange defaults. Records are the record form of RecordForm.h; every
// rewrite replaces the file at once (DataFile::WriteLines).
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <locale.h>

#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/RecordForm.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/session/IniTranslate.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/WireFormat.h"
#include "protocol/records/PropDestMsgs.h"

const QString CBaseCache::FeesFile = QStringLiteral("$JuxFees.dat");
const QString CBaseCache::DestInfoFile = QStringLiteral("$JuxDestInfo.dat");
const QString CBaseCache::IntRatesFile = QStringLiteral("$JuxIntRates.dat");
const QString CBaseCache::ListExchInfoFile = QStringLiteral("$JuxListExchInfo.dat");

namespace {

constexpr int kLine = 1023;
const QString kSelectDests = QStringLiteral("*SelectDests");
const QString kPositionSection = QStringLiteral("PositionSummary-0");
const QString kGeneralSection = QStringLiteral("OES-General");
const QString kReserved[5] = {QStringLiteral("SecFee"), QStringLiteral("SecRate"), QStringLiteral("EquityComm"),
                              QStringLiteral("FutureComm"), QStringLiteral("OptionsComm")};

// "%lf" at text[at]: blanks skipped, then the longest number the C library reads there.
// False when there is none; at moves past it.
bool ScanReal(QStringView text, qsizetype& at, double& value)
{
    while (at < text.size() && (text[at] == u' ' || (text[at] >= u'\t' && text[at] <= u'\r')))
        ++at;
    QByteArray bytes;
    for (qsizetype i = at; i < text.size() && i - at < 400; ++i) {
        const char16_t c = text[i].unicode();
        if (c > 0x7F || c == 0) break;
        bytes.append(char(c));
    }
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    char* end = nullptr;
    const double v = strtod_l(bytes.constData(), &end, cLocale);
    if (end == bytes.constData()) return false;
    value = v;
    at += end - bytes.constData();
    return true;
}

// "%[^,]" then, for each of count reals, "," and "%lf". Returns how many fields were
// read: the name counts as one (a name is never empty).
int ScanNameAndReals(QStringView text, QString& name, double* reals, int count)
{
    const qsizetype comma = text.indexOf(u',');
    const qsizetype nameEnd = comma < 0 ? text.size() : comma;
    if (nameEnd == 0) return 0;
    name = text.left(nameEnd).toString();
    int read = 1;
    qsizetype at = nameEnd;
    for (int i = 0; i < count; ++i) {
        if (at >= text.size() || text[at] != u',') break;
        ++at;
        if (!ScanReal(text, at, reals[i])) break;
        ++read;
    }
    return read;
}

// Replaces the file with the lines; says so when it could not (the old file stays).
bool WriteSettingsFile(CGlobal& global, const QString& file, const QStringList& lines)
{
    if (DataFile::WriteLines(file, lines)) return true;
    global.GetWindowHost().ShowMessageBox(QStringLiteral("Could not open %1 for writing").arg(file),
                                          NoticeIcons::Error);
    return false;
}

// Nothing under the name: a file the loader may write for the first time. A folder, a pipe or a
// link refused by the read is left alone (the read named it in the log), with no box at the login.
bool NoFileYet(const QString& file)
{
    const QFileInfo info(file);
    return !info.exists() && !info.isSymLink();
}

} // namespace

// ---------------------------------------------------------------- fees

void CBaseCache::MigrateFeeSettings()
{
    if (QFile::exists(FeesFile)) return;
    const QString& desktop = m_global.m_desktopFile;
    QString rates;
    ReadIniString(m_global, kPositionSection, QStringLiteral("CommRates"), QString(), rates, 256, desktop);
    QStringList lines;
    // Records each followed by "~": text after the last "~" may be a record cut at the
    // value's length limit, and is not taken.
    QStringList records = rates.split(u'~');
    records.removeLast();
    for (const QString& record : std::as_const(records)) {
        if (record.isEmpty()) continue;
        CPsFee fee;
        ScanNameAndReals(record, fee.m_Name, fee.m_Amount, 5);
        fee.m_Name.truncate(CPsFee::MaxName);
        lines.append(fee.FormatText());
    }
    const auto reserved = [&lines](const QString& name, double amount) {
        CPsFee fee;
        fee.m_Name = name;
        fee.m_Amount[0] = amount;
        lines.append(fee.FormatText());
    };
    reserved(kReserved[0], Ini::ReadInt(kPositionSection, QStringLiteral("SecFee"), 0, desktop) & 0xFF);
    reserved(kReserved[1], ReadIniDouble(kPositionSection, QStringLiteral("SecRate"), 15.3, desktop));
    reserved(kReserved[2], ReadIniDouble(kPositionSection, QStringLiteral("EquityComm"), 0, desktop));
    reserved(kReserved[3], ReadIniDouble(kPositionSection, QStringLiteral("FutureComm"), 0, desktop));
    WriteSettingsFile(m_global, FeesFile, lines);
}

void CBaseCache::LoadFees()
{
    QStringList lines;
    if (!DataFile::ReadLines(FeesFile, kLine, lines)) return;
    m_fees.ClearCommRates();
    std::vector<CPsFee> rates;
    m_fees.ReadFeeLines(lines, rates);
    for (CPsFee& fee : rates) {
        const QString name = fee.m_Name;
        m_fees.m_commRates.insert_or_assign(name, std::make_unique<CPsFee>(fee));
    }
}

bool CBaseCache::SaveFees()
{
    std::vector<const CPsFee*> rates;
    for (const auto& [name, fee] : m_fees.m_commRates)
        if (!name.isEmpty()) rates.push_back(fee.get());
    return WriteSettingsFile(m_global, FeesFile, m_fees.FeeLines(rates));
}

// ---------------------------------------------------------------- destinations

void CBaseCache::InsertDestination(std::unique_ptr<CPropDestItemEx> item, bool sort)
{
    auto& list = m_destProperties;
    COwned<CPropDestItemEx> owned(item.release(), [](CPropDestItemEx* p) { delete p; });
    if (!sort && owned->m_Dest != u"*") {
        list.push_back(std::move(owned));
        return;
    }
    // The instrument's name orders records of one code; its letter where names are
    // alike (no texts loaded). Records alike in all three keep their file order.
    const QString name = CGlobal::InstrumentName(owned->m_Instrument);
    const auto at = std::find_if(list.begin(), list.end(), [&](const COwned<CPropDestItemEx>& other) {
        const int c = QString::compare(other->m_Dest, owned->m_Dest);
        if (c != 0) return c > 0;
        const int n = QString::compare(CGlobal::InstrumentName(other->m_Instrument), name);
        return n > 0 || (n == 0 && quint8(other->m_Instrument) > quint8(owned->m_Instrument));
    });
    list.insert(at, std::move(owned));
}

bool CBaseCache::LoadDestInfo(const CPropDestListRplyMsg& reply)
{
    QStringList lines;
    if (!DataFile::ReadLines(DestInfoFile, kLine, lines)) {
        if (NoFileYet(DestInfoFile)) SaveDestInfo();
        return true;
    }
    bool sort = true;
    for (const QString& line : lines) {
        if (line.startsWith(u'*')) {
            sort = false;
            continue;
        }
        auto item = std::make_unique<CPropDestItemEx>();
        item->ParseText(line);
        const bool offered =
            item->m_Dest == u"*" || std::any_of(reply.m_Dests.begin(), reply.m_Dests.end(), [&](const CPropDestItem& d) {
                return d.m_Instrument == item->m_Instrument && d.m_Dest == item->m_Dest;
            });
        // The trader's settings of a destination the server no longer offers are dropped.
        if (offered) InsertDestination(std::move(item), sort);
    }
    return sort;
}

bool CBaseCache::SaveDestInfo()
{
    QStringList lines{kSelectDests};
    for (const auto& item : m_destProperties)
        lines.append(item->FormatText());
    return WriteSettingsFile(m_global, DestInfoFile, lines);
}

// ---------------------------------------------------------------- interest rates

void CBaseCache::LoadInterestRates()
{
    QStringList lines;
    if (!DataFile::ReadLines(IntRatesFile, kLine, lines)) return;
    m_interestRates.clear();
    for (const QString& line : lines) {
        QString month;
        double rate = 0;
        if (ScanNameAndReals(line, month, &rate, 1) == 2) m_interestRates.insert_or_assign(month, rate);
    }
}

bool CBaseCache::SaveInterestRates()
{
    QStringList lines;
    for (const auto& [month, rate] : m_interestRates)
        if (!month.isEmpty()) lines.append(month + u',' + Wire::FormatDoubleText(rate, 4, 'f'));
    std::sort(lines.begin(), lines.end());
    return WriteSettingsFile(m_global, IntRatesFile, lines);
}

// ---------------------------------------------------------------- listing exchanges

void CBaseCache::LoadListExchInfo()
{
    ClearListExchInfo();
    QStringList lines;
    if (DataFile::ReadLines(ListExchInfoFile, kLine, lines)) {
        for (const QString& line : lines) {
            auto info = MakeOwned<CListExchInfo>();
            info->ParseText(line);
            const QString key = info->Key();
            m_listExchInfo.insert_or_assign(key, std::move(info));
        }
    } else if (NoFileYet(ListExchInfoFile)) {
        MigrateListExchInfo();
        SaveListExchInfo();
    }
    for (const char16_t inst : {u'E', u'F', u'O', u'X', u'S'}) {
        auto any = MakeOwned<CListExchInfo>();
        any->m_ListExch = QStringLiteral("*");
        any->m_Inst = inst;
        const QString key = any->Key();
        m_listExchInfo.try_emplace(key, std::move(any));
    }
}

bool CBaseCache::SaveListExchInfo()
{
    QStringList lines;
    for (const auto& [key, info] : m_listExchInfo) {
        const QString text = info->FormatText();
        if (!text.isEmpty()) lines.append(text);
    }
    std::sort(lines.begin(), lines.end());
    return WriteSettingsFile(m_global, ListExchInfoFile, lines);
}

void CBaseCache::MigrateListExchInfo()
{
    const QString& desktop = m_global.m_desktopFile;
    const auto add = [&](const QString& exch, const QString& destKey, const QString& destDef, const QString& cvrKey,
                         const QString& cvrDef) {
        auto info = MakeOwned<CListExchInfo>();
        info->m_ListExch = exch;
        info->m_Inst = u'E';
        ReadIniString(m_global, kGeneralSection, destKey, destDef, info->m_Dest, 256, desktop);
        ReadIniString(m_global, kGeneralSection, cvrKey, cvrDef, info->m_CoverDest, 256, desktop);
        const QString key = info->Key();
        m_listExchInfo.insert_or_assign(key, std::move(info));
    };
    add(QStringLiteral("N"), QStringLiteral("ListDest"), QStringLiteral("NYSE"), QStringLiteral("ListDestCvr"),
        QStringLiteral("NYSE"));
    add(QStringLiteral("T"), QStringLiteral("OtcDest"), QString(), QStringLiteral("OtcDestCvr"),
        QStringLiteral("ARCA"));
}
