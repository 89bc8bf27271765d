#pragma once
// One stock row of a basket definition and its record line in a basket file: the non-empty
// fields as "tag=value~" in tag order (1 to 9, then 15 to 17), a '%' of the price written as '#'.
#include <QByteArray>
#include <QString>
#include <QStringList>

class CTemplateItem {
public:
    CTemplateItem() = default;
    CTemplateItem(const CTemplateItem&) = default;
    CTemplateItem& operator=(const CTemplateItem&) = default;
    virtual ~CTemplateItem() = default;

    // The record line with its line end ("\n"), or empty when every field is empty. The format
    // cannot carry '~' (it ends a field) nor line ends inside a value: they are left out.
    QString FormatRecord() const;

    QString Symbol;      // 1
    QString Side;        // 2
    QString Account;     // 3
    QString Destination; // 4
    QString Tif;         // 5
    QString Price;       // 6
    QString IndexShares; // 7
    QString Quantity;    // 8
    QString Preference;  // 9
    QString PriceType;   // 15
    QString StopPrice;   // 16
    QString DisplayQty;  // 17
    int OrderQty = 0;    // computed by the basket window, not stored
};

namespace BasketFile {
// A value as a record carries it: '~' (it ends a field) and line ends left out.
QString RecordValue(QString value);
// A basket file's bytes from its record lines: UTF-16 little-endian with a byte order mark, each
// "\n" written as "\r\n".
QByteArray Bytes(const QStringList& records);
} // namespace BasketFile
