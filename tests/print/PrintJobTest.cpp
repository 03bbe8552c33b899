// One print job through the real main window, status dialog, Print dialog and spooler.
#include "tests/print/PrintFixture.h"

#include "model/CommandIds.h"
#include "shell/ShellState.h"
