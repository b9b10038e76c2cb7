#pragma once

#include "common/xzlr.h"
#include "tests/common/recordlist_fixture.h"

#include <QDialog>
#include <functional>

// The running program (2024-05-17 09:30) with two residents a record can belong
// to: 张三 (010001, 入住, nurse 李护理) and 李四 (010002, 试住, nurse 王护理).
class RecordWindowsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        addResident("010001", "入住", 2, "张三", "李护理");
        addResident("010002", "试住", 1, "李四", "王护理");
    }

    void addResident(const char* contract, const char* state, int order, const char* name, const char* nurse)
    {
        database.exec("insert into [老人信息] ([合同号],[状态],[顺序],[姓名],[护理员]) values (:h,:z,:s,:x,:n)",
                      {{"h", contract},
                       {"z", QString::fromUtf8(state)},
                       {"s", order},
                       {"x", QString::fromUtf8(name)},
                       {"n", QString::fromUtf8(nurse)}});
    }

    // Runs `inEditor` while `editor` is on show; the picker, when opened from
    // it, picks the resident named `pick` (among every state it offers).
    void whileShown(QDialog* editor, const std::function<void()>& inEditor, const QString& pick = {})
    {
        script.onModal = [editor, inEditor, pick](QDialog* dialog) {
            if (dialog == xzlrForm) {
                wexarDMForm->ADODS_xzlr.setFiltered(false);
                if (wexarDMForm->ADODS_xzlr.locate(QStringLiteral("姓名"), pick))
                    xzlrForm->DBGrid1DblClick();
            } else if (dialog == editor) {
                inEditor();
            }
            return dialog->result();
        };
    }

    // One column of the rows a dataset shows, in its order.
    static QStringList listed(const db::Dataset& dataset, const char* field)
    {
        QStringList out;
        for (int row = 0; dataset.isOpen() && row < dataset.recordCount(); ++row)
            out.append(dataset.valueAt(row, QString::fromUtf8(field)).toString());
        return out;
    }

    // Rows of a statement as "a|b|c" lines; amounts with two decimals, Null as "<null>".
    QStringList rows(const QString& sql)
    {
        db::Dataset query(&database.connection);
        query.setSql(sql);
        query.open();
        QStringList lines;
        for (int r = 0; r < query.recordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < query.fieldCount(); ++c) {
                const QVariant v = query.valueAt(r, c);
                cells.append(v.isNull()                        ? QStringLiteral("<null>")
                             : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2)
                                                               : v.toString());
            }
            lines.append(cells.join('|'));
        }
        return lines;
    }
};
