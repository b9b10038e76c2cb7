// A program that links the widgets' code in, as the system's programs do: it makes a
// pie chart and prints "chart", or the reason it could not.

#include "platform/widgets/pie_chart.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QString error;
    const std::unique_ptr<ui::PieChart> chart = ui::makePieChart(nullptr, QStringLiteral("图表"), &error);
    std::puts(chart ? "chart" : error.toLocal8Bit().constData());
    return chart ? 0 : 1;
}
