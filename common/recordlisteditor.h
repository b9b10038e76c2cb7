#pragma once

#include "platform/widgets/deferred_window.h"

#include "platform/db/connection.h"
#include "platform/widgets/interaction.h"

#include <QDialog>
#include <QString>
#include <optional>

class QPushButton;
class QToolButton;
class RecordListForm;
enum class ResidentTab;

namespace db {
class Dataset;
}

// The editor of one record of a list window, also opened from the main window's
// resident page. Its opener hands it over with the fields below before every
// showing; "确定" checks the input, saves, refreshes the opener and closes.
// Enter moves to the next control (a memo keeps it for its new line). An editor
// overrides CheckInput, Save and ListWindow, and names its resident-page tab:
//
//   bool CheckInput() override { return !Edit1->text().trimmed().isEmpty() || Refuse(Edit1, "请选择服务老人！"); }
//   void Save() override { WriteRecord(insertSql, updateSql, {{"hth", ContractNo}, ...}); }
//   RecordListForm* ListWindow() const override { return tsfwForm; }
//   std::optional<ResidentTab> PageTab() const override { return ResidentTab::SpecialServices; }
class RecordEditor : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    // Who opened the editor, and so what its save refreshes.
    enum Caller { FromList = 1, FromResidentPage = 2 };

    explicit RecordEditor(QWidget* parent = nullptr);

    // True: the save inserts; False: it updates the row [编号] = RecordId.
    bool AddMode = false;
    int RecordId = 0;
    QString ContractNo; // [合同号] of the resident the record belongs to
    int CallerCode = 0;

    QPushButton* BitBtn1; // "确定"
    QPushButton* BitBtn2; // "取消"
    // The picker button (hint "选择老人") of an editor that chooses its resident; nullptr otherwise.
    QToolButton* SpeedButton1 = nullptr;

    // The hand-over of a new record: no row, the resident given (or none yet).
    void HandOverNew(const QString& contractNo, int callerCode);
    // The hand-over of the row the dataset stands on: its [编号] (0 when the table
    // has none) and [合同号]. With the settled lock, "确定" stays off on a row in "已结算".
    void HandOverRow(const db::Dataset& row, int callerCode, bool settledLock);

signals:
    // A save changed the records of the resident page's tab (PageTab) for the
    // resident: the page reopens it when it shows that resident.
    void ResidentTabChanged(ResidentTab tab, const QString& contractNo);

public slots:
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    // An editor builds its fields here, on first use; "确定" and "取消" exist before.
    void buildControls() override {}
    // Checks the input in the record kind's order; a failure shows its message,
    // focuses the control and returns false.
    virtual bool CheckInput() = 0;
    // Writes the record; the database's error is shown and the editor stays open.
    virtual void Save() = 0;
    // After the save: the list window reopened for its range (CallerCode 1), and
    // the record kind's tab of the resident page whenever the page shows the
    // record's resident; from the page (CallerCode 2) also RefreshResidentPage.
    virtual void RefreshCaller();
    virtual RecordListForm* ListWindow() const = 0;
    // The resident page's tab that lists this kind of record; none by default.
    virtual std::optional<ResidentTab> PageTab() const;
    // What else an editor opened from the page writes back there (labels, buttons).
    virtual void RefreshResidentPage();

    // The insert (AddMode) or the update, through the data module's scratch
    // query; an update that names :bh gets RecordId.
    void WriteRecord(const QString& insertSql, const QString& updateSql, const db::Params& values);
    // Shows the refusal, focuses the control and gives false for CheckInput to return.
    static bool Refuse(QWidget* control, const QString& text, ui::Icon icon = ui::Icon::Warning);
    // The picker button, placed by the editor's layout.
    QToolButton* CreatePickerButton();
    // "确定" and "取消" in a row, for the editor's layout.
    QWidget* ButtonRow();
};
