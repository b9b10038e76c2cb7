#pragma once

#include <QString>

// What the log-in established for the running program, read by every window
// without reaching into the log-in window.
namespace session {

// The operator every permission check and every record uses; the log-in window
// and the shift change set it.
QString CurrentOperator();
void SetCurrentOperator(const QString& name);

// The home's name: read at the log-in, changed with the user details.
QString FacilityName();
void SetFacilityName(const QString& name);

// Bed columns that room grids show: the main window starts it at 4, the log-in,
// the settings and a restore read the stored value.
int MaxBedsPerRoom();
void SetMaxBedsPerRoom(int beds);

} // namespace session
