#include "addons/basket/BasketIniStore.h"

#include <QDir>
#include <cmath>
#include <limits>

#include "addons/common/util/AddonNumbers.h"
#include "platform/IniFile.h"

CBasketIniStore::CBasketIniStore(const QString& folder, const QString& name)
    : m_folder(folder), m_path(QDir(folder).filePath(name))
{
}

QString CBasketIniStore::Read(const QString& section, const QString& key, const QString& def)
{
    return Ini::ReadString(section, key, def, m_path);
}

void CBasketIniStore::Write(const QString& section, const QString& key, const QString& value)
{
    QString clean = value;
    clean.remove(QChar(0));
    Ini::WriteString(section, key, clean, m_path);
}

int CBasketIniStore::ReadInt(const QString& section, const QString& key, int def)
{
    const QString text = Read(section, key, QString::number(def));
    const std::optional<double> v = AddonNumbers::StoredNumber(text);
    if (!v) return def;
    const double n = AddonNumbers::RoundHalfEven(*v);
    if (n < double(std::numeric_limits<int>::min()) || n > double(std::numeric_limits<int>::max())) return def;
    return int(n);
}

bool CBasketIniStore::ReadSwitch(const QString& section, const QString& key, const QString& def)
{
    const std::optional<double> v = AddonNumbers::StoredNumber(Read(section, key, def));
    return v && *v == 1;
}
