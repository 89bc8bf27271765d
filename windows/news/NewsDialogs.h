#pragma once
// The news window's dialogs: its settings (columns, colours, fonts, panes, symbol mode, service
// filter), the service patterns, and the symbol list of multi-symbol mode (which acts on the
// window while it is open).
#include <QFont>
#include <QStringList>
#include <functional>

#include "controls/PageUtil.h"
#include "controls/TextEdits.h"
#include "platformgui/Dialog.h"
#include "windows/news/NewsFrame.h"

// "%s %d pt", " Bold", " Italic" of a font.
QString NewsFontText(const QFont& font);

class CNewsServicesDlg : public CDialog {
public:
    CNewsServicesDlg(const QStringList& patterns, int hide, CWnd* parent);
    void Add();
    void Delete();
    void DeleteAll();
    QStringList m_patterns;
    int m_hide;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CFilterEdit m_pattern; // one trailing wildcard
};

class CNewsSettingsDlg : public CDialog {
public:
    CNewsSettingsDlg(const CNewsFrame::CSettingsValues& values, CWnd* parent);
    void OnServices();
    void ChooseFont(bool story);
    CNewsFrame::CSettingsValues m_values;
    // Tests answer the font dialog (and the services dialog's run) here.
    static std::function<bool(const QFont& from, QFont& chosen)> s_fontDialog;
    static std::function<bool(CNewsServicesDlg& dlg)> s_servicesDialog;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    PageUtil::CPlacedControls m_placed;
};

class CNewsSymbolListDlg : public CDialog {
public:
    CNewsSymbolListDlg(CNewsFrame* frame, CWnd* parent);
    void Add();
    void Remove();
    void RemoveAll();

protected:
    bool OnInitDialog() override;
    void OnOK() override {} // only "Close" ends it

private:
    CNewsFrame* m_frame;
    CSymbolEdit m_symbol;
};
