// The monthly settlement list over a home of 2,000 residents with two years of
// history each: opening it, a five-condition query, and "月结" on one resident
// until the settlement dialog shows, beside the plain reads they stand on.

#include "app/database_file.h"
#include "app/wexardm.h"
#include "fees/feeinputs.h"
#include "fees/fyjs.h"
#include "fees/pendingfees.h"
#include "fees/yj.h"
#include "platform/db/connection.h"
#include "platform/system/clock.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/interaction.h"
#include "platform/widgets/picklist.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kResidents = 2000;
constexpr int kMonths = 24;
constexpr int kSettled = 1000; // the resident "月结" settles
const QByteArray kKey = "bench-key";
const QDate kFirstMonth(2022, 4, 1);
const QDate kToday(2024, 3, 20);

QString day(const QDate& d) { return sys::dateText(d); }
QString contractOf(int n) { return QStringLiteral("%1").arg(10001 + n, 6, 10, QLatin1Char('0')); }
QString nameOf(int n) { return QStringLiteral("老人%1").arg(n + 1, 4, 10, QLatin1Char('0')); }

// Dialogs "show" at once: the measure ends where the operator would see it.
class NoOperator final : public ui::Interaction {
public:
    void message(const QString&, ui::Icon) override {}
    bool question(const QString&, const QString&) override { return false; }
    int showModal(QDialog*) override { return QDialog::Rejected; }
    void waitUntilClosed(QWidget*) override {}
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString existingFolder(const QString&, const QString&) override { return {}; }
};

void addResident(db::Connection& c, int n)
{
    // Nine in ten in the home, one in twenty on leave, the rest on trial or discharged.
    const QString state = n % 20 == 7 ? QStringLiteral("请假")
                          : n % 20 == 13 ? QStringLiteral("试住")
                          : n % 40 == 19 ? QStringLiteral("退住")
                                         : QStringLiteral("入住");
    const int order = state == QStringLiteral("请假") ? 3 : state == QStringLiteral("试住") ? 1 : state == QStringLiteral("退住") ? 5 : 2;
    const QString levels[] = {QStringLiteral("一级"), QStringLiteral("二级"), QStringLiteral("三级")};
    const QString backgrounds[] = {QStringLiteral("干部"), QStringLiteral("工人"), QStringLiteral("农民")};
    c.execute(QStringLiteral("insert into [老人信息] ([合同号],[状态],[姓名],[性别],[入住日期],[护理员],[楼宇],[房间],[床位],"
                             "[月费用],[日费用],[床位费],[护理级别],[成分],[户籍],[最后缴费时间],[初始费],[顺序],[老人亲属]) "
                             "values(:hth,:zt,:xm,:xb,:rzrq,:hly,'一号楼',:fj,:cw,2000,66.67,500,:hljb,:cf,:hj,:jfsj,1,:sx,:lrqs)"),
              {{"hth", contractOf(n)}, {"zt", state}, {"xm", nameOf(n)},
               {"xb", n % 2 ? QStringLiteral("女") : QStringLiteral("男")},
               {"rzrq", day(kFirstMonth.addDays(n % 700))}, {"hly", QStringLiteral("护理员%1").arg(n % 10)},
               {"fj", QString::number(100 + n / 4)}, {"cw", QString::number(1 + n % 4)}, {"hljb", levels[n % 3]},
               {"cf", backgrounds[n % 3]}, {"hj", QStringLiteral("本市第%1区").arg(n % 12)},
               {"jfsj", day(n % 5 == 0 ? QDate(2024, 1, 1) : QDate(2024, 3, 1))}, {"sx", order},
               {"lrqs", QStringLiteral("亲属%1甲 亲属%1乙 ").arg(n)}});
}

// Two years month by month, so one resident's rows lie among everybody's: the
// monthly payment (the last on account for every third resident), a special
// service a month (the last one open), a leave every four months (the last
// one returned and not yet refunded).
void addHistory(db::Connection& c)
{
    for (int m = 0; m < kMonths; ++m) {
        const QDate month = kFirstMonth.addMonths(m);
        const bool lastMonth = m == kMonths - 1;
        const QString text = QStringLiteral("%1年%2月份入住费").arg(month.year()).arg(month.month());
        for (int n = 0; n < kResidents; ++n) {
            c.execute(QStringLiteral("insert into [老人缴费明细] ([合同号],[缴费单号],[日期],[类型],[状态],[老人],[金额],"
                                     "[操作员],[说明],[费用名称]) values(:hth,:jfdh,:rq,'入住费',:zt,:lr,2000,'超级用户',:sm,:sm)"),
                      {{"hth", contractOf(n)},
                       {"jfdh", month.toString(QStringLiteral("yyMMdd")) + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'))},
                       {"rq", day(month)},
                       {"zt", lastMonth && n % 3 == 0 ? QStringLiteral("挂账") : QStringLiteral("交款")},
                       {"lr", nameOf(n)},
                       {"sm", text}});
            c.execute(QStringLiteral("insert into [老人特殊服务] ([合同号],[服务日期],[老人],[状态],[服务项目],[金额],[说明]) "
                                     "values(:hth,:fwrq,:lr,:zt,'理发',30,'')"),
                      {{"hth", contractOf(n)}, {"fwrq", day(month.addDays(9))}, {"lr", nameOf(n)},
                       {"zt", lastMonth ? QStringLiteral("新增") : QStringLiteral("已结算")}});
            if (m % 4 == 3)
                c.execute(QStringLiteral("insert into [老人请假] ([合同号],[老人],[状态],[报假日期],[销假日期],[天数],[天数1]) "
                                         "values(:hth,:lr,:zt,:bjrq,:xjrq,'10',10)"),
                          {{"hth", contractOf(n)}, {"lr", nameOf(n)},
                           {"zt", m == kMonths - 1 ? QStringLiteral("已销假") : QStringLiteral("已结算")},
                           {"bjrq", day(month.addDays(2))}, {"xjrq", day(month.addDays(11))}});
        }
    }
}

class Home {
public:
    Home()
    {
        QDir().mkpath(dir_.path() + QStringLiteral("/data"));
        const QString path = dir_.path() + QStringLiteral("/data/wex.pvd");
        createDatabaseFile(path, kKey, QStringLiteral("bench-pass"));
        dm.mainADOC.open(path, kKey);
        db::Connection& c = dm.mainADOC;
        {
            db::Transaction t(c);
            for (const char* level : {"一级", "二级", "三级"})
                c.execute(QStringLiteral("insert into [护理级别信息] ([护理级别]) values (:hljb)"),
                          {{"hljb", QString::fromUtf8(level)}});
            for (int i = 0; i < 10; ++i)
                c.execute(QStringLiteral("insert into [员工信息] ([姓名]) values (:xm)"), {{"xm", QStringLiteral("护理员%1").arg(i)}});
            for (int n = 0; n < kResidents; ++n)
                addResident(c, n);
            addHistory(c);
            t.commit();
        }
        c.executeScript(QStringLiteral("analyze"));
        wexarDMForm = &dm;
        ui::setInteraction(&noOperator_);
        dialog = std::make_unique<TyjForm>();
        yjForm = dialog.get();
        form = std::make_unique<TfyjsForm>();
        fyjsForm = form.get();
        sys::setFixedNow(QDateTime(kToday, QTime(8, 0)));
    }

    // 性别, 级别, 护理员, 姓名 and the lower admission bound, besides the state.
    void setFiveConditions()
    {
        form->FilterList(QStringLiteral("ComboBox2"))->selectText(QStringLiteral("女"));
        form->FilterList(QStringLiteral("ComboBox3"))->selectText(QStringLiteral("二级"));
        form->FilterList(QStringLiteral("ComboBox5"))->selectText(QStringLiteral("护理员3"));
        form->FilterEdit(QStringLiteral("Edit1"))->setText(QStringLiteral("老人1"));
        form->FilterDate(QStringLiteral("DateEdit1"))->setText(QStringLiteral("2022-06-01"));
    }

    TwexarDMForm dm;
    std::unique_ptr<TyjForm> dialog;
    std::unique_ptr<TfyjsForm> form;

private:
    QTemporaryDir dir_;
    NoOperator noOperator_;
};

// Made on first use, let go before the application ends (it holds windows).
std::unique_ptr<Home> theHome;

Home& home()
{
    if (!theHome)
        theHome = std::make_unique<Home>();
    return *theHome;
}

void BM_OpenTheList(benchmark::State& state)
{
    Home& h = home();
    for (auto _ : state) {
        h.form->OpenFromMenu();
        benchmark::DoNotOptimize(h.dm.ADODS_jflr.recordCount());
    }
    state.counters["rows"] = h.dm.ADODS_jflr.recordCount();
}

void BM_FiveConditionQuery(benchmark::State& state)
{
    Home& h = home();
    h.form->OpenFromMenu();
    h.setFiveConditions();
    for (auto _ : state) {
        h.form->QueryClick();
        benchmark::DoNotOptimize(h.dm.ADODS_jflr.recordCount());
    }
    state.counters["rows"] = h.dm.ADODS_jflr.recordCount();
}

// From the press of "月结" until the dialog shows: the lines computed and
// written to the working table, the dialog filled.
void BM_MonthlySettlementUntilTheDialogShows(benchmark::State& state)
{
    Home& h = home();
    h.form->OpenFromMenu();
    h.dm.ADODS_jflr.locate(QStringLiteral("合同号"), contractOf(kSettled));
    QAbstractButton* settle = h.form->NamedButton(QStringLiteral("BitBtn3"));
    for (auto _ : state) {
        settle->click();
        benchmark::DoNotOptimize(h.dm.ADODS_tmpjfmx.recordCount());
    }
    state.counters["lines"] = h.dm.ADODS_tmpjfmx.recordCount();
}

// Baseline: the list's rows read with one plain statement.
void BM_BaselinePlainSelect(benchmark::State& state)
{
    Home& h = home();
    for (auto _ : state) {
        db::Dataset plain(&h.dm.mainADOC);
        plain.setSql(QStringLiteral("select * from [老人信息] where [状态]='入住' or [状态]='请假' order by [合同号]"));
        plain.open();
        benchmark::DoNotOptimize(plain.recordCount());
    }
}

// Baseline: the fee rules for the same resident, nothing written or shown.
void BM_BaselineFeeRulesOneResident(benchmark::State& state)
{
    Home& h = home();
    for (auto _ : state)
        benchmark::DoNotOptimize(fees::ComputeFeesDue(h.dm.mainADOC, contractOf(kSettled), QStringLiteral("入住")));
}

// Baseline: the one commit a settlement makes before its dialog shows, the same
// lines written into the working table; on a busy disk it is most of the wall time.
void BM_BaselineWriteTheLines(benchmark::State& state)
{
    Home& h = home();
    const QVector<fees::FeeLine> lines =
        fees::ComputeFeesDue(h.dm.mainADOC, contractOf(kSettled), QStringLiteral("入住")).lines;
    for (auto _ : state)
        fees::ReplaceFeeLines(h.dm.mainADOC, fees::FeeLineTable::Payment, lines);
    state.counters["lines"] = lines.size();
}

void MinMedianMax(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    b->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

BENCHMARK(BM_OpenTheList)->Apply(MinMedianMax);
BENCHMARK(BM_FiveConditionQuery)->Apply(MinMedianMax);
BENCHMARK(BM_MonthlySettlementUntilTheDialogShows)->Apply(MinMedianMax);
BENCHMARK(BM_BaselinePlainSelect)->Apply(MinMedianMax);
BENCHMARK(BM_BaselineFeeRulesOneResident)->Apply(MinMedianMax);
BENCHMARK(BM_BaselineWriteTheLines)->Apply(MinMedianMax);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    theHome.reset();
    benchmark::Shutdown();
    return 0;
}
