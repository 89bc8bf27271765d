#pragma once
// Single INI values with a default at every read: booleans, integers, doubles,
// colours ("%d %d %d") and colour pairs ("%d,%d,%d,%d,%d,%d"). Numbers are
// written and read locale-free ('.' as the decimal point).
#include <QString>
#include <QStringView>

#include "platform/ColorRef.h"

// "%.10lg" of the value moved 1e-15 away from zero (the form the numbers here are written in).
QString NudgedDoubleText(double value);
bool ReadIniBool(const QString& section, const QString& key, int def, const QString& file);
bool WriteIniInt(const QString& section, const QString& key, int value, const QString& file);
// The leading decimal number of the key's text (0 when there is none); def when missing.
double ReadIniDouble(const QString& section, const QString& key, double def, const QString& file);
// "%.10lg" of the value plus 1e-15 (moved away from zero).
bool WriteIniDouble(const QString& section, const QString& key, double value, const QString& file);
// Up to three numbers, each giving its low byte; missing ones count as 0, an empty text gives 0.
COLORREF ParseIniColor(const QString& text);
COLORREF ReadIniColor(const QString& section, const QString& key, const QString& defText, const QString& file);
COLORREF ReadIniColorDefault(const QString& section, const QString& key, COLORREF def, const QString& file);
// A colour key of the build (SkinKey(name)) with the build's default text: unskinnedDefault in
// the unskinned build, standardDefault in the standard one.
COLORREF ReadBuildColor(const QString& section, QStringView name, const char* unskinnedDefault,
                        const char* standardDefault, const QString& file);
bool WriteIniColor(const QString& section, const QString& key, COLORREF color, const QString& file);
void ReadIniColorPair(const QString& section, const QString& key, const QString& defText, const QString& file,
                      COLORREF& first, COLORREF& second);
bool WriteIniColorPair(const QString& section, const QString& key, COLORREF first, COLORREF second,
                       const QString& file);
