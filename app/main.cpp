#include "app/application.h"
#include "app/startup.h"
#include "homedata/settings.h"

int main(int argc, char** argv)
{
    // Opening the database file is the longest step of start-up: it begins
    // before the application object is made.
    OpeningStarted opening = startOpening(settings::databasePath(), &settings::databasePassword);
    ProgramApplication app(argc, argv);
    return runProgram(app, std::move(opening));
}
