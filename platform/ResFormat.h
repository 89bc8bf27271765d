#pragma once
// printf-style formatting of resource texts with typed arguments.
//
//   ResFormat(LoadResString(IDS_X), name, count, price)
//
// Conversions: d i u x X o c s S f F e E g G a A %, with flags (- + blank # 0),
// width and precision (numbers or '*') and the length modifiers h hh l ll L I64.
// Numbers are formatted by the C library under the "C" locale. As on the
// desktop platform, "%d" and "%ld" take 32 bits and "%lld"/"%I64d" 64 bits; "%c"
// takes a 16-bit character. A missing argument reads as 0 or an empty text, a
// number given to "%s" prints as "%d" or "%.10g" would, a text given to a number
// conversion as 0, a double given to an integer conversion (or to '*') as its
// integer part, saturated at the 64-bit limits (NaN as 0).
//
// Widths and precisions count up to kResFormatMaxWidth: a larger one, written or
// given through '*', is taken as 4096 (so an argument cannot ask for a huge text).
#include <QString>
#include <initializer_list>

constexpr int kResFormatMaxWidth = 4096;

class ResArg {
public:
    enum class Kind : quint8 { Int, UInt, Double, Text, Char };

    ResArg(int v) : m_kind(Kind::Int), m_int(v) {}
    ResArg(long v) : m_kind(Kind::Int), m_int(v) {}
    ResArg(long long v) : m_kind(Kind::Int), m_int(v) {}
    ResArg(short v) : m_kind(Kind::Int), m_int(v) {}
    ResArg(unsigned v) : m_kind(Kind::UInt), m_int(qint64(v)) {}
    ResArg(unsigned long v) : m_kind(Kind::UInt), m_int(qint64(v)) {}
    ResArg(unsigned long long v) : m_kind(Kind::UInt), m_int(qint64(v)) {}
    ResArg(unsigned short v) : m_kind(Kind::UInt), m_int(v) {}
    ResArg(bool v) : m_kind(Kind::Int), m_int(v ? 1 : 0) {}
    ResArg(double v) : m_kind(Kind::Double), m_double(v) {}
    ResArg(float v) : m_kind(Kind::Double), m_double(v) {}
    ResArg(char v) : m_kind(Kind::Char), m_int(static_cast<unsigned char>(v)) {}
    ResArg(char16_t v) : m_kind(Kind::Char), m_int(v) {}
    ResArg(QChar v) : m_kind(Kind::Char), m_int(v.unicode()) {}
    ResArg(const QString& v) : m_kind(Kind::Text), m_text(&v) {}
    ResArg(const char* v) : m_kind(Kind::Text), m_latin(v) {}
    ResArg(const char16_t* v) : m_kind(Kind::Text), m_utf16(v) {}

    Kind kind() const { return m_kind; }
    qint64 Int() const;
    double Double() const;
    QString Text() const;

private:
    Kind m_kind;
    qint64 m_int = 0;
    double m_double = 0;
    const QString* m_text = nullptr;
    const char* m_latin = nullptr;
    const char16_t* m_utf16 = nullptr;
};

QString ResFormatArgs(const QString& format, std::initializer_list<ResArg> args);

template <class... Args> QString ResFormat(const QString& format, const Args&... args)
{
    return ResFormatArgs(format, {ResArg(args)...});
}
