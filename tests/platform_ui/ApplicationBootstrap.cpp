// The engine called from a C program: the first Qt user in the process must
// create the application itself, on the offscreen platform when there is no
// display, and message boxes must not block.
#include "platform/ui/Application.h"
#include "platform/ui/Services.h"

#include <QApplication>
#include <cstdio>

namespace {

int failures = 0;

void expect(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "FAILED: %s\n", what);
        ++failures;
    }
}

} // namespace

int main() {
    expect(!ui::HasDisplay(), "no display before the application exists");
    expect(ui::EnsureApplication(), "the first call creates the application");
    expect(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr, "a widget application");
    expect(QGuiApplication::platformName() == QLatin1String("offscreen"), "offscreen platform chosen");
    expect(ui::EnsureApplication(), "later calls still report the application as ours");
    expect(!ui::CanShowDialogs(), "no dialogs offscreen");
    ui::SetHostRunsEventLoop();
    expect(!ui::EnsureApplication(), "a host running its own loop keeps the library from running one");
    expect(ui::services().MessageBox("headless", "Bootstrap", ui::MB_OKCANCEL | ui::MB_DEFBUTTON2) ==
               ui::IDCANCEL,
           "message box takes its default button");
    if (failures == 0)
        std::puts("application bootstrap: all checks passed");
    return failures == 0 ? 0 : 1;
}
