// "vbrun --basic PROGRAM.bas [--pages DIR]": runs a Visual Basic program, as
// the designer generates it, against the engine and a form with the ZENTA
// controls it names.
#pragma once

namespace basic {

// argv as main has it, --basic among the arguments. Exit status: 0 when the
// program ran, 1 when it could not be read or stopped at an error (its line
// and what was expected are printed), 2 for a wrong command line.
int RunBasicCommand(int argc, char** argv);

} // namespace basic
