#pragma once
// The XML text form of the automation records: "<?xml version="1.0"?>", the root element named
// after the record type, one element per non-empty field in the form's order, no white space.
// Numbers are written independently of any locale ('.' as the decimal separator); doubles get
// 1e-15 added (but for the two fPremiumMultiplier fields) and are written as "%.10lg" would;
// texts are cut at a NUL and have '&', '<' and '>' escaped. No length limit: a text is always
// written whole.
#include <QString>
#include <QStringView>
#include <vector>

#include "automation/AxRecords.h"

namespace AxXml {
// The record's XML form; a record type without one gives an empty text.
QString Format(const CAxRecord& record);
// The level-2 reply: "<JUXL2Reply>" around one "<structJUXL2Update>" per record, in order.
QString FormatL2Reply(const std::vector<CAxRecord>& records);
// The double as the forms write it, without the nudge.
QString FormatDouble(double value);

// Reads one record's XML form back (a client's view of it): false when the text is not
// well-formed, its root is not the record type's, or an element is no field of it or holds a
// value its field cannot take. Elements left out stay empty.
bool Parse(QStringView xml, CAxRecord& record, QString* error = nullptr);
} // namespace AxXml
