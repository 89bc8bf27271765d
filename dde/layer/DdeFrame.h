#pragma once
// The frames of our DDE layer on the local socket "JUXDDE": one connection is one conversation.
// A frame is a 4-byte length (big-endian, the bytes that follow, 1 to MaxFrameBytes), a kind byte
// and the kind's fields: texts of at most 255 bytes as a length byte and the bytes, formats as
// 2-byte and request numbers as 4-byte big-endian words, and data as the frame's remaining bytes.
// docs/ARCHITECTURE.md ("DDE layer") lists the kinds with a worked example.
#include <QByteArray>
#include <QtGlobal>

namespace Dde {

constexpr int MaxFrameBytes = 1 << 20; // after the length word
constexpr int MaxTextBytes = 255;      // service, topic, item

// Data formats: text (8-bit, as the C library writes numbers) or the one-cell table.
enum Format : quint16 { Text = 1, Table = 2 };

enum Kind : quint8 {
    // client to server
    Connect = 1,     // service, topic
    AdviseStart = 2, // format, item
    AdviseStop = 3,  // item
    Request = 4,     // number, format, item
    Poke = 5,        // item, data
    Execute = 6,     // data (always refused)
    Disconnect = 7,  // nothing
    // server to client
    Ack = 0x81,        // kind answered, result (1 accepted, 0 refused), item
    AdviseData = 0x82, // format, item, data
    Reply = 0x83,      // number, result (1 data, 0 none), format, data
};

// Every field has its default, so that a frame is written with the fields of its kind only.
struct Frame {
    quint8 kind = 0;
    quint8 result = 0;
    quint8 answered = 0; // Ack: the kind it answers
    quint16 format = Text;
    quint32 number = 0;
    QByteArray service{}, topic{}, item{}, data{};
};

// The frame's bytes, length word included; empty when a field is out of bounds.
QByteArray Encode(const Frame& frame);
// The same bytes appended to out; false, with out as it was, when a field is out of bounds.
bool EncodeTo(const Frame& frame, QByteArray& out);
// An AdviseData frame appended to out, as EncodeTo writes it.
bool EncodeAdviseDataTo(quint16 format, const QByteArray& item, const QByteArray& data, QByteArray& out);
// The same in two steps: its size (length word included; -1 when a field is out of bounds), then
// its bytes written at at.
qsizetype AdviseDataSize(const QByteArray& item, const QByteArray& data);
void WriteAdviseData(char* at, quint16 format, const QByteArray& item, const QByteArray& data);

// Cuts frames out of a byte stream. A frame that breaks the rules (length, kind, fields) makes
// the reader Bad for good: the conversation ends.
class CFrameReader {
public:
    enum class Result { Frame, NeedMore, Bad };

    void Append(const char* data, qsizetype size) { m_buffer.append(data, size); }
    void Append(const QByteArray& bytes) { m_buffer.append(bytes); }
    Result Next(Frame& frame);
    bool IsBad() const { return m_bad; }
    qsizetype Buffered() const { return m_buffer.size() - m_offset; }

private:
    QByteArray m_buffer;
    qsizetype m_offset = 0;
    bool m_bad = false;
};

// The body of one frame (after its length word); false when it breaks the rules.
bool DecodeBody(const char* body, qsizetype size, Frame& frame);

// The one-cell table: a number as a float record (20 bytes), a text as a string record (length + 13
// bytes, the text cut to 255 bytes).
QByteArray TableCell(double value);
QByteArray TableCell(const QByteArray& text);

} // namespace Dde
