#pragma once

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "tests/support/previews.h"

#include <QTemporaryDir>

// A table [行] ([序号], [名称], [金额]) in a database of its own, and a dataset over it in [序号] order.
class ReportRows {
public:
    ReportRows()
    {
        const QString path = dir_.path() + QStringLiteral("/rows.db");
        db::Connection::create(path, "k");
        connection.open(path, "k");
        connection.execute(QStringLiteral("create table [行] ([序号] INTEGER, [名称] TEXT, [金额] REAL)"));
        dataset.setSql(QStringLiteral("select * from [行] order by [序号]"));
    }

    // Rows "第001行" … with the amount each, then opens the dataset.
    void fill(int count, double amount = 1.5)
    {
        db::Transaction transaction(connection);
        for (int i = 1; i <= count; ++i)
            connection.execute(QStringLiteral("insert into [行] values (:xh,:mc,:je)"),
                               {{"xh", i}, {"mc", name(i)}, {"je", amount}});
        transaction.commit();
        dataset.open();
    }
    static QString name(int i) { return QStringLiteral("第%1行").arg(i, 3, 10, QLatin1Char('0')); }

private:
    QTemporaryDir dir_;

public:
    db::Connection connection;
    db::Dataset dataset{&connection};
};
