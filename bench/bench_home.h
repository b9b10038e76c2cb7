// A care home of a given size for the benchmarks: residents with two years of
// history written month by month as the home writes it, so one resident's rows
// lie scattered among everybody's.
#pragma once

#include "bench/bench_key.h"
#include "homedata/database_file.h"
#include "homedata/wexardm.h"
#include "platform/db/connection.h"
#include "platform/system/clock.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace bench {

inline const QString kSuperUserPassword = QStringLiteral("bench-pass");
inline const QDate kToday(2012, 3, 20);
inline const QDate kFirstMonth(2010, 3, 1);
constexpr int kMonths = 24;
// Twelve monthly stage periods, April 2011 to March 2012.
inline const QDate kFirstStage(2011, 4, 1);

inline QString day(const QDate& d) { return sys::dateText(d); }
inline QString contractOf(int n) { return QStringLiteral("%1").arg(10001 + n, 6, 10, QLatin1Char('0')); }
inline QString nameOf(int n) { return QStringLiteral("老人%1").arg(n + 1, 5, 10, QLatin1Char('0')); }
inline QString stageName(const QDate& start) { return QStringLiteral("%1年%2月护理费").arg(start.year()).arg(start.month()); }

// Every benchmark reports min, median and max of its repetitions.
inline void spread(benchmark::internal::Benchmark* b)
{
    b->Repetitions(9)->ReportAggregatesOnly(true);
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    b->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

// Runs the benchmarks named on the command line, once the application exists.
// Their repetitions take turns in a random order unless the command line says
// otherwise, so a drift of a busy machine falls on a benchmark and its baseline alike.
inline int runBenchmarks(int argc, char** argv)
{
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    const auto given = [](const char* arg) { return std::strstr(arg, "--benchmark_enable_random_interleaving") == arg; };
    if (std::none_of(args.begin() + 1, args.end(), given))
        args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// A new database file with no records, in a folder of its own, the data module
// connected to it and installed as the program's.
class EmptyDatabase {
public:
    EmptyDatabase()
    {
        QDir().mkpath(dir_.path() + QStringLiteral("/data"));
        const QString path = dir_.path() + QStringLiteral("/data/wex.pvd");
        createDatabaseFile(path, kKey, kSuperUserPassword);
        dm.mainADOC.open(path, kKey);
        wexarDMForm = &dm;
    }

private:
    QTemporaryDir dir_; // outlives the connection

public:
    TwexarDMForm dm;
};

// The one object of its kind for the whole run, built on first use.
template <class T>
T& once()
{
    static std::unique_ptr<T> object;
    if (!object)
        object = std::make_unique<T>();
    return *object;
}

class Home {
public:
    explicit Home(int residents) : residents_(residents)
    {
        QDir().mkpath(dir_.path() + QStringLiteral("/data"));
        createDatabaseFile(path(), kKey, kSuperUserPassword);
        connection.open(path(), kKey);
        db::Transaction t(connection);
        addStagePeriods();
        for (int n = 0; n < residents_; ++n)
            addResident(n);
        addHistory();
        t.commit();
        connection.executeScript(QStringLiteral("analyze"));
        sys::setFixedNow(QDateTime(kToday, QTime(8, 0)));
    }

    // One home per size, built on first use and kept for the whole run.
    static Home& ofSize(int residents)
    {
        static std::map<int, std::unique_ptr<Home>> homes;
        std::unique_ptr<Home>& home = homes[residents];
        if (!home)
            home = std::make_unique<Home>(residents);
        sys::setFixedNow(QDateTime(kToday, QTime(8, 0)));
        return *home;
    }

    QString folder() const { return dir_.path() + QLatin1Char('/'); }
    QString path() const { return folder() + QStringLiteral("data/wex.pvd"); }
    int residents() const { return residents_; }

    db::Connection connection;

private:
    void addStagePeriods()
    {
        for (int i = 0; i < 12; ++i) {
            const QDate start = kFirstStage.addMonths(i);
            connection.execute(QStringLiteral("insert into [阶段费用信息] values(:bm,:mc,:qsrq,:jzrq,:fy,'')"),
                               {{"bm", QStringLiteral("J%1").arg(i + 1, 2, 10, QLatin1Char('0'))},
                                {"mc", stageName(start)},
                                {"qsrq", day(start)},
                                {"jzrq", day(start.addMonths(1).addDays(-1))},
                                {"fy", 100.0 + i}});
        }
    }

    void addResident(int n)
    {
        const bool onLeave = n % 10 == 9;
        const QDate paidUp = n % 5 == 0 ? QDate(2012, 1, 1) : QDate(2012, 3, 1);
        connection.execute(
            QStringLiteral("insert into [老人信息] ([合同号],[状态],[姓名],[性别],[入住日期],[楼宇],[房间],[床位],"
                           "[月费用],[日费用],[床位费],[最后缴费时间],[初始费],[顺序],[身份证号],[手机],[户籍]) "
                           "values(:hth,:zt,:xm,:xb,:rzrq,'一号楼',:fj,:cw,2000,66.67,500,:jfsj,1,:sx,:sfz,:sj,'本市')"),
            {{"hth", contractOf(n)},
             {"zt", onLeave ? QStringLiteral("请假") : QStringLiteral("入住")},
             {"xm", nameOf(n)},
             {"xb", n % 2 ? QStringLiteral("女") : QStringLiteral("男")},
             {"rzrq", day(QDate(2010, 2, 1 + n % 28))},
             {"fj", QString::number(100 + n / 4)},
             {"cw", QString::number(1 + n % 4)},
             {"jfsj", day(paidUp)},
             {"sx", onLeave ? 3 : 2},
             {"sfz", QStringLiteral("3701021940%1").arg(n, 8, 10, QLatin1Char('0'))},
             {"sj", QStringLiteral("139%1").arg(n, 8, 10, QLatin1Char('0'))}});
    }

    void addLedger(int n, const QDate& date, const QString& kind, const QString& state, double amount, const QString& text)
    {
        connection.execute(
            QStringLiteral("insert into [老人缴费明细] ([合同号],[缴费单号],[日期],[类型],[状态],[老人],[金额],[操作员],"
                           "[说明],[费用名称]) values(:hth,:jfdh,:rq,:lx,:zt,:lr,:je,'超级用户',:sm,:fymc)"),
            {{"hth", contractOf(n)},
             {"jfdh", date.toString(QStringLiteral("yyMMdd")) + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'))},
             {"rq", day(date)},
             {"lx", kind},
             {"zt", state},
             {"lr", nameOf(n)},
             {"je", amount},
             {"sm", text},
             {"fymc", text}});
    }

    void addService(int n, const QDate& date, bool open)
    {
        connection.execute(
            QStringLiteral("insert into [老人特殊服务] ([合同号],[服务日期],[老人],[状态],[服务项目],[金额],[说明]) "
                           "values(:hth,:fwrq,:lr,:zt,'理发',30,'')"),
            {{"hth", contractOf(n)},
             {"fwrq", day(date)},
             {"lr", nameOf(n)},
             {"zt", open ? QStringLiteral("新增") : QStringLiteral("已结算")}});
    }

    void addLeave(int n, const QDate& from, int days, bool returned)
    {
        connection.execute(QStringLiteral("insert into [老人请假] ([合同号],[老人],[状态],[报假日期],[销假日期],[天数],[天数1]) "
                                          "values(:hth,:lr,:zt,:bjrq,:xjrq,:ts,:ts1)"),
                           {{"hth", contractOf(n)},
                            {"lr", nameOf(n)},
                            {"zt", returned ? QStringLiteral("已销假") : QStringLiteral("已结算")},
                            {"bjrq", day(from)},
                            {"xjrq", day(from.addDays(days - 1))},
                            {"ts", QString::number(days)},
                            {"ts1", days}});
    }

    // A monthly payment (the last one on account for every third resident), the
    // stage fees paid but the last two, two special services a month (the last
    // two open), a leave every four months (the last one returned, not refunded).
    void addHistory()
    {
        for (int m = 0; m < kMonths; ++m) {
            const QDate month = kFirstMonth.addMonths(m);
            const bool lastMonth = m == kMonths - 1;
            const QString text = QStringLiteral("%1年%2月份入住费").arg(month.year()).arg(month.month());
            for (int n = 0; n < residents_; ++n) {
                addLedger(n, month, QStringLiteral("入住费"),
                          lastMonth && n % 3 == 0 ? QStringLiteral("挂账") : QStringLiteral("交款"), 2000, text);
                if (month >= kFirstStage && month < kFirstStage.addMonths(10))
                    addLedger(n, month, QStringLiteral("阶段性费用"), QStringLiteral("交款"), 100, stageName(month));
                addService(n, month.addDays(4), lastMonth);
                addService(n, month.addDays(19), lastMonth);
                if (m % 4 == 3)
                    addLeave(n, month.addDays(2), 5 + (n + m) % 10, lastMonth);
            }
        }
    }

    int residents_;
    QTemporaryDir dir_;
};

} // namespace bench
