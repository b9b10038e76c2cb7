#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace registry {

// Every window class of the system, in its creation order.
QStringList creationOrder();
// The classes of creationOrder() that this build has, in the same order.
QStringList builtWindows();

// Creates every built window once, in the creation order, into its program-wide
// instance, then connects their signals (app/wiring.h); all stay hidden. A window whose creation throws takes the ones
// created before it down with it.
void createWindows();
// Destroys the windows in reverse order and clears their instances.
void destroyWindows();
// The created windows in the order they were created.
QList<QWidget*> windows();
// The first window created: closing it ends the program. Null when none is created.
QWidget* firstWindow();

} // namespace registry

// The program-wide objects of a running program: the data module with mainADOC
// open on the database file, then every window. They live as long as this
// object. Throws db::DbError, with nothing left behind, when the file cannot be opened.
class ProgramObjects {
public:
    ProgramObjects(const QString& databasePath, const QByteArray& key);
    ~ProgramObjects();
    ProgramObjects(const ProgramObjects&) = delete;
    ProgramObjects& operator=(const ProgramObjects&) = delete;
};
