#pragma once
// Opening position, conversion and bullet (located shares) maintenance requests
// and their replies.
#include "protocol/framework/BaseMsg.h"
#include "protocol/MessageDecl.h"

class COpeningPositionMaintRqstMsg : public CBaseMsg {
public:
    // Encode: an empty Object becomes the Acct
    ORVIX_TABLE_MESSAGE(COpeningPositionMaintRqstMsg);

    QString m_Acct;
    QString m_Sym;
    qint32 m_Position = 0;
    double m_ClosePrice = 0;
    QString m_OriginPid;
    QString m_OriginHostName;
    QString m_OriginIp;
    double m_MarkToMkt = 0;
};

class COpeningPositionMaintRplyMsg : public CBaseMsg {
public:
    // Encode: an empty Object becomes the Acct
    ORVIX_TABLE_MESSAGE(COpeningPositionMaintRplyMsg);

    QString m_Acct;
    QString m_Sym;
};

class CConversionMaintRqstMsg : public CBaseMsg {
public:
    // Encode: an empty Object becomes the Acct
    ORVIX_TABLE_MESSAGE(CConversionMaintRqstMsg);

    QString m_Acct;
    QString m_Sym;
    qint32 m_Conversion = 0;
    QString m_OriginPid;
    QString m_OriginHostName;
    QString m_OriginIp;
};

class CConversionMaintRplyMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE(CConversionMaintRplyMsg);

    QString m_Text;
};

class CBulletMaintRqstMsg : public CBaseMsg {
public:
    // Encode: an empty Object becomes the Acct
    ORVIX_TABLE_MESSAGE(CBulletMaintRqstMsg);

    QString m_Acct;
    QString m_Sym;
    qint32 m_Locate = 0;
    QString m_LocateBroker;
    QString m_OriginPid;
    QString m_OriginHostName;
    QString m_OriginIp;
};

class CBulletMaintRplyMsg : public CBaseMsg {
public:
    ORVIX_TABLE_MESSAGE(CBulletMaintRplyMsg);

    QString m_Text;
};
