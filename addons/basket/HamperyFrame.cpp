/*
 * Builds the add-on's top-level window, owns its parts and opens its dialogs. Start() goes from
 * the database to the frame, menu and status bar, then creates the client window, maps the
 * commands and loads settings, accounts and lists into it. The Open... methods go through
 * Reopen(), which keeps a single dialog of a kind in its slot. Exit and Shutdown() both end in
 * OnClose(), where m_closed lets the closing steps run once.
 */
#include "addons/basket/HamperyFrame.h"

#include <QFont>
#include <QLabel>
#include <QWidget>

#include "addons/basket/HamperyIds.h"
#include "addons/basket/BasketIniStore.h"
#include "addons/basket/BasketLink.h"
#include "addons/basket/BasketSetupDialog.h"
#include "addons/basket/GeneralSettingsDialog.h"
#include "addons/basket/ListSetupDialog.h"
#include "addons/basket/UtilityDialogs.h"
#include "addons/basket/BasketWindow.h"
#include "addons/common/basketdb/BasketDb.h"
#include "addons/common/util/AddonForms.h"
#include "platformgui/MessageBox.h"
#include "platformgui/Menu.h"
#include "platformgui/StatusBar.h"

using namespace HamperyIds;

CHamperyFrame::CHamperyFrame(const QString& folder, CBasketLink* link)
    : m_ini(std::make_unique<CBasketIniStore>(folder)), m_db(std::make_unique<CBasketDb>()), m_link(link)
{
}

// Defined here, where the classes behind the unique_ptr members are complete; the header only
// declares them in advance.
CHamperyFrame::~CHamperyFrame() = default;

bool CHamperyFrame::Start()
{
    // The database first: without it the window does not open.
    const CBasketDb::StartUp db = m_db->Start(m_ini->Folder());
    // Shown whether or not the start succeeded, so that a message about a failure is seen before
    // Start() returns false.
    for (const auto& [caption, text] : db.messages)
        ShowMessageBox(nullptr, text, caption, MB_OK);
    if (!db.ok) return false;
    // The design's outer width, 13095 twips; tall enough that the left column's buttons clear the
    // status bar.
    if (!Create(QStringLiteral("Brevant Basket Add-On"), WS_OVERLAPPEDWINDOW, QRect(0, 0, 873, 660))) return false;
    // The design's font size (8 points at 96 dpi), which its control sizes were made for.
    QFont font = GetWidget()->font();
    // 8 points at 96 dpi are 8 * 96 / 72 = 10.67 pixels, rounded to 11.
    font.setPixelSize(11);
    GetWidget()->setFont(font);
    BuildMenu();
    m_status = std::make_unique<CStatusBar>();
    m_status->Create(this);
    // Ten panes make five pairs: the caption in pane 2 * i, its value in pane 2 * i + 1. For i =
    // 2, "Total Open:" stands in pane 4 and its value in pane 5.
    const UINT panes[10] = {};
    m_status->SetIndicators(panes, 10);
    const char* captions[] = {"Total Basket Value:", "Total Shares:", "Total Open:", "Total Filled:", "Reserve Qty:"};
    // The first pane takes the spare width: its caption stands against its value.
    for (int i = 0; i < 5; ++i) {
        if (i > 0) m_status->SetPaneInfo(2 * i, 0, SBPS_NOBORDERS, 78);
        m_status->SetPaneInfo(2 * i + 1, 0, SBPS_NORMAL, 62);
        m_status->SetPaneText(2 * i, QString::fromLatin1(captions[i]));
    }
    m_status->GetPaneLabel(0)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_window = new CBasketWindow(*m_ini, m_link);
    if (!m_window->Create(this)) return false;
    m_window->SetStatusBar(m_status.get());
    MapCommand(Exit, [this] { OnClose(); });
    MapCommand(Accounts, [this] { OpenAccounts(); });
    MapCommand(Destinations, [this] { OpenDestinations(); });
    MapCommand(BasketSetup, [this] { OpenBasketSetup(); });
    MapCommand(Utilities, [this] { OpenUtilities(); });
    MapCommand(About, [this] { OpenAbout(); });
    MapCommand(GeneralSettings, [this] { OpenGeneralSettings(); });
    // The window gets the database before the loading calls, and its order symbols are registered
    // for quotes only after those calls.
    m_window->SetDatabase(m_db.get());
    m_window->LoadSettings(true);
    m_window->ReadAccounts();
    m_window->LoadButtonValues();
    m_window->EnableButtons(false);
    m_window->LoadBasketList();
    m_window->UpdateBasketDisplay();
    // The prices of the symbols that already have basket orders.
    if (m_link)
        for (const QString& symbol : m_window->OrderSymbols())
            m_link->RegisterQuote(symbol.trimmed(), QStringLiteral("*"));
    m_window->CalcBasket();
    return true;
}

void CHamperyFrame::BuildMenu()
{
    CMenu bar;
    bar.CreateMenu();
    auto popup = [&](const QString& title, std::initializer_list<std::pair<UINT, const char*>> items) {
        CMenu menu; // the bar takes its popup over
        menu.CreatePopupMenu();
        // Id 0 marks a separator and is tested first, so its null text is never converted.
        for (const auto& [id, text] : items) {
            if (id == 0)
                menu.AppendMenu(MF_SEPARATOR);
            else
                menu.AppendMenu(MF_STRING, id, QString::fromLatin1(text));
        }
        bar.AppendMenu(MF_POPUP, UINT_PTR(&menu), title);
    };
    popup(QStringLiteral("&File"),
          {{FileNew, "&New"}, {FileSave, "Save"}, {FileSaveAs, "Save As..."}, {0, nullptr}, {Exit, "E&xit"}});
    popup(QStringLiteral("&Edit"), {{EditPaste, "Paste"}});
    popup(QStringLiteral("View"), {{GeneralSettings, "General Settings..."},
                                   {Accounts, "&Accounts..."},
                                   {BasketSetup, "&Baskets..."},
                                   {Destinations, "&Destinations..."}});
    popup(QStringLiteral("&Tools"), {{Utilities, "&Utilities..."}});
    popup(QStringLiteral("&Help"), {{About, "&About..."}});
    SetMenu(&bar);
}

template <class T> T* CHamperyFrame::Reopen(std::unique_ptr<T>& slot, const std::function<T*()>& make, bool beside)
{
    // Visibility decides, not existence: a visible dialog keeps its contents and is only brought
    // forward, while a hidden one is replaced, so it starts from freshly read data. make runs only
    // when a new dialog is needed.
    if (!slot || !slot->GetWidget() || !slot->GetWidget()->isVisible()) {
        // The old window is destroyed while its object still exists; reset() then deletes that
        // object.
        if (slot && slot->GetSafeHwnd()) slot->DestroyWindow();
        slot.reset(make());
        if (!slot->Create(0, this)) return nullptr;
    }
    if (beside) PlaceBesideOpener(slot->GetWidget(), GetWidget());
    slot->ShowWindow(SW_SHOW);
    slot->GetWidget()->activateWindow();
    slot->SetFocus();
    return slot.get();
}

CListSetupDialog* CHamperyFrame::OpenAccounts()
{
    // T is named outright because the compiler cannot deduce it from a lambda passed as
    // std::function.
    return Reopen<CListSetupDialog>(m_accounts, [this] {
        return new CListSetupDialog(this, *m_db, CListSetupDialog::Kind::Accounts,
                                    [this] { m_window->ReadAccounts(); });
    });
}

CListSetupDialog* CHamperyFrame::OpenDestinations()
{
    return Reopen<CListSetupDialog>(
        m_destinations, [this] { return new CListSetupDialog(this, *m_db, CListSetupDialog::Kind::Destinations); });
}

CBasketSetupDialog* CHamperyFrame::OpenBasketSetup()
{
    return Reopen<CBasketSetupDialog>(m_basketSetup, [this] {
        // The callback brings the window's basket buttons, basket list and stock list up to date.
        return new CBasketSetupDialog(this, *m_db, m_window->IndexData(), m_ini->Folder(), [this] {
            m_window->LoadButtonValues();
            m_window->LoadBasketList();
            m_window->RefreshStockList();
        });
    });
}

CUtilitiesDialog* CHamperyFrame::OpenUtilities()
{
    return Reopen<CUtilitiesDialog>(m_utilities,
                                    [this] { return new CUtilitiesDialog(this, *m_db, *m_window, m_ini->Folder()); });
}

CAboutDialog* CHamperyFrame::OpenAbout()
{
    // The About box comes where the system puts it.
    return Reopen<CAboutDialog>(
        m_about, [this] { return new CAboutDialog(this); }, false);
}

CGeneralSettingsDialog* CHamperyFrame::OpenGeneralSettings()
{
    // Both calls stand before Reopen(), so they also run when the dialog is already open.
    m_window->SaveLayout(false);
    m_window->UpdateColumnDisplayStrings();
    return Reopen<CGeneralSettingsDialog>(
        m_general, [this] { return new CGeneralSettingsDialog(this, *m_window, m_ini->Folder()); });
}

void CHamperyFrame::Shutdown()
{
    // Must be set before OnClose(), which reads it to leave out ClearList().
    m_shuttingDown = true;
    OnClose();
}

void CHamperyFrame::OnClose()
{
    if (m_closed) return;
    m_closed = true;
    if (m_window) {
        // Saved first, while the window still stands and its list has not been cleared.
        m_window->SaveLayout();
        if (!m_shuttingDown) m_window->ClearList();
    }
    if (m_link) m_link->WindowClosed();
    // Several dialogs hold references to the database or the client window, so they are deleted
    // before DestroyWindow() takes that window away with the frame.
    m_accounts.reset();
    m_destinations.reset();
    m_basketSetup.reset();
    m_utilities.reset();
    m_about.reset();
    m_general.reset();
    DestroyWindow();
}
