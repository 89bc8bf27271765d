#pragma once
// A failure of the add-ons' common classes: a number and a description (number 0: none).
#include <QString>

struct CAddonError {
    int number = 0;
    QString description;

    explicit operator bool() const { return number != 0; }
    QString Text() const { return QString::number(number) + QLatin1Char(' ') + description; }
};
