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
int runTemplate(const Args& args);
int runCodegen(const Args& args);
int runMerge(const Args& args);
int runJoin(const Args& args);
int runCalibrate(const Args& args);

// info of a file that is none of the designer's: its metafile records as JSON.
int printMetafileInfo(const std::string& path);

// "could not write PATH: REASON", the reason from errno.
std::string writeFailure(const std::string& path);

// Prints "tessera: MESSAGE" to stderr and returns code.
int fail(int code, const std::string& message);

} // namespace cli
