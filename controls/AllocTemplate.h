#pragma once
// Allocation templates: a file that splits one original position over accounts, in shares or
// in percent of the position. UTF-16 text with a byte-order mark: "bQtyPercent=1" (or 0), then
// one entry a line of "tag=value~" fields (CAllocRow). The file is outside text: it is read
// with bounds on its size, its lines and its entries.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "controls/AllocationModel.h"

// One template entry.
class CAllocRow {
public:
    double m_qty = 0;
    QString m_acct;
    QString m_commName;
    QString m_boAcct;
    double m_rate = 0;
    QString m_typeText;
    bool m_solicited = false;

    void Reset();
    // Reads the fields up to the end or the first malformed one (false); fields read stay.
    bool Parse(QStringView line);
    // The line, without its line break; the display placeholders "<SAME>" and "<Default>" are
    // written as absent.
    QString Format() const;
};

struct CAllocTemplate {
    static constexpr qsizetype MaxFileBytes = 1 << 20;
    static constexpr qsizetype MaxLineChars = 4096;
    static constexpr int MaxEntries = 2000;

    // Percent unless the unit line says 0 (as the editor loads it); hasUnitLine: the first non-empty
    // line was one.
    bool percent = true;
    bool hasUnitLine = false;
    // Applied to a position, a unit line means percent only when it says 1 (read files only; a
    // template made in memory applies by percent).
    std::optional<bool> appliedPercent;
    std::vector<CAllocRow> rows;

    // Reads the bytes of a file (UTF-16 with its mark; UTF-8 without one). Lines past the
    // bounds are cut; entries past MaxEntries are dropped.
    void Parse(const QByteArray& bytes);
    // False when the file cannot be opened or is larger than MaxFileBytes.
    bool Read(const QString& path);
    QByteArray Serialise() const;
    bool Write(const QString& path) const;
};

namespace Allocation {
// The lines of one original position. Percent entries are rounded so that the lines add up to
// the position's share of the summed percentages (a position of 301 at 50% + 50% gives 151 and
// 150); share entries are cut to whole shares.
std::vector<CTradeAllocItem> ApplyTemplate(const CAllocTemplate& tmpl, const CAllocPositionRow& row,
                                           const QString& destination, bool solicitedAllowed);
// The short ("$/Share", "$/Order") and long forms of a type text; "<SAME>".
QString ShortTypeText(const QString& text);
QString LongTypeText(const QString& text);
QString SameText();
} // namespace Allocation
