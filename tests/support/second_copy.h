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
    // Starts opening the file ahead, as start-up does; it ends without taking it
    // once its input is closed.
    bool startOpeningAhead(const QString& databaseFile, const QByteArray& key)
    {
        return start({QStringLiteral("end-opening"), databaseFile, QString::fromUtf8(key)});
    }
    // Closes its input: one opening ahead then ends as a program ends.
    void closeInput() { process_.closeWriteChannel(); }
    // Whether it has ended of itself, and without a crash, within the time.
    bool endedCleanly(int msecs)
    {
        return process_.waitForFinished(msecs) && process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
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
