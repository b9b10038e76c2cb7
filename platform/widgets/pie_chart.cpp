#include "platform/widgets/pie_chart.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace ui {
namespace {

// The chart library beside this one, loaded once and kept to the end.
struct ChartLibrary {
    decltype(&wexarMakePieChart) make = nullptr;
    QString error;

    ChartLibrary()
    {
        Dl_info self{};
        if (!dladdr(reinterpret_cast<void*>(&makePieChart), &self) || !self.dli_fname) {
            error = QStringLiteral("找不到本程序的库文件。");
            return;
        }
        const QString path = QFileInfo(QFile::decodeName(self.dli_fname)).absolutePath() + QStringLiteral("/libwex_piechart.so");
        void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (library)
            make = reinterpret_cast<decltype(make)>(dlsym(library, "wexarMakePieChart"));
        if (!make)
            error = QString::fromLocal8Bit(dlerror());
    }
};

} // namespace

std::unique_ptr<PieChart> makePieChart(QWidget* parent, const QString& title, QString* error)
{
    static const ChartLibrary library;
    if (!library.make) {
        if (error)
            *error = library.error;
        return nullptr;
    }
    return std::unique_ptr<PieChart>(library.make(parent, title));
}

} // namespace ui
