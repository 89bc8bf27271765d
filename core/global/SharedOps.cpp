// CGlobal: small operations that several windows share (their widget parts are in
// app/SharedWidgetOps.cpp).
#include <algorithm>

#include "core/cache/WindowHost.h"
#include "core/global/Global.h"

QStringList CGlobal::GetMultiDestListTexts(char instrument)
{
    if (instrument != 'E' && instrument != 'O') return {};
    QStringList names = GetWindowHost().MultiDestListNames(instrument);
    for (QString& name : names) {
        name.remove(u'[');
        name.remove(u']');
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    QStringList texts;
    for (const QString& name : names) {
        const QString text = u'[' + name + u']';
        if (!texts.contains(text, Qt::CaseInsensitive)) texts.append(text);
    }
    return texts;
}
