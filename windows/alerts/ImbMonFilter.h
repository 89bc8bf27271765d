#pragma once
// The Imbalance Monitor's column filters: at most one condition per column id (0-7), a record
// shown only when it meets every one, and their filter files (".ftr" in ".\Filters", UTF-16):
// each condition's line with its column id, then its value lines. The first condition of an id
// in a file wins; the value lines after a dropped one go nowhere.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

#include "core/trading/FilterItem.h"

class CMdxInfo;

class CImbMonFilter {
public:
    // A filter file holds a few conditions; a larger one is not read.
    static constexpr qint64 MaxFileBytes = 256 * 1024;

    // The kind of an id's condition: time, text, value set (the market) or number; 0 outside 0-7.
    static int GetFilterKind(int id);
    // The value an id's condition tests: texts for time, symbol and market, else the number
    // (the imbalances by magnitude).
    static void ValueOf(const CMdxInfo& record, int id, QString& text, double& number);

    bool Matches(const CMdxInfo& record) const;
    const CFilterItem* Condition(int id) const;
    void SetFilter(int id, const CFilterItem& item);
    // false when the id had none.
    bool RemoveFilter(int id);
    void ClearFilters() { m_conditions.clear(); }
    bool Empty() const { return m_conditions.empty(); }
    const std::map<int, std::unique_ptr<CFilterItem>>& Conditions() const { return m_conditions; }

    // A file's bytes into conditions (replacing these); the lines to write.
    void Parse(const QByteArray& bytes);
    QStringList Lines() const;
    enum class ReadResult { Read, NotOpened };
    // The current path becomes the file's and the modified flag clears (an empty path does
    // nothing); a file that does not open leaves everything as it was.
    ReadResult ReadFilterFile(const QString& path);
    bool WriteFilterFile(const QString& path);

    bool m_modified = false;
    QString m_path;

private:
    std::map<int, std::unique_ptr<CFilterItem>> m_conditions;
};
