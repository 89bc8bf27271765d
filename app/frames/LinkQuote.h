#pragma once
// What a link carries beside its symbol: the side, price and exchange of a price clicked in the
// sending window (a price of 0: none).
struct CLinkQuote {
    bool bidSide = false;
    double price = 0;
    char16_t exchange = 0;
};
