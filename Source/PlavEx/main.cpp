/*
 * Runs the event loop only if InitInstance succeeds, and otherwise exits with EXIT_FAILURE.
 */
#include "PlavEx/shell/PlavExApp.h"

int main(int argc, char** argv)
{
    CPlavExApp application(argc, argv);
    return application.InitInstance() ? CPlavExApp::exec() : EXIT_FAILURE;
}
