/*
 * Encodes and decodes the control messages of a running session. Most classes write and read their
 * few fields by hand; the general event uses a field table because its fields depend on a bit
 * mask. Encoding runs in a fixed order: the base class starts the frame, the body fields follow,
 * and FinishEncode closes it. Decoding hands every tag a class does not know to DecodeCommonField.
 * The factory at the end makes the object for a received type, and Decode is a separate step after
 * it.
 */
#include "protocol/session/SessionMsgs.h"

#include "protocol/framework/FieldTable.h"
#include "protocol/MsgFactory.h"

// ---------------------------------------------------------------- CPingMsg

CPingMsg::CPingMsg() : CBaseMsg(MsgTypes::PingMsg) {}
// A ping has no body fields of its own, so there is nothing to read and nothing that can fail.
bool CPingMsg::Decode(const char*) { return true; }

CPingMsg::CPingMsg(CBaseMsg& received) { TakeFrom(received); }

// The && keeps FinishEncode from running on a frame that the base class could not start.
bool CPingMsg::Encode(QByteArray& out) { return CBaseMsg::Encode(out) && FinishEncode(out); }

// ---------------------------------------------------------------- CRegisterMsg

CRegisterMsg::CRegisterMsg() : CBaseMsg(MsgTypes::RegisterMsg) {}

CRegisterMsg::CRegisterMsg(CBaseMsg& received) { TakeFrom(received); }

void CRegisterMsg::AddObject(const QString& object, bool suffix)
{
    // Keys are kept in call order and duplicates are not removed. With suffix set, "AB12" is
    // stored as "AB12-S".
    m_RegisterObject.append(suffix ? object + QStringLiteral("-S") : object);
}

bool CRegisterMsg::Encode(QByteArray& out)
{
    if (!CBaseMsg::Encode(out)) return false;
    // Written for both states: m_Registering starts as true, so a receiver that got no field would
    // take a deregistration for a registration.
    MsgWrite::Char(out, MsgTags::Registering, m_Registering ? '1' : '0');
    // A list travels as the same tag repeated once per element, without a count. An empty list
    // writes nothing.
    for (const QString& o : m_RegisterObject) MsgWrite::Text(out, MsgTags::RegisterObject, o);
    for (int t : m_RegisterMsgType) MsgWrite::Int(out, MsgTags::RegisterMsgType, t);
    return FinishEncode(out);
}

bool CRegisterMsg::Decode(const char*)
{
    // Repeated tags append to the lists, so the message should be a fresh one; decoding twice into
    // the same object would double the entries.
    return ReadBodyFields(GetBody(), [this](const MsgField& f) {
        switch (f.tag) {
        case MsgTags::Registering: m_Registering = MsgRead::FlagIsOne(f); break;
        case MsgTags::RegisterObject: m_RegisterObject.append(MsgRead::Text(f)); break;
        case MsgTags::RegisterMsgType: m_RegisterMsgType.append(MsgRead::Int(f)); break;
        default: DecodeCommonField(f); break;
        }
    });
}

// ---------------------------------------------------------------- CGeneralMsg

CGeneralMsg::CGeneralMsg() : CBaseMsg(MsgTypes::GeneralMsg) {}

CGeneralMsg::CGeneralMsg(CBaseMsg& received) { TakeFrom(received); }

bool CGeneralMsg::Encode(QByteArray& out)
{
    if (!CBaseMsg::Encode(out)) return false;
    // A zero action is left out, which the reader sees as the member's default of 0.
    if (m_Action) MsgWrite::Int(out, MsgTags::Action, m_Action);
    MsgWrite::Text(out, MsgTags::Value, m_Value);
    return FinishEncode(out);
}

bool CGeneralMsg::Decode(const char*)
{
    // The whole frame is read, header and routing part included; what is not the
    // message's own goes to the base fields.
    const char* p = m_frame.constData();
    const char* end = p + m_frame.size();
    MsgField f;
    for (;;) {
        // A positive result is the number of bytes used, 0 the end of the frame and a negative one
        // a malformed field. On failure the fields read so far keep their values.
        const int n = ParseMsgField(p, end, f, Frame::GeneralValueLimit);
        if (n == 0) return true;
        if (n < 0) return false;
        p += n;
        if (f.tag == MsgTags::Action) m_Action = MsgRead::Int(f);
        else if (f.tag == MsgTags::Value) m_Value = MsgRead::Text(f);
        else DecodeCommonField(f);
    }
}

// ---------------------------------------------------------------- CGeneralEventMsg

CGeneralEventMsg::CGeneralEventMsg() : CBaseMsg(MsgTypes::GeneralEventMsg) {}

const FieldTable<CGeneralEventMsg>& CGeneralEventMsg::Table()
{
    using M = CGeneralEventMsg;
    // The conditions tie the last two fields to bits of m_ValidFields: with 1 just OrderRecordId
    // qualifies, with 2 just TriggerPrice, with 3 both. A sender must therefore set the mask along
    // with the values, or a value that was filled in does not qualify.
    static const FieldTable<M> t{
        FInt(MsgTags::Event, &M::m_Event).Always(),
        FInt(MsgTags::ValidFields, &M::m_ValidFields).Always(),
        FInt(MsgTags::OrderRecordId, &M::m_OrderRecordId).Always().When([](const M& m) { return (m.m_ValidFields & 1) != 0; }),
        FDouble(MsgTags::TriggerPrice, &M::m_TriggerPrice).NoNudge().When([](const M& m) { return (m.m_ValidFields & 2) != 0; }),
    };
    return t;
}

CGeneralEventMsg::CGeneralEventMsg(CBaseMsg& received) { TakeFrom(received); }

// Resets the fields listed in the table, the mask among them, so an object can be filled again for
// another event.
void CGeneralEventMsg::Clear() { Table().Reset(*this); }

bool CGeneralEventMsg::Encode(QByteArray& out) { return MsgBody::EncodeWithTable(*this, Table(), out); }

bool CGeneralEventMsg::Decode(const char*) { return MsgBody::DecodeWithTable(*this, Table()); }

// ---------------------------------------------------------------- CCompressionMsg

CCompressionMsg::CCompressionMsg() : CBaseMsg(MsgTypes::CompressionMsg) {}

CCompressionMsg::CCompressionMsg(CBaseMsg& received) { TakeFrom(received); }

bool CCompressionMsg::Encode(QByteArray& out)
{
    if (!CBaseMsg::Encode(out)) return false;
    MsgWrite::Char(out, MsgTags::CompressMsgs, m_CompressMsgs ? '1' : '0');
    return FinishEncode(out);
}

bool CCompressionMsg::Decode(const char*)
{
    return ReadBodyFields(GetBody(), [this](const MsgField& f) {
        if (f.tag == MsgTags::CompressMsgs) m_CompressMsgs = f.value[0] == '1';
        else DecodeCommonField(f);
    });
}

// ---------------------------------------------------------------- factory

CBaseMsg* CreateSessionMsgOfType(int type, CBaseMsg& received)
{
    // Three types share CGeneralMsg. That works because its receiving constructor names no type of
    // its own, unlike the default one. The caller owns the result, which is null for a type not
    // listed.
    switch (type) {
    case MsgTypes::PingMsg: return new CPingMsg(received);
    case MsgTypes::RegisterMsg: return new CRegisterMsg(received);
    case MsgTypes::GeneralMsg:
    case MsgTypes::EtbInfoRqstMsg:
    case MsgTypes::EtbInfoRplyMsg: return new CGeneralMsg(received);
    case MsgTypes::GeneralEventMsg: return new CGeneralEventMsg(received);
    case MsgTypes::CompressionMsg: return new CCompressionMsg(received);
    default: return nullptr;
    }
}
