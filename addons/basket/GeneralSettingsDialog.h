#pragma once
#include <QColor>
// General Settings: the columns of both lists, the optional order buttons and their colours, share
// rounding, decimal places, the reserve quantity, the confirmations, the basket buttons and the
// basket-order list. OK writes every option to basket.ini and the basket window applies the file at
// once; Cancel (or Escape) writes nothing and leaves the window as it was.
#include <QString>
#include <array>

#include "platformgui/Dialog.h"

class CBasketWindow;
class CListCtrl;

class CGeneralSettingsDialog : public CDialog {
public:
    CGeneralSettingsDialog(CWnd* parent, CBasketWindow& window, const QString& programFolder);

    // The three check lists: stock columns, basket-order columns, order buttons.
    CListCtrl* List(int k) const;
    QString Flags(int k) const { return m_flags[size_t(k)]; }
    void SelectAll(int k, bool check);
    // The background colours of "BUY...", "SELL..." and "SHRT..." as stored (decimal, system colours
    // with the top bit).
    qint32 ButtonColor(int k) const { return m_colors[size_t(k)]; }
    void SetButtonColor(int k, qint32 color);
    void RestoreDefaultColors();
    // What the colour chooser gave for button k: black (0) is no choice, the stored colour comes back.
    void TakeChosenColor(int k, const QColor& chosen);
    // OK: everything written, the window reloads it.
    void Store();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void EnableBasketInfoControls();
    void OnListChanged(int k, int row);
    void ChooseColor(int k);
    // [Color]'s colour of button k in basket.ini.
    qint32 StoredColor(int k) const;

    CBasketWindow& m_window;
    QString m_ini;
    std::array<QString, 3> m_flags;
    std::array<qint32, 3> m_colors{};
    bool m_filling = false;
};
