#pragma once
// Bounds on what one XML element may carry, looked at before QXmlStreamReader reads outside
// bytes: the reader checks each attribute of a start tag against every earlier one, so a tag of
// n attributes costs n*n/2 compares (200,000 attributes in a 2 MB feed held the reader a minute).
// The scan is one pass over the document.
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace XmlBounds {

// Far above what a feed, a workbook or a record carries on one element.
constexpr int MaxAttributes = 256;

// Whether no start tag of the document carries more than maxAttributes attributes (comments,
// CDATA sections, processing instructions and declarations are no tags). Bytes are looked at as
// the reader would decode them (a UTF-16 or UTF-32 document as its characters).
bool AttributesWithin(QByteArrayView document, int maxAttributes = MaxAttributes);
bool AttributesWithin(QStringView document, int maxAttributes = MaxAttributes);

// Why such a document is not read, for the log and the error texts.
QString TooManyAttributesWhy(int maxAttributes = MaxAttributes);

} // namespace XmlBounds
