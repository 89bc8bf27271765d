#include "windows/positions/PosFees.h"

#include <QFile>

#include "core/cache/RecordForm.h"
#include "protocol/texts/Formatting.h"

void CPosFeeTable::FillFrom(const CFeeSettings& store)
{
    m_rows.clear();
    for (const auto& [name, fee] : store.m_commRates)
        m_rows.push_back(*fee);
    m_globals.m_SecFee = store.m_SecFee;
    m_globals.m_SecRate = store.m_SecRate;
    m_globals.m_EquityComm = store.m_EquityComm;
    m_globals.m_EquityCommKind = store.m_EquityCommKind;
    m_globals.m_FutureComm = store.m_FutureComm;
    m_globals.m_OptionsComm = store.m_OptionsComm;
}

void CPosFeeTable::ApplyTo(CFeeSettings& store) const
{
    store.ClearCommRates();
    for (const CPsFee& fee : m_rows)
        store.m_commRates.insert_or_assign(fee.m_Name, std::make_unique<CPsFee>(fee));
    store.m_SecFee = m_globals.m_SecFee;
    store.m_SecRate = m_globals.m_SecRate;
    store.m_EquityComm = m_globals.m_EquityComm;
    store.m_EquityCommKind = m_globals.m_EquityCommKind;
    store.m_FutureComm = m_globals.m_FutureComm;
    store.m_OptionsComm = m_globals.m_OptionsComm;
}

bool CPosFeeTable::HasDestination(const QString& destination) const
{
    for (const CPsFee& fee : m_rows)
        if (fee.m_Name == destination) return true;
    return false;
}

CPosFeeTable::RateCheck CPosFeeTable::CheckRate(CPsFee& fee, bool addMode, int& badField) const
{
    badField = -1;
    fee.m_Name = fee.m_Name.trimmed();
    if (fee.m_Name.isEmpty()) return RateCheck::NoDestination;
    bool any = false;
    for (int i = 0; i < 5; ++i) {
        if (fee.m_Amount[i] < 0) {
            badField = i;
            return RateCheck::InvalidRate;
        }
        any = any || fee.m_Amount[i] > 0;
    }
    if (!any) return RateCheck::NoRate;
    if (addMode && HasDestination(fee.m_Name)) return RateCheck::Duplicate;
    return RateCheck::Ok;
}

CPosFeeTable::GlobalCheck CPosFeeTable::CheckGlobals() const
{
    const CFeeSettings& g = m_globals;
    if (g.m_EquityComm < 0) return GlobalCheck::EquityComm;
    if (g.m_EquityCommKind == NoUnit) return GlobalCheck::EquityUnit;
    if (g.m_FutureComm < 0) return GlobalCheck::FutureComm;
    if (g.m_OptionsComm < 0) return GlobalCheck::OptionsComm;
    if (g.m_SecFee && g.m_SecRate < 0) return GlobalCheck::SecRate;
    return GlobalCheck::Ok;
}

bool CPosFeeTable::LoadFile(const QString& path)
{
    QByteArray bytes;
    if (!DataFile::ReadBytesLogged(path, bytes, MaxFileBytes)) return false;
    m_rows.clear();
    m_globals.ReadFeeLines(DataFile::DecodeLines(bytes, CPsFee::MaxRecord), m_rows);
    return true;
}

bool CPosFeeTable::SaveFile(const QString& path) const
{
    std::vector<const CPsFee*> rows;
    for (const CPsFee& fee : m_rows)
        rows.push_back(&fee);
    return DataFile::WriteLines(path, m_globals.FeeLines(rows));
}

QString CPosFeeTable::RateText(double rate, const QString& perShare)
{
    return FormatDoubleGrouped(rate, false) + perShare;
}

double CPosFeeTable::RateFromText(const QString& text)
{
    QString number = text;
    const qsizetype blank = number.indexOf(u' ');
    if (blank >= 0) number.truncate(blank);
    bool ok = false;
    const double v = number.toDouble(&ok);
    return ok ? v : 0;
}
