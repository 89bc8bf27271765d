#pragma once
// CServerInfoDlg (dialog 150, "Server Info"): the session's trader, the data server and
// the quote servers, read only.
#include <QString>
#include <QStringList>

#include "platformgui/Dialog.h"

struct SOCKETINFO;

class CServerInfoDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 150;
    enum Controls { IdTrader = 1026, IdDataServer = 1028, IdQuoteServers = 2302 };

    explicit CServerInfoDlg(CWnd* pParent = nullptr);
    bool OnInitDialog() override;

    // The line of a quote-server entry: its redirect host and port when it was redirected.
    static QString QuoteServerLine(const SOCKETINFO& entry);
};
