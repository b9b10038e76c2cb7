#pragma once

#include <QColor>
#include <QString>
#include <memory>

class QPieSeries;
class QWidget;

namespace ui {

// A pie chart: a flat pie with a title, a legend on the right and a label
// outside each slice. Qt Charts draws it, loaded when the first chart is made,
// so that a start-up does not load it for the one window that shows a chart.
class PieChart {
public:
    virtual ~PieChart() = default;
    // The chart's widget, a child of the parent it was made for.
    virtual QWidget* view() const = 0;
    // The pie of the slices added since the last start(); null before and after clear().
    virtual QPieSeries* series() const = 0;
    // A new, empty pie in place of the one shown.
    virtual void start() = 0;
    virtual void addSlice(const QString& label, double value, const QColor& color) = 0;
    // Shows no pie.
    virtual void clear() = 0;
};

// Null, with the reason in `error`, when the chart library cannot be loaded.
std::unique_ptr<PieChart> makePieChart(QWidget* parent, const QString& title, QString* error);

} // namespace ui

// The chart library's one entry point.
extern "C" ui::PieChart* wexarMakePieChart(QWidget* parent, const QString& title);
