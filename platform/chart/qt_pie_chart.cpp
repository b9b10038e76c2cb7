// The pie chart on Qt Charts, a library of its own that the program loads when
// it first makes a chart.

#include "platform/widgets/pie_chart.h"

#include <QChart>
#include <QChartView>
#include <QFrame>
#include <QLegend>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPointer>

namespace {

class QtPieChart final : public ui::PieChart {
public:
    QtPieChart(QWidget* parent, const QString& title)
    {
        // No axes, no frame and no zooming or panning.
        auto* chart = new QChart;
        chart->setTitle(title);
        QFont titleFont = chart->titleFont();
        titleFont.setPointSize(12);
        titleFont.setBold(true);
        chart->setTitleFont(titleFont);
        chart->setBackgroundRoundness(0);
        chart->setBackgroundPen(Qt::NoPen);
        chart->legend()->setAlignment(Qt::AlignRight);
        view_ = new QChartView(chart, parent);
        view_->setRenderHint(QPainter::Antialiasing);
        view_->setFrameShape(QFrame::NoFrame);
    }

    QWidget* view() const override { return view_; }
    QPieSeries* series() const override { return series_; }

    void start() override
    {
        clear();
        series_ = new QPieSeries;
        view_->chart()->addSeries(series_);
    }

    void addSlice(const QString& label, double value, const QColor& color) override
    {
        if (!series_)
            start();
        QPieSlice* slice = series_->append(label, value);
        slice->setColor(color);
        slice->setLabelVisible(true);
        slice->setLabelPosition(QPieSlice::LabelOutside);
        slice->setLabelArmLengthFactor(0.1);
    }

    // The chart deletes the series it holds.
    void clear() override
    {
        if (view_)
            view_->chart()->removeAllSeries();
        series_ = nullptr;
    }

private:
    QPointer<QChartView> view_;
    QPieSeries* series_ = nullptr;
};

} // namespace

extern "C" Q_DECL_EXPORT ui::PieChart* wexarMakePieChart(QWidget* parent, const QString& title)
{
    return new QtPieChart(parent, title);
}
