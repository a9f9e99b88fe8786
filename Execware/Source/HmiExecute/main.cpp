#include "HmiExecute/window/KestrumApp.h"

int main(int argc, char** argv)
{
    return kestrum::RunKestrum(argc, argv);
}
