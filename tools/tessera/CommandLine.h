// Argument parsing shared by the subcommands: options with values, flags,
// positional arguments, and the exit codes every subcommand uses.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace cli {

enum ExitCode : int { ExitOk = 0, ExitBadInput = 1, ExitUsage = 2 };

class CommandLine {
public:
    // valueOptions take a value ("-o FILE", "--dpi 150" or "--dpi=150");
    // flags do not. Anything else starting with '-' is a usage error.
    CommandLine(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
                const std::set<std::string>& flags);

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    bool has(const std::string& option) const;
    std::optional<std::string> value(const std::string& option) const;
    // An integer option; nullopt when absent; sets error() when malformed.
    std::optional<int> intValue(const std::string& option);
    const std::vector<std::string>& positional() const { return m_positional; }
    bool wantsHelp() const { return has("--help") || has("-h"); }

private:
    std::map<std::string, std::string> m_values;
    std::set<std::string> m_flags;
    std::vector<std::string> m_positional;
    std::string m_error;
};

// Lower-case extension of a path without the dot ("pdf"), or empty.
std::string extensionOf(const std::string& path);

} // namespace cli
