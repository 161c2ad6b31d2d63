// join: the PDFs of a sharded merge, page by page, into one file in the order
// given.
#include "platform/gdi/Metafile.h"
#include "tools/tessera/CommandLine.h"
#include "tools/tessera/Commands.h"
#include "tools/tessera/PdfJoin.h"

#include <iostream>

namespace cli {

namespace {

const char* const joinUsage = R"(usage: tessera join OUT.pdf SHARD.pdf...

Writes OUT.pdf from the pages of the SHARD files, in the order given: the
pieces of "tessera merge --shard K/N" for K = 1 to N, made on one machine or
on many. OUT.pdf is replaced only once it is whole.
)";

} // namespace

int runJoin(const Args& args) {
    CommandLine cmd(args, {});
    if (cmd.wantsHelp()) {
        std::cout << joinUsage;
        return ExitOk;
    }
    // The first name is the output, so two names are the least that join anything.
    if (!cmd.ok() || cmd.positional().size() < 2) {
        std::cerr << joinUsage;
        return fail(ExitUsage,
                    cmd.ok() ? "join needs the output file and at least one PDF to join" : cmd.error());
    }
    const std::vector<std::string>& files = cmd.positional();
    // Checked before joinPdfs is called, so a wrong name costs no work.
    if (extensionOf(files[0]) != "pdf")
        return fail(ExitUsage, files[0] + ": the joined file must be a .pdf");
    // The order on the command line is the page order: for all.pdf a.pdf b.pdf the pages of a.pdf
    // come first, then those of b.pdf.
    const std::vector<std::string> inputs(files.begin() + 1, files.end());
    std::string error;
    if (!joinPdfs(inputs, files[0], error))
        return fail(ExitBadInput, error);
    // The summary goes to standard error, so this function writes nothing to standard output for a
    // join.
    std::cerr << "tessera: joined " << inputs.size() << " files into " << files[0] << "\n";
    return ExitOk;
}

} // namespace cli
