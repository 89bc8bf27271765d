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
