#pragma once
// CLevelTwoFrame: the Level II order entry window. It owns the window's symbol, its subscriptions
// and the dispatch of server messages to the view (the two book grids, CLevelTwoView) and to its ten
// docked bars: the Level I bar, the order entry bar, the Canadian order entry bar, the open orders
// bar, the desk bar, the hot button bar, the extended quote bar, the BBO bar, the depth bar and the
// status bar. Every bar keeps a back pointer to the frame.
#include <QHash>
#include <QString>
#include <memory>

#include "app/frames/BaseFrame.h"

class CBboDlgBar;
class CL2CanadianBar;
class CL2DepthBar;
class CL2DeskBar;
class CL2ExQuoteBar;
class CL2HkButtonBar;
class CL2StatusDlgBar;
class CLevelOneDlgBar;
class CLevelTwoView;
class COpenOrdersBar;
class COrderEntryDlgBar;
class COrderUpdateItem;
class CWnd;

class CLevelTwoFrame : public CBaseFrame {
public:
    static constexpr int WindowType = 102;

    CLevelTwoFrame();
    ~CLevelTwoFrame() override;

    CLevelTwoView* GetView() const { return m_pView; }
    CLevelOneDlgBar& LevelOneBar() { return *m_barLevelOne; }
    COrderEntryDlgBar& OrderEntryBar() { return *m_barOrderEntry; }
    CBboDlgBar& BboBar() { return *m_barBbo; }
    COpenOrdersBar& OpenOrdersBar() { return *m_barOpenOrders; }
    CL2HkButtonBar& HotButtonBar() { return *m_barHotButtons; }
    CL2StatusDlgBar& StatusBar() { return *m_barStatus; }
    CL2ExQuoteBar& ExQuoteBar() { return *m_barExQuote; }
    CL2DepthBar& DepthBar() { return *m_barDepth; }
    CL2DeskBar& DeskBar() { return *m_barDesk; }
    CL2CanadianBar& CanadianBar() { return *m_barCanadian; }

    // ---- creation, layout, title, commands, keys, ticks, saving (LevelTwoFrame.cpp)
    bool IsPropDestination(const QString& name) const; // (declared for the view's maker test)

    // ---- subscriptions and message dispatch (LevelTwoDispatch.cpp)

    // ---- the window's state, read and written by the frame, the view and the bars
    int m_nBookMode = 0;
    int m_nPositionQty = 0;
    int m_nDeskOrderId = 0;
    bool m_bShowLevelOneBar = false;
    bool m_bShowOrderEntryBar = false;
    bool m_bExpandedOrderEntry = false;
    bool m_bShowBboBar = false;
    bool m_bShowExQuoteBar = false;
    bool m_bShowOpenOrdersBar = false;
    bool m_bShowHotButtonBar = false;
    bool m_bShowDepthBar = false;
    bool m_bShowDeskBar = false;
    bool m_bShowCanadianBar = false;
    bool m_bBookChanged = false;
    bool m_bQuoteChanged = false;
    bool m_bQuoteChangedHigh = false;
    bool m_bQuoteReplySeen = false;
    bool m_bApplyDefaults = true;
    bool m_bOrderFieldsCleared = false;
    bool m_bNewSymbol = true;
    bool m_bTraderListLoaded = false;
    bool m_bReady = true;
    bool m_bEtbAccount = false;
    bool m_bTickPilot = false;
    bool m_bFirstWindow = false;
    QString m_strInitSymbol;
    QString m_strInitText1, m_strInitText2, m_strInitText3;
    QString m_strSymbol;
    QString m_strTwinSymbol;
    QString m_strStatusText;
    QString m_strOrderSymbol;
    QString m_strOrderAccount = QStringLiteral(" ");
    const COrderUpdateItem* m_pDeskOrder = nullptr;
    // Per desk order, the values its opener handed over: a flag byte and four texts.
    struct CStagedValues {
        quint8 flags = 0;
        QString texts[4];
    };
    QHash<qint32, CStagedValues> m_mapStaged;
    CWnd* m_pFocusField = nullptr;

private:
    CLevelTwoView* m_pView = nullptr;
    std::unique_ptr<CLevelOneDlgBar> m_barLevelOne;
    std::unique_ptr<COrderEntryDlgBar> m_barOrderEntry;
    std::unique_ptr<CBboDlgBar> m_barBbo;
    std::unique_ptr<COpenOrdersBar> m_barOpenOrders;
    std::unique_ptr<CL2HkButtonBar> m_barHotButtons;
    std::unique_ptr<CL2StatusDlgBar> m_barStatus;
    std::unique_ptr<CL2ExQuoteBar> m_barExQuote;
    std::unique_ptr<CL2DepthBar> m_barDepth;
    std::unique_ptr<CL2DeskBar> m_barDesk;
    std::unique_ptr<CL2CanadianBar> m_barCanadian;
};
