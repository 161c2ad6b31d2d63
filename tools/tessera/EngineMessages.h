// What the engine and the document library tell the user while a command
// runs. A command line has nobody to press a message box's button: each
// message is printed once on standard error, however often the engine
// repeats it (once per field or copy), and the message boxes that report an
// error make the command fail.
#pragma once

#include <string>

namespace cli {

// Routes the process's message boxes through the command line, and Qt's own
// messages through a handler that drops its environment noise (a missing
// XDG_RUNTIME_DIR) and keeps its real warnings. Call once, before a command.
void InstallCommandLineMessages();

// True once any message of the error kind was shown; warnings (a font that
// was not found and is replaced) leave it false.
bool EngineReportedErrors();

// A message of the engine's as one line ("ERROR: The File: X could not be
// found!"), and whether it is a warning rather than an error.
std::string OneLineMessage(const std::string& text);
bool IsWarningMessage(const std::string& text);

} // namespace cli
