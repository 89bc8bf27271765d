#pragma once
// slicer.ini: the day's sequence numbers, the entry panel's defaults, the window's placement and the
// quote-list switch. A missing or unreadable value keeps its default, so the first start applies them all.
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace Slicer {

struct SlicerConfig {
    int seqNum = 1, parentSeqNum = 1;
    QString acct, listedDest, otcDest, buyPrice, sellPrice;
    QTime start{8, 30}, end{15, 0};
    int interval = 10;
    bool ignoreTotalQty = false;
    std::optional<double> top, left, height, width; // twips
    bool quotesShown = true;
};

// The settings dialog's default fields as slicer.ini holds them. A time that is no time of day reads as
// none, and a time left none is not written, so the stored text stays.
struct DefaultsForm {
    QString acct, listedDest, otcDest, interval, buyPrice, sellPrice;
    std::optional<QTime> start, end;
    bool ignoreTotalQty = false;
};

class SlicerSettings {
public:
    explicit SlicerSettings(QString iniPath) : m_path(std::move(iniPath)) {}

    // Start-up: the sequence numbers (reset on a new day), the defaults, the placement, the view. An
    // error (a sequence number beyond 16 bits) gives the message shown; the values read before it stay.
    SlicerConfig Load(QDate today, QString* error = nullptr) const;
    // Rereads the defaults section into cfg (after the settings dialog saved).
    void ReadDefaults(SlicerConfig& cfg) const;
    void Save(double top, double left, double height, double width, bool quotesShown) const;
    void WriteSeqNum(int next) const;
    void WriteParentSeqNum(int next) const;
    // The settings dialog's load (a missing start or end time is written first) and OK (the keys in order).
    DefaultsForm LoadDefaultsForm() const;
    void SaveDefaultsForm(const DefaultsForm& form) const;

    QString Value(const QString& section, const QString& key) const;
    void SetValue(const QString& section, const QString& key, QString value) const;
    const QString& Path() const { return m_path; }

private:
    QString m_path;
};

// The day's stamp in slicer.ini and vlo.ini: yyyymmdd whatever the locale.
QString DayStamp(QDate day);
// A time text as the settings hold it ("8:30:00 AM", "15:00:00", a date before it allowed).
QTime ReadSettingsTime(const QString& text);
// A time as the settings dialog writes it: "8:30:00 AM".
QString SettingsTimeText(QTime t);

} // namespace Slicer
