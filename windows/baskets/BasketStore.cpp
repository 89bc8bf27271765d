/*
 * Keeps the loaded basket definitions and moves them between memory and files. The vector owns
 * each basket and fixes its order, while the map finds it by name through a raw pointer, so Add
 * and Remove must change both together. LoadFile checks the name, parses the lines, then hands the
 * basket to Add, and saves it again if it was converted.
 */
#include "windows/baskets/BasketStore.h"

#include <QDir>
#include <QFileInfo>

#include "core/cache/RecordForm.h"

// The result starts as Missing, which is what an unreadable file returns. The name is checked
// before the lines are parsed, so a bad or taken name is reported even when the content is
// malformed too.
CBasketStore::CLoaded CBasketStore::LoadFile(const QString& path)
{
    CLoaded loaded;
    const BasketFile::CFileName name = BasketFile::SplitFileName(path);
    QStringList lines;
    if (!DataFile::ReadLines(path, BasketFile::MaxLine, lines)) return loaded;
    if (!IsBasketName(name.name)) {
        loaded.result = Load::BadName;
        return loaded;
    }
    if (m_byName.count(name.name)) {
        loaded.result = Load::Duplicate;
        return loaded;
    }
    BasketFile::CRead read = BasketFile::ReadLines(lines);
    if (read.result == BasketFile::ReadResult::Malformed) {
        loaded.result = Load::Malformed;
        return loaded;
    }
    if (read.result == BasketFile::ReadResult::Empty) {
        loaded.result = Load::Empty;
        return loaded;
    }
    read.basket->Path = path;
    read.basket->Name = name.name;
    loaded.basket = read.basket.get();
    loaded.converted = read.converted;
    // Ownership moves to the store here; loaded.basket was taken before the move and stays valid
    // until the basket is removed.
    Add(std::move(read.basket));
    if (loaded.converted) {
        // The converted basket lives in the baskets folder under its own name; the older file
        // stays as it was.
        loaded.basket->Path = BasketFile::DefaultPath(loaded.basket->Name);
        // A failed save still counts as Loaded; convertedSaved tells the caller about it.
        loaded.convertedSaved = Save(*loaded.basket);
    }
    loaded.result = Load::Loaded;
    return loaded;
}

bool CBasketStore::Save(CTemplate& basket)
{
    if (basket.IsTemporary) return true;
    if (basket.Path.isEmpty()) {
        if (!IsBasketName(basket.Name)) return false;
        basket.Path = BasketFile::DefaultPath(basket.Name);
    }
    // A fresh working folder has no baskets folder yet: it is made with the first basket saved.
    const QString folder = QFileInfo(basket.Path).path();
    if (!QDir().mkpath(folder)) return false;
    return DataFile::WriteLines(basket.Path, BasketFile::Lines(basket));
}

bool CBasketStore::Export(const CTemplate& basket, const QString& path) const
{
    return DataFile::WriteLines(path, BasketFile::ExportLines(basket));
}

bool CBasketStore::Add(std::unique_ptr<CTemplate> basket)
{
    if (!basket || !IsBasketName(basket->Name) || m_byName.count(basket->Name)) return false;
    m_byName[basket->Name] = basket.get();
    m_templates.push_back(std::move(basket));
    return true;
}

std::unique_ptr<CTemplate> CBasketStore::Remove(const QString& name)
{
    // The map entry goes first, then the owning pointer moves to the caller, which decides how
    // long the basket lives.
    auto it = m_byName.find(name);
    if (it == m_byName.end()) return nullptr;
    CTemplate* basket = it->second;
    m_byName.erase(it);
    for (auto t = m_templates.begin(); t != m_templates.end(); ++t) {
        if (t->get() != basket) continue;
        std::unique_ptr<CTemplate> removed = std::move(*t);
        m_templates.erase(t);
        return removed;
    }
    return nullptr;
}

CTemplate* CBasketStore::Find(const QString& name) const
{
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

QString CBasketStore::MakeUniqueName() const
{
    // The callback answers whether a name is taken, in memory or on disk.
    return BasketFile::MakeUniqueName([this](const QString& name) {
        return m_byName.count(name) || QFileInfo::exists(BasketFile::DefaultPath(name));
    });
}

bool CBasketStore::IsBasketName(const QString& name)
{
    return DataFile::IsPlainName(name) && !name.contains(u'.');
}
