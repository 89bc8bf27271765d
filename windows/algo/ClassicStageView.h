#pragma once
// CAoeStagedView: the classic algo window's stage: parent orders being prepared, one row each,
// made by Create (splits or a template), dropped from the order desk or put back by a broker's
// reject; edited in place, sent when checked. The stage is kept in "$JuxAoe.dat" after every
// change, so that no staged row is lost.
#include <QList>
#include <QString>

#include "core/trading/StagedOrder.h"
#include "windows/algo/ClassicDefaults.h"
#include "windows/algo/ClassicPane.h"
#include "windows/algo/ClassicStaged.h"

class QMimeData;

class CAoeStagedView : public CAoePane {
public:
    static const QString StagedFile;

    explicit CAoeStagedView(CAoeFrame& frame);

    struct Settings {
        CAoeOrderDefaults defaults;
        bool slices = false;
        bool verifyQty = true;
        bool saveStage = false;
        QString templatePath;
        int splitType = 0;
        bool extraFields = false;
        QString importFile;
        bool mleuGtc = false;
    } m_settings;
    // The defaults of imported rows, as the import dialog last took them.
    CAoeOrderDefaults m_importDefaults;

    int AddRowFromRecord(const CStagedOrder& order, const CAoeTemplateTarget* target = nullptr);
    // A row of Create's splits or of an import line, the defaults given: a number neither gives shows
    // empty, the counters that start at zero "0".
    int AddNewRow(const CStagedOrder& order, const CAoeOrderDefaults& defaults);
    bool RowToRecord(int row, CStagedOrder& order, qint64 total) const;
    int AddRowFromOrderMsg(const COrderMsg& order);
    void OnOrderReply(COrderMsg& order);
    void ApplyDefaultsToRow(int row);
    void RefreshDestinationLists();
    // Splits of a total: count rows of side and symbol with the defaults.
    void StageSplits(const QString& side, const QString& sym, qint32 total, int count);
    // A template's rows for side, symbol and total; false when the file cannot be read.
    bool StageTemplate(const QString& path, const QString& side, const QString& sym, qint32 total);

    // ---- files
    bool LoadStagedFile();
    // The stage into a file; with a total above 0 each line carries its share of it (a template).
    bool SaveStagedFile(const QString& path = StagedFile, qint64 total = 0);
    QList<CStagedOrder> Records(qint64 total = 0) const;

    // ---- commands
    void CreateOrders();
    // "Save as Template...": the stage into a file the trader names, each row its share of the total.
    void SaveTemplate();
    // "Import File...": the import dialog, then its file.
    void ImportFile();
    // The lines of an import file as rows (with the template applied to each when applyTemplate);
    // false when the file could not be read whole (the rows before the failing line stay).
    bool ImportLines(const QString& path, bool applyTemplate);
    void DeleteSelected();
    void DeleteAll();
    // Asks, sends the checked rows; the number of rows not sent.
    int SendSelected();
    enum class SendResult { Sent, Refused, RoadRefused };
    SendResult SendRow(int row);
    // A drop of desk lines; true when it staged them.
    bool DropData(const QMimeData& data);
    bool CanRun(UINT id) const override;

    void OnInitialUpdate() override;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnEndEdit(int row, int id) override;
    void BeforeColumns() override;
    void AfterColumns() override;
    bool OnPaneEvent(QObject* target, QEvent* e) override;

private:
    int AddRecordRow(const CStagedOrder& order,
                     const std::function<QString(const ClassicColumns::Def&, qint64& time)>& cellText);
    void Changed();
    QSet<QString> Symbols(int fromRow) const;
    QList<CStagedOrder> m_kept; // across a column rebuild
};
