// tessera: headless rendering, printing and inspection of forms and
// documents. Works without a display: the offscreen platform is chosen when
// no window system is reachable, so scripts and servers can use it.
#include "tools/tessera/CommandLine.h"
#include "tools/tessera/Commands.h"
#include "tools/tessera/RenderingModule.h"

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
    if (cli::isRenderingCommand(command))
        return cli::runRenderingCommand(command, args);
    auto it = commands.find(command);
    if (it == commands.end()) {
        std::fputs(usage, stderr);
        return cli::fail(cli::ExitUsage, "unknown command '" + command + "'");
    }
    return cli::runReportingFaults([&] { return it->second(args); });
}
