#pragma once
// Opening position, conversion and bullet (located shares) maintenance requests
// and their replies.
#include "protocol/framework/BaseMsg.h"

class COpeningPositionMaintRqstMsg : public CBaseMsg {
public:
    COpeningPositionMaintRqstMsg();
    explicit COpeningPositionMaintRqstMsg(CBaseMsg& received);
    void Reset();
    bool Encode(QByteArray& out) override; // an empty Object becomes the Acct
    bool Decode(const char* = nullptr) override;

    static const FieldTable<COpeningPositionMaintRqstMsg>& Table();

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
    COpeningPositionMaintRplyMsg();
    explicit COpeningPositionMaintRplyMsg(CBaseMsg& received);
    void Reset();
    bool Encode(QByteArray& out) override; // an empty Object becomes the Acct
    bool Decode(const char* = nullptr) override;

    static const FieldTable<COpeningPositionMaintRplyMsg>& Table();

    QString m_Acct;
    QString m_Sym;
};

class CConversionMaintRqstMsg : public CBaseMsg {
public:
    CConversionMaintRqstMsg();
    explicit CConversionMaintRqstMsg(CBaseMsg& received);
    void Reset();
    bool Encode(QByteArray& out) override; // an empty Object becomes the Acct
    bool Decode(const char* = nullptr) override;

    static const FieldTable<CConversionMaintRqstMsg>& Table();

    QString m_Acct;
    QString m_Sym;
    qint32 m_Conversion = 0;
    QString m_OriginPid;
    QString m_OriginHostName;
    QString m_OriginIp;
};

class CConversionMaintRplyMsg : public CBaseMsg {
public:
    CConversionMaintRplyMsg();
    explicit CConversionMaintRplyMsg(CBaseMsg& received);
    void Reset();
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    static const FieldTable<CConversionMaintRplyMsg>& Table();

    QString m_Text;
};

class CBulletMaintRqstMsg : public CBaseMsg {
public:
    CBulletMaintRqstMsg();
    explicit CBulletMaintRqstMsg(CBaseMsg& received);
    void Reset();
    bool Encode(QByteArray& out) override; // an empty Object becomes the Acct
    bool Decode(const char* = nullptr) override;

    static const FieldTable<CBulletMaintRqstMsg>& Table();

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
    CBulletMaintRplyMsg();
    explicit CBulletMaintRplyMsg(CBaseMsg& received);
    void Reset();
    bool Encode(QByteArray& out) override;
    bool Decode(const char* = nullptr) override;

    static const FieldTable<CBulletMaintRplyMsg>& Table();

    QString m_Text;
};
