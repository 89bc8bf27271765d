// The Options Order Entry window's look and book settings in its section: the exchanges the book
// lists, the special makers and their colours, the colour theme, the display switches and the price
// decimals. Read when the window opens or a default is applied, written with the window.
#include "core/global/NumberFormat.h"
#include "core/trading/LevelThemes.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "windows/options/orderentry/OptionsOeBook.h"
#include "windows/options/orderentry/OptionsOeCells.h"
#include "windows/options/orderentry/OptionsOeFrame.h"
#include "windows/options/orderentry/OptionsOeGreekBarDlg.h"
#include "windows/options/orderentry/OptionsOeSettingsPages.h"
#include "windows/options/orderentry/OptionsOeView.h"

namespace {

constexpr const char* kOoeCustomKeys[LevelThemes::LevelCount + 1] = {
    "FirstColor", "SecondColor", "ThirdColor", "FourthColor", "FifthColor", "SixthColor", "TextColor"};

QList<int> OoeInts(const QString& text)
{
    QList<int> out;
    for (const QString& piece : text.split(QLatin1Char(',')))
        out.append(piece.trimmed().toInt());
    return out;
}

} // namespace

int COptionsOeView::DecimalsOf(const QString& decimalText, int generalPrecision)
{
    const int d = decimalText.trimmed().toInt();
    if (d < 2) return generalPrecision;
    return std::min(d, 6);
}

void COptionsOeView::LoadSettings(const QString& section, const QString& file)
{
    const auto text = [&](const char* key, const QString& def = {}) {
        return Ini::ReadString(section, QLatin1String(key), def, file);
    };
    const auto number = [&](const char* key, int def) { return Ini::ReadInt(section, QLatin1String(key), def, file); };
    COptionsOeBook& book = *m_book;
    // Exchanges missing from a shorter list are off; no key: all on.
    if (const QString exchanges = text("Exchanges"); !exchanges.isEmpty()) {
        const QList<int> on = OoeInts(exchanges);
        for (int i = 0; i < OptionsOeExchanges::Count; ++i)
            book.exchangeEnabled[size_t(i)] = i < on.size() && on[i] != 0;
    }
    QStringList makers;
    for (const QString& maker : text("SpecEcns").split(QLatin1Char(',')))
        if (!maker.trimmed().isEmpty() && !makers.contains(maker.trimmed())) makers.append(maker.trimmed());
    book.settings.specialEcns = makers;
    m_theme = number("Theme", LevelThemes::Soft);
    for (int i = 0; i <= LevelThemes::LevelCount; ++i)
        m_customColours[size_t(i)] = ReadIniColor(section, QLatin1String(kOoeCustomKeys[i]),
                                                  i < LevelThemes::LevelCount ? "24 24 24" : "230 230 230", file);
    m_themeRows = LevelThemes::BuiltInRows();
    for (int i = 0; i < LevelThemes::StoredThemeCount; ++i)
        LevelThemes::ParseThemeRow(
            text(LevelThemes::StoredThemeKey(i), LevelThemes::ThemeRowText(m_themeRows[size_t(i)])),
            m_themeRows[size_t(i)]);
    COptionsOeCellLook& look = *m_look;
    look.specialBack = ReadIniColor(section, QStringLiteral("SpecEcnBk"), QStringLiteral("0 0 255"), file);
    look.specialText = ReadIniColor(section, QStringLiteral("SpecEcnText"), QStringLiteral("230 230 230"), file);
    look.showSeconds = number("ShowSeconds", 0) != 0;
    look.hiliteSpecial = number("HiliteSpecEcn", 0) != 0;
    m_autosizeColumns = number("AutosizeCols", 1) != 0;
    m_decimalText = text("Decimal");
    m_greeksBarItems = COoeGreekBarDlg::ParseItems(text("Greeks", QStringLiteral("1 2 3 4 5")));
    book.settings.decimals = DecimalsOf(m_decimalText, NumberFormat().m_numberSettings.precision);
    look.decimals = book.settings.decimals;
    book.ApplyTheme(m_theme, m_customColours, m_themeRows);
    book.RefreshSpecialMakers();
    m_bookChanged = true;
}

void COptionsOeView::SaveSettings(const QString& section, const QString& file) const
{
    const auto text = [&](const char* key, const QString& value) {
        Ini::WriteString(section, QLatin1String(key), value, file);
    };
    QStringList on;
    for (bool enabled : m_book->exchangeEnabled)
        on.append(enabled ? QStringLiteral("1") : QStringLiteral("0"));
    text("Exchanges", on.join(QLatin1Char(',')));
    text("SpecEcns", m_book->settings.specialEcns.join(QLatin1Char(',')));
    text("Theme", QString::number(m_theme));
    for (int i = 0; i <= LevelThemes::LevelCount; ++i)
        WriteIniColor(section, QLatin1String(kOoeCustomKeys[i]), m_customColours[size_t(i)], file);
    for (int i = 0; i < LevelThemes::StoredThemeCount; ++i)
        text(LevelThemes::StoredThemeKey(i), LevelThemes::ThemeRowText(m_themeRows[size_t(i)]));
    WriteIniColor(section, QStringLiteral("SpecEcnBk"), m_look->specialBack, file);
    WriteIniColor(section, QStringLiteral("SpecEcnText"), m_look->specialText, file);
    text("ShowSeconds", QString::number(m_look->showSeconds ? 1 : 0));
    text("HiliteSpecEcn", QString::number(m_look->hiliteSpecial ? 1 : 0));
    text("AutosizeCols", QString::number(m_autosizeColumns ? 1 : 0));
    text("Decimal", m_decimalText);
    text("Greeks", COoeGreekBarDlg::ItemsText(m_greeksBarItems));
}

void COptionsOeView::FillSettingsPages(COptionsOeL2Pg& levelTwo) const
{
    levelTwo.m_showSeconds = m_look->showSeconds;
    levelTwo.m_autosizeColumns = m_autosizeColumns;
    levelTwo.m_hiliteSpecific = m_look->hiliteSpecial;
    levelTwo.m_specBack = m_look->specialBack;
    levelTwo.m_specText = m_look->specialText;
    levelTwo.m_specificExchanges = m_book->settings.specialEcns;
    levelTwo.m_exchanges = m_book->exchangeEnabled;
}

void COptionsOeView::TakeSettingsPages(const COptionsOeL2Pg& levelTwo)
{
    m_look->showSeconds = levelTwo.m_showSeconds;
    m_autosizeColumns = levelTwo.m_autosizeColumns;
    m_look->hiliteSpecial = levelTwo.m_hiliteSpecific;
    m_look->specialBack = levelTwo.m_specBack;
    m_look->specialText = levelTwo.m_specText;
    m_book->settings.specialEcns = levelTwo.m_specificExchanges;
    m_book->exchangeEnabled = levelTwo.m_exchanges;
    m_book->RefreshSpecialMakers();
    m_bookChanged = true;
    m_frame.WriteSection();
}

void COptionsOeView::OnSettings()
{
    RunOptionsOeSettings(*this);
}
