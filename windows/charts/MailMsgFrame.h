#pragma once
// CMailMsgFrame: the messenger (kind 108, one at most, section "Messenger-0"): the recipient bar,
// the inbox of the day's mail (loaded from the data server in pages of 250, then live) over the
// outbox, the keys that send, the new-mail blink stopped while it is looked at, its settings.
#include <QString>
#include <functional>

#include "platform/ColorRef.h"
#include "platformgui/Dialog.h"
#include "windows/charts/SmallFrame.h"

class CDialogBar;
class CEdit;
class CMailListRplyMsg;
class CSplitterWnd;

// What the messenger keeps in its section besides the frame's keys.
struct CMailSettings {
    static constexpr COLORREF DefaultInBack = RGB(45, 45, 45);
    static constexpr COLORREF DefaultInText = RGB(88, 184, 254);
    static constexpr COLORREF DefaultOutBack = RGB(24, 24, 24);
    static constexpr COLORREF DefaultOutText = RGB(230, 230, 230);
    bool enterSends = false;
    bool clearAfterSending = true;
    bool newLine = false;
    COLORREF inBack = DefaultInBack, inText = DefaultInText, outBack = DefaultOutBack, outText = DefaultOutText;
};

class CMailSettingsDlg : public CDialog {
public:
    explicit CMailSettingsDlg(const CMailSettings& settings, CWnd* parent = nullptr);
    CMailSettings m_settings;
    std::function<void(CMailSettingsDlg&)> m_shown;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void RestoreDefaults();
};

class CMailMsgFrame : public CSmallFrame {
public:
    static constexpr int WindowType = 108;
    static constexpr int PageSize = 250;
    static constexpr int MaxText = 250;

    CMailMsgFrame();

    void InitFrame() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void OnBlink() override;
    bool PreTranslateMessage(MSG* pMsg) override;

    // The recipient code of a recipient-type text: '*', 'M', 'S', 'T'; 0 for another text.
    static char RecipientCode(const QString& text);
    // The inbox text of a mail: ">> " for another's, the time, the sender, " says ", the recipient and
    // ":  ", then the text (on a line of its own with newLine); every line ends in CR LF.
    static QString MailText(const QString& time, const QString& from, const QString& station, char stationType,
                            const QString& text, const QString& me, bool newLine);
    // The outbox text as it goes: cut to 250 characters, every tilde a space.
    static QString OutgoingText(const QString& text);
    // The recipient types the station is offered.
    static QStringList RecipientTypes(char stationType);

    // Sends the outbox to the chosen recipients: false (with its message box) when something is missing.
    bool Send();
    void Clear();
    CEdit* Inbox() const { return m_inbox; }
    CEdit* Outbox() const { return m_outbox; }
    CDialogBar* RecipientBar() const { return m_bar; }
    bool Loading() const { return m_loading; }
    int MailListRequests() const { return m_requests; }
    const CMailSettings& Settings() const { return m_settings; }
    void OpenSettings();
    std::function<void(CMailSettingsDlg&)> m_settingsShown;
    // The message boxes of the messenger (tests put their own in): the text shown.
    std::function<void(const QString& text)> m_messageBox;

protected:
    int OnCreate() override;
    void OnActivate(UINT state, bool byMouse) override;
    void OnSysCommand(UINT nID, LPARAM lParam) override;
    void WriteOwnKeys(const QString& file) override;
    std::array<UINT, 3> PopupTexts() const override;
    QString FixedSection() const override { return QStringLiteral("Messenger-0"); }

private:
    void ReadSettings();
    void ApplyColours();
    void RequestMailList(qint32 recordId);
    void LoadMailList(CMailListRplyMsg& reply);
    void Show(const QString& time, const QString& from, const QString& station, char stationType, const QString& text);
    void Warn(const QString& text);
    void UpdateBar();
    void StopBlink();
    // "InBoxSize" and "OutBoxSize": the panes' sizes, part of the placement.
    void WriteBoxSizes(const QString& file);

    CMailSettings m_settings;
    CDialogBar* m_bar = nullptr;
    CSplitterWnd* m_splitter = nullptr;
    CEdit* m_inbox = nullptr;
    CEdit* m_outbox = nullptr;
    bool m_active = false;
    bool m_loading = false;
    int m_requests = 0;
};
