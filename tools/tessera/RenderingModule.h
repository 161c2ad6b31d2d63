// The commands that draw (render, sample, merge, join, calibrate) live in a module of
// their own that the tessera program loads when one of them is run, so that
// inspecting a file starts without loading the engine, Qt's widgets and the
// PDF libraries.
#pragma once

#include "tools/tessera/Commands.h"

#include <string>

namespace cli {

bool isRenderingCommand(const std::string& command);

// Loads the module and runs the command there; a clear failure when the
// module cannot be loaded.
int runRenderingCommand(const std::string& command, const Args& args);

} // namespace cli

// The module's entry: runs command with argc arguments (after its name).
extern "C" int tessera_run_rendering_command(const char* command, int argc, const char* const* argv);
