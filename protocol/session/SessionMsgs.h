#pragma once
// Session control messages: ping, registration, general action, general event,
// compression switch.
#include <QStringList>

#include "protocol/framework/BaseMsg.h"

class CPingMsg : public CBaseMsg {
public:
    CPingMsg() : CBaseMsg(MsgTypes::PingMsg) {}
    explicit CPingMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override { return true; }
};

class CRegisterMsg : public CBaseMsg {
public:
    CRegisterMsg() : CBaseMsg(MsgTypes::RegisterMsg) {}
    explicit CRegisterMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    // Appends a key; with suffix set, the key followed by "-S".
    void AddObject(const QString& object, bool suffix = false);
    void AddMsgType(int type) { m_RegisterMsgType.append(type); }

    bool m_Registering = true;
    QStringList m_RegisterObject;
    QList<int> m_RegisterMsgType;
};

class CGeneralMsg : public CBaseMsg {
public:
    CGeneralMsg() : CBaseMsg(MsgTypes::GeneralMsg) {}
    explicit CGeneralMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    qint32 m_Action = 0;
    QString m_Value;
};

class CGeneralEventMsg : public CBaseMsg {
public:
    CGeneralEventMsg() : CBaseMsg(MsgTypes::GeneralEventMsg) {}
    explicit CGeneralEventMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;
    void Clear();

    static const FieldTable<CGeneralEventMsg>& Table();

    qint32 m_Event = 0;
    qint32 m_OrderRecordId = 0;
    double m_TriggerPrice = 0;
    qint32 m_ValidFields = 0;
};

class CCompressionMsg : public CBaseMsg {
public:
    CCompressionMsg() : CBaseMsg(MsgTypes::CompressionMsg) {}
    explicit CCompressionMsg(CBaseMsg& received);
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    bool m_CompressMsgs = false;
};
