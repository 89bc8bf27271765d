#pragma once
// CConversion: brings the settings of older program versions up to date each time a
// desktop is taken into use (the starting layout copied over the desktop file at start-up,
// a layout loaded). The version stamped in ".\$JuxValues.ini" decides, as does the stamp
// that the desktop file carries itself, so that a layout saved by an older version is
// converted when it is loaded later.
#include <QString>

class CGlobal;

class CConversion {
public:
    // A program version, compared major, then minor, then mini.
    struct CVersion {
        int major = 0;
        int minor = 0;
        int mini = 0;
        friend bool operator<(const CVersion& a, const CVersion& b)
        {
            if (a.major != b.major) return a.major < b.major;
            if (a.minor != b.minor) return a.minor < b.minor;
            return a.mini < b.mini;
        }
    };
    // What this program stamps.
    static constexpr CVersion Current{10, 10, 1};
    static const QString ValuesFile;

    explicit CConversion(CGlobal& global) : m_global(global) {}
    virtual ~CConversion() = default;
    CConversion(const CConversion&) = delete;
    CConversion& operator=(const CConversion&) = delete;

    // Reads the stored versions, stamps the current one and runs the steps.
    void Run();
    // Before 2.1.0: the quantities to open, close and step, and the price texts.
    void ConvertOrderEntrySettings();
    // Before 3.0.13: the chart type, bar type and interval of "Chart-0", then of the chart files.
    void ConvertChartSettings();
    void ConvertChartFiles();
    // Before 3.1.1: the Level II route type.
    void ConvertRouteSettings();

    // The version stored in ".\$JuxValues.ini" when the run began.
    CVersion m_stored;
    // The desktop file's own stamp, when it carries one.
    bool m_desktopStamped = false;
    CVersion m_desktopVersion;

private:
    // Whether a step of the threshold runs on the desktop file, and by which version:
    // the stored version when it is older; else the desktop file's stamp; else, for an
    // unstamped file, only when it still holds the older keys (evidence), as of an
    // unknown older version (0.0.0).
    bool DesktopStep(const CVersion& threshold, bool evidence, CVersion& judged) const;
    void ConvertChartSection(const QString& section, const QString& file, const CVersion& version);

    CGlobal& m_global;
};
