// tessera: headless rendering, printing and inspection of forms and
// documents. Works without a display: the offscreen platform is chosen when
// no window system is reachable, so scripts and servers can use it.
#include "tools/tessera/CommandLine.h"
#include "tools/tessera/Commands.h"
#include "tools/tessera/RenderingModule.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSERA_CHECKS_LEAKS_AT_EXIT 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define TESSERA_CHECKS_LEAKS_AT_EXIT 1
#endif

// render has written its one output whole (synced and renamed into place)
// when it returns, and holds nothing else that must be finished: the loaded
// fonts, the page image and Qt's objects are left to the system rather than
// torn down one by one, which costs milliseconds on a short run. Standard
// output and error are flushed first. Instrumented builds exit normally so
// that their leak check still runs.
void exitWithoutTearDown(int code) {
#if !defined(TESSERA_CHECKS_LEAKS_AT_EXIT)
    std::fflush(nullptr);
    std::quick_exit(code);
#else
    (void)code;
#endif
}

} // namespace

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

    // Inspection needs only the formats and the model; the commands that
    // draw load the engine, Qt's widgets and the PDF libraries on demand.
    static const std::map<std::string, int (*)(const cli::Args&)> commands = {
        {"info", cli::runInfo}, {"template", cli::runTemplate}, {"codegen", cli::runCodegen}};
    if (cli::isRenderingCommand(command)) {
        const int code = cli::runRenderingCommand(command, args);
        if (command == "render")
            exitWithoutTearDown(code);
        return code;
    }
    auto it = commands.find(command);
    if (it == commands.end()) {
        std::fputs(usage, stderr);
        return cli::fail(cli::ExitUsage, "unknown command '" + command + "'");
    }
    return cli::runReportingFaults([&] { return it->second(args); });
}
