#pragma once
// CFunDataFrame: the Fundamental Data window. The symbol typed, dropped or taken from the link
// group is subscribed with its fundamentals; the values come from the cache's quote record of it
// and its Level I half follows the quote updates. Its settings live in its "FunData-n" section.
#include <QString>
#include <QStringList>
#include <memory>

#include "app/frames/SectionSavingFrame.h"
#include "controls/WindowDrag.h"

class CComboBox;
class CDialogBar;
class CJuxStatusBar;
class CFunDataView;
class CSymbolDropHandler;

class CFunDataFrame : public CSectionSavingFrame {
public:
    static constexpr int WindowType = 125;

    CFunDataFrame();
    ~CFunDataFrame() override;

    CFunDataView* View() const { return m_view; }
    CComboBox* SymbolBox() const;
    CDialogBar* SymbolBar() const { return m_symbolBar; }
    QString Symbol() const; // root and class joined
    // The symbol box's text (or text) subscribed in place of the current one.
    void LoadSymbol(const QString& text, bool passOn);
    void Subscribe(const QString& symbol, bool subscribe);
    void Refill();
    bool OnDrop(const QString& text, bool unicode);
    void OnSettings();
    void UpdateColour();
    bool FieldShowsSymbol() const { return m_fieldLook == 0; }
    QString m_company;

    // ---- CBaseFrame
    void InitFrame() override;
    void RegisterSubscriptions() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void OnTick250ms() override;
    void OnBlink() override;
    void OnLinkedSymbol(const QString& symbol, const QString& text, int group, int extra1, int extra2) override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    bool PreTranslateMessage(MSG* pMsg) override;
    // The message pane and the mail pane; hidden unless "ShowStatus" is 1.
    CJuxStatusBar* StatusBar() const { return m_statusBar; }
    // The texts of the last menu a right click opened (tests read them).
    const QStringList& LastContextMenu() const { return m_lastContextMenu; }

protected:
    int OnCreate() override;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    QString SectionKind() const override { return QStringLiteral("FunData"); }
    bool HasSettings() const override { return m_view != nullptr; }
    // The window's keys into its section, or (defaultsCopy) into "FunData-0" when the section is "FunData-1".
    void SaveSettings(bool defaultsCopy) override;
    void OnActivate(UINT state, bool byMouse) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void MapCommands();
    void SetTitleFromName();
    void ApplyLook();
    // The right button on the list or its header moves the window; a click opens the window menu.
    bool TranslateRightButton(const MSG& msg);

    CFunDataView* m_view = nullptr;    // owned by its window
    CDialogBar* m_symbolBar = nullptr; // owned by its window
    CJuxStatusBar* m_statusBar = nullptr;
    CWindowDrag m_drag;
    QStringList m_lastContextMenu;
    std::unique_ptr<CSymbolDropHandler> m_drop;
    QString m_root, m_class, m_requested;
    bool m_firstReply = false;
    bool m_redraw = false;
    int m_fieldLook = -1;
};
