#pragma once
// Session control messages: ping, registration, general action, general event,
// compression switch.
#include <QStringList>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"

class CPingMsg : public CBaseMsg {
public:
    ORVIX_MESSAGE_NO_RESET(CPingMsg);
};

class CRegisterMsg : public CBaseMsg {
public:
    ORVIX_MESSAGE_NO_RESET(CRegisterMsg);

    // Appends a key; with suffix set, the key followed by "-S".
    void AddObject(const QString& object, bool suffix = false);
    void AddMsgType(int type) { m_RegisterMsgType.append(type); }

    bool m_Registering = true;
    QStringList m_RegisterObject;
    QList<int> m_RegisterMsgType;
};

class CGeneralMsg : public CBaseMsg {
public:
    ORVIX_MESSAGE_NO_RESET(CGeneralMsg);

    qint32 m_Action = 0;
    QString m_Value;
};

class CGeneralEventMsg : public CBaseMsg {
public:
    ORVIX_MESSAGE_NO_RESET(CGeneralEventMsg);

    void Clear();

    static const FieldTable<CGeneralEventMsg>& Table();

    qint32 m_Event = 0;
    qint32 m_OrderRecordId = 0;
    double m_TriggerPrice = 0;
    qint32 m_ValidFields = 0;

    // ValidFields' bit 0 (1) marks OrderRecordId, bit 1 (2) TriggerPrice: an order's new trigger price.
    bool CarriesTriggerPrice() const { return (m_ValidFields & 0x3) == 0x3; }
};

class CCompressionMsg : public CBaseMsg {
public:
    ORVIX_MESSAGE_NO_RESET(CCompressionMsg);

    bool m_CompressMsgs = false;
};
