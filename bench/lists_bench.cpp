// The resident search of the resident page over 5,000 residents beside a plain
// substring loop over the same rows, its first keystroke beside one plain read
// of the rows it lists, and a 1,000-row list report written as PDF beside the
// same rows drawn straight onto a PDF writer.

#include "app/registry.h"
#include "bench/bench_home.h"
#include "homedata/wexardm.h"
#include "mainwin/main.h"
#include "mainwin/residentpage.h"
#include "platform/report/font.h"
#include "platform/report/pdf.h"
#include "platform/widgets/dbgrid.h"
#include "residents/bltzreport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

namespace {

constexpr int kResidents = 5000;
// Typed and taken back, so every keystroke filters all the rows again.
const QString kTyped[] = {QStringLiteral("老人01"), QStringLiteral("老人012")};
const char* const kSearched[] = {"合同号", "姓名", "护理员", "楼宇", "房间", "身份证号", "户籍", "手机"};

// The program over the home, its main window on screen.
struct Program {
    Program() : home(bench::Home::ofSize(kResidents)), objects(home.path(), bench::kKey)
    {
        mainForm->resize(1024, 768);
        mainForm->show();
        QCoreApplication::processEvents();
    }
    bench::Home& home;
    ProgramObjects objects;
};

std::unique_ptr<Program> theProgram; // closed before the application

Program& program()
{
    if (!theProgram)
        theProgram = std::make_unique<Program>();
    return *theProgram;
}

// The grid painted once, with whatever the keystroke left pending.
void repaint(TResidentPage* page)
{
    page->DBGrid1->viewport()->update();
    QCoreApplication::processEvents();
}

void BM_SearchKeystroke(benchmark::State& state)
{
    program();
    TResidentPage* page = mainForm->ResidentPage;
    page->Edit1->setText(QStringLiteral("老人"));
    repaint(page);
    int i = 0;
    for (auto _ : state) {
        page->Edit2->setText(kTyped[i++ % 2]);
        repaint(page);
    }
    state.counters["rows"] = page->DBGrid1->model()->rowCount();
    page->Edit1->clear();
}

// The searched columns' texts of every row matched with QString::contains,
// and the same grid painted.
void BM_SearchKeystrokeBaseline(benchmark::State& state)
{
    db::Connection& c = program().home.connection;
    TResidentPage* page = mainForm->ResidentPage;
    page->Edit1->setText(QStringLiteral("老人"));
    repaint(page);
    std::vector<std::vector<QString>> rows;
    db::Statement& st = c.statement(QStringLiteral("select * from [老人信息] order by [顺序],[合同号]"));
    st.bindAll({});
    while (st.step()) {
        std::vector<QString> row;
        for (const char* column : kSearched)
            row.push_back(st.columnValue(st.columnIndex(QString::fromUtf8(column))).toString());
        rows.push_back(std::move(row));
    }
    st.reset();
    int i = 0;
    int found = 0;
    for (auto _ : state) {
        const QString& x = kTyped[i++ % 2];
        found = 0;
        for (const std::vector<QString>& row : rows) {
            for (const QString& text : row) {
                if (text.contains(x, Qt::CaseInsensitive)) {
                    ++found;
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(found);
        repaint(page);
    }
    state.counters["rows"] = found;
    page->Edit1->clear();
}

void BM_SearchFirstKeystroke(benchmark::State& state)
{
    program();
    TResidentPage* page = mainForm->ResidentPage;
    for (auto _ : state) {
        page->Edit1->setText(QStringLiteral("老人"));
        repaint(page);
        state.PauseTiming();
        page->Edit1->clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// The rows the list opens with, read by one plain statement.
void BM_SearchFirstKeystrokeBaseline(benchmark::State& state)
{
    db::Connection& c = program().home.connection;
    for (auto _ : state) {
        db::Statement& st = c.statement(QStringLiteral("select * from [老人信息] order by [顺序],[合同号]"));
        st.bindAll({});
        std::vector<QVariant> values;
        while (st.step()) {
            for (int i = 0; i < st.columnCount(); ++i)
                values.push_back(st.columnValue(i));
        }
        st.reset();
        benchmark::DoNotOptimize(values.data());
    }
}

// The 1,000 rows of the discharge list, written once and read in contract-number order.
db::Dataset& dischargeRows()
{
    static std::unique_ptr<db::Dataset> rows;
    if (rows)
        return *rows;
    db::Connection& c = program().home.connection;
    db::Transaction t(c);
    for (int n = 0; n < 1000; ++n)
        c.execute(QStringLiteral("insert into [办理退住] values(:hth,:xm,'男','2012-03-01','正常退住','2010-02-01',"
                                 "'一号楼',:fj,'1','')"),
                  {{QStringLiteral("hth"), bench::contractOf(n)},
                   {QStringLiteral("xm"), bench::nameOf(n)},
                   {QStringLiteral("fj"), QString::number(100 + n / 4)}});
    t.commit();
    rows = std::make_unique<db::Dataset>(&c, QStringLiteral("ADODS_bltz"));
    rows->setSql(QStringLiteral("select * from [办理退住] order by [合同号]"));
    rows->open();
    return *rows;
}

// The discharge list report over 1,000 rows: its pages laid out and written as PDF.
void BM_ListReport1000Rows(benchmark::State& state)
{
    TbltzreportForm report(&dischargeRows());
    const QString pdf = program().home.folder() + QStringLiteral("report.pdf");
    int pages = 0;
    for (auto _ : state) {
        const auto laidOut = report.QuickRep1->layout();
        pages = laidOut->pageCount();
        rep::writePdf(*laidOut, pdf);
    }
    state.counters["pages"] = pages;
}

// The same rows drawn straight with QPainter onto a QPdfWriter: the title, the
// boxed captions on every page, a box and a text per value, the count at the end,
// in the report's paper, fonts and lengths.
void BM_ListReport1000RowsBaseline(benchmark::State& state)
{
    const db::Dataset& rows = dischargeRows();
    const QString pdf = program().home.folder() + QStringLiteral("direct.pdf");
    const char* const captions[] = {"合同号",   "老人姓名", "性别", "退住日期", "退住类型",
                                    "入住日期", "楼宇",     "房间", "床位",     "说  明"};
    const char* const fields[] = {"合同号", "姓名", "性别", "退住日期", "退住类型", "入住日期", "楼宇", "房间", "床位", "说明"};
    const qreal widths[] = {18.5, 18.5, 13.2, 18.5, 18.5, 18.5, 18.5, 18.5, 10.6, 34.4};
    std::vector<int> columns;
    for (const char* field : fields)
        columns.push_back(rows.fieldIndex(QString::fromUtf8(field)));
    const qreal margin = 10;
    const qreal rowHeight = rep::px(25);
    const qreal inset = rep::px(4);
    int pages = 0;
    for (auto _ : state) {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        const qreal mm = writer.width() / 210.0;
        const QFont font = rep::qtFont(rep::Font::pixels(QStringLiteral("宋体"), 12), mm, writer.logicalDpiY());
        const QFont titleFont = rep::qtFont(rep::Font{QStringLiteral("华文中宋"), 16, true}, mm, writer.logicalDpiY());
        painter.setPen(QPen(Qt::black, 0.26 * mm));
        const auto box = [&](qreal x, qreal y, qreal w) { return QRectF(x * mm, y * mm, w * mm, rowHeight * mm); };
        const auto text = [&](qreal x, qreal y, qreal w, const QString& value) {
            painter.drawText(box(x + inset, y, w - inset), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, value);
        };
        qreal y = margin;
        const auto captionsRow = [&] {
            qreal x = margin;
            for (size_t c = 0; c < std::size(widths); ++c) {
                painter.drawRect(box(x, y, widths[c]));
                text(x, y, widths[c], QString::fromUtf8(captions[c]));
                x += widths[c];
            }
            y += rowHeight;
        };
        painter.setFont(titleFont);
        painter.drawText(QRectF(margin * mm, (margin + 2.1) * mm, 190 * mm, 8.5 * mm), Qt::AlignCenter,
                         QStringLiteral("老人办理退住报表"));
        y += rep::px(40);
        painter.setFont(font);
        captionsRow();
        pages = 1;
        for (int r = 0; r < rows.recordCount(); ++r) {
            if (y + rowHeight > 297 - margin) {
                writer.newPage();
                ++pages;
                y = margin;
                captionsRow();
            }
            qreal x = margin;
            for (size_t c = 0; c < columns.size(); ++c) {
                painter.drawRect(box(x, y, widths[c]));
                text(x, y, widths[c], rows.valueAt(r, columns[c]).toString());
                x += widths[c];
            }
            y += rowHeight;
        }
        painter.drawRect(box(margin, y, 187.9));
        text(margin, y, 35, QStringLiteral("记录数：%1").arg(rows.recordCount()));
        painter.end();
    }
    state.counters["pages"] = pages;
}

void milliseconds(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond);
    bench::spread(b);
}

BENCHMARK(BM_SearchKeystrokeBaseline)->Apply(milliseconds);
BENCHMARK(BM_SearchKeystroke)->Apply(milliseconds);
BENCHMARK(BM_SearchFirstKeystrokeBaseline)->Apply(milliseconds);
BENCHMARK(BM_SearchFirstKeystroke)->Apply(milliseconds);
BENCHMARK(BM_ListReport1000RowsBaseline)->Apply(milliseconds);
BENCHMARK(BM_ListReport1000Rows)->Apply(milliseconds);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int code = bench::runBenchmarks(argc, argv);
    theProgram.reset();
    return code;
}
