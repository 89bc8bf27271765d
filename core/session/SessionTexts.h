#pragma once
// Texts of the session: from the language resource library when one is loaded,
// the English text otherwise.
#include <QString>

#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"

QString SessionText(int id);

template <class... Args> QString SessionFormat(int id, const Args&... args)
{
    return ResFormat(SessionText(id), args...);
}
