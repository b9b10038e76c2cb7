// The monthly settlement list over a home of 2,000 residents with two years of
// history each: opening it, a five-condition query, and "月结" on one resident
// until the settlement dialog shows, beside the plain reads and the one write
// they stand on.

#include "app/registry.h"
#include "bench/bench_home.h"
#include "fees/feeinputs.h"
#include "fees/fyjs.h"
#include "fees/pendingfees.h"
#include "homedata/wexardm.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/interaction.h"
#include "platform/widgets/picklist.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>

#include <memory>

namespace {

constexpr int kResidents = 2000;
constexpr int kSettled = 1000; // the resident "月结" settles

// Dialogs "show" at once: the measure ends where the operator would see one.
class NoOperator final : public ui::Interaction {
public:
    void message(const QString&, ui::Icon) override {}
    bool question(const QString&, const QString&) override { return false; }
    int showModal(QDialog*) override { return QDialog::Rejected; }
    void waitUntilClosed(QWidget*) override {}
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString existingFolder(const QString&, const QString&) override { return {}; }
};

// The conditions need residents that differ: care levels, backgrounds and carers
// spread over the home, every twentieth resident on trial stay or gone.
void spreadTheResidents(db::Connection& c)
{
    c.execute(QStringLiteral("insert into [护理级别信息] ([护理级别]) values ('一级'),('二级'),('三级')"));
    c.execute(QStringLiteral("insert into [本人成分] ([内容]) values ('干部'),('工人'),('农民')"));
    for (int i = 0; i < 10; ++i)
        c.execute(QStringLiteral("insert into [员工信息] ([姓名]) values (:xm)"), {{"xm", QStringLiteral("护理员%1").arg(i)}});
    c.execute(QStringLiteral("update [老人信息] set [护理级别]=case cast([合同号] as integer) % 3 when 0 then '一级' when 1 then "
                             "'二级' else '三级' end,"
                             "[成分]=case cast([合同号] as integer) % 3 when 0 then '干部' when 1 then '工人' else '农民' end,"
                             "[护理员]='护理员' || (cast([合同号] as integer) % 10),"
                             "[老人亲属]='亲属' || [合同号] || '甲 亲属' || [合同号] || '乙 '"));
    c.execute(QStringLiteral("update [老人信息] set [状态]='试住',[顺序]=1 where cast([合同号] as integer) % 20 = 13"));
    c.execute(QStringLiteral("update [老人信息] set [状态]='退住',[顺序]=5 where cast([合同号] as integer) % 40 = 19"));
}

// The program over the home, with nobody at the keyboard.
struct Program {
    Program() : home(bench::Home::ofSize(kResidents))
    {
        ui::setInteraction(&noOperator);
        spreadTheResidents(home.connection);
        objects = std::make_unique<ProgramObjects>(home.path(), bench::kKey);
    }
    ~Program()
    {
        objects.reset();
        ui::setInteraction(nullptr);
    }

    // 性别, 级别, 护理员, 姓名 and the lower admission bound, besides the state.
    void setFiveConditions()
    {
        fyjsForm->FilterList(QStringLiteral("ComboBox2"))->selectText(QStringLiteral("女"));
        fyjsForm->FilterList(QStringLiteral("ComboBox3"))->selectText(QStringLiteral("二级"));
        fyjsForm->FilterList(QStringLiteral("ComboBox5"))->selectText(QStringLiteral("护理员4"));
        fyjsForm->FilterEdit(QStringLiteral("Edit1"))->setText(QStringLiteral("老人01"));
        fyjsForm->FilterDate(QStringLiteral("DateEdit1"))->setText(QStringLiteral("2010-02-10"));
    }

    bench::Home& home;
    NoOperator noOperator;
    std::unique_ptr<ProgramObjects> objects;
};

std::unique_ptr<Program> theProgram; // closed before the application

Program& program()
{
    if (!theProgram)
        theProgram = std::make_unique<Program>();
    return *theProgram;
}

void BM_OpenTheList(benchmark::State& state)
{
    program();
    for (auto _ : state) {
        fyjsForm->OpenFromMenu();
        benchmark::DoNotOptimize(wexarDMForm->ADODS_jflr.recordCount());
    }
    state.counters["rows"] = wexarDMForm->ADODS_jflr.recordCount();
}

void BM_FiveConditionQuery(benchmark::State& state)
{
    program();
    fyjsForm->OpenFromMenu();
    theProgram->setFiveConditions();
    for (auto _ : state) {
        fyjsForm->QueryClick();
        benchmark::DoNotOptimize(wexarDMForm->ADODS_jflr.recordCount());
    }
    state.counters["rows"] = wexarDMForm->ADODS_jflr.recordCount();
}

// From the press of "月结" until the dialog shows: the lines computed and
// written into the working table, the dialog filled.
void BM_MonthlySettlementUntilTheDialogShows(benchmark::State& state)
{
    program();
    fyjsForm->OpenFromMenu();
    wexarDMForm->ADODS_jflr.locate(QStringLiteral("合同号"), bench::contractOf(kSettled));
    QAbstractButton* settle = fyjsForm->NamedButton(QStringLiteral("BitBtn3"));
    for (auto _ : state) {
        settle->click();
        benchmark::DoNotOptimize(wexarDMForm->ADODS_tmpjfmx.recordCount());
    }
    state.counters["lines"] = wexarDMForm->ADODS_tmpjfmx.recordCount();
}

// Baseline: the list's rows read with one plain statement.
void BM_BaselinePlainSelect(benchmark::State& state)
{
    program();
    db::Connection& c = wexarDMForm->mainADOC;
    for (auto _ : state) {
        db::Dataset plain(&c);
        plain.setSql(QStringLiteral("select * from [老人信息] where [状态]='入住' or [状态]='请假' order by [合同号]"));
        plain.open();
        benchmark::DoNotOptimize(plain.recordCount());
    }
}

// Baseline: the fee rules for the same resident, nothing written or shown.
void BM_BaselineFeeRulesOneResident(benchmark::State& state)
{
    program();
    db::Connection& c = wexarDMForm->mainADOC;
    for (auto _ : state)
        benchmark::DoNotOptimize(fees::ComputeFeesDue(c, bench::contractOf(kSettled), QStringLiteral("入住")));
}

// Baseline: the one commit a settlement makes before its dialog shows, the same
// lines written into the working table; on a busy disk it is most of the wall time.
void BM_BaselineWriteTheLines(benchmark::State& state)
{
    program();
    db::Connection& c = wexarDMForm->mainADOC;
    const QVector<fees::FeeLine> lines = fees::ComputeFeesDue(c, bench::contractOf(kSettled), QStringLiteral("入住")).lines;
    for (auto _ : state)
        fees::ReplaceFeeLines(c, fees::FeeLineTable::Payment, lines);
    state.counters["lines"] = lines.size();
}

void inMilliseconds(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond);
    bench::spread(b);
}

BENCHMARK(BM_OpenTheList)->Apply(inMilliseconds);
BENCHMARK(BM_FiveConditionQuery)->Apply(inMilliseconds);
BENCHMARK(BM_MonthlySettlementUntilTheDialogShows)->Apply(inMilliseconds);
BENCHMARK(BM_BaselinePlainSelect)->Apply(inMilliseconds);
BENCHMARK(BM_BaselineFeeRulesOneResident)->Apply(inMilliseconds);
BENCHMARK(BM_BaselineWriteTheLines)->Apply(inMilliseconds);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int result = bench::runBenchmarks(argc, argv);
    theProgram.reset();
    return result;
}
