// sample: the engine's two-page sample document, through the engine's own
// calls: previewed when there is a display and no output file, else played
// page by page into a PDF.
#include "engine/include/rvdll.h"
#include "platform/ui/Application.h"
#include "tools/tessera/CommandLine.h"
#include "tools/tessera/Commands.h"
#include "tools/tessera/EngineMessages.h"
#include "tools/tessera/WorkingDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

namespace cli {

namespace {

const char* const sampleUsage = R"(usage: tessera sample [-o OUT.pdf] [--data DIR]

Builds the engine's sample document. With -o it is written to OUT.pdf; without
it, it is shown in the Document Viewer when there is a display.
  --data DIR   where test2.wmf and sample.bmp are (default: the installed
               sample data, or $TESSERA_DATA)
)";

std::filesystem::path sampleDataDir(const CommandLine& cmd) {
    if (auto dir = cmd.value("data"))
        return *dir;
    if (const char* env = std::getenv("TESSERA_DATA"))
        return env;
    // Installed, the data sits at a fixed place relative to the program, in
    // whichever prefix it was installed; the source tree's serves a build.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    std::vector<std::filesystem::path> candidates{std::filesystem::path(TESSERA_DATA_DIR)};
    if (!error)
        candidates.insert(candidates.begin(), program.parent_path() / TESSERA_INSTALLED_DATA_DIR);
    for (const std::filesystem::path& dir : candidates)
        if (std::filesystem::exists(dir / "sample.bmp", error))
            return dir;
    return ".";
}

} // namespace

int runSample(const Args& args) {
    CommandLine cmd(args, {valueOption({"o", "output"}), valueOption({"data"})});
    if (cmd.wantsHelp()) {
        std::fputs(sampleUsage, stdout);
        return ExitOk;
    }
    auto out = cmd.value("output");
    if (!cmd.ok() || !cmd.positional().empty()) {
        std::fputs(sampleUsage, stderr);
        return fail(ExitUsage, cmd.ok() ? "sample takes no file arguments" : cmd.error());
    }
    std::filesystem::path dataDir = sampleDataDir(cmd);
    if (!std::filesystem::is_directory(dataDir))
        return fail(ExitBadInput, "no sample data directory " + dataDir.string());

    if (!out) {
        if (!ui::HasDisplay())
            return fail(ExitUsage, "no display to preview on: give -o OUT.pdf");
        WorkingDirectory cwd(dataDir);
        RVTEST(0);
        return ExitOk;
    }

    std::filesystem::path outPath = std::filesystem::absolute(*out);
    int pages;
    {
        WorkingDirectory cwd(dataDir);
        pages = RVBUILDSAMPLE();
    }
    // Every page at its own paper size.
    bool written = pages > 0 && RVSAVEPDF(outPath.c_str(), 300) == pages;
    const std::string writeError = written ? std::string() : writeFailure(outPath.string());
    RVEXITINSTANCE();
    if (!written)
        return fail(ExitBadInput, writeError);
    if (EngineReportedErrors())
        return fail(ExitBadInput, outPath.string() + " lacks what the engine could not draw");
    std::cout << "Sample document (" << pages << " pages) written to " << outPath.string() << "\n";
    return ExitOk;
}

} // namespace cli
