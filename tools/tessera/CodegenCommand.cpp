// codegen: the source text the designer's Code menu generates for a form,
// with the code options of "codeopts.ini" in the current directory (the
// designer's defaults without one) and the language and interface flags.
#include "designer/codegen/CodeGenerator.h"
#include "designer/document/DesignDoc.h"
#include "formats/CodeOptionsFile.h"
#include "tools/tessera/CommandLine.h"
#include "tools/tessera/Commands.h"
#include "tools/tessera/DocumentFiles.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

namespace cli {

namespace {

const char* const codegenUsage = R"(usage: tessera codegen FORM.tsw [--vb|--cpp] [--dll|--control]

Writes to standard output the source that reproduces the form through the
engine, as the designer's Code menu generates it. The code options are read
from codeopts.ini in the current directory when there is one.
  --vb, --cpp        Visual Basic or Visual C++ source
  --dll, --control   calls of the engine's functions, or of the custom control
)";

// Sets one bit of a pair and clears the other, when either flag is given.
bool applyChoice(const CommandLine& cmd, CodeOptions& options, const char* first, CodeOptionBits firstBit,
                 const char* second, CodeOptionBits secondBit) {
    const bool wantsFirst = cmd.has(first);
    const bool wantsSecond = cmd.has(second);
    if (wantsFirst && wantsSecond)
        return false;
    if (wantsFirst || wantsSecond) {
        options.m_optionBits &= static_cast<std::uint16_t>(~(firstBit | secondBit));
        options.m_optionBits |= wantsFirst ? firstBit : secondBit;
    }
    return true;
}

} // namespace

int runCodegen(const Args& args) {
    CommandLine cmd(args, {flag({"vb"}), flag({"cpp"}), flag({"dll"}), flag({"control"})});
    if (cmd.wantsHelp()) {
        std::fputs(codegenUsage, stdout);
        return ExitOk;
    }
    if (!cmd.ok() || cmd.positional().size() != 1) {
        std::fputs(codegenUsage, stderr);
        return fail(ExitUsage, cmd.ok() ? "codegen needs one form file" : cmd.error());
    }
    CDesignDoc document;
    CodeOptions& options = document.codeOptions();
    formats::ReadCodeOptionsFile(options);
    if (!applyChoice(cmd, options, "vb", CODE_VISUAL_BASIC, "cpp", CODE_VISUAL_CPP) ||
        !applyChoice(cmd, options, "dll", CODE_DLL_INTERFACE, "control", CODE_VBX_INTERFACE)) {
        std::fputs(codegenUsage, stderr);
        return fail(ExitUsage, "choose one of --vb and --cpp, and one of --dll and --control");
    }
    std::string error;
    if (!loadFormDocument(std::filesystem::absolute(cmd.positional()[0]).string(), document, error))
        return fail(ExitBadInput, error);
    std::cout << codegen::GenerateCode(document);
    return ExitOk;
}

} // namespace cli
