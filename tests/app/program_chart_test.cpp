#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Finished {
    int code = -1;
    QString output;
};

// Starts the program by its name alone, found through PATH, from another folder, as a
// desktop's menu or a shell starts it.
Finished runByName(const QString& programFolder, const QString& name)
{
    QTemporaryDir elsewhere;
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), programFolder + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(env);
    run.setWorkingDirectory(elsewhere.path());
    run.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec ") + name});
    if (!run.waitForFinished(60000))
        return {};
    return {run.exitCode(), QString::fromLocal8Bit(run.readAllStandardOutput()).trimmed()};
}

// A program folder of its own with the program in it, and the chart module when asked.
struct ProgramFolder {
    QTemporaryDir folder;
    const QString name = QStringLiteral("wexar-chart");

    explicit ProgramFolder(bool withModule)
    {
        EXPECT_TRUE(QFile::copy(QStringLiteral(WEXAR_PROGRAM_CHART), folder.filePath(name)));
        if (withModule) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(WEXAR_CHART_MODULE), folder.filePath(QStringLiteral("libwex_piechart.so"))));
        }
    }
};

// The programs link the widgets' code in, so the chart module is looked for beside the
// program itself, not beside a library or the folder it was started from.
TEST(ProgramChart, AProgramStartedByNameFromAnotherFolderFindsTheChartModuleBesideIt)
{
    const ProgramFolder program(true);
    const Finished run = runByName(program.folder.path(), program.name);
    EXPECT_EQ(run.output.toStdString(), "chart");
    EXPECT_EQ(run.code, 0);
}

TEST(ProgramChart, WithoutTheModuleBesideItTheProgramGivesTheReason)
{
    const ProgramFolder program(false);
    const Finished run = runByName(program.folder.path(), program.name);
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.output.contains(QDir(program.folder.path()).filePath(QStringLiteral("libwex_piechart.so"))))
        << run.output.toStdString();
}

} // namespace
