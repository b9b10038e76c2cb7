// The arrears list rebuilt at log-in, beside a pass that reads the same rows
// with one statement per table and writes the same number of rows.

#include "bench/bench_home.h"
#include "fees/arrears.h"

#include <QCoreApplication>

namespace {

// Times the arrears rebuild and a baseline on the same home, whose size is the benchmark argument.
// The home is built on first use, before the timed loop, so its construction is not measured. Both
// report their row count as a counter, which shows that they are compared at equal output.
void BM_RebuildArrearsList(benchmark::State& state)
{
    db::Connection& c = bench::Home::ofSize(int(state.range(0))).connection;
    int rows = 0;
    for (auto _ : state)
        rows = fees::RebuildArrearsList(c, 3);
    state.counters["rows"] = rows;
}

// Steps through the whole result and tests each column, so the values are fetched and not just the
// rows; the count of non-null values gives the caller a result to keep alive.
qint64 readAll(db::Connection& c, const QString& sql)
{
    db::Statement& st = c.statement(sql);
    st.bindAll({});
    qint64 values = 0;
    while (st.step()) {
        for (int i = 0; i < st.columnCount(); ++i)
            values += st.columnValue(i).isNull() ? 0 : 1;
    }
    st.reset();
    return values;
}

// What the rebuild reads and writes, each table in one statement.
void BM_RebuildArrearsBaseline(benchmark::State& state)
{
    db::Connection& c = bench::Home::ofSize(int(state.range(0))).connection;
    // Run once outside the timing, to learn how many rows each pass must insert.
    const int rows = fees::RebuildArrearsList(c, 3);
    for (auto _ : state) {
        // One transaction around the delete and the inserts, so a pass pays for a single commit.
        db::Transaction t(c);
        qint64 values = readAll(c, QStringLiteral("select * from [阶段费用信息] order by [编码]"));
        c.execute(QStringLiteral("delete from [老人欠费清单]"));
        values += readAll(c, QStringLiteral("select * from [老人信息] where [状态]='入住' or [状态]='请假' order by [合同号]"));
        values += readAll(c, QStringLiteral("select * from [老人缴费明细] where [状态]='挂账' order by [合同号],[编号]"));
        values += readAll(c, QStringLiteral("select [合同号],[费用名称] from [老人缴费明细] where [费用名称] in "
                                            "(select [名称] from [阶段费用信息])"));
        // Each resident has two services open in the last month, so a home of 500 gives 1000 rows
        // here.
        values += readAll(c, QStringLiteral("select [服务日期],[老人],[服务项目],[金额],[说明] from [老人特殊服务] "
                                            "where [状态]='新增' order by [合同号],[服务日期]"));
        values += readAll(c, QStringLiteral("select [老人],[楼宇],[房间],[报假日期],[销假日期],[天数],[说明] from [老人请假] "
                                            "where [状态]='已销假' order by [合同号],[报假日期]"));
        db::Statement& append =
            c.statement(QStringLiteral("insert into [老人欠费清单] values(:xh,:hth,:lr,:xb,:ly,:fj,:cw,:qfje,:sm)"));
        // Filler rows: only their number follows the rebuild. Row 1 gets contract 010002 whether
        // or not that resident owes anything.
        for (int i = 1; i <= rows; ++i) {
            append.bindAll({{QStringLiteral("xh"), i},
                            {QStringLiteral("hth"), bench::contractOf(i)},
                            {QStringLiteral("lr"), bench::nameOf(i)},
                            {QStringLiteral("xb"), QStringLiteral("男")},
                            {QStringLiteral("ly"), QStringLiteral("一号楼")},
                            {QStringLiteral("fj"), QStringLiteral("101")},
                            {QStringLiteral("cw"), QStringLiteral("1")},
                            {QStringLiteral("qfje"), 2000.0},
                            {QStringLiteral("sm"), QStringLiteral("从2012年01月份至今2个月入住费")}});
            while (append.step()) {
            }
        }
        append.reset();
        t.commit();
        benchmark::DoNotOptimize(values);
    }
    state.counters["rows"] = rows;
}

void sizes(benchmark::internal::Benchmark* b)
{
    // Three sizes show how the time grows with the home; with nine repetitions each, one benchmark
    // makes 27.
    b->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
    bench::spread(b);
}

BENCHMARK(BM_RebuildArrearsBaseline)->Apply(sizes);
BENCHMARK(BM_RebuildArrearsList)->Apply(sizes);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
