/*
 * Proposes the legs of a new spread from the chain row that was chosen. Build picks the recipe by
 * shape and asks the chain for neighbouring strikes, later expirations or the other option type.
 * Each result becomes a leg template with row number, side and ratio. When the chain finds no
 * match, the leg is still listed but marked as not filled. The recipes have to agree with the
 * shape rules in SpreadRules, or a fresh spread would fail its own check.
 */
#include "windows/options/spreadmonitor/SpreadTemplates.h"

#include "core/cache/QuoteInfo.h"
#include "core/trading/SwRow.h"
#include "windows/options/spreadmonitor/SpreadRules.h"

using namespace SpreadTypes;

namespace {

bool TemplateIsCall(const CSwRow* option)
{
    // A row without a quote counts as a put, which also sets the direction of the strike search.
    return option && option->m_pQuote && option->m_pQuote->m_PutCall == 'C';
}

COcLegTemplate TemplateLeg(int row, bool buy, const CSwRow* option, int ratio = 1)
{
    COcLegTemplate leg;
    leg.row = row;
    leg.buy = buy;
    leg.option = option;
    leg.ratio = ratio;
    leg.filled = option != nullptr;
    return leg;
}

COcLegTemplate TemplateStock(int row, bool buy, const IOcSpreadChain& chain, int ratio, bool shortSale = false,
                             bool locked = false)
{
    // Without an underlying the stock leg is still returned, but unfilled; callers that would
    // rather have no leg test the underlying first.
    COcLegTemplate leg = TemplateLeg(row, buy, chain.UnderlyingStock(), ratio);
    leg.stock = true;
    leg.shortSale = shortSale;
    leg.locked = locked;
    return leg;
}

} // namespace

std::vector<COcLegTemplate> SpreadTemplates::Build(int type, const CSwRow& chosen, const IOcSpreadChain& chain,
                                                   int optionLegs, bool stockLeg)
{
    const bool a = IsBuyType(type);
    const CSwRow* c = &chosen;
    const bool call = TemplateIsCall(c);
    // Up the strikes for a call, down for a put.
    const auto outward = [&](const CSwRow* from, bool asked) {
        return call ? chain.NextStrikeSameExpiry(from, asked) : chain.PrevStrikeSameExpiry(from, asked);
    };
    const auto search = [&](const CSwRow* from, bool asked, bool up) {
        // Stops a chain of searches at the first gap: if the second strike is missing, the third
        // and fourth are null too.
        if (!from) return static_cast<const CSwRow*>(nullptr);
        return up ? chain.NextStrikeSameExpiry(from, asked) : chain.PrevStrikeSameExpiry(from, asked);
    };
    std::vector<COcLegTemplate> legs;
    switch (ShapeOf(type)) {
    case Shape::Backspread: legs = {TemplateLeg(1, !a, c), TemplateLeg(2, a, outward(c, call), 2)}; break;
    case Shape::Butterfly:
        // The chosen row is the body, so it comes first in the list though its row number is 2;
        // code that needs display order must use the row field.
        legs = {TemplateLeg(2, !a, c, 2), TemplateLeg(1, a, chain.PrevStrikeSameExpiry(c, call)),
                TemplateLeg(3, a, chain.NextStrikeSameExpiry(c, call))};
        break;
    case Shape::Calendar:
        legs = {TemplateLeg(1, !a, c), TemplateLeg(2, a, chain.SameStrikeLaterExpiry(c, call))};
        break;
    case Shape::Collar:
        legs = {TemplateLeg(1, a, c), TemplateLeg(2, !a, chain.NextStrikeSameExpiry(c, !call)),
                TemplateStock(3, a, chain, 100, true)};
        break;
    case Shape::Condor: {
        // A condor climbs the strikes for puts as well as calls, since its rule accepts either
        // type in rising order.
        const CSwRow* second = search(c, call, true);
        const CSwRow* third = search(second, call, true);
        const CSwRow* fourth = search(third, call, true);
        legs = {TemplateLeg(1, a, c), TemplateLeg(2, !a, second), TemplateLeg(3, !a, third), TemplateLeg(4, a, fourth)};
        break;
    }
    case Shape::CoveredCall: legs = {TemplateLeg(1, !a, c), TemplateStock(2, a, chain, 100)}; break;
    case Shape::Diagonal:
        legs = {TemplateLeg(1, a, c), TemplateLeg(2, !a, chain.NextHigherStrikeLaterExpiry(c, call))};
        break;
    case Shape::IronCondor: {
        // From a call at 100 with strikes 5 apart this gives calls at 100 and 105, then puts at
        // 110 and 115, the one-way order IsIronCondor tests.
        const CSwRow* second = outward(c, call);
        // The other type, going on the same way: the puts above a call, the calls below a put.
        const CSwRow* third = search(second, !call, call);
        const CSwRow* fourth = search(third, !call, call);
        legs = {TemplateLeg(1, a, c), TemplateLeg(2, !a, second), TemplateLeg(3, !a, third), TemplateLeg(4, a, fourth)};
        break;
    }
    case Shape::Straddle: legs = {TemplateLeg(1, a, c), TemplateLeg(2, a, chain.OtherSide(c))}; break;
    case Shape::Strangle:
        // The chosen strike itself is not used: a call chosen at 100 gives the call above and the
        // put below, such as 105 and 95.
        legs = {TemplateLeg(1, a, chain.NextStrikeSameExpiry(c, call)),
                TemplateLeg(2, a, chain.PrevStrikeSameExpiry(c, !call))};
        // The stock is bought although the spread sells, which is the opposite side IsStrangle
        // asks for.
        if (!a && chain.UnderlyingStock()) legs.push_back(TemplateStock(3, true, chain, 100, false, true));
        break;
    case Shape::Vertical: legs = {TemplateLeg(1, a, c), TemplateLeg(2, !a, outward(c, call))}; break;
    case Shape::Custom: {
        legs.push_back(TemplateLeg(1, a, c));
        // The chosen row counts as the first option leg, so optionLegs of 3 adds two blanks and
        // puts the stock in row 4. Blanks are marked filled despite having no option, unlike legs
        // whose search failed.
        for (int row = 2; row <= optionLegs; ++row) {
            COcLegTemplate blank = TemplateLeg(row, a, nullptr);
            blank.filled = true;
            legs.push_back(blank);
        }
        if (stockLeg && chain.UnderlyingStock()) legs.push_back(TemplateStock(optionLegs + 1, a, chain, 1));
        break;
    }
    case Shape::None: break;
    }
    return legs;
}
