// The payment detail query over a ledger of 100,000 lines: opening a month of
// about 5,000 lines, and narrowing it, beside reading the same rows plainly.

#include "bench/bench_home.h"
#include "fees/jfmxcx.h"
#include "fees/jfmxcxreport.h"
#include "homedata/database_file.h"
#include "homedata/wexardm.h"
#include "platform/db/connection.h"
#include "platform/system/clock.h"
#include "platform/widgets/picklist.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kLines = 100000;
// 600 days take 166 or 167 lines each: 100,000 = 166 * 600 + 400, so the first 400 days get one
// more. April 2024 is days 456 to 485, counted from 0, and holds 30 * 166 = 4,980 lines.
constexpr int kDays = 600; // about 5,000 lines a month
const QDate kFirstDay(2023, 1, 1);
// The ledger runs on to 2024-08-22, past this date, so the month is cut from its middle. The dates
// written out in BM_BaselinePlainSelect belong to this month and must move with it.
const QDate kToday(2024, 4, 30);

class Ledger : public bench::EmptyDatabase {
public:
    Ledger()
    {
        const QString kinds[] = {QStringLiteral("入住费"), QStringLiteral("特殊服务费"), QStringLiteral("阶段性费用")};
        const QString states[] = {QStringLiteral("交款"), QStringLiteral("交款"), QStringLiteral("挂账"), QStringLiteral("免除")};
        // One transaction for all the inserts, so the database does not commit 100,000 times.
        db::Transaction t(dm.mainADOC);
        for (int i = 0; i < kLines; ++i) {
            const QDate day = kFirstDay.addDays(i % kDays);
            dm.mainADOC.execute(
                QStringLiteral("insert into [老人缴费明细] ([合同号],[缴费单号],[日期],[类型],[状态],[老人],[金额],[操作员],"
                               "[说明]) values(:hth,:jfdh,:rq,:lx,:zt,:lr,:je,'超级用户',:sm)"),
                {{QStringLiteral("hth"), QStringLiteral("%1").arg(10000 + i % 800, 6, 10, QLatin1Char('0'))},
                 {QStringLiteral("jfdh"),
                  day.toString(QStringLiteral("yyMMdd")) + QStringLiteral("%1").arg(i / kDays, 4, 10, QLatin1Char('0'))},
                 {QStringLiteral("rq"), sys::dateText(day)},
                 {QStringLiteral("lx"), kinds[i % 3]},
                 {QStringLiteral("zt"), states[i % 4]},
                 {QStringLiteral("lr"), QStringLiteral("老人%1").arg(i % 800)},
                 {QStringLiteral("je"), 100.0 + i % 50},
                 {QStringLiteral("sm"), QStringLiteral("从2023年01月份至今1个月入住费")}});
        }
        t.commit();
        // Run after the commit, so that the planner's statistics cover the full table.
        dm.mainADOC.executeScript(QStringLiteral("analyze"));
        report = std::make_unique<TjfmxcxreportForm>();
        // The global pointer only borrows the form; the ledger owns it.
        jfmxcxreportForm = report.get();
        form = std::make_unique<TjfmxcxForm>();
        jfmxcxForm = form.get();
        // Set before any OpenFromMenu, so a month taken from this clock is April 2024 on whatever
        // day the bench runs.
        sys::setFixedNow(QDateTime(kToday, QTime(8, 0)));
    }

    std::unique_ptr<TjfmxcxreportForm> report;
    std::unique_ptr<TjfmxcxForm> form;
};

Ledger& ledger() { return bench::once<Ledger>(); }

void BM_OpenTheMonth(benchmark::State& state)
{
    Ledger& l = ledger();
    for (auto _ : state) {
        l.form->OpenFromMenu();
        benchmark::DoNotOptimize(l.dm.ADOQ_jfmxcx.recordCount());
    }
    state.counters["rows"] = l.dm.ADOQ_jfmxcx.recordCount();
}

// Name, kind and state applied by the query button over the month.
void BM_FilterTheMonth(benchmark::State& state)
{
    Ledger& l = ledger();
    // Opening the month is preparation here and stays outside the timed loop.
    l.form->OpenFromMenu();
    l.form->FilterEdit(QStringLiteral("Edit1"))->setText(QStringLiteral("老人4"));
    l.form->FilterList(QStringLiteral("ComboBox1"))->setCurrentIndex(2);
    l.form->FilterList(QStringLiteral("ComboBox2"))->setCurrentIndex(1);
    for (auto _ : state) {
        // Takes off the filter of the pass before, so each click starts from the whole month. Its
        // cost is part of the time measured.
        l.dm.ADOQ_jfmxcx.setFiltered(false);
        l.form->QueryClick();
        benchmark::DoNotOptimize(l.dm.ADOQ_jfmxcx.recordCount());
    }
    state.counters["rows"] = l.dm.ADOQ_jfmxcx.recordCount();
}

// Baseline: the month's rows read with one plain statement.
void BM_BaselinePlainSelect(benchmark::State& state)
{
    Ledger& l = ledger();
    for (auto _ : state) {
        int rows = 0;
        // A new dataset for each pass, so setting it up and binding the dates are timed along with
        // the reading.
        db::Dataset plain(&l.dm.mainADOC);
        plain.setSql(QStringLiteral("select * from [老人缴费明细] where [日期]>=:time1 and [日期]<=:time2 order by [缴费单号]"));
        plain.setParam(QStringLiteral("time1"), QStringLiteral("2024-04-01"));
        plain.setParam(QStringLiteral("time2"), QStringLiteral("2024-04-30"));
        plain.open();
        rows = plain.recordCount();
        benchmark::DoNotOptimize(rows);
    }
}

BENCHMARK(BM_OpenTheMonth)->Unit(benchmark::kMillisecond)->Apply(bench::spread);
BENCHMARK(BM_FilterTheMonth)->Unit(benchmark::kMillisecond)->Apply(bench::spread);
BENCHMARK(BM_BaselinePlainSelect)->Unit(benchmark::kMillisecond)->Apply(bench::spread);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
