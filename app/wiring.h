#pragma once

// How the long-lived windows tell each other about changes: every connection
// between their signals is made here and nowhere else.
namespace wiring {

// Connects the signals of the windows created so far to the windows that follow
// them; a window not created is left out. The registry calls it once the windows
// exist; calling it again makes the connections anew, once each. A destroyed
// window takes its connections with it. A receiver's controls are built before
// its slot runs.
void ConnectWindows();

} // namespace wiring
