#pragma once
// A language resource bundle: one language's share of the resource scripts
// (resources/*.rc, windows/<family>/*.rc), compiled and keyed by (resource type, id).
//
// File layout, all integers little-endian:
//   0   8 bytes   magic "ORVXRES1"
//   8   u32       entry count N
//   12  N entries of 16 bytes, sorted by (type, id):
//         u16 type, u16 zero, u32 id, u32 data offset (from the start of the file), u32 data length
//   then the data of the entries.
// A string (type 6) is its UTF-16LE text without a terminator; dialogs (5), menus (4) and
// accelerator tables (9) are in the form of platform/ResTemplates.h; an icon (3) or a
// bitmap (2) is a PNG file as it is.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <map>

namespace ResTypes {
enum : quint16 { Cursor = 1, Bitmap = 2, Icon = 3, Menu = 4, Dialog = 5, String = 6, Accelerator = 9, Toolbar = 241 };
}

class CResourceBundle {
public:
    // Reads and checks a bundle file; false (and the bundle stays empty) when the
    // file cannot be read or its table does not fit the file.
    bool Load(const QString& path, QString* error = nullptr);
    bool LoadFromData(QByteArray data, QString* error = nullptr);

    // The data of (type, id); empty (isNull) when the bundle lacks it.
    QByteArrayView Find(quint16 type, quint32 id) const;
    QString FindString(quint32 id) const;
    qsizetype Count() const { return qsizetype(m_index.size()); }
    const QString& Path() const { return m_path; }

    // Builds a bundle file from entries keyed by (type, id).
    static QByteArray Build(const std::map<std::pair<quint16, quint32>, QByteArray>& entries);
    static QByteArray StringData(const QString& text);

private:
    QByteArray m_data;
    std::map<std::pair<quint16, quint32>, QByteArrayView> m_index;
    QString m_path;
};
