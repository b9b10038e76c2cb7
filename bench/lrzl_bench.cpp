// The resident list over 5,000 residents: opening it, and a "条件查询" with five
// conditions, beside reading the same rows with one plain statement.

#include "bench/bench_home.h"
#include "homedata/database_file.h"
#include "homedata/wexardm.h"
#include "platform/db/connection.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/picklist.h"
#include "residents/lrxxreport.h"
#include "residents/lrzl.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kResidents = 5000;

class Home : public bench::EmptyDatabase {
public:
    Home()
    {
        // Read with the same index as orders, so the two arrays must stay in step: i % 4 gives 入住
        // with 2 twice, 请假 with 3 and 退住 with 5, which makes 2,500, 1,250 and 1,250 residents.
        const QString states[] = {QStringLiteral("入住"), QStringLiteral("入住"), QStringLiteral("请假"), QStringLiteral("退住")};
        const int orders[] = {2, 2, 3, 5};
        db::Transaction t(dm.mainADOC);
        // Every value follows from i, so each run has the same rows. Resident 4999 gets contract
        // number 014999, 退住, 女, admission on 2020-06-22 (day 4999 % 3000 = 1999), carer 39 and
        // room 100 + 4999 / 4 = 1349; four residents share a room.
        for (int i = 0; i < kResidents; ++i)
            dm.mainADOC.execute(
                QStringLiteral("insert into [老人信息] ([合同号],[状态],[顺序],[姓名],[性别],[入住日期],[护理级别],[护理员],"
                               "[房间],[户籍],[老人亲属]) values(:hth,:zt,:sx,:xm,:xb,:rzrq,:hljb,:hly,:fj,:hj,:lrqs)"),
                {{QStringLiteral("hth"), QStringLiteral("%1").arg(10000 + i, 6, 10, QLatin1Char('0'))},
                 {QStringLiteral("zt"), states[i % 4]},
                 {QStringLiteral("sx"), orders[i % 4]},
                 {QStringLiteral("xm"), QStringLiteral("老人%1").arg(i)},
                 {QStringLiteral("xb"), i % 2 ? QStringLiteral("女") : QStringLiteral("男")},
                 {QStringLiteral("rzrq"), QDate(2015, 1, 1).addDays(i % 3000).toString(QStringLiteral("yyyy-MM-dd"))},
                 {QStringLiteral("hljb"), QStringLiteral("一级")},
                 {QStringLiteral("hly"), QStringLiteral("护理员%1").arg(i % 40)},
                 {QStringLiteral("fj"), QString::number(100 + i / 4)},
                 {QStringLiteral("hj"), QStringLiteral("北京市")},
                 {QStringLiteral("lrqs"), QStringLiteral("亲属%1").arg(i)}});
        t.commit();
        report = std::make_unique<TlrxxreportForm>();
        lrxxreportForm = report.get();
        form = std::make_unique<TlrzlForm>();
        lrzlForm = form.get();
    }

    // Declared before the form and so destroyed after it; both go before the database of the base
    // class.
    std::unique_ptr<TlrxxreportForm> report;
    std::unique_ptr<TlrzlForm> form;
};

Home& home() { return bench::once<Home>(); }

void BM_OpenTheList(benchmark::State& state)
{
    Home& h = home();
    for (auto _ : state) {
        // The same form is opened again in each pass, so constructing it is not timed.
        h.form->OpenFromMenu(true);
        benchmark::DoNotOptimize(h.dm.ADODS_lrxx.recordCount());
    }
}

// 状态, 性别, name, admitted from, admitted to.
void BM_QueryWithFiveConditions(benchmark::State& state)
{
    Home& h = home();
    h.form->OpenFromMenu(true);
    h.form->FilterList(QStringLiteral("ComboBox1"))->selectText(QStringLiteral("入住"));
    // 女 goes to odd i and 入住 to i % 4 of 0 or 1, so the two together leave i % 4 = 1: 1,250
    // residents before the name and the dates narrow them further.
    h.form->FilterList(QStringLiteral("ComboBox2"))->selectText(QStringLiteral("女"));
    h.form->FilterEdit(QStringLiteral("Edit1"))->setText(QStringLiteral("老人1"));
    // The admission days run from 0 to 2999, up to 2023-03-19. This date is day 151 and the one
    // below day 2191, so each limit cuts off rows at its own end.
    h.form->FilterDate(QStringLiteral("DateEdit1"))->setText(QStringLiteral("2015-06-01"));
    h.form->FilterDate(QStringLiteral("DateEdit2"))->setText(QStringLiteral("2020-12-31"));
    for (auto _ : state) {
        // The fields keep their values between passes, so each click asks the same query.
        h.form->QueryClick();
        benchmark::DoNotOptimize(h.dm.ADODS_lrxx.recordCount());
    }
    state.counters["rows"] = h.dm.ADODS_lrxx.recordCount();
}

// Baseline: the same rows of 49 columns read with one plain statement.
void BM_BaselinePlainSelect(benchmark::State& state)
{
    Home& h = home();
    for (auto _ : state) {
        db::Dataset plain(&h.dm.mainADOC);
        // Without a where clause all 5,000 rows are read; sorting by 顺序 first puts 入住 (2) ahead of
        // 请假 (3) and 退住 (5).
        plain.setSql(QStringLiteral("select * from [老人信息] order by [顺序],[合同号]"));
        plain.open();
        benchmark::DoNotOptimize(plain.recordCount());
    }
}

BENCHMARK(BM_OpenTheList)->Unit(benchmark::kMillisecond)->Apply(bench::spread);
BENCHMARK(BM_QueryWithFiveConditions)->Unit(benchmark::kMillisecond)->Apply(bench::spread);
BENCHMARK(BM_BaselinePlainSelect)->Unit(benchmark::kMillisecond)->Apply(bench::spread);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets cannot be made without an application, and the first benchmark to call home() builds
    // the forms.
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
