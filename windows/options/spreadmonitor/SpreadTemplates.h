#pragma once
// The legs a new spread takes from the options chain: the option under the chain's cursor and
// its neighbours, by the spread's type. The chain answers the neighbour searches (the options
// chain window implements IOcSpreadChain over its rows).
#include <vector>

class CSwRow;

class IOcSpreadChain {
public:
    virtual ~IOcSpreadChain() = default;
    // call: the call (true) or the put (false) of the row found; null when there is none.
    virtual const CSwRow* NextStrikeSameExpiry(const CSwRow* from, bool call) const = 0;
    virtual const CSwRow* PrevStrikeSameExpiry(const CSwRow* from, bool call) const = 0;
    virtual const CSwRow* SameStrikeLaterExpiry(const CSwRow* from, bool call) const = 0;
    virtual const CSwRow* NextHigherStrikeLaterExpiry(const CSwRow* from, bool call) const = 0;
    virtual const CSwRow* OtherSide(const CSwRow* option) const = 0;
    // The chain's underlying stock; null when the chain has no quote of it.
    virtual const CSwRow* UnderlyingStock() const = 0;
};

// One leg row to fill. option null with filled set: a blank leg the trader completes.
struct COcLegTemplate {
    int row = 0; // leg row, from 1
    bool buy = true;
    const CSwRow* option = nullptr;
    int ratio = 1;
    bool stock = false;
    bool shortSale = false;
    bool locked = false; // Side and Ratio
    bool filled = true;  // false: the option was not found and the row stays empty
};

namespace SpreadTemplates {

// The legs of a new spread of the type on the chosen option; optionLegs and stockLeg are the
// custom dialog's numbers (used by the custom types only). No legs for a value that is no type.
std::vector<COcLegTemplate> Build(int type, const CSwRow& chosen, const IOcSpreadChain& chain, int optionLegs = 2,
                                  bool stockLeg = false);

} // namespace SpreadTemplates
