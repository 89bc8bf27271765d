#pragma once
// The algorithmic brokers of the algo windows and the hot-key editor, each with its
// strategies in list order and the parameter panel and template that each strategy shows.
#include <QString>
#include <QStringList>
#include <span>

// The strategy panel class that serves a broker.
enum class AlgoPanel { None, Baml, Citadel, Clearpool, Itg, Lime };

struct AlgoStrategyRow {
    const char* strategy;
    int templateId; // 0: no parameter panel
};

struct AlgoBrokerRow {
    const char* broker;
    AlgoPanel panel;
    std::span<const AlgoStrategyRow> strategies;
};

// "BAML", "CITADEL", "CLEARPOOL", "ITG", "LIME", "WEDBUSH", in this order.
std::span<const AlgoBrokerRow> AlgoBrokers();
const AlgoBrokerRow* FindAlgoBroker(const QString& broker);
bool IsAlgoBroker(const QString& broker);
// The broker's strategies in list order; empty for another broker.
QStringList AlgoStrategyNames(const QString& broker);
AlgoPanel AlgoPanelOf(const QString& broker);
// The panel template of the broker's strategy; 0 when it shows none.
int AlgoTemplateOf(const QString& broker, const QString& strategy);

// The codes of the broker parameter record (COrderFix) for the words of the ITG and LIME
// lists; one rule for the panels and for the orders that take a strategy's defaults.
namespace AlgoCodes {
QString WouldUnit(const QString& word);      // 6033: "BPS" 1, "SD" 3, else 4
QString IalIndex(const QString& word);       // 6022: "Country" -10, "Sector" -11, else 0
QString IalStart(const QString& word);       // 6027: "Open" -2, "Previous Close" -3, else -1
QString IalOffsetUnit(const QString& word);  // 6029: "SD" 2, else 1
QString FinishDay(const QString& word);      // 6021: "Today" 1, "T + n" n + 1, else 0
QString ResidualRisk(const QString& word);   // 6137: total 1, cash 5, beta 6, else 0
QString CashConstraint(const QString& word); // 6037: "Ratio Neutral" 1, "Cash Neutral" 2, else 0
QString CleanupType(const QString& word);    // 9312: "MKT" 1, "CONTRA" 2, "AVGPX" 3; empty for another
// 9145: the model's place "1" to "24"; empty for another word.
QString Tracking(const QString& word);
const QStringList& TrackingModels();
// The urgency or aggression word's code for the strategy and broker, and back
// (CGlobal::EncodeAlgoParamValue, CGlobal::AlgoParamText).
QString UrgencyCode(const QString& word, const QString& strategy, const QString& broker);
QString UrgencyText(const QString& code, const QString& strategy, const QString& broker);
// The settlement word's one-character code and back (CGlobal::SettlementTypeCode, GetSettlementName).
QChar SettlementCode(const QString& word);
QString SettlementText(QChar code);
} // namespace AlgoCodes
