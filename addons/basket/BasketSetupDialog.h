#pragma once
// Basket Setup: the saved baskets with their button names, types, divisors and index types, the
// stocks of the selected one, and the commands that delete, add, edit, import and export them. The
// ticks of "on a basket button" are stored when the window closes; the basket window then reloads.
// Import Basket and Export Basket read and write basket text files (BasketText.h).
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "addons/basket/AddStockDialog.h"
#include "addons/basket/BasketSymbolEdit.h"
#include "platformgui/Dialog.h"

class CBasketDb;
class CListCtrl;
namespace IndexBaskets {
class CIndexData;
}

class CImportBasketDialog : public CDialog {
public:
    CImportBasketDialog(CWnd* parent, CBasketDb& db, const QString& programFolder);
    // The import of the boxes' values; false (with its message shown) leaves the dialog open.
    bool Import();
    qint32 BasketNum() const { return m_basketNum; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void Browse();

    CBasketDb& m_db;
    QString m_folder;
    qint32 m_basketNum = 0;
};

class CExportBasketDialog : public CDialog {
public:
    struct Row {
        QString symbol, quantity, destination;
    };
    // fileName: the proposed name, in the program folder's Baskets folder.
    CExportBasketDialog(CWnd* parent, const QString& programFolder, const QString& fileName, std::vector<Row> rows);
    bool Export();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void Browse();

    QString m_folder, m_fileName;
    std::vector<Row> m_rows;
};

class CEditStockDialog : public CDialog {
public:
    struct Stock {
        QString symbol, destination;
        qint32 quantity = 0, indexShares = 0;
    };
    CEditStockDialog(CWnd* parent, CBasketDb& db, qint32 basketNum, Stock original);
    // The stored stock changed; false when the symbol is empty (the dialog stays open) or the database
    // refused it (the dialog closes).
    bool Save();
    // What Save stored, as the lists show it.
    QString Symbol() const { return m_symbolText; }
    QString Quantity() const { return m_quantityText; }
    QString Destination() const { return m_destText; }
    QString IndexShares() const { return m_sharesText; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CBasketDb& m_db;
    qint32 m_basketNum;
    Stock m_orig;
    CBasketSymbolEdit m_symbol;
    QString m_symbolText, m_quantityText, m_destText, m_sharesText;
};

class CAddBasketDialog : public CDialog {
public:
    // saved runs after a basket was stored (the setup window reloads its list).
    CAddBasketDialog(CWnd* parent, CBasketDb& db, IndexBaskets::CIndexData& index, std::function<void()> saved);
    // "&Add": the entry row appended to the stocks of the new basket; false with its message.
    bool AddRow();
    void RemoveSelected();
    // "&Save": the basket and its stocks stored in one transaction, its divisor and index type put
    // into the maps; false (the dialog stays open) with its message.
    bool Save();
    CListCtrl* Rows() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override { AddRow(); }

private:
    CBasketDb& m_db;
    IndexBaskets::CIndexData& m_index;
    std::function<void()> m_saved;
    CBasketSymbolEdit m_symbol;
};

class CEditBasketDialog : public CDialog {
public:
    CEditBasketDialog(CWnd* parent, IndexBaskets::CIndexData& index, const QString& basket, const QString& button,
                      double divisor, const QString& indexType);
    // The divisor (empty or "0" is 1) and index type put into the maps; false when the divisor is no
    // number (the dialog stays open).
    bool Save();
    double Divisor() const { return m_divisor; }
    QString IndexType() const { return m_type; }

protected:
    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    IndexBaskets::CIndexData& m_index;
    QString m_basket, m_button;
    double m_divisor;
    QString m_type;
};

class CBasketSetupDialog : public CDialog {
public:
    // closed runs when the window closes, after the ticks are stored.
    CBasketSetupDialog(CWnd* parent, CBasketDb& db, IndexBaskets::CIndexData& index, const QString& programFolder,
                       std::function<void()> closed);

    void LoadBasketList();
    void LoadBasketStocks(qint32 basketNum);
    void SelectBasket(int row);
    qint32 SelectedBasket() const { return m_selBasketNum; }
    void DeleteBasket();
    void DeleteStock();
    void AddStock();
    // The Add Stock dialog of the selected basket (its Basket Setup form); null without a selection,
    // which is said in a box.
    std::unique_ptr<CAddStockDialog> MakeAddStockDialog();
    void EditStock();
    void EditBasket();
    // "Add Basket": the one Add New Basket dialog, modeless.
    CAddBasketDialog* AddBasket();
    void ImportBasket();
    void ExportBasket();
    // The proposed export name of the selected basket.
    QString ExportFileName() const;
    std::vector<CExportBasketDialog::Row> ExportRows() const;
    CListCtrl* Baskets() const;
    CListCtrl* Stocks() const;
    // The ticks stored, the basket window told.
    void Close();

protected:
    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override { Close(); }

private:
    // "&File" with "&Import Basket..." and "&Export Basket..." above the lists.
    void BuildMenuBar();

    CBasketDb& m_db;
    IndexBaskets::CIndexData& m_index;
    QString m_folder;
    std::function<void()> m_closed;
    qint32 m_selBasketNum = 0;
    std::unique_ptr<CAddBasketDialog> m_addBasket;
};
