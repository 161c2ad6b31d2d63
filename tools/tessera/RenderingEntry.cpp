// The entry of the rendering module: the application object the drawing
// needs, then the command.
#include "platform/ui/Application.h"
#include "tools/tessera/CommandLine.h"
#include "tools/tessera/EngineMessages.h"
#include "tools/tessera/RenderingModule.h"

#include <filesystem>
#include <map>
#include <new>

extern "C" __attribute__((visibility("default"))) int
tessera_run_rendering_command(const char* command, int argc, const char* const* argv) {
    static const std::map<std::string, int (*)(const cli::Args&)> commands = {
        {"sample", cli::runSample},
        {"render", cli::runRender},
        {"merge", cli::runMerge},
        {"join", cli::runJoin},
        {"calibrate", cli::runCalibrate},
        {"info-metafile", [](const cli::Args& args) { return cli::printMetafileInfo(args.at(0)); }}};
    const auto it = commands.find(command);
    if (it == commands.end())
        return cli::fail(cli::ExitUsage, "unknown command '" + std::string(command) + "'");
    cli::Args args(argv, argv + argc);
    cli::InstallCommandLineMessages();
    ui::EnsureApplication();
    // What a command did not foresee is still the input's fault, never a
    // reason to abort: a file system error names its path.
    int code;
    try {
        code = it->second(args);
    } catch (const std::filesystem::filesystem_error& error) {
        if (error.path1().empty())
            return cli::fail(cli::ExitBadInput, "an empty file name names no file");
        return cli::fail(cli::ExitBadInput, error.path1().string() + ": " + error.code().message());
    } catch (const std::bad_alloc&) {
        return cli::fail(cli::ExitBadInput, "the input needs more memory than there is");
    } catch (const std::exception& error) {
        return cli::fail(cli::ExitBadInput, error.what());
    }
    if (code == cli::ExitOk && cli::EngineReportedErrors())
        return cli::ExitBadInput; // the engine's message said what went wrong
    return code;
}
