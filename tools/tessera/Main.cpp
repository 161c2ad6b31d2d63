// tessera: headless rendering, printing and inspection of forms and
// documents. Works without a display: the offscreen platform is chosen when
// no window system is reachable, so scripts and servers can use it.
#include "platform/ui/Application.h"
#include "tools/tessera/CommandLine.h"
#include "tools/tessera/Commands.h"
#include "tools/tessera/EngineMessages.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <new>

namespace {

const char* const usage = R"(usage: tessera COMMAND [OPTIONS]

Commands:
  sample    -o OUT.pdf                  render the engine's sample document
  render    FILE -o OUT                 draw a form or play a metafile into PNG, PDF, SVG or WMF
  info      FILE                        a form, data template, font list,
                                        TESSA.INI, codeopts.ini or metafile as JSON
  template  FORM.tsw -o OUT.tf          write a form's data template and field listing
  codegen   FORM.tsw [--vb|--cpp] [--dll|--control]
                                        the form's generated source on standard output
  merge     TEMPLATE.tf --form FIXED.wmf --data ROWS.csv -o OUT.pdf [--by-number] [--print]
                                        one filled page per CSV row
  join      OUT.pdf SHARD.pdf...        join the PDFs of a sharded merge in order
  calibrate (-o OUT.pdf | --print)      rulers and crosses that show a printer's offsets

Run "tessera COMMAND --help" for the options of a command.
)";

} // namespace

namespace cli {

std::string writeFailure(const std::string& path) {
    const int reason = errno;
    return "could not write " + path + (reason != 0 ? std::string(": ") + std::strerror(reason) : "");
}

int fail(int code, const std::string& message) {
    std::cerr << "tessera: " << message << "\n";
    return code;
}

} // namespace cli

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(usage, stderr);
        return cli::ExitUsage;
    }
    std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(usage, stdout);
        return cli::ExitOk;
    }
    cli::Args args(argv + 2, argv + argc);

    static const std::map<std::string, int (*)(const cli::Args&)> commands = {
        {"sample", cli::runSample},     {"render", cli::runRender},   {"info", cli::runInfo},
        {"template", cli::runTemplate}, {"codegen", cli::runCodegen}, {"merge", cli::runMerge},
        {"join", cli::runJoin},
        {"calibrate", cli::runCalibrate},
    };
    auto it = commands.find(command);
    if (it == commands.end()) {
        std::fputs(usage, stderr);
        return cli::fail(cli::ExitUsage, "unknown command '" + command + "'");
    }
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
