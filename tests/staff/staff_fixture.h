/*
 * Gives the staff tests a running program with five employees and the means to drive its windows
 * and read back the results. SetUp starts the program and fills the table, then open triggers a
 * menu command and routes each dialog shown to the test's own code. Afterwards, or while the
 * window is up, rows reads the database directly and column reads a list the program has loaded.
 */
#pragma once

#include "tests/residents/recordlist_fixture.h"

#include <QAbstractButton>
#include <QDialog>
#include <functional>

// The running program with a few employees; windows are driven while the
// scripted seam shows them.
class StaffTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        employee("在职", "王芳", "女", "1965-03-02", "护理部");
        employee("在职", "王强", "男", "1970-05-20", "护理部");
        employee("离职", "王丽", "女", "1972-01-01", "后勤部");
        employee("在职", "O'Neil", "女", nullptr, "后勤部");
        employee("试用", "张伟", "男", "1990-05-09", "");
    }
    // The values are bound, so O'Neil needs no escaping. A null birth date is bound as an empty
    // QVariant and stored as NULL; the other text arguments must not be null in that sense, as
    // only this one is tested for it.
    void employee(const char* state, const char* name, const char* sex, const char* born, const char* department)
    {
        database.exec(QStringLiteral("insert into [员工信息] ([状态],[姓名],[性别],[出生日期],[入职日期],[部门],[婚姻]) "
                                     "values (:zt,:xm,:xb,:csrq,'2020-01-01',:bm,'已婚')"),
                      {{QStringLiteral("zt"), QString::fromUtf8(state)}, {QStringLiteral("xm"), QString::fromUtf8(name)},
                       {QStringLiteral("xb"), QString::fromUtf8(sex)},
                       {QStringLiteral("csrq"), born ? QVariant(QString::fromLatin1(born)) : QVariant()},
                       {QStringLiteral("bm"), QString::fromUtf8(department)}});
    }
    // Runs the menu command; `whileShown` acts on the list while it is on show and
    // `onEditor` on any other dialog shown from it.
    void open(const char* command, QDialog* list, std::function<void()> whileShown)
    {
        // onEditor is looked up when a dialog appears, not when open is called, so a test can set
        // or replace it inside whileShown.
        script.onModal = [this, list, whileShown](QDialog* dialog) {
            if (dialog == list)
                whileShown();
            else if (onEditor)
                onEditor(dialog);
            return dialog->result();
        };
        mainForm->MenuItem(QString::fromLatin1(command))->trigger();
    }
    QStringList rows(const QString& sql)
    {
        QStringList out;
        db::Dataset data(&wexarDMForm->mainADOC);
        data.setSql(sql);
        data.open();
        for (; !data.eof(); data.next()) {
            QStringList fields;
            for (int i = 0; i < data.fieldCount(); ++i)
                fields.append(data.value(i).isNull() ? QStringLiteral("NULL") : data.value(i).toString());
            // NULL is spelled out so that it differs from empty text: a row with no date and an
            // empty department reads NULL| and not just a bar.
            out.append(fields.join(QLatin1Char('|')));
        }
        return out;
    }
    // Unlike rows, this turns a null field into empty text. Duplicates and the list's own order
    // are kept.
    static QStringList column(db::Dataset& list, const char* field)
    {
        QStringList out;
        for (int row = 0; row < list.recordCount(); ++row)
            out.append(list.valueAt(row, QString::fromUtf8(field)).toString());
        return out;
    }
    // While this is unset, dialogs other than the list return their own result untouched.
    std::function<void(QDialog*)> onEditor;
};
