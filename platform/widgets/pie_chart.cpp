#include "platform/widgets/pie_chart.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>
#include <link.h>

namespace ui {
namespace {

// The folder of this code: the program's, which links it in, or the library's, where
// the program links it as one (the tests do).
QString folderOfThisCode()
{
    Dl_info self{};
    link_map* object = nullptr;
    if (!dladdr1(reinterpret_cast<void*>(&makePieChart), &self, reinterpret_cast<void**>(&object), RTLD_DL_LINKMAP) || !object)
        return {};
    if (object->l_name[0] == '\0') // the program itself has no name of its own here
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFile::decodeName(object->l_name)).absolutePath();
}

// The chart library beside this code, loaded once and kept to the end.
struct ChartLibrary {
    decltype(&wexarMakePieChart) make = nullptr;
    QString error;

    ChartLibrary()
    {
        const QString folder = folderOfThisCode();
        if (folder.isEmpty()) {
            error = QStringLiteral("找不到本程序的库文件。");
            return;
        }
        const QString path = folder + QStringLiteral("/libwex_piechart.so");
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
