#pragma once
// basket.ini (or another settings file) in the program folder as the basket window reads and writes it: every value
// whole (never cut at 254 characters), each write at once.
#include <QString>

#include "addons/basket/ColumnLayout.h"

class CBasketIniStore : public ColumnLayout::CStore {
public:
    explicit CBasketIniStore(const QString& folder, const QString& name = QStringLiteral("basket.ini"));
    QString Path() const { return m_path; }
    QString Folder() const { return m_folder; }
    QString Read(const QString& section, const QString& key, const QString& def) override;
    void Write(const QString& section, const QString& key, const QString& value) override;
    // The key as a whole number (a fraction rounds half to even); def when missing or no number.
    int ReadInt(const QString& section, const QString& key, int def);
    // A switch: on only when the value is the number 1.
    bool ReadSwitch(const QString& section, const QString& key, const QString& def);

private:
    QString m_folder;
    QString m_path;
};
