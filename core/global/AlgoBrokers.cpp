/*
 * Answers questions about algorithmic brokers from constant tables and turns the words of the algo
 * windows into order codes. Each broker row points to a strategy table, and the broker queries go
 * through FindAlgoBroker, so an unknown broker ends in an empty list, AlgoPanel::None or 0 and not
 * in an error. The AlgoCodes functions look a word up and return a fixed fallback for one they
 * don't know, while the urgency and settlement functions forward to CGlobal. No function here
 * keeps changing state, so calls may come in any order.
 */
#include "core/global/AlgoBrokers.h"

#include <initializer_list>
#include <utility>

#include "core/global/Global.h"

namespace {

// Row order is the order in which AlgoStrategyNames lists the strategies. Template ids may repeat,
// as 647 does for VWAP and TWAP, so an id does not identify a strategy.
constexpr AlgoStrategyRow kBaml[] = {{"INSTINCT", 664}, {"GETDONE", 665}, {"BLOCKSEEKER", 654}, {"SMA", 658},
                                     {"IS", 655},       {"VWAP", 647},    {"TWAP", 647},        {"POV", 649},
                                     {"QMOC", 653},     {"CUSTOM1", 656}, {"CUSTOM2", 656},     {"CUSTOM3", 656},
                                     {"CUSTOM4", 656}};
constexpr AlgoStrategyRow kCitadel[] = {{"VWAP", 707}, {"TWAP", 707}, {"POV", 708}, {"ARRIVAL", 710}, {"SMART", 711}};
constexpr AlgoStrategyRow kClearpool[] = {{"AP", 601},  {"AUCTION", 602}, {"DARKAGG", 599}, {"POV", 600},
                                          {"SOR", 598}, {"TWAP", 597},    {"VWAP", 597}};
// The names are compared letter by letter, spaces included. CGlobal::ApplyAlgoDefaults tests
// "ACTIVE" and "VOL PARTICIPATION" by the same spelling, so a rename must be made there too.
constexpr AlgoStrategyRow kItg[] = {{"POSIT MKTPLACE", 608},
                                    {"ACTIVE", 619},
                                    {"RAIDER", 607},
                                    {"SLIMIT", 605},
                                    {"VWAP", 603},
                                    {"TWAP", 603},
                                    {"VOL PARTICIPATION", 604},
                                    {"DYNAMIC IS", 626},
                                    {"OPEN", 623},
                                    {"CLOSE", 620},
                                    {"ALLOCATOR", 622},
                                    {"CUSTOM", 606}};
// Serves both LIME and WEDBUSH, so a change here reaches both brokers.
constexpr AlgoStrategyRow kLime[] = {{"CLOSE", 628}, {"DARKSWEEP", 629}, {"FLOAT", 714}, {"IS", 715},   {"JUICE", 716},
                                     {"POV", 717},   {"SCALEPOV", 718},  {"SORT", 719},  {"TWAP", 627}, {"VWAP", 627}};

// The rows hold spans over the tables above and do not copy them; those tables have static
// lifetime, so the rows and the pointers handed out stay valid for the whole run.
const AlgoBrokerRow kBrokers[] = {{"BAML", AlgoPanel::Baml, kBaml},
                                  {"CITADEL", AlgoPanel::Citadel, kCitadel},
                                  {"CLEARPOOL", AlgoPanel::Clearpool, kClearpool},
                                  {"ITG", AlgoPanel::Itg, kItg},
                                  {"LIME", AlgoPanel::Lime, kLime},
                                  {"WEDBUSH", AlgoPanel::Lime, kLime}};

} // namespace

std::span<const AlgoBrokerRow> AlgoBrokers()
{
    return kBrokers;
}

// The match is exact and case-sensitive: "itg" is not found. The caller must test for null and
// must not delete the row.
const AlgoBrokerRow* FindAlgoBroker(const QString& broker)
{
    for (const AlgoBrokerRow& row : kBrokers)
        if (broker == QLatin1String(row.broker)) return &row;
    return nullptr;
}

bool IsAlgoBroker(const QString& broker)
{
    return FindAlgoBroker(broker) != nullptr;
}

QStringList AlgoStrategyNames(const QString& broker)
{
    QStringList names;
    if (const AlgoBrokerRow* row = FindAlgoBroker(broker))
        for (const AlgoStrategyRow& s : row->strategies)
            names.append(QLatin1String(s.strategy));
    return names;
}

AlgoPanel AlgoPanelOf(const QString& broker)
{
    const AlgoBrokerRow* row = FindAlgoBroker(broker);
    return row ? row->panel : AlgoPanel::None;
}

// 0 stands for an unknown broker as well as an unknown strategy.
int AlgoTemplateOf(const QString& broker, const QString& strategy)
{
    if (const AlgoBrokerRow* row = FindAlgoBroker(broker))
        for (const AlgoStrategyRow& s : row->strategies)
            if (strategy == QLatin1String(s.strategy)) return s.templateId;
    return 0;
}

namespace {
using Pairs = std::initializer_list<std::pair<const char*, const char*>>;
// The first matching row wins. An empty or unknown word gives other, so callers that want to keep
// a field for an empty word must test for that first, as FillOrderFix does.
QString Pick(const QString& word, Pairs table, const char* other)
{
    for (const auto& [from, to] : table)
        if (word == QLatin1String(from)) return QLatin1String(to);
    return QLatin1String(other);
}
} // namespace

namespace AlgoCodes {

QString WouldUnit(const QString& word)
{
    return Pick(word, {{"BPS", "1"}, {"SD", "3"}}, "4");
}
QString IalIndex(const QString& word)
{
    return Pick(word, {{"Country", "-10"}, {"Sector", "-11"}}, "0");
}
QString IalStart(const QString& word)
{
    return Pick(word, {{"Open", "-2"}, {"Previous Close", "-3"}}, "-1");
}
QString IalOffsetUnit(const QString& word)
{
    return Pick(word, {{"SD", "2"}}, "1");
}
QString FinishDay(const QString& word)
{
    if (word == u"Today") return QStringLiteral("1");
    // "T + 1" gives "2" and "T + 10" gives "11". "T + 11", or "T+1" without the blanks, matches
    // nothing and gives "0".
    for (int n = 1; n <= 10; ++n)
        if (word == QStringLiteral("T + %1").arg(n)) return QString::number(n + 1);
    return QStringLiteral("0");
}
QString ResidualRisk(const QString& word)
{
    return Pick(word, {{"Min total risk", "1"}, {"Min cash risk", "5"}, {"Min beta risk", "6"}}, "0");
}
QString CashConstraint(const QString& word)
{
    return Pick(word, {{"Ratio Neutral", "1"}, {"Cash Neutral", "2"}}, "0");
}
QString CleanupType(const QString& word)
{
    // The empty fallback lets FillOrderFix tell an unknown word from a real code and leave the
    // field alone.
    return Pick(word, {{"MKT", "1"}, {"CONTRA", "2"}, {"AVGPX", "3"}}, "");
}
// The position in this list is the code that Tracking returns, so inserting or moving a model
// would change the codes of those after it.
const QStringList& TrackingModels()
{
    static const QStringList models = {
        "AP-Revert-Low",     "AP-Revert-Med",    "AP-Revert-High",    "AP-Trend-Low",      "AP-Trend-Med",
        "AP-Trend-High",     "S&P-Revert-Low",   "S&P-Revert-Med",    "S&P-Revert-High",   "S&P-Trend-Low",
        "S&P-Trend-Med",     "S&P-Trend-High",   "Sector-Revert-Low", "Sector-Revert-Med", "Sector-Revert-High",
        "Sector-Trend-Low",  "Sector-Trend-Med", "Sector-Trend-High", "RefPx-Revert-Low",  "RefPx-Revert-Med",
        "RefPx-Revert-High", "RefPx-Trend-Low",  "RefPx-Trend-Med",   "RefPx-Trend-High"};
    return models;
}
QString Tracking(const QString& word)
{
    const qsizetype at = TrackingModels().indexOf(word);
    // Places count from 1: "AP-Revert-Low" at index 0 gives "1", "S&P-Revert-Low" at index 6 gives
    // "7".
    return at < 0 ? QString() : QString::number(at + 1);
}

QString UrgencyCode(const QString& word, const QString& strategy, const QString& broker)
{
    return CGlobal::EncodeAlgoParamValue(word, strategy, broker);
}
QString UrgencyText(const QString& code, const QString& strategy, const QString& broker)
{
    return CGlobal::AlgoParamText(code, strategy, broker);
}
QChar SettlementCode(const QString& word)
{
    return CGlobal::SettlementTypeCode(word);
}
QString SettlementText(QChar code)
{
    return CGlobal::GetSettlementName(code);
}

} // namespace AlgoCodes
