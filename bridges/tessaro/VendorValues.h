#pragma once
// Reading the service's typed values as the handlers need them: each as the type its field
// has, a number of the other numeric type taken as well; any other value counts as absent.
#include "bridges/tessaro/vendor/VendorT.h"

namespace VendorValues {

inline bool IsNumber(const VendorT::Value& v)
{
    using T = VendorT::Value;
    return v.type == T::Int || v.type == T::Double || v.type == T::Bool || v.type == T::Date;
}

inline bool Double(const VendorT::Value& v, double& out)
{
    using T = VendorT::Value;
    if (v.type == T::Double || v.type == T::Date)
        out = v.d;
    else if (v.type == T::Int || v.type == T::Bool)
        out = v.i;
    else
        return false;
    return true;
}

inline bool Int(const VendorT::Value& v, qint32& out)
{
    using T = VendorT::Value;
    if (v.type == T::Int || v.type == T::Bool)
        out = v.i;
    else if ((v.type == T::Double || v.type == T::Date) && v.d > -2147483649.0 && v.d < 2147483648.0)
        out = qint32(v.d);
    else
        return false;
    return true;
}

inline QString Text(const VendorT::Value& v)
{
    return v.type == VendorT::Value::Text ? v.s : QString();
}

// A date text that sorts before "19000000" (a zero or pre-1900 date) is emptied.
inline QString DayText(const VendorT::Value& date)
{
    const QString text = VendorT::FormatDate(date, "%Y%m%d");
    return text < QStringLiteral("19000000") ? QString() : text;
}

} // namespace VendorValues
