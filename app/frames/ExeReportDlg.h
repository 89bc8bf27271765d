#pragma once
// CExeReportDlg (dialog 169, "Execution Report"): an icon, a message text and an order or
// trade text with an OK button. The first text is the message, the second the order or
// trade text (the one more texts are appended to), the third the caption when given; the
// colour is the message's. Modal through DoModalDialog, or modeless: the modeless report
// deletes itself when closed and, when it is the kept single report, clears that record.
#include <QString>

#include "platform/ColorRef.h"
#include "platformgui/Dialog.h"

class CExeReportDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 169;
    enum Controls { IdIcon = 1088, IdText = 1117, IdDetail = 1137 };

    CExeReportDlg(CWnd* pParent, const QString& text1, const QString& text2, const QString& text3, int icon,
                  int number, COLORREF colour, bool modeless);
    ~CExeReportDlg() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // Adds a text on a new line of the order or trade text.
    void AppendText(const QString& text);

    QString DetailText() const { return m_strText2; }
    int Icon() const { return m_nIcon; }
    COLORREF Colour() const { return m_colour; }
    int Number() const { return m_nNumber; }

    // The one kept report of the single-report mode.
    static CExeReportDlg* SingleReport();
    static void SetSingleReport(CExeReportDlg* dlg);

protected:
    void PostNcDestroy() override;

private:
    void GrowToDetail();

    QString m_strText1, m_strText2, m_strText3;
    int m_nIcon = 0;
    int m_nNumber = 0;
    COLORREF m_colour = 0;
    bool m_bModeless = false;
};
