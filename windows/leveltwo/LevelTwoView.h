#pragma once
// CLevelTwoView: the Level II window's client: the bid grid (control 1688) on the left and the ask
// grid (control 1689) on the right, fed from the window's book, with the order defaults, the
// commands, the mouse and drop handling, the hot keys and the orders sent from the book. Every
// bid-side operation has an ask-side twin that differs in the list, the grid, the sort direction
// and the no-price value.
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

#include "platformgui/View.h"
#include "windows/leveltwo/L2Book.h"
#include "windows/leveltwo/L2DepthBar.h"
#include "windows/leveltwo/L2ViewSettings.h"

class CBidAskRow;
class CGridCtrl;
class CLevelTwoFrame;
class CMenu;
class CDropTarget;

class CLevelTwoView : public CView {
public:
    static constexpr int BidGridId = 1688;
    static constexpr int AskGridId = 1689;

    CLevelTwoView();
    ~CLevelTwoView() override;

    CLevelTwoFrame* GetFrame() const { return m_frame; }

    // ---- symbol, book and refresh (LevelTwoView.cpp)
    CL2Book m_book; // the window's book (declared here for the line commands)
    void ChangeSymbol(const QString& symbol); // loads the symbol (declared for the drop and the desk bar)

    // ---- settings (LevelTwoViewSettings.cpp)
    CL2ViewSettings m_settings; // the window's settings record (declared for the commands)
    void SaveSettings(bool unsubscribe); // writes the record into the frame's section (for "Save Current as Default")
    void LoadSettings(bool readFile, quint32 mask); // (declared for the start-up)
    void SetupGrids();                              // (declared for the start-up)

    // ---- columns, quote line and entry controls (LevelTwoViewColumns.cpp)
    void ApplyHeaderHeight();       // (declared for the grid rebuild and "Column Headers")
    void ToggleEntryMode();         // (declared for the symbol drop)
    bool IsQuickEntryMode() const;  // (declared for the symbol drop)

    // ---- commands, mouse and drop (LevelTwoViewCommands.cpp)
    static constexpr int GridLines = 50;
    void OnInitialUpdate() override;
    // Both grids empty, the book cleared with its grid lines, 50 empty lines a side.
    void RebuildGrids();
    // The grids side by side over the client area; the ask grid carries the scroll bar.
    void LayoutGrids();
    static void GridPlaces(int width, int height, bool scroll, int scrollWidth, QRect& bid, QRect& ask);
    bool PreTranslateMessage(MSG* pMsg) override;
    // A left press on a grid line (point in the grid's coordinates); true when the press was used up.
    bool OnClickGrid(bool ask, QPoint point);
    void OnDblClickBid(QPoint point) { OnDblClick(false, point); }
    void OnDblClickAsk(QPoint point) { OnDblClick(true, point); }
    void OnDblClick(bool ask, QPoint point);
    // A right press on a grid line: the line is remembered for the line commands.
    bool OnGridRightPress(bool ask, QPoint point, QPoint screen);
    void OnGridRightClick(QPoint screen);
    void FillOrderFromRow(const CBidAskRow& line);
    void OpenLevelOneFromRow(const CBidAskRow& line, const QString& side);
    // The line under the last right press, looked up again in the book: null when it has left
    // the book or its place holds another maker's line since.
    CBidAskRow* ClickedRow() const;
    void SetClickedRow(const CBidAskRow* line);
    // The context menu (the frame's menu 419 gives "Actions" and "View" when it has one).
    void BuildContextMenu(CMenu& menu, CMenu* frameMenu) const;
    void ShowContextMenu(QPoint screen);
    void OnHighlightMaker();
    void OnRemoveHighlight();
    void OnRemoveQuote();
    void OnQuickChange();
    void OnColumnMoved(int gridId, int oldIndex, int newIndex);
    void OnHotButtonBarSetup();
    void OnSettings();
    void OnLocalOrderSettings();
    void OnSaveAsDefault();
    // A dropped text: a desk order from the order desk or a symbol drag list; true when taken.
    bool OnDropText(const QString& text);
    bool IsRoutableMaker(const QString& maker) const;
    bool IsHighlightedMaker(const QString& maker) const;
    void RemoveMakerRows(const QString& maker);
    void RemoveMarkedRows();
    void ChangeSymbolFromText(const QString& text);
    bool IndicationRowsRemoved() const { return m_bIndicationRemoved; }
    // The depth bar's picture: the six level sizes of each side in the theme's level colours.
    CL2DepthPicture DepthPicture() const;
    // The order entry and open orders bars' operations that clicks and line commands use; the
    // frame connects them when it creates those bars (side button id; own order record id).
    struct CL2BarOps {
        std::function<void(int buttonId)> selectSide;
        std::function<void(int recordId)> cancelOrder;
        std::function<void(int recordId)> quickChange;
        std::function<bool(int recordId)> canQuickChange;
    };
    CL2BarOps m_barOps;
    bool m_bRightDrag = false;
    QPoint m_ptPress;
    QRect m_rcClickBox;

    // ---- order defaults, orders from the book and hot keys (LevelTwoViewOrders.cpp, LevelTwoHotKeys.cpp)
    void MakerToDestination(QString& maker, const QString& destination) const; // (declared for the clicks)
    QString GetClickSide(bool bid) const;                                        // (declared for the clicks)

protected:
    CLevelTwoFrame* m_frame = nullptr;

    // ---- commands, mouse and drop (LevelTwoViewCommands.cpp)
    void OnRButtonDown(UINT nFlags, QPoint point) override;
    void OnRButtonUp(UINT nFlags, QPoint point) override;
    void OnMouseMove(UINT nFlags, QPoint point) override;
    void OnSize(UINT nType, int cx, int cy) override;

private:
    // ---- commands, mouse and drop (LevelTwoViewCommands.cpp)
    CBidAskRow* LineAt(bool ask, QPoint point) const;
    void MapViewCommands();
    void FocusPriceField();
    void RepaintGrids();
    CL2LineRef m_clickedRef;
    QPoint m_ptFrameOffset;
    QRect m_rcFrameAtPress;
    bool m_bIndicationRemoved = false;
    bool m_bCommandsMapped = false;
    std::unique_ptr<CDropTarget> m_dropTarget;
};
