#pragma once
// CClockFrame: the clock window (kind 116, one at most, section "Clock-0"): a digital read-out or
// an analog face of the local or the server's time, with its settings dialog, the new-mail pane
// and the small-window frame behaviour.
#include <QFont>
#include <functional>

#include "platform/ColorRef.h"
#include "platformgui/Dialog.h"
#include "platformgui/View.h"
#include "windows/charts/SmallFrame.h"

class CClockCtrl;
class CJuxDigitalClock;

// What the clock shows, as its section keeps it.
struct CClockSettings {
    static constexpr COLORREF DefaultBack = RGB(24, 24, 24);
    static constexpr COLORREF DefaultText = RGB(88, 184, 254);
    bool digital = true;
    bool showSeconds = true;
    bool hour24 = false;
    bool serverTime = false;
    COLORREF back = DefaultBack;
    COLORREF text = DefaultText;
    QFont font;
    // "%s %d pt" of the font with " Bold" and " Italic".
    static QString FontText(const QFont& font);
    // The defaults of "Restore Defaults": digital, seconds, 12-hour, local time, 36-point font.
    static CClockSettings Defaults();
    // The locale's 24-hour default.
    static bool LocaleHour24();
};

// The clock's view: both clocks over the whole client area, one of them shown.
class CClockView : public CView {
public:
    CClockView() = default;
    CJuxDigitalClock* Digital() const { return m_digital; }
    CClockCtrl* Analog() const { return m_analog; }
    void Apply(const CClockSettings& settings, qint64 offset);
    void SetOffset(qint64 offset);

protected:
    int OnCreate() override;
    void OnSize(UINT nType, int cx, int cy) override;
    // The hot keys come to the view: a window-action one runs for the frame.
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    CJuxDigitalClock* m_digital = nullptr;
    CClockCtrl* m_analog = nullptr;
};

// The settings dialog.
class CClockSettingsDlg : public CDialog {
public:
    explicit CClockSettingsDlg(const CClockSettings& settings, CWnd* parent = nullptr);
    CClockSettings m_settings;
    // The font chooser (tests put their own in): true with a font chosen.
    std::function<bool(QFont& font)> m_chooseFont;
    // Run once the dialog is up (tests drive it from here).
    std::function<void(CClockSettingsDlg&)> m_shown;
    void RestoreDefaults();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowFlags();
    void ChooseFont();
};

class CClockFrame : public CSmallFrame {
public:
    static constexpr int WindowType = 116;

    CClockFrame();

    void InitFrame() override;
    void OnServerTimeChanged() override;
    void OnTimeZoneChanged() override { OnServerTimeChanged(); }

    const CClockSettings& Settings() const { return m_settings; }
    CClockView* View() const { return m_view; }
    // The offset the clocks add while they show the server's time: the server's and the time zone's.
    static qint64 TimeOffset();
    void OpenSettings();
    // Handed the dialog once it is up (tests).
    std::function<void(CClockSettingsDlg&)> m_settingsShown;

protected:
    int OnCreate() override;
    void WriteOwnKeys(const QString& file) override;
    std::array<UINT, 3> PopupTexts() const override;
    CWnd* AcceleratorWindow() override;
    QString FixedSection() const override { return QStringLiteral("Clock-0"); }

private:
    void ReadSettings();

    CClockSettings m_settings;
    CClockView* m_view = nullptr;
};
