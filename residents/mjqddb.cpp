/*
 * Shows how many admissions or enquiries each media channel brought in a date range, as a pie
 * chart in a dialog. BitBtn1Click opens one of two queries, countsPerChannel merges its rows, and
 * sliceLabel turns each count and the total into the text of a slice. The constructor sets up only
 * the window; the controls exist after buildControls(), which OpenFromMenu() and the click
 * handlers rely on. Chart stays null if the chart component cannot be loaded, so code that uses it
 * tests for that first.
 */
#include "residents/mjqddb.h"

#include "common/recordlist.h"
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/system/clock.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dialog_parts.h"
#include "platform/widgets/interaction.h"
#include "platform/widgets/pie_chart.h"
#include "platform/widgets/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

WindowInstance<TmjqddbForm> mjqddbForm;

namespace channels {

// Keeps channels in the order of their first appearance and compares names exactly, so a Null
// channel joins the empty name. Rows A 3, B 2, A 1 give A 4, B 2.
QList<ChannelCount> countsPerChannel(const db::Dataset& query)
{
    QList<ChannelCount> counts;
    for (int row = 0; row < query.recordCount(); ++row) {
        const QString channel = query.valueAt(row, QStringLiteral("媒介渠道")).toString();
        const int count = query.valueAt(row, QStringLiteral("人数")).toInt();
        auto same = std::find_if(counts.begin(), counts.end(),
                                 [&channel](const ChannelCount& c) { return c.channel == channel; });
        if (same == counts.end())
            counts.append({channel, count});
        else
            same->count += count;
    }
    return counts;
}

QString sliceLabel(const QString& channel, int count, int total)
{
    QString percent = QString::number(total > 0 ? 100.0 * count / total : 0.0, 'f', 2);
    // The two fixed decimals guarantee a point that stops this loop: 100.00 becomes "100." and
    // then "100", not "1". For 1 of 8, 12.50 becomes 12.5; for 1 of 3, 33.33 stays.
    while (percent.endsWith(QLatin1Char('0')))
        percent.chop(1);
    if (percent.endsWith(QLatin1Char('.')))
        percent.chop(1);
    percent += QLatin1Char('%');
    return channel.isEmpty() ? percent : channel + QLatin1Char(' ') + percent;
}

} // namespace channels

namespace {

// The header's picture: a small pie of three slices.
QPixmap headerPicture()
{
    QPixmap picture(55, 55);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1.5));
    const QRectF pie(4, 4, 47, 47);
    const std::pair<QColor, int> slices[] = {{QColor(52, 120, 200), 180}, {QColor(240, 150, 40), 100}, {QColor(90, 180, 80), 80}};
    // Qt counts pie angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at 90 puts the first edge at the top, and the spans 180, 100 and 80 add up to the full 360.
    int start = 90;
    for (const auto& [colour, span] : slices) {
        painter.setBrush(colour);
        painter.drawPie(pie, start * 16, span * 16);
        start += span;
    }
    return picture;
}

QLabel* headerLine(const QString& text, QWidget* parent)
{
    auto* line = new QLabel(text, parent);
    QPalette blue = line->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    line->setPalette(blue);
    return line;
}

QFrame* namedFrame(const QString& name, int height, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFixedHeight(height);
    return frame;
}

} // namespace

TmjqddbForm::TmjqddbForm(QWidget* parent) : Deferred(parent)
{
    setObjectName(QStringLiteral("mjqddbForm"));
    setWindowTitle(QStringLiteral("媒介渠道对比"));
    ui::setFixedBorder(this);
    setFixedSize(756, 508);
}

TmjqddbForm::~TmjqddbForm() = default;

QPieSeries* TmjqddbForm::channelSeries() const { return Chart ? Chart->series() : nullptr; }

void TmjqddbForm::buildControls()
{
    Panel1 = namedFrame(QStringLiteral("Panel1"), 68, this);
    // A plain child frame does not fill its own background by default; without this the white
    // palette set below would not show.
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    ui::keepPlatformStyle(Panel1);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(headerPicture());
    auto* lines = new QVBoxLayout;
    lines->addWidget(headerLine(QStringLiteral("对客户的咨询、入住渠道信息，进行分析统计，提供图形化显示。"), Panel1));
    lines->addWidget(headerLine(QStringLiteral("为管理层做市场调研，广告投放提供依据。"), Panel1));
    auto* header = new QHBoxLayout(Panel1);
    header->setContentsMargins(12, 6, 12, 6);
    header->addWidget(Image1);
    header->addSpacing(12);
    header->addLayout(lines, 1);

    Panel2 = namedFrame(QStringLiteral("Panel2"), 48, this);
    DateEdit1 = new ui::DateEdit(Panel2);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit2 = new ui::DateEdit(Panel2);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    RadioButton1 = new QRadioButton(QStringLiteral("入住情况"), Panel2);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("咨询情况"), Panel2);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton1->setChecked(true);
    BitBtn1 = ui::createButton(QStringLiteral("统计"), QStringLiteral("BitBtn1"), Panel2);
    BitBtn2 = ui::createButton(QStringLiteral("关闭"), QStringLiteral("BitBtn2"), Panel2);
    auto* filter = new QHBoxLayout(Panel2);
    filter->setContentsMargins(12, 0, 12, 0);
    filter->addWidget(new QLabel(QStringLiteral("统计日期："), Panel2));
    filter->addWidget(DateEdit1);
    filter->addWidget(new QLabel(QStringLiteral("至"), Panel2));
    filter->addWidget(DateEdit2);
    filter->addSpacing(16);
    filter->addWidget(RadioButton1);
    filter->addWidget(RadioButton2);
    filter->addStretch();
    filter->addWidget(BitBtn1);
    filter->addWidget(BitBtn2);

    QString error;
    // On failure a label with the reason takes the chart's place as DBChart1, so the naming and
    // layout below work the same either way.
    Chart = ui::makePieChart(this, QStringLiteral("媒介渠道对比图"), &error);
    if (Chart) {
        DBChart1 = Chart->view();
    } else {
        auto* reason = new QLabel(QStringLiteral("无法载入图表组件：%1").arg(error), this);
        reason->setAlignment(Qt::AlignCenter);
        reason->setWordWrap(true);
        DBChart1 = reason;
    }
    DBChart1->setObjectName(QStringLiteral("DBChart1"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);
    layout->addWidget(DBChart1, 1);

    connect(BitBtn1, &QPushButton::clicked, this, &TmjqddbForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TmjqddbForm::BitBtn2Click);
}

void TmjqddbForm::OpenFromMenu()
{
    // Opening from the menu starts over with the month of today and the admissions, whatever was
    // chosen before.
    const records::DateRange month = records::monthRange(sys::today());
    DateEdit1->setText(month.from);
    DateEdit2->setText(month.to);
    RadioButton1->setChecked(true);
}

void TmjqddbForm::BitBtn1Click()
{
    if (!Chart) {
        ui::showError(QStringLiteral("无法载入图表组件，不能显示统计图。"));
        return;
    }
    Chart->start();

    // An empty bound would match every row below or above the other one.
    const QDate from = DateEdit1->date();
    const QDate to = DateEdit2->date();
    // A single day, with both dates equal, passes; a reversed range ends here without a message.
    if (!from.isValid() || !to.isValid() || from > to)
        return;
    // Both queries must supply [媒介渠道] and [人数], the two fields countsPerChannel reads.
    db::Dataset& query = RadioButton1->isChecked() ? wexarDMForm->ADOQ_qddbrz : wexarDMForm->ADOQ_qddbzx;
    QList<channels::ChannelCount> counts;
    try {
        const QString format = QStringLiteral("yyyy-MM-dd");
        records::openRange(query, records::DateForm::Dates, {from.toString(format), to.toString(format)});
        counts = channels::countsPerChannel(query);
        // The counts are copies, so the query can be closed before the slices are added.
        query.close();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return;
    }

    // Each label shows a share of the whole, so the total has to be complete before the first
    // slice is added.
    int total = 0;
    for (const channels::ChannelCount& c : counts)
        total += c.count;
    // Hues are spread evenly over the circle: four channels get 0, 90, 180 and 270. As i stays
    // below the size, the hue stays below 360, and with no channels the loop body, and its
    // division, does not run.
    for (int i = 0; i < counts.size(); ++i)
        Chart->addSlice(channels::sliceLabel(counts[i].channel, counts[i].count, total), counts[i].count,
                        QColor::fromHsv(i * 360 / int(counts.size()), 170, 230));
}

void TmjqddbForm::BitBtn2Click() { reject(); }

// QDialog sends accept, reject, Escape and the window's close button through done(), so clearing
// the chart here covers these ways of closing.
void TmjqddbForm::done(int result)
{
    // Closed before it was ever built: there is no chart yet.
    if (isBuilt())
        clearChart();
    QDialog::done(result);
}

void TmjqddbForm::clearChart()
{
    if (Chart)
        Chart->clear();
}
