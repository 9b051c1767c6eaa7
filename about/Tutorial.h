#pragma once
#include "task/SystemCalls.h"

// Writes the usage tutorial, a page inside the program, to the temporary folder and asks the shell to open
// it in the user's web browser.
void OpenTutorial(const SystemCalls& os);
