// The designer program: `design [FORM.tsw]`.
#include "designer/app/DesignApp.h"
#include "designer/document/DesignDoc.h"
#include "platform/ui/Services.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* USAGE =
    "usage: design [FORM.tsw]\n"
    "  Opens the form designer; with FORM.tsw, on that form, else on the form\n"
    "  last edited. Its settings (TESSA.INI), the default font list\n"
    "  (default.tfl) and the code options (codeopts.ini) are read from and\n"
    "  written to the current directory.\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "Needs a display (X11 or Wayland).\n";

} // namespace

int main(int argc, char** argv) {
    // Answered before the application object exists: it needs a display.
    std::string form;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("design " TESSERA_VERSION);
            return 0;
        }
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

    QApplication application(argc, argv);
    CDesignApp designer(application);
    if (!designer.InitInstance())
        return 1;
    if (!form.empty() && !designer.document().openForm(form))
        ui::services().MessageBox("Cannot open the form " + form + ".", APPLICATION_TITLE,
                                  ui::MB_OK | ui::MB_ICONEXCLAMATION);
    return designer.Run();
}
