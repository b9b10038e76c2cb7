#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QTemporaryDir>

// A fresh database from the schema in a temporary folder, open on `connection`.
class TestDatabase {
public:
    static inline const QByteArray kKey = "test-key-0123";
    static inline const QString kSuperUserPassword = QStringLiteral("admin-pass");

    TestDatabase();
    QString folder() const { return dir_.path() + QLatin1Char('/'); }
    QString path() const { return folder() + QStringLiteral("data/wex.pvd"); }

    db::Connection connection;

    // Plain SQL for fixtures and checks.
    int exec(const QString& sql, const db::Params& params = {}) { return connection.execute(sql, params); }
    QVariant scalar(const QString& sql, const db::Params& params = {}) { return connection.scalar(sql, params); }
    int count(const QString& table) { return scalar(QStringLiteral("select count(*) from ") + table).toInt(); }

private:
    QTemporaryDir dir_;
};
