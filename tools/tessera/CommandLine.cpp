#include "tools/tessera/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iostream>

namespace cli {

CommandLine::CommandLine(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
                         const std::set<std::string>& flags) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            m_flags.insert(arg);
            continue;
        }
        if (arg.size() < 2 || arg[0] != '-') {
            m_positional.push_back(arg);
            continue;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        if (auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        if (valueOptions.count(name)) {
            if (inlineValue) {
                m_values[name] = *inlineValue;
            } else if (i + 1 < args.size()) {
                m_values[name] = args[++i];
            } else {
                m_error = "option " + name + " needs a value";
                return;
            }
        } else if (flags.count(name) && !inlineValue) {
            m_flags.insert(name);
        } else {
            m_error = "unknown option " + arg;
            return;
        }
    }
}

bool CommandLine::has(const std::string& option) const {
    return m_flags.count(option) || m_values.count(option);
}

std::optional<std::string> CommandLine::value(const std::string& option) const {
    auto it = m_values.find(option);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

std::optional<int> CommandLine::intValue(const std::string& option) {
    auto text = value(option);
    if (!text)
        return std::nullopt;
    int result = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), result);
    if (ec != std::errc() || end != text->data() + text->size() || result <= 0) {
        m_error = "option " + option + " needs a positive whole number, not '" + *text + "'";
        return std::nullopt;
    }
    return result;
}

std::string extensionOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

int fail(int code, const std::string& message) {
    std::cerr << "tessera: " << message << "\n";
    return code;
}

} // namespace cli
