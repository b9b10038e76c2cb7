#pragma once

class QApplication;

// Start-up in the system's order; returns the program's exit code.
int runProgram(QApplication& app);
