#pragma once
// What a benchmark that opens windows stands them on: a desktop file in a folder of its own, a window
// host that shows no message boxes, the window manager, the application and the order-entry settings,
// with the English resource library loaded. A desk of its own derives and opens its windows.
#include <QTemporaryDir>
#include <memory>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/AppWindowHost.h"
#include "app/shell/BaseApp.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "platform/Resources.h"

struct CBenchDesk {
    class CQuietHost : public CAppWindowHost {
    public:
        // The last message a window would have shown, for a benchmark to report.
        void ShowMessageBox(const QString& text, int) override { last = text; }
        QString last;
    };

    CBenchDesk()
    {
        LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG"));
        CGlobal& g = Global();
        g.m_desktopFile = dir.filePath(QStringLiteral("$JuxLast.ini"));
        g.SetWindowHost(&host);
        g.m_pSettingsStore = &settings;
    }
    // A cached quote of the symbol: the bid, an ask a cent above, the last at the bid.
    static void AddQuote(const QString& symbol, double bid)
    {
        auto quote = std::make_unique<CQuoteInfo>();
        quote->m_Symbol = symbol;
        quote->m_BidPrice = bid;
        quote->m_AskPrice = bid + 0.01;
        quote->m_LastPrice = bid;
        Global().GetCache().AddQuoteInfo(CBaseCache::QuoteKey(symbol, u'\0'), std::move(quote));
    }
    ~CBenchDesk()
    {
        Global().m_pSettingsStore = nullptr;
        Global().SetWindowHost(nullptr);
    }

    QTemporaryDir dir;
    CQuietHost host;
    CWindowManager manager{Global()};
    CBaseApp app;
    CSettingsStore settings;
};
