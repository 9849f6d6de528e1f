// The program's entry.
#include "desktop/entry.h"

int main(int argc, char** argv) { return tarnek::desktop_main(argc, argv); }
