#pragma once

#include "platform/db/connection.h"
#include "platform/widgets/deferred_window.h"

#include <QDialog>
#include <QList>
#include <functional>

class QFormLayout;
namespace db {
class Dataset;
}
namespace ui {
class CurrencyEdit;
class PickList;
} // namespace ui
class QLineEdit;
class QPushButton;
struct Refusal;

// A field of digits only (a count); leaving it empty puts 1 into it.
void AcceptCountOnly(QLineEdit* edit);

// Runs database work for a settings command; a failure is shown with the
// database's message and gives false, leaving the window as it was.
bool RunShowingErrors(const std::function<void()>& work);

// The building pick list of the floor and room editors: names carrying their
// codes, the first selected; with a code, that building selected (none when it
// is not listed). Throws db::DbError.
void FillBuildings(ui::PickList* list);
void FillBuildings(ui::PickList* list, const QString& code);
// A dictionary's entries in entry order, through the scratch dataset. Throws db::DbError.
void FillFromDictionary(ui::PickList* list, const QString& table);

// The shape every editor of the settings window shares: fields in tab order with
// their labels, "确定" (BitBtn1) saves, "取消" (BitBtn2) closes, Enter moves on,
// fixed size with a close box only. AddMode says whether the save inserts.
// The fields and buttons are built on first use: an editor adds its own fields in
// buildControls(), after the base's.
class SettingsEditor : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    bool AddMode = false;

    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

signals:
    // A save went through (`added`: it inserted), before the editor closes: the
    // settings window reloads the lists it shows.
    void Saved(bool added);

public slots:
    virtual void BitBtn1Click() = 0;
    void BitBtn2Click();

protected:
    SettingsEditor(const QString& name, const QString& caption, QWidget* parent);
    // The layout and the two buttons; the editor's fields follow.
    void buildControls() override;

    // Adds a field (in tab order) named as the system names it, labelled unless the label is empty.
    template <class Field>
    Field* addField(const QString& label, const QString& name)
    {
        auto* field = new Field(this);
        field->setObjectName(name);
        addRow(label, field);
        return field;
    }
    void addRow(const QString& label, QWidget* field);
    QFormLayout* form() const { return form_; }

    // The checks of a save. Each shows its message with the error icon, puts the
    // focus on the field and gives false when the save must stop.
    bool refuse(const QString& text, QWidget* field);
    bool refuse(const Refusal& refusal, QWidget* field);
    bool required(QLineEdit* edit, const QString& message);
    // The code is not stored yet: `sql` selects the rows holding :`param`.
    bool unused(const QString& sql, const QString& param, const QString& value, const QString& message, QWidget* field);

    static db::Connection& connection();

private:
    QFormLayout* form_ = nullptr;
    QList<QWidget*> fields_;
};

// An editor of a priced item keyed by [编码]: Edit1 the code, Edit2 the name, the
// fields of the kind, then CurrencyEdit1 the amount and Edit3 the remark.
class FeeItemEditor : public SettingsEditor {
    Q_OBJECT
public:
    QLineEdit* Edit1 = nullptr; // 编码, the key
    QLineEdit* Edit2 = nullptr; // 项目 or 名称
    ui::CurrencyEdit* CurrencyEdit1 = nullptr;
    QLineEdit* Edit3 = nullptr; // 说明

protected:
    FeeItemEditor(const QString& name, const QString& caption, const QString& nameLabel, QWidget* parent);
    // The code and the name; the kind's fields follow.
    void buildControls() override;
    // The last two fields, after those of the kind.
    void addAmountAndRemark(const QString& amountLabel);

    bool codeAndNameGiven();
    // Add: the fields emptied, the amount 0, the code editable.
    void prepareNew();
    // Modify: the row's code (fixed), name, amount and remark.
    void prepareRow(const db::Dataset& row, const QString& nameField, const QString& amountField);
    // Params :bm and :sm, plus the kind's own; adding refuses a code already in `table`.
    // Then tells it is saved and closes.
    void store(const QString& table, const QString& insertSql, const QString& updateSql, db::Params params);

private:
    QString nameLabel_;
};
