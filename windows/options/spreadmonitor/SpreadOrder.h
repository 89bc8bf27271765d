#pragma once
// The spread order of a spread row, built without the window: the parent's fields, one leg item
// per switched-on leg, the price resolved against the implied prices, and the price warning's
// question. The window runs the checks and the sends (COcSpreadView::SendSpread).
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "windows/options/spreadmonitor/SpreadRules.h"

class COrderLegItem;
class COrderMsg;

// The order fields of one spread row, as its cells hold them.
struct COcSpreadFields {
    int type = 0;
    QString name;
    QString under;
    QString side; // "BUY" or "SELL"
    int qty = 1;
    QString acct;
    QString dest;
    QString tif; // code text ("DAY" ...)
    QString price;
    QString priceType;
    double stpLmtPrice = 0;
};

namespace SpreadOrder {

// "(Bid) + .05" with an implied bid of 1.20 gives "1.25"; a text without "Bid" or "Ask" stays.
QString ResolvePrice(const QString& priceText, const std::optional<SpreadRules::Implied>& implied);
// The parent's fields (all but the price fields, the legs and the origin).
void FillParent(COrderMsg& order, const COcSpreadFields& spread, const std::vector<COcLegFacts>& legs,
                const std::optional<SpreadRules::Implied>& implied, char source, char coverUncover);
// One leg item; openClose is the leg's O/C text as the order takes it.
std::unique_ptr<COrderLegItem> MakeLeg(const COcLegFacts& leg, const QString& openClose);

// The price warning of a limit spread: the margins are amounts, or percents of the price when
// their unit is 1. Nothing, or the acceptable price the trader is asked about.
struct PriceWarning {
    bool above = false; // bidding above the ask side's acceptable price
    double acceptable = 0;
};
struct WarningSettings {
    double askAmount = 0;
    int askUnit = 0;
    double bidAmount = 0;
    int bidUnit = 0;
};
std::vector<PriceWarning> PriceWarnings(double limit, double bid, double ask, const WarningSettings& settings);

} // namespace SpreadOrder
