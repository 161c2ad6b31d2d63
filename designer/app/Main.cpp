// The designer program: `design [FORM.tsw]`.
#include "designer/app/DesignApp.h"
#include "designer/document/DesignDoc.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* USAGE = "usage: design [FORM.tsw]\n"
                              "  Opens the form designer; with FORM.tsw, on that form, else on the form\n"
                              "  last edited. Its settings (TESSA.INI), the default font list\n"
                              "  (default.tfl) and the code options (codeopts.ini) are read from and\n"
                              "  written to the current directory.\n"
                              "  --help     this text\n"
                              "  --version  the version\n"
                              "Needs a display (X11 or Wayland).\n";

// A variable that is set but empty counts as not set.
bool environmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

int main(int argc, char** argv) {
    // Answered before the application object exists: it needs a display.
    std::string form;
    // Arguments are handled in order and the first one that ends the program decides: "a.tsw
    // --help" prints the help, while "a.tsw b.tsw --help" fails with exit code 2 at the second
    // form.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            // The literals are joined at compile time, so TESSERA_VERSION has to be a string
            // literal macro.
            std::puts("design " TESSERA_VERSION);
            return 0;
        }
        // A lone "-" is not an option and is taken as the form's name.
        if (argv[i][0] == '-' && argv[i][1] != '\0') {
            std::fprintf(stderr, "design: unknown option %s\n%s", argv[i], USAGE);
            return 2;
        }
        if (!form.empty()) {
            std::fprintf(stderr, "design: one form at most\n%s", USAGE);
            return 2;
        }
        form = argv[i];
    }

    // Without a display Qt would abort in its platform plug-in.
    if (!environmentSet("QT_QPA_PLATFORM") && !environmentSet("DISPLAY") &&
        !environmentSet("WAYLAND_DISPLAY")) {
        // Setting QT_QPA_PLATFORM skips this exit, which lets platforms such as offscreen run
        // without a display.
        std::fputs("design: needs a display; DISPLAY is not set (run it on a desktop or under Xvfb)\n",
                   stderr);
        return 1;
    }
    // Qt needs the application object before any widget, and being declared first it is also
    // destroyed after the designer.
    QApplication application(argc, argv);
    CDesignApp designer(application);
    // The form is opened only after InitInstance succeeded, and Run follows whether or not the
    // form could be opened.
    if (!designer.InitInstance())
        return 1;
    // A file that is not a form is refused with a message that says why.
    if (!form.empty())
        designer.document().openForm(form);
    return designer.Run();
}
