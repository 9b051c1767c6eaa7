#pragma once
#include "ui/system/SystemCalls.h"

// Writes the usage tutorial, a page inside the program, to the temporary folder and asks the shell to open
// it in the user's web browser, through the program's table of system functions.
void OpenTutorial(const SystemCalls& system);
