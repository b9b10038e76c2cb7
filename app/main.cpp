#include "app/application.h"
#include "app/startup.h"

int main(int argc, char** argv)
{
    ProgramApplication app(argc, argv);
    return runProgram(app);
}
