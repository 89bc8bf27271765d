#pragma once
// CExeReportDlg (dialog 169, "Execution Report"): an icon, a message text and an order or
// trade text (the detail) with an OK button. The first text is the message, the second the
// detail, the third the title when given; the colour is the window's background
// (ReportDefaultColour: none). The detail is bold, coloured by the order's side. Modal through
// DoModalDialog, or modeless: each report added to a modeless one stacks its title (with the
// time) and detail, and closing steps back through them; the last close destroys it, and a
// kept single report stops being kept. A report that is not closable ignores OK, Esc and the
// close box.
#include <QString>
#include <QStringList>

#include "platform/ColorRef.h"
#include "platformgui/Dialog.h"

class CExeReportDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 169;
    enum Controls { IdIcon = 1088, IdDetail = 1076, IdText = 1137 };

    CExeReportDlg(CWnd* pParent, const QString& text1, const QString& text2, const QString& text3, int icon,
                  int number, COLORREF colour, bool modeless);
    ~CExeReportDlg() override;

    // Before the window exists: the order side that colours the detail; whether it can be closed.
    void SetSide(char side) { m_side = side; }
    void SetClosable(bool closable) { m_bClosable = closable; }
    bool IsClosable() const { return m_bClosable; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // A further report: its detail shown under the title with the time now, both stacked.
    void AddEntry(const QString& detail);
    void AppendText(const QString& text) { AddEntry(text); }

    // The detail shown (the newest), and the stacks, newest last.
    QString DetailText() const { return m_details.isEmpty() ? m_strText2 : m_details.last(); }
    const QStringList& DetailHistory() const { return m_details; }
    const QStringList& TitleHistory() const { return m_titles; }
    int Icon() const { return m_nIcon; }
    COLORREF Colour() const { return m_colour; }
    int Number() const { return m_nNumber; }

    // The detail's text colour for an order side.
    static COLORREF SideColour(char side);
    // The title of an entry: "%s (%s %s)" of the title, the date and the time (server clock).
    static QString EntryTitle(const QString& title);

    // The one kept report of the single-report mode.
    static CExeReportDlg* SingleReport();
    static void SetSingleReport(CExeReportDlg* dlg);

protected:
    void PostNcDestroy() override;

private:
    void GrowToDetail();
    void ShowNewest();
    void Close(int result);

    QString m_strText1, m_strText2, m_strText3;
    QString m_baseTitle;
    QStringList m_titles, m_details;
    int m_nIcon = 0;
    int m_nNumber = 0;
    COLORREF m_colour = 0;
    char m_side = 0;
    bool m_bModeless = false;
    bool m_bClosable = true;
};
