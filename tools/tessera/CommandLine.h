// Argument parsing shared by the subcommands, on QCommandLineParser: options
// with values ("-o FILE", "--dpi 150", "--dpi=150"), flags, positional
// arguments, and the exit codes every subcommand uses. Arguments keep their
// bytes as given, whatever their encoding.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// Runs a command; what it did not foresee (a file system error, memory, any
// exception) is still the input's fault, reported with its path, exit 1,
// never a reason to abort.
int runReportingFaults(const std::function<int()>& command);

enum ExitCode : int { ExitOk = 0, ExitBadInput = 1, ExitUsage = 2 };

// An option under one or more names without dashes ("o", "output"); a flag
// when it takes no value.
struct Option {
    std::vector<std::string> names;
    bool takesValue = false;
};

// The options that take a value, and the flags, in the command's own terms.
inline Option valueOption(std::vector<std::string> names) {
    return {std::move(names), true};
}
inline Option flag(std::vector<std::string> names) {
    return {std::move(names), false};
}

class CommandLine {
public:
    // -h and --help are known to every command; anything else starting with
    // '-' that is not among options is a usage error.
    CommandLine(const std::vector<std::string>& args, const std::vector<Option>& options);

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    // By any of the option's names.
    bool has(const std::string& name) const;
    std::optional<std::string> value(const std::string& name) const;
    // A whole number from low to high; nullopt when absent; sets error()
    // naming the range when malformed or out of it.
    std::optional<int> intValue(const std::string& name, int low, int high);
    const std::vector<std::string>& positional() const { return m_positional; }
    bool wantsHelp() const { return m_help; }

private:
    std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> m_values; // names, values
    std::vector<std::string> m_positional;
    std::string m_error;
    bool m_help = false;
};

// Lower-case extension of a path without the dot ("pdf"), or empty.
std::string extensionOf(const std::string& path);

} // namespace cli
