// The subcommands of the tessera program. Each takes its own arguments (after
// the subcommand's name) and returns an exit code of cli::ExitCode.
#pragma once

#include <string>
#include <vector>

namespace cli {

using Args = std::vector<std::string>;

int runSample(const Args& args);
int runRender(const Args& args);
int runInfo(const Args& args);

// Prints "tessera: MESSAGE" to stderr and returns code.
int fail(int code, const std::string& message);

} // namespace cli
