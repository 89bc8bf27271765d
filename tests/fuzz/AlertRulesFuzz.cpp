// The price alert rule file and alert list files with any bytes: the first byte chooses the
// file. The cache keeps no more rules than the file has lines, every rule it keeps is written
// back within a file line and reads back the same; a rule's texts and checks take any values.
#include <QFile>

#include "core/cache/SpreadInfo.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "tests/fuzz/FuzzFiles.h"

namespace {

void Exercise(CAlert& rule)
{
    const QString text = rule.FormatText();
    FUZZ_CHECK(text.size() <= CAlert::MaxRecord && !text.contains(u'\n') && !text.contains(u'\r'));
    CAlert back;
    FUZZ_CHECK(back.ParseText(text));
    FUZZ_CHECK(back.FormatText() == text);
    FUZZ_CHECK(!rule.FormatListLine().contains(u'\n'));
    rule.UpdateDisplayTexts();
    CQuoteItem quote;
    COldAlertValues old;
    rule.CheckQuote(quote, old);
    CSpreadInfo spread(QStringLiteral("S"));
    rule.CheckSpread(&spread);
    CAlert2Msg msg;
    rule.CheckScanner(msg);
    rule.SetQuoteTriggerText(quote);
    rule.SetSpreadTriggerText(&spread);
    rule.SetScannerTriggerText(msg);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const InFolder folder;
    CBaseCache& c = FuzzCache();
    const FileChoice in(data, size, 2);
    if (in.which == 1) { // an alert list file to convert
        PutFile(QStringLiteral("list.txt"), in.bytes, in.size);
        c.ConvertAlertsFile(QStringLiteral("list.txt"));
        FUZZ_CHECK(FileLines(CBaseCache::AlertsFile) <= FileLines(QStringLiteral("list.txt")) + 2);
    } else {
        PutFile(CBaseCache::AlertsFile, in.bytes, in.size);
    }
    c.m_alertsLoaded = false;
    c.LoadAlerts();
    size_t rules = 0;
    for (const auto& [symbol, list] : c.m_priceAlerts)
        for (const auto& rule : list) {
            ++rules;
            Exercise(*rule);
        }
    for (const auto& [name, list] : c.m_marketAlertRules)
        for (const auto& rule : list) {
            ++rules;
            Exercise(*rule);
        }
    // A spread rule stands under both its legs.
    FUZZ_CHECK(qsizetype(rules) <= 2 * FileLines(CBaseCache::AlertsFile));
    c.ExportAlerts(QStringLiteral("out.txt"));
    c.ApplyAlertEdit('X', nullptr, false);
    return 0;
}
