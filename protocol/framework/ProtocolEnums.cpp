/*
 * Maps each protocol code to its name through one constant table per list. The tables come from
 * the same macro lists as the enumerators, so names and numbers stay in step. Each getter only
 * indexes its own table, and the text it returns is a literal that lives as long as the program.
 */
#include "protocol/framework/ProtocolEnums.h"

namespace {
// No hole text is passed for these tables, so a skipped number stops the build here: with 5 and 7
// but no 6, MakeNameTable throws during constant evaluation. The enum alone would accept the gap.
constexpr auto kMsgReasonsNames = MakeNameTable<MsgReasons::Last>({ORVIX_MSG_REASONS(ORVIX_NAME_ENTRY)});
constexpr auto kMsgRejectReasonsNames =
    MakeNameTable<MsgRejectReasons::Last>({ORVIX_MSG_REJECT_REASONS(ORVIX_NAME_ENTRY)});
constexpr auto kProcessTypesNames = MakeNameTable<ProcessTypes::Last>({ORVIX_PROCESS_TYPES(ORVIX_NAME_ENTRY)});
constexpr auto kQuoteServicesNames = MakeNameTable<QuoteServices::Last>({ORVIX_QUOTE_SERVICES(ORVIX_NAME_ENTRY)});
constexpr auto kOrderStatusNames = MakeNameTable<OrderStatus::Last>({ORVIX_ORDER_STATUS(ORVIX_NAME_ENTRY)});
constexpr auto kPriceTypesNames = MakeNameTable<PriceTypes::Last>({ORVIX_PRICE_TYPES(ORVIX_NAME_ENTRY)});
constexpr auto kObjectKindsNames = MakeNameTable<ObjectKinds::Last>({ORVIX_OBJECT_KINDS(ORVIX_NAME_ENTRY)});
constexpr auto kSocketStatesNames = MakeNameTable<SocketStates::Last>({ORVIX_SOCKET_STATES(ORVIX_NAME_ENTRY)});
constexpr auto kLinkStatesNames = MakeNameTable<LinkStates::Last>({ORVIX_LINK_STATES(ORVIX_NAME_ENTRY)});
constexpr auto kAdminCommandsNames = MakeNameTable<AdminCommands::Last>({ORVIX_ADMIN_COMMANDS(ORVIX_NAME_ENTRY)});
constexpr auto kExchMsgKindsNames = MakeNameTable<ExchMsgKinds::Last>({ORVIX_EXCH_MSG_KINDS(ORVIX_NAME_ENTRY)});
} // namespace

const char16_t* GetMsgReasonName(int value)
{
    return kMsgReasonsNames(value);
}

const char16_t* GetMsgRejectReasonName(int value)
{
    return kMsgRejectReasonsNames(value);
}

const char16_t* GetProcessTypeName(int value)
{
    return kProcessTypesNames(value);
}

const char16_t* GetQuoteServiceName(int value)
{
    return kQuoteServicesNames(value);
}

const char16_t* GetOrderStatusName(int value)
{
    return kOrderStatusNames(value);
}

const char16_t* GetPriceTypeName(int value)
{
    return kPriceTypesNames(value);
}

const char16_t* GetObjectKindName(int value)
{
    return kObjectKindsNames(value);
}

const char16_t* GetSocketStateName(int value)
{
    // Both 7 and -1 give Unknown: NameTable compares as unsigned, so a negative value counts as a
    // very large one.
    return kSocketStatesNames(value);
}

const char16_t* GetLinkStateName(int value)
{
    return kLinkStatesNames(value);
}

const char16_t* GetAdminCommandName(int value)
{
    return kAdminCommandsNames(value);
}

const char16_t* GetExchMsgKindName(int value)
{
    return kExchMsgKindsNames(value);
}
