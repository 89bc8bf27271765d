#include "windows/options/spreadmonitor/SpreadList.h"

namespace {

// The spread fields of a record, the leg fields cleared.
CLegInfo SpreadListSpreadPart(const CLegInfo& record)
{
    CLegInfo spread = record;
    spread.m_chLegSide = 0;
    spread.m_chOpenClose = 0;
    spread.m_nRatio = 0;
    spread.m_strLegSymbol.clear();
    spread.m_nStockLeg = 0;
    return spread;
}

void SpreadListAddLeg(COcSpreadRecord& spread, const CLegInfo& record)
{
    if (SpreadList::CanAddLeg(spread.legs, record.m_nStockLeg > 0)) spread.legs.push_back(record);
}

} // namespace

bool SpreadList::CanAddLeg(const std::vector<CLegInfo>& legs, bool stock)
{
    int stocks = 0, options = 0;
    for (const CLegInfo& leg : legs)
        ++(leg.m_nStockLeg > 0 ? stocks : options);
    return stock ? stocks < MaxStockLegs : options < MaxOptionLegs;
}

SpreadList::ReadResult SpreadList::ReadFileLines(const QStringList& lines)
{
    ReadResult result;
    bool started = false;
    int previousNo = 0;
    CLegInfo record;
    for (const QString& line : lines) {
        // A CR inside a line makes no record: the file's writer could not keep it.
        if (line.trimmed().isEmpty() || line.contains(u'\r')) continue;
        record.Clear();
        record.ParseFileRecord(line);
        if (!started || record.m_nSpreadNo != previousNo) {
            if (int(result.spreads.size()) >= MaxSpreads) {
                result.overLimit = true;
                break;
            }
            started = true;
            previousNo = record.m_nSpreadNo;
            result.spreads.push_back({SpreadListSpreadPart(record), {}});
        }
        SpreadListAddLeg(result.spreads.back(), record);
    }
    return result;
}

SpreadList::ReadResult SpreadList::ReadSettingsText(const QString& text)
{
    ReadResult result;
    CLegInfo record;
    for (QStringView piece : QStringView(text).split(CLegInfo::RecordEnd, Qt::SkipEmptyParts)) {
        record.Clear();
        record.ParseSettingsRecord(piece.toString());
        if (record.m_nSpreadType >= 1) {
            if (int(result.spreads.size()) >= MaxSpreads) {
                result.overLimit = true;
                break;
            }
            result.spreads.push_back({SpreadListSpreadPart(record), {}});
        } else if (!result.spreads.empty()) {
            SpreadListAddLeg(result.spreads.back(), record);
        }
    }
    return result;
}

QStringList SpreadList::WriteFileLines(const std::vector<COcSpreadRecord>& spreads)
{
    QStringList lines;
    int number = 0;
    for (const COcSpreadRecord& spread : spreads) {
        ++number;
        for (const CLegInfo& leg : spread.legs) {
            CLegInfo line = SpreadListSpreadPart(spread.spread);
            line.m_nSpreadNo = number;
            line.m_chLegSide = leg.m_chLegSide;
            line.m_chOpenClose = leg.m_chOpenClose;
            line.m_nRatio = leg.m_nRatio;
            line.m_strLegSymbol = leg.m_strLegSymbol;
            line.m_nStockLeg = leg.m_nStockLeg;
            lines.append(line.FormatFileRecord());
        }
    }
    return lines;
}

QString SpreadList::WriteSettingsText(const std::vector<COcSpreadRecord>& spreads)
{
    QString text;
    for (const COcSpreadRecord& spread : spreads) {
        CLegInfo head = SpreadListSpreadPart(spread.spread);
        head.m_nSpreadNo = 0;
        head.m_chSpreadSide = 0;
        text += head.FormatSettingsRecord();
        for (const CLegInfo& leg : spread.legs) {
            CLegInfo record;
            record.m_chLegSide = leg.m_chLegSide;
            record.m_chOpenClose = leg.m_chOpenClose;
            record.m_nRatio = leg.m_nRatio;
            record.m_strLegSymbol = leg.m_strLegSymbol;
            record.m_nStockLeg = leg.m_nStockLeg;
            text += record.FormatSettingsRecord();
        }
    }
    return text;
}
