// The symbol box's contract tree: roots, labels and the order of the paths.
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "windows/futures/DomeContractTree.h"

namespace {

using DomeContractTree::Contract;

// The root is what stands before the month letter and the year, of one digit or two: ESZ6 and
// ESH27 both give ES. A spread loses both its months, and a suffix such as ".EX" is dropped.
// Without a month and year (ES), or with a letter that is no month (ESA7), the root is empty.
TEST(DomeContractTree, RootsOfContractsAndSpreads)
{
    struct Case {
        const char* symbol;
        const char* root;
    };
    const Case cases[] = {{"ESZ6", "ES"}, {"ESH27", "ES"}, {"CLF27G27", "CL"}, {"6EM7", ""}, {"ES", ""},
                          {"FDAXH7.EX", "FDAX"}, {"ESA7", ""}, {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(DomeContractTree::RootOf(QString::fromLatin1(c.symbol)), QString::fromLatin1(c.root)) << c.symbol;
}

// The month comes from the symbol's letter, Z for December, but the year from the record: ESH7
// without a year there is only "Mar", in spite of its 7. English is loaded first, as the expected
// names are English.
TEST(DomeContractTree, LabelsNameTheMonthsAndTheYear)
{
    ASSERT_TRUE(LoadTestLanguage(false));
    EXPECT_EQ(DomeContractTree::ContractLabel({"ESZ6", "Futures", "E-mini S&P 500", "2026"}), "Dec, 2026 [ESZ6]");
    // A spread: its first month; the symbol names the second.
    EXPECT_EQ(DomeContractTree::ContractLabel({"CLF27G27", "Futures", "Crude Oil", "2027"}),
              "Jan, 2027 [CLF27G27]");
    EXPECT_EQ(DomeContractTree::ContractLabel({"ESH7", "", "", ""}), "Mar [ESH7]");
    // The cache's two digits of the year.
    EXPECT_EQ(DomeContractTree::ContractLabel({"CLG7", "Futures", "Crude Oil", "27"}), "Feb, 2027 [CLG7]");
}

// Six contracts give five entries, because NOTAFUTURE has no root. EX comes before US and Crude
// Oil before E-mini; within a root the date decides, so ESZ6 of 2026 precedes ESH27, though H
// comes before Z in the alphabet.
TEST(DomeContractTree, PathsGroupByMarketCategoryAndRootWithMonthsInOrder)
{
    ASSERT_TRUE(LoadTestLanguage(false));
    const std::vector<Contract> contracts = {
        {"ESH27", "Futures", "E-mini S&P 500", "2027"},
        {"CLG27", "Futures", "Crude Oil", "2027"},
        {"ESZ6", "Futures", "E-mini S&P 500", "2026"},
        {"CLF27", "Futures", "Crude Oil", "2027"},
        {"FDAXH7.EX", "Futures", "D|AX", "2027"},
        {"NOTAFUTURE", "Futures", "x", ""},
    };
    const auto entries = DomeContractTree::Paths(contracts);
    ASSERT_EQ(entries.size(), 5u);
    QStringList symbols;
    for (const auto& e : entries) symbols.append(e.symbol);
    EXPECT_EQ(symbols, QStringList({"FDAXH7.EX", "CLF27", "CLG27", "ESZ6", "ESH27"}));
    // A '|' in a record's text stays one level.
    EXPECT_EQ(entries[0].path, "EX|Futures|D/AX [FDAX]|Mar, 2027 [FDAXH7.EX]");
    EXPECT_EQ(entries[1].path, "US|Futures|Crude Oil [CL]|Jan, 2027 [CLF27]");
    EXPECT_EQ(entries[3].path, "US|Futures|E-mini S&P 500 [ES]|Dec, 2026 [ESZ6]");
}

} // namespace
