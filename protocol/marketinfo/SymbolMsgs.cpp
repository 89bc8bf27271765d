/*
 * Maps the tags of the symbol messages to their members and codes the record CSymItem. The replies
 * inherit Encode and Decode from CSymItemsRplyMsg, which takes a message's own fields from its
 * Table() and leaves the symbols to m_Items. Each table is a function-local static, built on the
 * first call and shared by reference from then on.
 */
#include "protocol/marketinfo/SymbolMsgs.h"

#include "protocol/framework/FieldTable.h"
#include "protocol/MsgFactory.h"
#include "protocol/framework/ServerObjects.h"

const FieldTable<CSymItem>& CSymItem::Table()
{
    using M = CSymItem;
    // HyperSym and ActivSym are left out when equal to Sym, which works only because Decode copies
    // Sym into both.
    static const FieldTable<M> t{
        FText(MsgTags::Sym, &M::m_Sym),
        FText(MsgTags::HyperSym, &M::m_HyperSym).When([](const M& m) { return m.m_HyperSym != m.m_Sym; }),
        FText(MsgTags::ActivSym, &M::m_ActivSym).When([](const M& m) { return m.m_ActivSym != m.m_Sym; }),
        FText(MsgTags::Category, &M::m_Category),
        FText(MsgTags::CompanyName, &M::m_CompanyName),
        FDouble(MsgTags::TickInc, &M::m_TickInc),
        FInt(MsgTags::Decimals, &M::m_Decimals),
        FDouble(MsgTags::PointValue, &M::m_PointValue),
        FDouble(MsgTags::Margin, &M::m_Margin),
        FDouble(MsgTags::MarginMulti, &M::m_MarginMulti).NoNudge(),
        FInt(MsgTags::MarginPct, &M::m_MarginPct),
        FDouble(MsgTags::MarginMultiPm, &M::m_MarginMultiPm).NoNudge(),
        FInt(MsgTags::MarginPctPm, &M::m_MarginPctPm),
    };
    return t;
}

namespace {

// Request and reply carry the same two fields, but member pointers are typed by class, so each
// class gets its own table; C must have m_Text and m_Type.
template <class C> const FieldTable<C>& LookupTable()
{
    static const FieldTable<C> t{
        FText(MsgTags::Text, &C::m_Text),
        FChar(MsgTags::Type, &C::m_Type),
    };
    return t;
}

} // namespace

const FieldTable<CFuturesSymListRplyMsg>& CFuturesSymListRplyMsg::Table()
{
    // These Sym fields belong to the reply itself; a Sym within a framed entry goes to that
    // entry's CSymItem.
    static const FieldTable<CFuturesSymListRplyMsg> t{
        FTextList(MsgTags::Sym, &CFuturesSymListRplyMsg::m_Sym),
    };
    return t;
}

// ---------------------------------------------------------------- CSymItem

int CSymItem::Encode(QByteArray& out) const
{
    return int(Table().Encode(*this, out));
}

int CSymItem::Decode(const char* p, const char* end)
{
    return ReadItemFields(p, end, MsgTags::EndListItem, -1, Frame::ValueLimit, [this](const MsgField& f) {
        if (f.tag != MsgTags::Sym) {
            Table().Decode(*this, f);
            return;
        }
        // Sym fills all three names: a record with just Sym "ABC" ends with "ABC" in each. A
        // HyperSym or ActivSym read later replaces its own copy, so Sym has to come before them;
        // arriving after, it would overwrite them.
        m_Sym = MsgRead::Text(f);
        m_HyperSym = m_Sym;
        m_ActivSym = m_Sym;
    });
}

// ---------------------------------------------------------------- CSymLookupRqstMsg

const FieldTable<CSymLookupRqstMsg>& CSymLookupRqstMsg::Table()
{
    return LookupTable<CSymLookupRqstMsg>();
}

// ---------------------------------------------------------------- CSymLookupRplyMsg

const FieldTable<CSymLookupRplyMsg>& CSymLookupRplyMsg::Table()
{
    return LookupTable<CSymLookupRplyMsg>();
}
