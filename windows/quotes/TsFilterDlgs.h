#pragma once
// The Time and Sales filter dialogs: "Markets" (the market letters of the market filter, as a
// check list of the known markets), "Exception Code List" (the trade-condition codes that the
// irregular-trade filter lets through) and "Symbol List" (the symbols of a window in
// multi-symbol mode, added and removed through the window).
#include <QList>
#include <QString>
#include <QStringList>

#include "platformgui/CheckListBox.h"
#include "platformgui/Dialog.h"

class CTimeSalesFrame;

class CTsMarketsDlg : public CDialog {
public:
    CTsMarketsDlg(const QString& letters, CWnd* parent);
    QString m_letters;

    // The list's entries, in order; the first character of each is its market letter.
    static const QStringList& Entries();
    // The letters of the list's markets that occur in the text, in list order (what OK keeps).
    static QString ListLetters(const QString& text);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void CheckAll(bool check);
    CCheckListBox m_list;
};

class CTsExceptionListDlg : public CDialog {
public:
    CTsExceptionListDlg(const QList<int>& codes, CWnd* parent);
    QList<int> m_codes;

    void Add();
    void Remove();
    void RemoveAll();

protected:
    bool OnInitDialog() override;
    void OnOK() override {} // only "Close" ends it
};

class CTsSymbolListDlg : public CDialog {
public:
    CTsSymbolListDlg(CTimeSalesFrame* frame, CWnd* parent);

    void Add();
    void Remove();
    void RemoveAll();

protected:
    bool OnInitDialog() override;
    void OnOK() override {} // only "Close" ends it

private:
    CTimeSalesFrame* m_frame;
};
