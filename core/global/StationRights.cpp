// The small predicates that many windows and order paths share.
#include "core/global/Global.h"
#include "protocol/accounts/AcctMsgs.h"

bool CGlobal::AccountHasSymbolLimit(const CAcctItem& account)
{
    // An account is in lite mode by bit 14 of its third flag word, which is also its lite word.
    return TestModeBit(quint32(account.m_Flags3), 0) ? (account.m_Flags3 & (1 << 4)) != 0
                                                     : (quint32(account.m_Flags) & (1u << 27)) != 0;
}

bool CGlobal::IsOpenOrderStatus(int status)
{
    switch (status) {
    case 2: case 4: case 6: case 7: case 10: case 11:
    case 13: case 14: case 15: case 16: case 17:
        return true;
    default:
        return false;
    }
}

bool CGlobal::IsOrderEntryWindowType(int windowType)
{
    switch (windowType) {
    case 101: case 102: case 124: case 132: case 135: case 136: case 141:
        return true;
    default:
        return false;
    }
}

bool CGlobal::IsFlaggedTradeCondition(int condition, char instrument)
{
    if (instrument == 'O') return condition > 0;
    return condition >= 1 && condition != 70 && condition != 78;
}

bool CGlobal::IsLossLimitInPercent(const CAcctItem& account)
{
    const quint32 flags = quint32(account.m_Flags);
    return TestModeBit(flags, 0) ? (flags & (1u << 13)) != 0 : (flags & (1u << 10)) != 0;
}

bool CGlobal::IsValidDateText(const QString& text)
{
    if (text.size() < 8) return false;
    auto two = [&](int at) {
        const QChar a = text[at], b = text[at + 1];
        if (!a.isDigit() || !b.isDigit()) return -1;
        return a.digitValue() * 10 + b.digitValue();
    };
    const int month = two(4), day = two(6);
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool CGlobal::IsValidNewPassword(const QString& text)
{
    bool letter = false, digit = false;
    for (QChar c : text) {
        if (c == u'=' || c == u'~') return false;
        letter |= c.isLetter();
        digit |= c.isDigit();
    }
    return text.size() >= 8 && letter && digit;
}
