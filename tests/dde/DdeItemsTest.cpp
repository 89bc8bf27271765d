// Item names of the service: normalisation, topic Q and P items, REGARRAY lists.
#include <gtest/gtest.h>

#include "dde/layer/DdeItems.h"

// Runs tables of item names through the parsers and compares the parts they yield. A star marks
// the next character as lower case, and the same rule serves advised items and the symbols of a
// REGARRAY list. Quote and position items are split into a symbol, a field and, for positions, an
// account. Refused names count as much as accepted ones here, since a name that parses wrongly
// would link the wrong value.
TEST(DdeItems, Normalisation)
{
    struct Case {
        const char* in;
        const char* advise;
        const char* star;
    };
    // The advise form also raises unstarred letters, where the star rule alone leaves them as
    // typed. In "**x" the first star takes the second as its character, so a star stays and x
    // counts as unstarred. A star at the end has nothing to mark and is dropped.
    const Case cases[] = {
        {"ibm,1", "IBM,1", "ibm,1"},
        {"*v*o*d.L,1", "vod.L,1", "vod.L,1"},
        {"*B*R*K.A,1", "brk.A,1", "brk.A,1"},
        {"IBM_acct1,54", "IBM_ACCT1,54", "IBM_acct1,54"},
        {"A*", "A", "A"},
        {"**x", "*X", "*x"},
        {"*1", "1", "1"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DdeItems::NormaliseAdviseItem(c.in), QByteArray(c.advise)) << c.in;
        EXPECT_EQ(DdeItems::StarRule(c.in), QByteArray(c.star)) << c.in;
    }
}

TEST(DdeItems, QuoteItems)
{
    struct Case {
        const char* item;
        bool parses;
        const char* symbol;
        int field;
    };
    // The last comma separates the field, so "A,B,4" gives symbol "A,B". A field too big for an
    // int is refused, not wrapped.
    const Case cases[] = {
        {"IBM,1", true, "IBM", 1},
        {"IBM,01", true, "IBM", 1},
        {"IBM,13", true, "IBM", 13},
        {"IBM, 4", true, "IBM", 4},
        {"A,B,4", true, "A,B", 4},
        {"vod.L,1", true, "vod.L", 1},
        {"IBM", false, "", 0},
        {"IBM,0", false, "IBM", 0},
        {"IBM,", false, "IBM", 0},
        {"IBM,x", false, "IBM", 0},
        {",1", false, "", 0},
        {"IBM,-1", false, "IBM", 0},
        {"IBM,99999999999", false, "IBM", 0},
    };
    for (const Case& c : cases) {
        DdeItems::QuoteItem q;
        EXPECT_EQ(DdeItems::ParseQuoteItem(c.item, q), c.parses) << c.item;
        // The parts are compared only after a successful parse; the values in the refused rows are
        // not checked.
        if (c.parses) {
            EXPECT_EQ(q.symbol, QByteArray(c.symbol)) << c.item;
            EXPECT_EQ(q.field, c.field) << c.item;
        }
    }
    DdeItems::QuoteItem q;
    // With ",1" these make 256 and 255 bytes, either side of the longest item a frame can carry.
    EXPECT_FALSE(DdeItems::ParseQuoteItem(QByteArray(254, 'X') + ",1", q));
    EXPECT_TRUE(DdeItems::ParseQuoteItem(QByteArray(253, 'X') + ",1", q));
}

TEST(DdeItems, PositionItems)
{
    struct Case {
        const char* item;
        bool parses;
        const char* symbol;
        const char* account;
        int field;
    };
    // The first underscore ends the symbol, so "IBM_A_B,60" has account "A_B". The account is
    // raised to upper case, and an empty symbol or account is refused.
    const Case cases[] = {
        {"IBM_ACCT1,54", true, "IBM", "ACCT1", 54},
        {"IBM_acct1,54", true, "IBM", "ACCT1", 54},
        {"IBM_A_B,60", true, "IBM", "A_B", 60},
        {"IBM_,54", false, "", "", 0},
        {"_ACCT1,54", false, "", "", 0},
        {"IBM_ACCT1,0", false, "", "", 0},
        {"IBM,54", false, "", "", 0},
        {"IBM,5_A", false, "", "", 0},
    };
    for (const Case& c : cases) {
        DdeItems::PositionItem p;
        EXPECT_EQ(DdeItems::ParsePositionItem(c.item, p), c.parses) << c.item;
        if (c.parses) {
            EXPECT_EQ(p.symbol, QByteArray(c.symbol)) << c.item;
            EXPECT_EQ(p.account, QByteArray(c.account)) << c.item;
            EXPECT_EQ(p.field, c.field) << c.item;
        }
    }
}

TEST(DdeItems, RegArrayLists)
{
    using List = QList<QByteArray>;
    // A name counts only once a comma ends it, so the unfinished MSFT is left out.
    EXPECT_EQ(DdeItems::RegArraySymbols("IBM,MSFT"), List{"IBM"});
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(DdeItems::RegArraySymbols("IBM,MSFT,"), (List{"IBM", "MSFT"}));
    EXPECT_EQ(DdeItems::RegArraySymbols("IBM,GE,IBM,"), (List{"IBM", "GE", "IBM"}));
    // The star rule applies to each name, and the empty one between the two commas is dropped.
    EXPECT_EQ(DdeItems::RegArraySymbols("*v*o*d.L,,"), List{"vod.L"});
    EXPECT_TRUE(DdeItems::RegArraySymbols("").isEmpty());
}
