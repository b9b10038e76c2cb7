#pragma once

#include "app/wexardm.h"
#include "platform/widgets/dbgrid.h"
#include "residents/recordlist.h"

#include <QDialog>
#include <QList>
#include <QSize>
#include <QString>

class ListReport;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ui {
class DateEdit;
class PickList;
} // namespace ui

// A record list window: the records of one data-module query for a date range,
// narrowed by a filter panel, with the tool bar add, modify, delete, print and
// exit. A window declares what it lists in a Description and overrides
// ShowEditor (and Report, and DeleteCurrent where it deletes otherwise):
//
//   d.dataset = &TwexarDMForm::ADOQ_lrtsfw;  d.dateCaption = "服务日期：";
//   d.filters = {FilterField::text("Edit1", "老人姓名：", "老人"),
//                FilterField::list("ComboBox1", "状态：", "状态", "所有状态").withItems({...}).atOnce()};
//   d.columns = {GridColumn::hide(), GridColumn::hide(), 70, ...};
//   d.addCaption = "服务";  d.noun = "特殊服务";  d.recordWord = "服务记录";  d.settledLock = true;
//
// Its menu command calls ShowFromMenu() after the command's own permission check.
class RecordListForm : public QDialog {
    Q_OBJECT
public:
    enum class Action { Add, Modify, Delete, Print, Exit };

    struct Description {
        QString name;    // the window's objectName, "tsfwForm"
        QString caption; // "特殊服务"
        QSize size{780, 480};
        db::Dataset TwexarDMForm::*dataset = nullptr;
        // The query's :time1/:time2 range and its date edits; false: a whole-table list.
        bool dateRange = true;
        records::DateForm dateForm = records::DateForm::Dates;
        QString dateCaption; // "服务日期："
        QList<records::FilterField> filters;
        QList<ui::GridColumn> columns;
        QString addCaption = QStringLiteral("增加");
        QList<Action> actions{Action::Add, Action::Modify, Action::Delete, Action::Print, Action::Exit};
        // The noun of the permission functions ("特殊服务"); empty: the window checks none.
        QString noun;
        QString recordWord;       // "服务记录", in the delete question and refusal
        bool settledLock = false; // rows in "已结算" cannot be deleted
    };

    explicit RecordListForm(const Description& description, QWidget* parent = nullptr);

    const Description& description() const { return description_; }
    db::Dataset& Dataset() const;

    // What the menu command does before it shows the window: the list opened
    // unfiltered for the current month (a whole-table list simply opened), the
    // table-driven lists refilled, every filter reset, the date edits set.
    void OpenFromMenu();
    // OpenFromMenu, then the window shown modally; a database error is shown instead.
    void ShowFromMenu();
    // After an editor's save: the list reopened for the date edits' range, its
    // filter still in force.
    void Requery();

    // Tool bar: add, modify, delete, print, exit (nullptr when the window lacks one).
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    // Filter panel (nullptr without a date range).
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QPushButton* BitBtn2 = nullptr; // "查询"
    ui::DBGrid* DBGrid1;

    // A filter field's control by its name ("Edit1", "ComboBox1"); nullptr when there is none.
    QLineEdit* FilterEdit(const QString& control) const;
    ui::PickList* FilterList(const QString& control) const;

public slots:
    void SpeedButton4Click(); // add
    void SpeedButton5Click(); // modify
    void SpeedButton6Click(); // delete
    void SpeedButton1Click(); // print
    void SpeedButton3Click(); // exit
    void BitBtn2Click();      // query
    void DBGrid1DblClick();

protected:
    // Prepares the window's editor (from the current row when modifying) and
    // shows it; called after the permission check, and for a modify only on a row.
    virtual void ShowEditor(bool adding);
    // Deletes the current row once the operator has confirmed.
    virtual void DeleteCurrent();
    // The report "打印" fills and previews; nullptr: nothing to print.
    virtual ListReport* Report() const;

    void done(int result) override;

private:
    QWidget* createToolBar();
    QWidget* createFilterPanel();
    QList<records::FilterInput> filterInputs() const;
    void filterListChosen(int field);
    bool permitted(const records::Permission& permission) const;
    bool hasRow() const;

    Description description_;
    QList<QWidget*> filterControls_; // in the order of description_.filters
};
