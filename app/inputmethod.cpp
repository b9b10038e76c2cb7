/*
 * A fixed table pairs window names with the names of their text controls, and the chosen
 * input-method name is handed to those controls. Windows that exist already are reached by a pass
 * over the top-level widgets, those built later by a hook. Both ways use the same helper, which
 * looks the window up by its objectName. The hook takes the name from a shared static, so it uses
 * the one from the latest call.
 */
#include "app/inputmethod.h"

#include "platform/widgets/deferred_window.h"
#include "platform/widgets/input_focus.h"

#include <QApplication>
#include <QWidget>
#include <utility>
#include <vector>

namespace {

// Edit<first> to Edit<last>.
QStringList edits(int first, int last)
{
    QStringList names;
    // Both ends are included: edits(1, 3) gives Edit1, Edit2 and Edit3, while edits(1, 1) gives
    // Edit1 alone.
    for (int i = first; i <= last; ++i)
        names.append(QStringLiteral("Edit%1").arg(i));
    return names;
}

// Braces select this overload, which takes single numbers: edits({2}) is Edit2 only, and edits({1,
// 2, 3, 8, 9}) leaves out Edit4 to Edit7. Without braces, two numbers are a range.
QStringList edits(std::initializer_list<int> numbers)
{
    QStringList names;
    for (int i : numbers)
        names.append(QStringLiteral("Edit%1").arg(i));
    return names;
}

const QString kMemo = QStringLiteral("Memo1");

// Window names are ASCII objectNames.
const std::vector<std::pair<const char*, QStringList>>& table()
{
    static const std::vector<std::pair<const char*, QStringList>> windows = {
        {"bltzsForm", edits({2})},
        {"csfyszForm", edits(1, 3)},
        {"fjszForm", edits({3})},
        {"fyjsForm", edits(1, 5)},
        {"gzrysingleForm", edits({1})},
        {"hljbszForm", edits(1, 2)},
        {"hljlForm", edits({1})},
        {"hljlsForm", edits({2}) << kMemo},
        {"hpdaForm", edits({1})},
        {"jdfyszForm", edits(1, 3)},
        {"jfmxcxForm", edits({1})},
        {"lcszForm", edits(1, 4)},
        {"lfdjForm", edits(1, 2)},
        {"lfdjsForm", {kMemo}},
        {"lrqfqdForm", edits({1})},
        {"lrqjForm", edits({1})},
        {"lrqjsForm", edits({3})},
        {"lrxxForm", edits(1, 23)},
        {"lryhqdForm", edits({1})},
        {"lrzlForm", edits(1, 5)},
        {"lyszForm", edits(1, 3)},
        {"mainForm", edits(1, 2) << kMemo},
        {"qsxxForm", edits(1, 6)},
        {"sgjlForm", edits(1, 2)},
        {"sgjlsForm", edits({2}) << kMemo},
        {"sjzdsForm", edits({1})},
        {"spjthcxForm", edits({1})},
        {"spjthForm", edits({2})},
        {"spxxForm", edits(1, 6)},
        {"tsfwForm", edits({1})},
        {"tsfwsForm", edits({2})},
        {"tsfyszForm", edits(1, 3)},
        {"userinfoForm", edits(1, 5)},
        {"xjjzForm", edits({1})},
        {"xjjzsForm", edits({2})},
        {"xjxmsForm", edits({1})},
        {"xzlrForm", edits(1, 4)},
        {"ygglForm", edits({1})},
        {"ygjcForm", edits({1})},
        {"ygjcsForm", edits({1}) << kMemo},
        {"ygqjForm", edits({1})},
        {"ygqjsForm", edits({1}) << kMemo},
        {"ygxxForm", edits(1, 12)},
        {"zxjdForm", edits(1, 2)},
        {"zxjdsForm", edits({1, 2, 3, 8, 9})},
    };
    return windows;
}

} // namespace

QStringList inputMethodWindows()
{
    QStringList names;
    for (const auto& [window, controls] : table())
        names.append(QLatin1String(window));
    return names;
}

QStringList inputMethodControls(const QString& window)
{
    for (const auto& [name, controls] : table())
        if (window == QLatin1String(name))
            return controls;
    return {};
}

namespace {

void applyTo(QWidget* window, const QString& name)
{
    // A window outside the table yields an empty list and is left alone. A listed control that is
    // not found, as when the window has not built its controls yet, is skipped.
    for (const QString& controlName : inputMethodControls(window->objectName()))
        if (auto* control = window->findChild<QWidget*>(controlName))
            ui::setInputMethodName(control, name);
}

} // namespace

void ApplyInputMethod(const QString& name)
{
    // Windows build their controls on first use: those get the name then.
    static QString applied;
    // A static initialiser runs once, so calling again adds no second hook. The lambda reads the
    // static name when a window is built, not when the hook is added.
    static const bool hooked = [] {
        ui::DeferredBuild::addBuiltHook([](QWidget* window) { applyTo(window, applied); });
        return true;
    }();
    Q_UNUSED(hooked);
    applied = name;
    for (QWidget* window : QApplication::topLevelWidgets())
        applyTo(window, name);
}
