#pragma once
// The strategy parameter panel of Algo Order Entry: a child dialog laid out from the broker's
// table (the controls of the strategy's template, two to a row), its labels and list words
// from the resources. Lists show the words, carry the English codes the engine and the wire
// take. Enter and Esc in the panel close nothing.
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

#include "platformgui/Dialog.h"
#include "windows/algo/AlgoOePanel.h"

class CAlgoStrat;
class COrderMsg;
namespace PageUtil {
class CPlacedControls;
}
class COrderUpdateItem;

class CAlgoOePanelDlg : public CDialog {
public:
    CAlgoOePanelDlg(const QString& broker, const QString& strategy, bool changing);
    ~CAlgoOePanelDlg() override;

    // Makes the panel in parent at rect (the parent's client coordinates) and shows it.
    bool CreatePanel(CWnd* parent, const QRect& rect);

    const QString& Broker() const { return m_values.broker; }
    const QString& Strategy() const { return m_values.strategy; }

    // The controls' values (the engine's codes) and the controls enabled now; priceText is the
    // form's price (some interlocks follow it).
    CAlgoOeValues Values(const QString& priceText) const;
    // The controls read back into the panel's values, as its data exchange does: the first number
    // field whose text is no number is reported ("Enter a number.", the focus on it) unless report
    // is false, and it and the fields read after it keep their earlier values.
    CAlgoOeValues Exchange(const QString& priceText, bool report);
    void SetValues(const CAlgoOeValues& values);

    // The strategy's defaults record in and out; Save writes the record's line too.
    void LoadDefaults();
    void SaveDefaults();
    // The order being changed (and its parameter record, when the cache holds one).
    void LoadOrder(const COrderUpdateItem& order);
    // Checks the values (the first failure shown, the focus on its control), then puts them
    // into the order. False: refused.
    bool Validate(const COrderMsg* order, const QString& priceText);
    void Apply(COrderMsg& order, const QString& priceText);

    // The list words as shown and back: a word without a text of its own shows as itself.
    static QString WordText(const QString& code);
    static QString WordCode(const QString& text, const QStringList& codes);
    // The label of a control of the panel's template.
    QString LabelOf(const AlgoOeControl& control) const;

    // A child of the window's form: Enter and Escape are the window's, never the panel's end.
    void OnOK() override {}
    void OnCancel() override {}

    // The form's price changed: the fields that follow it are enabled again.
    void PriceChanged(const QString& priceText);
    // A click on the spin of field id (delta +1 the up arrow): the field one step on. False when
    // the field has no spin or is off.
    bool StepField(int id, int delta);

protected:
    bool OnInitDialog() override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Up and Down in a list that holds a quantity edit step its number.
    bool PreTranslateMessage(MSG* pMsg) override;

private:
    CDialogTemplate BuildTemplate() const;
    void ShowValues();
    void ShowEnabled();
    // The number fields that read 0 are shown empty (the few that show "0" aside).
    void ClearZeroEdits();
    void OnListChanged(int id);

    CAlgoOeValues m_values;
    QSet<int> m_shown;               // the template's controls, laid out
    QHash<int, QStringList> m_codes; // each list's items as codes
    double m_priceInc = 0.01;
    std::unique_ptr<PageUtil::CPlacedControls> m_placed; // the decimal edits
    // A send reads the panel twice (the order built, then checked): its number message shows once.
    bool m_exchangeReported = false;
};

// The five panel classes, one per broker table.
class CAlgoStratDlg final : public CAlgoOePanelDlg {
    using CAlgoOePanelDlg::CAlgoOePanelDlg;
};
class CAlgoCtdlDlg final : public CAlgoOePanelDlg {
    using CAlgoOePanelDlg::CAlgoOePanelDlg;
};
class CAlgoCpDlg final : public CAlgoOePanelDlg {
    using CAlgoOePanelDlg::CAlgoOePanelDlg;
};
class CAlgoItgDlg final : public CAlgoOePanelDlg {
    using CAlgoOePanelDlg::CAlgoOePanelDlg;
};
class CAlgoLimeDlg final : public CAlgoOePanelDlg {
    using CAlgoOePanelDlg::CAlgoOePanelDlg;
};

// The panel of the broker's class for its strategy; null when the strategy has no template.
std::unique_ptr<CAlgoOePanelDlg> MakeAlgoOePanel(const QString& broker, const QString& strategy, bool changing);
