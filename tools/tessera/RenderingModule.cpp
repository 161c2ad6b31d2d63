#include "tools/tessera/RenderingModule.h"

#include "tools/tessera/CommandLine.h"
#include "tools/tessera/ModuleEntry.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace cli {

namespace {

constexpr const char* ModuleName = "libtessera-rendering.so";

// Beside the program in a build tree, else where the package installs it
// relative to the program, in whichever prefix that was.
std::vector<std::filesystem::path> moduleCandidates() {
    std::vector<std::filesystem::path> candidates;
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return candidates;
    candidates.push_back(self.parent_path() / ModuleName);
    candidates.push_back(self.parent_path() / TESSERA_MODULE_DIR / ModuleName);
    return candidates;
}

} // namespace

bool isRenderingCommand(const std::string& command) {
    return command == "render" || command == "sample" || command == "merge" || command == "join" ||
           command == "calibrate";
}

int runRenderingCommand(const std::string& command, const Args& args) {
    std::string reason = "not found";
    for (const auto& candidate : moduleCandidates()) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(candidate, error))
            continue;
        using Entry = int (*)(const char*, int, const char* const*);
        auto entry =
            reinterpret_cast<Entry>(LoadModuleEntry(candidate, "tessera_run_rendering_command", reason));
        if (!entry)
            continue;
        std::vector<const char*> argv;
        for (const std::string& arg : args)
            argv.push_back(arg.c_str());
        return entry(command.c_str(), static_cast<int>(argv.size()), argv.data());
    }
    return fail(ExitBadInput,
                "the rendering commands cannot be loaded (" + std::string(ModuleName) + ": " + reason + ")");
}

// info of a metafile plays its records through the platform's reader, which
// lives with the drawing code.
int printMetafileInfo(const std::string& path) {
    return runRenderingCommand("info-metafile", {path});
}

} // namespace cli
