#pragma once
// CNewsFrame: the news window. A symbol bar on top, the headline list above the story pane. It
// registers the quote servers' streamed headlines ("-NEWS-"), asks for today's headlines of the
// symbol applied (or of all symbols, or of each symbol of its list), asks for a story when one is
// opened and keeps its settings in its "News-n" section ("News-0" the template).
#include <QFont>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "controls/WindowDrag.h"
#include "platformgui/Printing.h"
#include "windows/news/NewsHeadlineView.h"
#include "windows/news/SymbolBarFrame.h"

class CRichTextView;
class CSplitterWnd;
class CNewsStoryRplyMsg;
class CSymbolDropHandler;

class CNewsFrame : public CSymbolBarFrame {
public:
    static constexpr int WindowType = 120;
    static constexpr int RequestCount = 100;

    CNewsFrame();
    ~CNewsFrame() override;

    // ---- symbols, subscriptions, requests
    void ApplySymbol(bool fromList, bool link, bool force);
    void AddSymbolFromBar();
    void RequestAllSymbols();
    void RemoveSymbol(const QString& symbol);
    void ClearSymbols(bool dropDownToo);
    void RemoveAllSymbols(); // asks first
    void RegisterNews(bool subscribe);
    void LoadSymbolList();
    QString SymbolListText() const;
    const CNewsSelection& Selection() const { return m_sel; }
    bool FieldShowsApplied() const { return FieldLooksApplied(); }

    // ---- panes
    CNewsHeadlineView* Headlines() const { return m_headlines; }
    CRichTextView* Story() const { return m_story; }
    void OpenStory();
    void ShowStory(const CNewsStoryRplyMsg& story);
    void ShowHeadlines();
    void ApplyStoryColours();
    // Prints the story pane; pdfPath empty: the printer (or the documents folder's PDF).
    bool PrintStory(const QString& pdfPath = {}, QString* printedTo = nullptr);
    CPrintJob StoryJob() const;
    void OnPrint();        // through the print dialog
    void OnPrintPreview(); // the preview, which may print

    // ---- settings and commands
    void LoadSettings();
    // Into the own section, or (asDefault) into "News-0" when the section is "News-1".
    void SaveSettings(bool asDefault) override;
    void OnSettings();
    // The settings dialog's values taken over (as its OK does).
    struct CSettingsValues {
        std::array<bool, CNewsHeadlineView::ColumnCount> columns{};
        COLORREF headBack = 0, headText = 0, hotBack = 0, storyBack = 0, storyText = 0;
        QFont headFont, storyFont;
        bool bothPanes = true, multi = false, filterOn = true;
        int hide = 1;
        QStringList patterns;
    };
    CSettingsValues CurrentSettings() const;
    void TakeSettings(const CSettingsValues& values);
    void OnSymbolList();
    void StartLinkWindows();
    void SendToFocusWindow();
    // A hot-key command of a news window (a row's id, or its id plus the offset): a window-level row
    // runs for the frame, action 30 by toFocusWindow; false for any other command.
    static bool RunHotKeyCommand(CBaseFrame& frame, UINT command, const std::function<void()>& toFocusWindow);
    bool OnDropSymbols(const QString& dropText);
    bool BothPanes() const { return m_bothPanes; }
    COLORREF m_storyBack = RGB(60, 60, 60);
    COLORREF m_storyText = RGB(230, 230, 230);
    QFont m_headFont, m_storyFont;
    QString m_company;

    // ---- CBaseFrame
    void SetFrameTitle(const QString& text) override;
    void InitFrame() override;
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    // The base's, then the symbol box's colour.
    void OnBlink() override;
    void OnTick250ms() override;
    void OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote& quote) override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    void RegisterSubscriptions() override;
    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    int OnCreate() override;
    QString SectionKind() const override { return QStringLiteral("News"); }
    // The symbol box shows the symbol applied, or the window takes its list's symbols.
    bool FieldIsApplied(const QString& fieldText) const override;
    // The text as the link group's symbol.
    void TakeOfferedSymbol(const QString& text) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void MapCommands();
    bool TranslateKey(MSG* pMsg);
    void ShowPopup(QPoint screen, int which);
    void SetOnePane(bool headlines);
    void ApplyFonts();
    void SaveGeometry(const QString& file);
    void OnQuoteReply(CBaseMsg& msg);
    void ShowListButtons();
    bool InWidget(CWnd* wnd, HWND target) const;

    CNewsSelection m_sel;
    CWindowDrag m_drag;
    std::unique_ptr<CSymbolDropHandler> m_dropTarget;
    CNewsHeadlineView* m_headlines = nullptr; // owned by their windows
    CRichTextView* m_story = nullptr;
    CSplitterWnd* m_splitter = nullptr;
    QString m_startSymbol;
    bool m_bothPanes = true;
    bool m_firstWindow = false;
    bool m_showSymbolBar = true;
    bool m_saving = false;
};
