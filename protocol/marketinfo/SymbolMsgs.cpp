#include "protocol/marketinfo/SymbolMsgs.h"

#include "protocol/framework/FieldTable.h"
#include "protocol/MsgFactory.h"
#include "protocol/framework/ServerObjects.h"

const FieldTable<CSymItem>& CSymItem::Table()
{
    using M = CSymItem;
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
    static const FieldTable<CFuturesSymListRplyMsg> t{
        FTextList(MsgTags::Sym, &CFuturesSymListRplyMsg::m_Sym),
    };
    return t;
}

const FieldTable<CSymInfoRplyMsg>& CSymInfoRplyMsg::Table()
{
    static const FieldTable<CSymInfoRplyMsg> none{};
    return none;
}

namespace {

// Reads a reply's body: the table's tags set fields, BeginListItem (whatever its
// value) starts a record, other tags go to the common fields.
template <class C> bool DecodeReply(C& msg, const FieldTable<C>& table)
{
    return MsgBody::DecodeWithTable(msg, table, [&msg](const MsgField& f, const char*& p, const char* end) {
        return f.tag == MsgTags::BeginListItem ? MsgBody::DecodeItemInto(msg.m_Items, p, end) : 0;
    });
}
} // namespace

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

CSymLookupRplyMsg::CSymLookupRplyMsg() : CBaseMsg(MsgTypes::SymLookupRplyMsg)
{
    m_Compressed = true;
}

CSymLookupRplyMsg::CSymLookupRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

ORVIX_TABLE_RESET(CSymLookupRplyMsg)

bool CSymLookupRplyMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, Table(), out,
                                    [this](QByteArray& body) { m_Items.EncodeFramed(body, ObjectKinds::SymItem); });
}

bool CSymLookupRplyMsg::Decode(const char*)
{
    return DecodeReply(*this, Table());
}

// ---------------------------------------------------------------- CFuturesSymListRplyMsg

CFuturesSymListRplyMsg::CFuturesSymListRplyMsg() : CBaseMsg(MsgTypes::FuturesSymListRplyMsg)
{
    m_Compressed = true;
}

CFuturesSymListRplyMsg::CFuturesSymListRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

bool CFuturesSymListRplyMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, Table(), out,
                                    [this](QByteArray& body) { m_Items.EncodeFramed(body, ObjectKinds::SymItem); });
}

bool CFuturesSymListRplyMsg::Decode(const char*)
{
    return DecodeReply(*this, Table());
}

// ---------------------------------------------------------------- CSymInfoRplyMsg

CSymInfoRplyMsg::CSymInfoRplyMsg() : CBaseMsg(MsgTypes::SymInfoRplyMsg)
{
    m_Compressed = true;
}

CSymInfoRplyMsg::CSymInfoRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

bool CSymInfoRplyMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, Table(), out,
                                    [this](QByteArray& body) { m_Items.EncodeFramed(body, ObjectKinds::SymItem); });
}

bool CSymInfoRplyMsg::Decode(const char*)
{
    return DecodeReply(*this, Table());
}
