#pragma once
// The futures contracts as the symbol box's tree: market | category | root name [root] | contract.
#include <QString>
#include <vector>

namespace DomeContractTree {

struct Contract {
    QString symbol;
    QString category; // the symbol record's category ("Futures")
    QString name;     // the root's name (the record's company name)
    QString year;     // two digits as the cache keeps it (or four), empty when unknown
};

struct Entry {
    QString path; // the labels from the top level down, joined by '|'
    QString symbol;
};

// The root of a contract ("ES" of "ESZ6", "CL" of "CLF27G27"); empty when it has no month code.
QString RootOf(const QString& symbol);
// "Dec 2026 [ESZ6]"; a calendar spread "Jan-Feb 2027 [CLF27G27]".
QString ContractLabel(const Contract& contract);
// One entry per contract with a root, sorted by path; a symbol with a market suffix (".XX")
// files under that market, others under "US".
std::vector<Entry> Paths(const std::vector<Contract>& contracts);

} // namespace DomeContractTree
