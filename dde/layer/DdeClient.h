#pragma once
// The client half of our DDE layer: one conversation with the service's local socket, driven by
// the event loop.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

#include "dde/layer/DdeFrame.h"

class QLocalSocket;

class CDdeClient : public QObject {
public:
    explicit CDdeClient(QObject* parent = nullptr);
    ~CDdeClient() override;

    // Connects to the socket at path and opens a conversation on the topic; onConnected tells
    // whether the server took it.
    void Open(const QString& path, const QByteArray& topic, const QByteArray& service = "JUXDDE");
    void AdviseStart(const QByteArray& item, quint16 format = Dde::Text);
    void AdviseStop(const QByteArray& item);
    // The request's number, which its reply carries.
    quint32 Request(const QByteArray& item, quint16 format = Dde::Text);
    void Poke(const QByteArray& item, const QByteArray& data);
    void Execute(const QByteArray& command);
    void Close();
    // The socket connected (a refusal then came from the server, not from a missing one).
    bool ReachedServer() const { return m_reached; }

    std::function<void(bool accepted)> onConnected;
    std::function<void(quint8 kind, bool accepted, const QByteArray& item)> onAck;
    std::function<void(const QByteArray& item, quint16 format, const QByteArray& data)> onData;
    std::function<void(quint32 number, bool hasData, quint16 format, const QByteArray& data)> onReply;
    // The conversation ended: closed by the server, refused, or a frame that broke the rules.
    std::function<void()> onClosed;

private:
    void Send(const Dde::Frame& frame);
    void OnReadyRead();
    void Ended();

    QLocalSocket* m_socket = nullptr;
    Dde::CFrameReader m_reader;
    Dde::Frame m_connect;
    bool m_connected = false;
    bool m_answered = false;
    bool m_reached = false;
    bool m_ended = false;
    quint32 m_nextNumber = 1;
};
