/*
 * Rewrites settings left by older program versions, in the desktop file and in the chart files.
 * Run first notes the version in the values file and the desktop file's own stamp, then stamps the
 * current version, because the steps judge by the noted versions. The steps for order entry,
 * charts and routes ask DesktopStep whether to run, giving a threshold and whether old keys are
 * still present; it also hands back the version by which old values are to be read. The chart
 * files have no stamp of their own and follow the stored version. The desktop file is stamped
 * last, after the steps.
 */
#include "core/global/Conversion.h"

#include <QDir>

#include "core/global/Global.h"
#include "core/session/IniTranslate.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"

const QString CConversion::ValuesFile = QStringLiteral("./$JuxValues.ini");

namespace {

const QString kConversionSpecialValues = QStringLiteral("SpecialValues");
const QString kConversionGeneral = QStringLiteral("OES-General");
const QString kLevelTwo = QStringLiteral("OES-LevelTwo");
const QString kConversionMisc = QStringLiteral("OES-Misc");
const QString kChartsFolder = QStringLiteral("Charts");
// This one list serves both as the evidence that "Chart-0" is still in the old form and as the
// keys emptied after conversion, so a key added here takes part in both.
const char* const kOldChartKeys[] = {"DefaultChartType",   "DefaultBarBarType", "DefaultBarInterval",
                                     "DefaultBarToday",    "DefaultTickToday",  "DefaultDayToday",
                                     "DefaultDayInterval", "DefaultDayBarType"};

bool HasKey(const QString& section, const QString& key, const QString& file)
{
    // The control characters keep this default from matching a real setting, so getting it back
    // means that the key is absent.
    static const QString missing = QStringLiteral("\x01missing\x01");
    return Ini::ReadString(section, key, missing, file) != missing;
}

CConversion::CVersion ReadVersion(const QString& file)
{
    // A missing number reads as 0, so a file without a stamp gives 0.0.0, which is below the
    // thresholds of all the steps.
    return {Ini::ReadInt(kConversionSpecialValues, QStringLiteral("MajorVersion"), 0, file),
            Ini::ReadInt(kConversionSpecialValues, QStringLiteral("MinorVersion"), 0, file),
            Ini::ReadInt(kConversionSpecialValues, QStringLiteral("MiniVersion"), 0, file)};
}

void WriteVersion(const CConversion::CVersion& v, const QString& file)
{
    WriteIniInt(kConversionSpecialValues, QStringLiteral("MajorVersion"), v.major, file);
    WriteIniInt(kConversionSpecialValues, QStringLiteral("MinorVersion"), v.minor, file);
    WriteIniInt(kConversionSpecialValues, QStringLiteral("MiniVersion"), v.mini, file);
}

// A price word of the resource library (its English text when none is loaded).
QString Word(quint32 id, const char* english)
{
    const QString text = LoadResString(id);
    return text.isEmpty() ? QString::fromLatin1(english) : text;
}

int MapChartType(int type)
{
    // The old codes 0, 1 and 2 become 6, 11 and 12. A code already in the new form is kept, so
    // mapping a value twice does no harm, and an unknown code falls back to 6.
    switch (type) {
    case 0: return 6;
    case 1: return 11;
    case 2: return 12;
    case 6:
    case 11:
    case 12: return type;
    default: return 6;
    }
}

int IntervalMinutes(int code, const CConversion::CVersion& version)
{
    switch (code) {
    case 0: return 1;
    case 1: return 5;
    case 2: return 10;
    case 3: return 15;
    // Code 4 changed its meaning at 3.0.12: a file judged as 3.0.11 gets 60 minutes, one judged as
    // 3.0.12 gets 30. An unstamped file is judged as 0.0.0 and so gets 60.
    case 4: return version < CConversion::CVersion{3, 0, 12} ? 60 : 30;
    case 5: return 60;
    // Other numbers are taken to be minutes already: 30 stays 30.
    default: return code;
    }
}

} // namespace

void CConversion::Run()
{
    const QString& desktop = m_global.m_desktopFile;
    m_stored = ReadVersion(ValuesFile);
    // The major number alone tells whether there is a stamp. This must be known before the last
    // line of Run writes one.
    m_desktopStamped = HasKey(kConversionSpecialValues, QStringLiteral("MajorVersion"), desktop);
    m_desktopVersion = m_desktopStamped ? ReadVersion(desktop) : CVersion{};
    // Overwrites what was just read into m_stored, so the two lines must not change places: the
    // steps would then see the current version and skip the conversion.
    WriteVersion(Current, ValuesFile);
    ConvertOrderEntrySettings();
    ConvertChartSettings();
    ConvertRouteSettings();
    // The desktop file carries its own stamp, so that a layout saved from it is known
    // to be current when it is loaded again.
    WriteVersion(Current, desktop);
}

bool CConversion::DesktopStep(const CVersion& threshold, bool evidence, CVersion& judged) const
{
    // A version equal to the threshold counts as converted. With a threshold of 3.0.13, a stored
    // 3.0.5 runs the step and is the judged version; a stored 10.10.1 leaves the decision to the
    // desktop file, where a stamp of 3.0.5 still runs it.
    if (m_stored < threshold) {
        judged = m_stored;
        return true;
    }
    if (m_desktopStamped) {
        judged = m_desktopVersion;
        return m_desktopVersion < threshold;
    }
    judged = CVersion{};
    return evidence;
}

void CConversion::ConvertOrderEntrySettings()
{
    const QString& desktop = m_global.m_desktopFile;
    CVersion judged;
    if (!DesktopStep({2, 1, 0}, HasKey(kConversionGeneral, QStringLiteral("Qty"), desktop), judged)) return;
    // A file that has QtyToOpen is taken as converted. Returning here also leaves its price texts
    // alone, so they are not put in brackets a second time.
    if (HasKey(kConversionGeneral, QStringLiteral("QtyToOpen"), desktop)) return;

    // The one old quantity gives three: 500 becomes 500 to open, -500 to close and a step of 500.
    // Without an old value, 1000 is used.
    const int qty = Ini::ReadInt(kConversionGeneral, QStringLiteral("Qty"), 1000, desktop);
    WriteIniInt(kConversionGeneral, QStringLiteral("QtyToOpen"), qty, desktop);
    WriteIniInt(kConversionGeneral, QStringLiteral("QtyToClose"), -qty, desktop);
    WriteIniInt(kConversionGeneral, QStringLiteral("QtyToInc"), qty, desktop);

    const QString market = Word(IDS_PRICE_MKT, "MKT");
    const QString limit = Word(IDS_PRICE_LMT, "LMT");
    const QString stop = Word(IDS_WORD_STP, "STP");
    for (const QString& side : {QStringLiteral("Buy"), QStringLiteral("Sell")}) {
        const QString priceKey = side + QStringLiteral("Price");
        QString price;
        ReadIniString(m_global, kConversionGeneral, priceKey, QString(), price, 256, desktop);
        if (price.isEmpty()) continue;
        if (price.contains(market)) {
            WriteIniString(m_global, kConversionGeneral, priceKey, price, desktop);
            WriteIniDouble(kConversionGeneral, side + QStringLiteral("Inc"), 0, desktop);
        } else if (price.contains(limit)) {
            // A price with both the limit and the stop word sets the side's stop flag. The words
            // then give way to the limit itself: BuyLimit 25.10 turns BuyPrice into "(25.10)".
            // With no limit stored, the price text stays as it is.
            if (price.contains(stop)) WriteIniInt(kConversionGeneral, side + QStringLiteral("Stp"), 1, desktop);
            QString limitText;
            ReadIniString(m_global, kConversionGeneral, side + QStringLiteral("Limit"), QString(), limitText, 256, desktop);
            if (!limitText.isEmpty())
                WriteIniString(m_global, kConversionGeneral, priceKey, u'(' + limitText + u')', desktop);
        }
    }
    // Emptied after the loop, which still reads both limits.
    WriteIniString(m_global, kConversionGeneral, QStringLiteral("BuyLimit"), QString(), desktop);
    WriteIniString(m_global, kConversionGeneral, QStringLiteral("SellLimit"), QString(), desktop);
}

void CConversion::ConvertChartSection(const QString& section, const QString& file, const CVersion& version)
{
    // The three old values are read before anything is written, since the loop at the end empties
    // their keys.
    const int barType = Ini::ReadInt(section, QStringLiteral("DefaultBarBarType"), 0, file);
    const int interval = Ini::ReadInt(section, QStringLiteral("DefaultBarInterval"), 0, file);
    const int chartType = Ini::ReadInt(section, QStringLiteral("DefaultChartType"), 6, file);
    WriteIniInt(section, QStringLiteral("ChartType"), MapChartType(chartType), file);
    WriteIniInt(section, QStringLiteral("BS_BarType"), barType, file);
    WriteIniInt(section, QStringLiteral("BS_Interval"), IntervalMinutes(interval, version), file);
    for (const char* key : kOldChartKeys)
        WriteIniString(m_global, section, QString::fromLatin1(key), QString(), file);
}

void CConversion::ConvertChartSettings()
{
    const QString& desktop = m_global.m_desktopFile;
    const QString section = QStringLiteral("Chart-0");
    bool oldKeys = false;
    for (const char* key : kOldChartKeys)
        oldKeys = oldKeys || HasKey(section, QString::fromLatin1(key), desktop);
    CVersion judged;
    // The judged version goes along because the meaning of interval code 4 depends on it.
    if (DesktopStep({3, 0, 13}, oldKeys, judged)) ConvertChartSection(section, desktop, judged);
    // The chart files are not part of a layout: the stored version alone decides.
    if (m_stored < CVersion{3, 0, 13}) ConvertChartFiles();
}

void CConversion::ConvertChartFiles()
{
    const QDir charts(kChartsFolder);
    // The folder is relative to the working directory; when it is absent there is nothing to
    // convert.
    if (!charts.exists()) return;
    const QStringList files = charts.entryList({QStringLiteral("*.chr")}, QDir::Files, QDir::Unsorted);
    // entryList gives bare file names, so filePath puts the folder back in front.
    for (const QString& name : files)
        ConvertChartSection(QStringLiteral("Chart-X"), charts.filePath(name), m_stored);
}

void CConversion::ConvertRouteSettings()
{
    const QString& desktop = m_global.m_desktopFile;
    // HyperRouting counts only as evidence of an old file; its value is not carried over.
    const bool oldKeys =
        HasKey(kConversionMisc, QStringLiteral("RouteToEcn"), desktop) || HasKey(kLevelTwo, QStringLiteral("HyperRouting"), desktop);
    CVersion judged;
    if (!DesktopStep({3, 1, 1}, oldKeys, judged)) return;
    // A RouteType already present wins over the old switch. Otherwise RouteToEcn on, or missing,
    // gives 0 and off gives -1. The old keys are emptied in either case.
    if (!HasKey(kLevelTwo, QStringLiteral("RouteType"), desktop)) {
        const bool toEcn = ReadIniBool(kConversionMisc, QStringLiteral("RouteToEcn"), 1, desktop);
        WriteIniInt(kLevelTwo, QStringLiteral("RouteType"), toEcn ? 0 : -1, desktop);
    }
    WriteIniString(m_global, kConversionMisc, QStringLiteral("RouteToEcn"), QString(), desktop);
    WriteIniString(m_global, kLevelTwo, QStringLiteral("HyperRouting"), QString(), desktop);
}
