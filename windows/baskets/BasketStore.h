#pragma once
// The basket window's definitions (its Templates and TemplateMap) and their files: loading a
// basket file (an older comma file converted and saved at once as "Baskets/<name>.txt"), saving,
// exporting, removing (the file stays) and naming new baskets.
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "core/trading/BasketFile.h"

class CBasketStore {
public:
    enum class Load {
        Loaded,
        Missing,   // the file cannot be read: nothing is said
        Duplicate, // "There is already a basket with that name."
        Malformed, // "The basket file is not formatted correctly."
        Empty,     // nothing in it: nothing is said
        BadName,   // the file's name is no plain basket name
    };
    struct CLoaded {
        Load result = Load::Missing;
        CTemplate* basket = nullptr;
        bool converted = false;
        bool convertedSaved = false; // the converted basket was written to its new file
    };
    CLoaded LoadFile(const QString& path);

    // Writes the definition to its file (a path of "Baskets/<name>.txt" when it has none); a
    // temporary basket writes nothing and succeeds. False when the file cannot be written (the
    // folder is never made).
    bool Save(CTemplate& basket);
    bool Export(const CTemplate& basket, const QString& path) const;

    // Adds a definition under its name; false (nothing added) when the name is taken or unsafe.
    bool Add(std::unique_ptr<CTemplate> basket);
    // Takes the definition out; its file stays.
    std::unique_ptr<CTemplate> Remove(const QString& name);
    CTemplate* Find(const QString& name) const;
    const std::vector<std::unique_ptr<CTemplate>>& Templates() const { return m_templates; }

    // "Basket<n>" of neither a loaded basket nor a file in the baskets folder.
    QString MakeUniqueName() const;
    // A name that can be a file name: plain, no "." (it ends the name when the file is read).
    static bool IsBasketName(const QString& name);

private:
    std::vector<std::unique_ptr<CTemplate>> m_templates;
    std::map<QString, CTemplate*> m_byName;
};
