/*
 * Carries out the --basic mode from the command line to the exit status. The arguments are checked
 * first, then the program is read whole, the application and the control directories are set up,
 * and the source is parsed. A RunEnvironment places the controls the source asks for before an
 * Interpreter runs the parsed program against it. Wrong arguments give 2; an unreadable file, a
 * control that cannot be placed or a BasicError gives 1.
 */
#include "tools/vbrun/basic/BasicCommand.h"

#include "platform/ui/Application.h"
#include "platform/vbhost/Host.h"
#include "tools/vbrun/basic/Interpreter.h"
#include "tools/vbrun/basic/RunEnvironment.h"

#include <QByteArray>
#include <QtGlobal>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace basic {

namespace {

// Takes the stream because a requested help text goes to standard output, while the same text
// after a mistake goes to standard error.
void Usage(std::ostream& out) {
    out << "usage: vbrun --basic PROGRAM.bas [--pages DIR] [--control-path DIR]...\n"
           "  --pages DIR  write every page the program previews or prints as DIR/page-N.png\n"
           "               at the page's resolution instead of showing or printing it\n"
           "Exit status: 0 when the program ran, 1 when it stopped at an error (its line\n"
           "is named) or could not be read, 2 for a wrong command line.\n";
}

int UsageError(const std::string& message) {
    std::cerr << "vbrun: " << message << "\n";
    Usage(std::cerr);
    return 2;
}

} // namespace

int RunBasicCommand(int argc, char** argv) {
    std::string programPath;
    std::string pagesDir;
    std::vector<std::string> controlPaths;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--basic")
            continue;
        if (argument == "--help" || argument == "-h") {
            Usage(std::cout);
            return 0;
        }
        if (argument == "--pages" || argument == "--control-path") {
            // The conditional picks the string to assign to. emplace_back runs only for
            // --control-path, so each use adds a directory, while a second --pages replaces the
            // first.
            if (i + 1 >= argc)
                return UsageError(argument + " needs a value");
            (argument == "--pages" ? pagesDir : controlPaths.emplace_back()) = argv[++i];
        } else if (!argument.empty() && argument[0] == '-') {
            return UsageError("unknown option " + argument + " with --basic");
        } else if (programPath.empty()) {
            programPath = argument;
        } else {
            return UsageError("one program at most: " + argument);
        }
    }
    if (programPath.empty())
        return UsageError("--basic needs a program file");

    std::ifstream file(programPath, std::ios::binary);
    if (!file) {
        std::cerr << "vbrun: cannot read " << programPath << std::endl;
        return 1;
    }
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();

    // Pages go to files: no window is shown and no printer is asked.
    if (!pagesDir.empty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform when the application object is made, so the variable above must be
    // set before this call.
    ui::EnsureApplication();
    vbhost::Host& host = vbhost::Host::instance();
    for (const std::string& directory : controlPaths)
        host.addSearchDirectory(directory);

    try {
        const Program program = Parse(source);
        RunEnvironment environment(pagesDir);
        std::string error;
        if (!environment.PlaceControls(source, &error)) {
            std::cerr << "vbrun: " << error << std::endl;
            return 1;
        }
        Interpreter interpreter(program, environment, std::cout);
        // The interpreter takes the environment in its constructor, so the environment can only be
        // told about the interpreter afterwards. The pointer is taken back once the run is over.
        environment.setInterpreter(&interpreter);
        interpreter.Run();
        environment.setInterpreter(nullptr);
    } catch (const BasicError& error) {
        // The path and line are printed here, so what() is shown only from behind its first colon
        // and blank.
        std::cerr << programPath << ":" << error.line() << ": "
                  << std::string(error.what()).substr(std::string(error.what()).find(": ") + 2) << std::endl;
        return 1;
    }
    return 0;
}

} // namespace basic
