// Runs the tessera program as a user would, through the shell.
#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace clitest {

struct RunResult {
    int status = -1;
    std::string output; // stdout and stderr together
};

// environment: "env" operands ("NAME=VALUE", "-u NAME"), or empty.
inline RunResult runWith(const std::string& environment, const std::string& arguments) {
    std::string command =
        (environment.empty() ? "" : "env " + environment + " ") + TESSERA_CLI + " " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        result.output.append(buffer, n);
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

inline RunResult run(const std::string& arguments) {
    return runWith("", arguments);
}

// As if the disk were full after fileBlocks blocks of 512 bytes: writes past
// the limit fail (EFBIG) instead of raising SIGXFSZ.
inline RunResult runOnFullDisk(int fileBlocks, const std::string& arguments) {
    return runWith("sh -c 'trap \"\" XFSZ; ulimit -f " + std::to_string(fileBlocks) + "; exec \"$0\" \"$@\"'",
                   arguments);
}

// A path as one shell word.
inline std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace clitest
