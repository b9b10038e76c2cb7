/*
 * Gives the goods tests a running program with three goods in the store, and helpers that read the
 * stock and the movement documents straight from the database. SetUp must run before a helper is
 * used, since it starts the program and fills the goods table.
 */
#pragma once

#include "tests/residents/recordlist_fixture.h"

// The running program with a few goods in the store.
class StoreTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        item("A01", "毛巾", "大号", "条", 5, 2.5, 4);
        item("B12", "牙刷", "软毛", "支", 10, 1, 1.5);
        item("C03", "香皂", "X12", "块", 0, 3, 4.5);
    }
    void item(const char* code, const char* name, const char* model, const char* unit, double stock, double buying,
              double selling)
    {
        // The insert names no columns, so the nine values have to follow the column order of the
        // table; the last two are left as empty text.
        database.exec(QStringLiteral("insert into [商品信息] values (:spbh,:spmc,:ggxh,:dw,:kcsl,:ysjj,:yscj,'','')"),
                      {{QStringLiteral("spbh"), QString::fromUtf8(code)}, {QStringLiteral("spmc"), QString::fromUtf8(name)},
                       {QStringLiteral("ggxh"), QString::fromUtf8(model)}, {QStringLiteral("dw"), QString::fromUtf8(unit)},
                       {QStringLiteral("kcsl"), stock}, {QStringLiteral("ysjj"), buying}, {QStringLiteral("yscj"), selling}});
    }
    double stockOf(const char* code)
    {
        return database.scalar(QStringLiteral("select [库存数量] from [商品信息] where [商品编号]=:spbh"),
                               {{QStringLiteral("spbh"), QString::fromUtf8(code)}})
            .toDouble();
    }
    // Rows come in the order of 编号. Counting starts at 1, so the first column is left out of the
    // joined text, and a null field shows as nothing between two bars.
    QStringList documents()
    {
        QStringList out;
        db::Dataset rows(&wexarDMForm->mainADOC);
        rows.setSql(QStringLiteral("select * from [商品进退单] order by [编号]"));
        rows.open();
        for (; !rows.eof(); rows.next()) {
            QStringList fields;
            for (int i = 1; i < rows.fieldCount(); ++i)
                fields.append(rows.value(i).toString());
            out.append(fields.join(QLatin1Char('|')));
        }
        return out;
    }
};
