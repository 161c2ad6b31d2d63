/*
 * Creates the process's one QApplication on demand and tells what can be shown on it. Two flags
 * record who made the object and who runs the event loop; EnsureApplication combines them on each
 * call, so a host may announce itself before or after the creation. HasDisplay asks the live
 * application first and falls back on the environment while there is none.
 */
#include "platform/ui/Application.h"

#include <QApplication>
#include <cstdlib>

namespace ui {

namespace {

bool s_createdHere = false;
bool s_hostRunsEventLoop = false;

bool isHeadlessPlatform(const QString& name) {
    return name == QLatin1String("offscreen") || name == QLatin1String("minimal") ||
           name == QLatin1String("minimalegl");
}

bool environmentNames(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

} // namespace

void SetHostRunsEventLoop() {
    s_hostRunsEventLoop = true;
}

bool EnsureApplication() {
    if (QCoreApplication::instance() != nullptr)
        return s_createdHere && !s_hostRunsEventLoop;
    // Qt reads QT_QPA_PLATFORM while the application is being constructed, so it must be set
    // before the new below. A variable that is set but empty counts as unset here, hence the
    // overwrite flag.
    if (!environmentNames("DISPLAY") && !environmentNames("WAYLAND_DISPLAY") &&
        !environmentNames("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    // QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char programName[] = "tessera";
    static char* argv[] = {programName, nullptr};
    // Deliberately never deleted: it must outlive every window and print job
    // of the process, including those torn down by static destructors.
    new QApplication(argc, argv);
    s_createdHere = true;
    return !s_hostRunsEventLoop;
}

bool HasDisplay() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        return !isHeadlessPlatform(QGuiApplication::platformName());
    if (QCoreApplication::instance() != nullptr)
        return false; // a console application shows nothing
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && isHeadlessPlatform(QString::fromLocal8Bit(platform)))
        return false;
    return environmentNames("DISPLAY") || environmentNames("WAYLAND_DISPLAY");
}

// A QGuiApplication on a real screen is not enough: widgets need a QApplication.
bool CanShowDialogs() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr && HasDisplay();
}

namespace {
// Built on first use, so even another file's static initializer can set the title.
std::string& setTitle() {
    static std::string title;
    return title;
}
} // namespace

void SetApplicationTitle(const std::string& title) {
    setTitle() = title;
}

std::string ApplicationTitle() {
    if (!setTitle().empty())
        return setTitle();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return {};
    return QGuiApplication::applicationDisplayName().toStdString();
}

} // namespace ui
