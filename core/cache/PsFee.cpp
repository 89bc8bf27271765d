#include "core/cache/PsFee.h"

#include "core/cache/RecordForm.h"

using namespace RecordForm;

void CPsFee::Clear()
{
    m_Name.clear();
    for (double& amount : m_Amount)
        amount = 0;
}

bool CPsFee::ParseText(QStringView text)
{
    return ReadFields(text, [this](int tag, const QString& v) {
        if (tag == 1)
            m_Name = v;
        else if (tag >= 2 && tag <= 6)
            m_Amount[tag - 2] = ToReal(v);
    });
}

QString CPsFee::FormatText() const
{
    QString amounts;
    for (int i = 0; i < 5; ++i)
        AppendReal6(amounts, i + 2, m_Amount[i]);
    QString out;
    AppendText(out, 1, m_Name, MaxRecord - amounts.size());
    out += amounts;
    CutRecord(out, MaxRecord);
    return out;
}

CPsFee* CFeeSettings::FindCommRate(const QString& name) const
{
    auto it = m_commRates.find(name);
    if (it == m_commRates.end()) it = m_commRates.find(QStringLiteral("*"));
    return it == m_commRates.end() ? nullptr : it->second.get();
}

namespace {

const QString kFeeReserved[5] = {QStringLiteral("SecFee"), QStringLiteral("SecRate"), QStringLiteral("EquityComm"),
                                 QStringLiteral("FutureComm"), QStringLiteral("OptionsComm")};

} // namespace

void CFeeSettings::ReadFeeLines(const QStringList& lines, std::vector<CPsFee>& rates)
{
    for (const QString& line : lines) {
        if (line.isEmpty()) continue;
        CPsFee fee;
        fee.ParseText(line);
        const double amount = fee.m_Amount[0];
        if (fee.m_Name == kFeeReserved[0])
            m_SecFee = amount != 0;
        else if (fee.m_Name == kFeeReserved[1])
            m_SecRate = amount;
        else if (fee.m_Name == kFeeReserved[2]) {
            m_EquityComm = amount;
            m_EquityCommKind = int(fee.m_Amount[1]);
        } else if (fee.m_Name == kFeeReserved[3])
            m_FutureComm = amount;
        else if (fee.m_Name == kFeeReserved[4])
            m_OptionsComm = amount;
        else
            rates.push_back(fee);
    }
}

QStringList CFeeSettings::FeeLines(const std::vector<const CPsFee*>& rates) const
{
    QStringList lines;
    for (const CPsFee* fee : rates)
        lines.append(fee->FormatText());
    const auto reserved = [&lines](const QString& name, double amount, double second = 0) {
        CPsFee fee;
        fee.m_Name = name;
        fee.m_Amount[0] = amount;
        fee.m_Amount[1] = second;
        lines.append(fee.FormatText());
    };
    reserved(kFeeReserved[0], m_SecFee ? 1 : 0);
    reserved(kFeeReserved[1], m_SecRate);
    reserved(kFeeReserved[2], m_EquityComm, m_EquityCommKind);
    reserved(kFeeReserved[3], m_FutureComm);
    reserved(kFeeReserved[4], m_OptionsComm);
    return lines;
}
