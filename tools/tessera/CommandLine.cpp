/*
 * Parses a subcommand's arguments once, in the constructor, and keeps the results as plain strings
 * for the lookups that follow. Arguments that are not options go through Qt as index markers and
 * are exchanged for the original bytes afterwards, both as option values and as positionals. A
 * parse error leaves the lookups empty, so a command asks for help first, then ok(), then values.
 * The free functions at the end turn failures into one message on stderr and an exit code.
 */
#include "tools/tessera/CommandLine.h"

#include "tools/tessera/Commands.h"

#include <QCommandLineParser>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <new>

namespace cli {

namespace {

// Arguments that are not options reach the parser as stand-ins naming their
// index, so that file names that are not UTF-8 come back byte for byte.
constexpr QChar STAND_IN_MARK = QChar(0x1);

// Index 2 becomes the mark followed by "2". It does not begin with a dash, so the parser sees a
// plain argument.
QString standIn(std::size_t index) {
    return QString(STAND_IN_MARK) + QString::number(index);
}

// Undoes standIn. A value written inside its option, such as the 150 of "--dpi=150", has no mark
// and is converted from the parser's text; so is one whose index does not parse or is out of
// range.
std::string original(const QString& text, const std::vector<std::string>& args) {
    if (text.startsWith(STAND_IN_MARK)) {
        bool ok = false;
        const std::size_t index = text.mid(1).toULongLong(&ok);
        if (ok && index < args.size())
            return args[index];
    }
    return text.toStdString();
}

std::string dashed(const QString& name) {
    return (name.size() == 1 ? "-" : "--") + name.toStdString();
}

} // namespace

CommandLine::CommandLine(const std::vector<std::string>& args, const std::vector<Option>& options) {
    QCommandLineParser parser;
    // Lets a value follow its short option directly: "-oFILE" is o with FILE, not an option named
    // oFILE.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    const QCommandLineOption help(QStringList{"h", "help"});
    parser.addOption(help);
    // Kept in the order of options, so that one index finds both the parser's option and the
    // caller's names further down.
    std::vector<QCommandLineOption> known;
    for (const Option& option : options) {
        QStringList names;
        for (const std::string& name : option.names)
            names << QString::fromStdString(name);
        known.emplace_back(names);
        if (option.takesValue)
            known.back().setValueName(QStringLiteral("VALUE"));
        parser.addOption(known.back());
    }

    // The parser skips the first entry as the program's name; without it the first real argument
    // would be lost.
    QStringList arguments{QStringLiteral("tessera")};
    for (std::size_t i = 0; i < args.size(); ++i)
        arguments << (args[i].size() > 1 && args[i][0] == '-' ? QString::fromStdString(args[i]) : standIn(i));
    const bool parsed = parser.parse(arguments);
    // Taken before the error return, so that a request for help still counts when another argument
    // is wrong.
    m_help = parser.isSet(help);
    if (!parsed) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            m_error = "unknown option " + dashed(unknown.front());
        } else {
            // The message is fitted to follow "tessera: ", without its full stop and with a small
            // first letter.
            QString text = parser.errorText();
            if (text.endsWith('.'))
                text.chop(1);
            if (!text.isEmpty())
                text[0] = text[0].toLower();
            m_error = text.toStdString();
        }
        return;
    }
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (!parser.isSet(known[i]))
            continue;
        std::vector<std::string> values;
        for (const QString& value : parser.values(known[i]))
            values.push_back(original(value, args));
        m_values.emplace_back(options[i].names, std::move(values));
    }
    for (const QString& argument : parser.positionalArguments())
        m_positional.push_back(original(argument, args));
}

bool CommandLine::has(const std::string& name) const {
    return std::any_of(m_values.begin(), m_values.end(), [&](const auto& entry) {
        return std::find(entry.first.begin(), entry.first.end(), name) != entry.first.end();
    });
}

std::optional<std::string> CommandLine::value(const std::string& name) const {
    for (const auto& [names, values] : m_values)
        if (std::find(names.begin(), names.end(), name) != names.end() && !values.empty())
            return values.back(); // the last one given wins
    return std::nullopt;
}

// An absent option and a bad one both give nullopt; only ok() afterwards tells them apart.
std::optional<int> CommandLine::intValue(const std::string& name, int low, int high) {
    auto text = value(name);
    if (!text)
        return std::nullopt;
    long long result = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), result);
    // For a range of 1 to 600, "150" passes, "15x" stops before the x and "700" is too high. An
    // earlier error is kept, so the first bad option is the one reported.
    if (ec != std::errc() || end != text->data() + text->size() || result < low || result > high) {
        if (m_error.empty())
            m_error = "option " + dashed(QString::fromStdString(name)) + " needs a whole number from " +
                      std::to_string(low) + " to " + std::to_string(high) + ", not '" + *text + "'";
        return std::nullopt;
    }
    return static_cast<int>(result);
}

// "out.PDF" gives "pdf". In "a.d/file" the dot stands before the last slash and belongs to the
// directory, so the result is empty.
std::string extensionOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = path.substr(dot + 1);
    // tolower is undefined for negative values, hence the unsigned char for bytes above 127.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

std::string writeFailure(const std::string& path) {
    // Copied first, because building the message may change errno. Call this right after the write
    // that failed.
    const int reason = errno;
    return "could not write " + path + (reason != 0 ? std::string(": ") + std::strerror(reason) : "");
}

// The two specific handlers stand before std::exception, their base, which would otherwise catch
// them and lose the special messages.
int runReportingFaults(const std::function<int()>& command) {
    try {
        return command();
    } catch (const std::filesystem::filesystem_error& error) {
        if (error.path1().empty())
            return fail(ExitBadInput, "an empty file name names no file");
        return fail(ExitBadInput, error.path1().string() + ": " + error.code().message());
    } catch (const std::bad_alloc&) {
        return fail(ExitBadInput, "the input needs more memory than there is");
    } catch (const std::exception& error) {
        return fail(ExitBadInput, error.what());
    }
}

int fail(int code, const std::string& message) {
    std::cerr << "tessera: " << message << "\n";
    return code;
}

} // namespace cli
