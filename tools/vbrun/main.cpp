// vbrun: drives a custom control from the command line. It loads a control
// library the way a form names it, places a control on a form window and
// runs a script of property sets, reads, clicks and paints (ScriptRunner.h).
// Without a display it runs on the offscreen platform.
#include "platform/ui/Application.h"
#include "platform/vbhost/Host.h"
#include "tools/vbrun/ScriptRunner.h"
#include "tools/vbrun/basic/BasicCommand.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <ostream>
#include <string>

namespace {

// Takes the stream because the text serves two cases: standard output when help was asked for,
// standard error after a wrong command line.
void Usage(std::ostream& out) {
    out << "usage: vbrun [--control-path DIR]... [--design] [--size WIDTHxHEIGHT] [--show] LIBRARY [SCRIPT]\n"
           "  LIBRARY  a control library as a form names it (PANE.VBX, ZENTA.VBX) or its path\n"
           "  SCRIPT   the script file; standard input when absent or \"-\"\n"
           "  --control-path DIR  look for control libraries in DIR first (repeatable)\n"
           "  --size WIDTHxHEIGHT the control's size in pixels (default 120x40)\n"
           "  --design run as the form designer does (no run-time restrictions)\n"
           "  --show   show the form and keep running until it is closed\n"
           "   or: vbrun --basic PROGRAM.bas [--pages DIR]  (a Visual Basic program; see --basic --help)\n"
           "Exit status: 0 when every line ran, 1 when a line failed or the library or\n"
           "script could not be read, 2 for a wrong command line.\n"
           "A LIBRARY without a directory is looked for in each --control-path given,\n"
           "in TESSERA_CONTROL_PATH (colon-separated), beside vbrun and in the controls\n"
           "folder of the installation or build tree; this run looks in:\n";
    // The list is read from the host at the moment of printing. Options are handled left to right,
    // so a --control-path that stands after --help has not been handed to the host yet.
    for (const std::filesystem::path& directory : vbhost::Host::instance().SearchDirectories())
        out << "  " << directory.string() << "\n";
    out << "and last by the system's library search path (never the current directory).\n";
}

// A wrong command line: what is wrong, then the usage.
int UsageError(const std::string& message) {
    std::cerr << "vbrun: " << message << "\n";
    Usage(std::cerr);
    return 2;
}

// The control is placed 8 pixels in from the form's corner, and no edge may
// pass the form's 16-bit coordinates.
constexpr int kControlOffset = 8;
// A control of this size placed at the offset ends exactly at kMaxCoordinate; one pixel more would
// pass it.
constexpr int kLargestSize = vbhost::Host::kMaxCoordinate - kControlOffset;

// Accepts exactly WIDTHxHEIGHT. Both outputs may already be overwritten when it returns false, so
// a caller must not go on with them.
bool ReadSize(const std::string& text, int& width, int& height) {
    // Catches anything after the height: "120x40" converts two fields and passes, "120x40px"
    // converts a third and is refused, "120x" stops at one.
    char end = 0;
    return std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &end) == 2 && width > 0 && height > 0 &&
           width <= kLargestSize && height <= kLargestSize;
}

} // namespace

int main(int argc, char** argv) {
    // Looked for before any other option is parsed, so --basic takes over wherever it stands and
    // gets the whole command line, with its own options still in it.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--basic")
            return basic::RunBasicCommand(argc, argv);
    vbhost::Host& host = vbhost::Host::instance();
    std::string library;
    std::string script = "-";
    int width = 120;
    int height = 40;
    bool show = false;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--control-path" || argument == "--size") {
            if (!hasValue)
                return UsageError(argument + " needs a value");
            // Steps past the value so the loop does not read it again as an option or a name. It
            // is taken as it stands, even with a leading dash: "--size --show" is reported as a
            // bad size.
            const std::string value = argv[++i];
            if (argument == "--control-path")
                host.addSearchDirectory(value);
            else if (!ReadSize(value, width, height))
                return UsageError("--size wants WIDTHxHEIGHT in pixels, each 1 to " +
                                  std::to_string(kLargestSize) + ", not " + value);
        } else if (argument == "--design") {
            host.setRunMode(false);
        } else if (argument == "--show") {
            show = true;
        } else if (argument == "--help" || argument == "-h") {
            Usage(std::cout);
            return 0;
        } else if (!argument.empty() && argument[0] == '-' && argument != "-") {
            // A lone "-" is let through to the positional arguments, where as the second one it
            // means standard input.
            return UsageError("unknown option " + argument);
        } else if (positional == 0) {
            library = argument;
            ++positional;
        } else if (positional == 1) {
            script = argument;
            ++positional;
        } else {
            return UsageError("one library and one script at most: " + argument);
        }
    }
    // Also catches a library given as an empty string, which counts as the first positional
    // argument.
    if (library.empty())
        return UsageError("no control library named");

    // The script's commands (and --show) drive the controls' windows, so a
    // preview must come back to the script rather than wait to be closed.
    ui::SetHostRunsEventLoop();
    ui::EnsureApplication();
    std::string error;
    const std::vector<std::string> classes = host.LoadControlLibrary(library, &error);
    // An empty class list is the sign that loading failed; the reason is then in error.
    if (classes.empty()) {
        std::cerr << "vbrun: " << error << std::endl;
        return 1;
    }

    vbrun::ScriptRunner runner(classes, width, height, std::cout, std::cerr);
    int failures = 0;
    if (script == "-") {
        failures = runner.Run(std::cin);
    } else {
        // With an error code the directory test does not throw; a path that does not exist gives
        // false and then fails to open below.
        std::error_code error;
        // On some platforms opening a directory as a stream succeeds and only reading fails, which
        // would look like an empty script. Leaving the file closed lets the one check below cover
        // both cases.
        const bool directory = std::filesystem::is_directory(script, error);
        std::ifstream file;
        if (!directory)
            file.open(script);
        if (!file.is_open()) {
            std::cerr << "vbrun: cannot read " << script << (directory ? ": it is a directory" : "")
                      << std::endl;
            return 1;
        }
        failures = runner.Run(file);
    }
    // Comes after the script, so the form shows the state the script left. Failed lines do not
    // prevent it, and they are still reported once the event loop ends. Without a display --show
    // has no effect.
    if (show && ui::HasDisplay()) {
        host.form()->show();
        QApplication::exec();
    }
    if (failures != 0) {
        std::cerr << "vbrun: " << failures << (failures == 1 ? " line" : " lines") << " of "
                  << (script == "-" ? std::string("the script") : script) << " failed" << std::endl;
        // The count itself is not returned: where an exit status keeps only eight bits, 256
        // failures would read as success.
        return 1;
    }
    return 0;
}
