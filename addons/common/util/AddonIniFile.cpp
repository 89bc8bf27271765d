/*
 * Reads and writes settings through the Ini functions, addressed by the path, section, key and
 * default that the caller sets beforehand. Names and values are converted to the single-byte code
 * page on their way to the store, and results are cut to the store's buffer sizes. Writing and
 * deleting leave 1 or 0 in the last return code, while reading a value or a list doesn't touch it.
 * The window position methods build on the same calls and convert between pixels and twips.
 */
#include "addons/common/util/AddonIniFile.h"

#include <QWidget>
#include <cmath>
#include <limits>

#include "addons/common/util/AddonForms.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"

namespace {
// Through the single-byte code page and back, as the profile store's ANSI forms do.
QString Ansi(const QString& text)
{
    return Cp1252::Decode(Cp1252::Encode(text));
}

// The first n characters as the store copies them into a buffer of size characters: a list
// that does not fit ends without its last NUL.
QString Cut(const QString& text, int size)
{
    return text.size() < size ? text : text.left(size - 1);
}

QString NulList(const QStringList& names, int size)
{
    QString text;
    for (const QString& name : names)
        text += Ansi(name) + QChar(0);
    // The store keeps two places for the closing NULs.
    return text.size() <= size - 2 ? text : text.left(size - 2);
}

// "a", NUL, "b", NUL splits into "a", "b" and an empty rest, and gives two entries. Because the
// rest is never taken, a name that NulList cut short is left out instead of being returned
// incomplete.
void Split(const QString& text, QStringList& list, qint32& count, bool keepEmpty)
{
    list.clear();
    count = 0;
    const QStringList pieces = text.split(QChar(0));
    // The last piece follows the last NUL: it has none of its own.
    for (int i = 0; i + 1 < pieces.size(); ++i) {
        if (pieces[i].isEmpty() && !keepEmpty) continue;
        list.append(pieces[i]);
        ++count;
    }
}
} // namespace

QString clsIniFile::Value() const
{
    const QString value = Ini::ReadString(Ansi(m_section), Ansi(m_key), Ansi(m_default), m_path);
    return Cut(value, ValueBuffer);
}

// Returns the result without setting the last return code; the callers do that.
bool clsIniFile::Write(const QString& key, const QString& value)
{
    QString text = value;
    text.remove(QChar(0));
    if (text.isNull()) text = QLatin1String("");
    return Ini::WriteString(Ansi(m_section), Ansi(key), Ansi(text), m_path);
}

void clsIniFile::SetValue(const QString& value)
{
    m_lastReturnCode = Write(m_key, value) ? 1 : 0;
}

void clsIniFile::DeleteKey()
{
    m_lastReturnCode = Ini::DeleteKey(Ansi(m_section), Ansi(m_key), m_path) ? 1 : 0;
}

void clsIniFile::DeleteSection()
{
    m_lastReturnCode = Ini::DeleteSection(Ansi(m_section), m_path) ? 1 : 0;
}

QString clsIniFile::INISection() const
{
    QStringList keys;
    for (const auto& [key, value] : Ini::ReadSection(Ansi(m_section), m_path))
        keys.append(key);
    return NulList(keys, ListBuffer);
}

void clsIniFile::SetINISection(const QString& text)
{
    Ini::KeyValues pairs;
    for (const QString& line : text.split(QChar(0), Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The first "=" divides the line, so "a = b=c" gives the key "a" and the value " b=c", its
        // blank kept. Lines without "=" or beginning with it are dropped.
        if (eq <= 0) continue;
        pairs.append({Ansi(line.left(eq).trimmed()), Ansi(line.mid(eq + 1))});
    }
    m_lastReturnCode = Ini::WriteSection(Ansi(m_section), pairs, m_path) ? 1 : 0;
}

QString clsIniFile::Sections() const
{
    return NulList(Ini::ReadSectionNames(m_path), ListBuffer);
}

void clsIniFile::EnumerateCurrentSection(QStringList& list, qint32& count) const
{
    Split(INISection(), list, count, true);
}

void clsIniFile::EnumerateAllSections(QStringList& list, qint32& count) const
{
    Split(Sections(), list, count, false);
}

qint32 clsIniFile::CLngDefault(const QString& text, qint32 def)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return def;
    const double whole = std::nearbyint(value);
    // Checked after rounding and before the cast, since converting a double outside the range of
    // the integer type is undefined.
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max()) return def;
    return qint32(whole);
}

void clsIniFile::SaveFormPosition(const QWidget* w)
{
    const QString key = m_key;
    // Starts as success, so a minimised window, for which nothing is written, counts as saved.
    m_lastReturnCode = 1;
    auto write = [&](const char* name, double value) {
        // After the first failed write the remaining ones are skipped, and the code stays 0.
        if (m_lastReturnCode)
            m_lastReturnCode = Write(QLatin1String(name), QString::number(qint64(std::nearbyint(value)))) ? 1 : 0;
        return m_lastReturnCode != 0;
    };
    if (!w) {
        m_lastReturnCode = 0;
    } else if (!w->isMinimized()) {
        const bool maximised = w->isMaximized();
        // For a maximised window the stored position and size are left as they were, so the
        // earlier normal bounds remain available for loading.
        if (write("Maximised", maximised ? 1 : 0) && !maximised) {
            write("Left", Twips::FromPixelsX(w, w->x())) && write("Top", Twips::FromPixelsY(w, w->y())) &&
                write("Width", Twips::FromPixelsX(w, w->width())) &&
                write("Height", Twips::FromPixelsY(w, w->height()));
        }
    }
    m_key = key;
}

void clsIniFile::LoadFormPosition(QWidget* w, qint32 minWidth, qint32 minHeight)
{
    const QString key = m_key, def = m_default;
    if (!w) {
        m_lastReturnCode = 0;
        return;
    }
    // Not a number on purpose: when a key is missing, Value returns this text and CLngDefault then
    // falls back to the window's current measure. It must be set before the first read.
    m_default = QStringLiteral("FAIL");
    auto read = [&](const char* name, double current) {
        m_key = QLatin1String(name);
        return double(CLngDefault(Value(), qint32(std::nearbyint(current))));
    };
    double left = read("Left", Twips::FromPixelsX(w, w->x()));
    double top = read("Top", Twips::FromPixelsY(w, w->y()));
    double width = std::max(read("Width", Twips::FromPixelsX(w, w->width())), double(minWidth));
    double height = std::max(read("Height", Twips::FromPixelsY(w, w->height())), double(minHeight));

    const double mx = 4 * Twips::PerPixelX(w), my = 4 * Twips::PerPixelY(w);
    // Moves the window before shrinking it. On a screen 28800 twips wide with a margin of 60,
    // position 25000 and size 6000 pass 28740, so the position becomes 22740. A size of 30000
    // can't fit: the position becomes 60 and the size 28680.
    auto keepOn = [](double& pos, double& size, double screen, double margin) {
        pos = std::max(pos, margin);
        if (pos + size > screen - margin) {
            pos = std::max(screen - margin - size, margin);
            if (pos + size > screen - margin) size = screen - pos - margin;
        }
        pos = std::nearbyint(pos);
        size = std::nearbyint(size);
    };
    keepOn(left, width, Twips::ScreenWidth(w), mx);
    keepOn(top, height, Twips::ScreenHeight(w), my);
    // If the shrinking went below the minimum, the window keeps its present position and size.
    if (width >= minWidth && height >= minHeight) {
        w->move(Twips::ToPixelsX(w, left), Twips::ToPixelsY(w, top));
        w->resize(Twips::ToPixelsX(w, width), Twips::ToPixelsY(w, height));
    }
    m_key = QStringLiteral("Maximised");
    // Comes after the move and resize, so that those apply to the normal state.
    if (CLngDefault(Value(), 0) != 0) w->setWindowState(w->windowState() | Qt::WindowMaximized);
    // Both were borrowed for the reads above; the caller's key and default are put back.
    m_key = key;
    m_default = def;
}
