#pragma once
// The scanner window's dialogs: "Scanner Settings" (columns, filters, colours, double-click action,
// multiple symbols, font) and "Symbol List" (the symbol set, loaded from or saved to a list file).
// The window fills the settings dialog and takes its values back after OK; the symbol list works
// on the window's set directly and only on OK.
#include <QFont>
#include <QStringList>
#include <array>
#include <functional>

#include "controls/PageUtil.h"
#include "platform/ColorRef.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/Dialog.h"

class CScannerFrame;

class CScannerSettingsDlg : public CDialog {
public:
    CScannerSettingsDlg(CScannerFrame* frame, CWnd* parent);

    int m_colorMode = 0; // 0 background, 1 text
    bool m_gridLines = true;
    // By condition code 1 to 5 (52-week high, high, 52-week low, low, last size); 0 unused.
    std::array<bool, 6> m_filters{};
    int m_doubleClkAct = 0; // -1 when none is chosen
    // Background, text, grid lines, then one per condition code 1 to 5.
    std::array<COLORREF, 8> m_colours{};
    bool m_multiSym = false;
    bool m_hasFont = false;
    QFont m_font;
    // Per grid column, filled on OK: ticked (shown).
    std::array<bool, 4> m_ticked{};

    // The font chooser ("Font..."); tests answer in its place.
    static std::function<bool(QFont& font, QWidget* parent)> s_chooseFont;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnFont();

    CScannerFrame* m_frame;
    CCheckListBox m_columns;
    PageUtil::CPlacedControls m_placed;
};

class CScannerSymbolListDlg : public CDialog {
public:
    CScannerSymbolListDlg(CScannerFrame* frame, CWnd* parent);
    void Add();
    void Remove();
    void RemoveAll();
    void Load();
    void Save();

    // A symbol list file: UTF-16 with a byte-order mark, a line a symbol. Reading skips empty
    // lines, "~~~" and lines beginning with "*"; false when the file cannot be opened.
    static bool ReadListFile(const QString& path, QStringList& lines);
    static bool WriteListFile(const QString& path, const QStringList& symbols);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void CannotOpen(const QString& path);

    CScannerFrame* m_frame;
};
