#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// Another process working on a test's database (tests/helpers/second_copy.cpp),
// running from start() until this object goes.
class SecondCopy {
public:
    ~SecondCopy()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(2000))
            process_.kill();
        process_.waitForFinished(2000);
    }

    // Holds the program's session lock on the file, as another running copy.
    bool holdSession(const QString& databaseFile) { return start({QStringLiteral("session"), databaseFile}); }
    // Keeps committing two-row transactions into tables [a] and [b].
    bool keepWriting(const QString& databaseFile, const QByteArray& key)
    {
        return start({QStringLiteral("write"), databaseFile, QString::fromUtf8(key)});
    }

private:
    bool start(const QStringList& arguments)
    {
        process_.start(QStringLiteral(WEXAR_SECOND_COPY), arguments);
        if (!process_.waitForStarted(5000))
            return false;
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(10000))
                return false;
        return process_.readLine().trimmed() == "ready";
    }

    QProcess process_;
};
