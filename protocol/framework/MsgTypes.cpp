/*
 * Looks up message type and field tag names in tables built by number at compile time; only
 * message types may have gaps.
 */
#include "protocol/framework/MsgTypes.h"

namespace {
constexpr auto kMsgTypeNames = MakeNameTable<MsgTypes::Last>({ORVIX_MSG_TYPES(ORVIX_NAME_ENTRY)}, u"(reserved)");
constexpr auto kFieldTagNames =
    MakeNameTable<MsgTags::Last>({ORVIX_FIELD_TAGS(ORVIX_NAME_ENTRY, ORVIX_NAME_ENTRY_NAMED)});
} // namespace

const char16_t* GetMsgTypeName(int type)
{
    return kMsgTypeNames(type);
}

const char16_t* GetFieldTagName(int tag)
{
    return kFieldTagNames(tag);
}
