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
    // info-metafile is not a name isRenderingCommand accepts; printMetafileInfo in
    // RenderingModule.cpp sends it with one path, read here as args.at(0).
    static const std::map<std::string, int (*)(const cli::Args&)> commands = {
        {"sample", cli::runSample},
        {"render", cli::runRender},
        {"merge", cli::runMerge},
        {"join", cli::runJoin},
        {"calibrate", cli::runCalibrate},
        {"info-metafile", [](const cli::Args& args) { return cli::printMetafileInfo(args.at(0)); }}};
    const auto it = commands.find(command);
    // Checked before any setup, so an unknown name returns without creating the application
    // object.
    if (it == commands.end())
        return cli::fail(cli::ExitUsage, "unknown command '" + std::string(command) + "'");
    cli::Args args(argv, argv + argc);
    cli::InstallCommandLineMessages();
    ui::EnsureApplication();
    const int code = cli::runReportingFaults([&] { return it->second(args); });
    // A command can return ExitOk although the engine reported errors, and the exit code must then
    // still show failure. A command's own failure code passes through unchanged.
    if (code == cli::ExitOk && cli::EngineReportedErrors())
        return cli::ExitBadInput; // the engine's message said what went wrong
    return code;
}
