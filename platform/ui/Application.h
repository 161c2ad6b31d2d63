// The Qt application object when a library is the process's first Qt user,
// and what the process can show.
//
// A C program that calls the engine has no QApplication; the library makes
// one so that windows, fonts and printing work, on the offscreen platform
// when there is nowhere to show windows.
#pragma once

#include <string>

namespace ui {

// Creates the QApplication unless one exists. Without DISPLAY and
// WAYLAND_DISPLAY, and with QT_QPA_PLATFORM unset, it selects the offscreen
// platform. Returns true when the application is one this function created
// (now or on an earlier call): the library then runs the event loop itself.
bool EnsureApplication();

// A host that runs the event loop itself (the control host, as the form's
// runtime does) says so once: EnsureApplication then reports the application
// as not the library's, so the library's windows return to the host at once
// instead of running a loop of their own.
void SetHostRunsEventLoop();

// A screen to show windows on: a GUI application on a real platform, or,
// before any application exists, a display named in the environment.
bool HasDisplay();

// Widgets can be shown and answered: a QApplication on a real platform.
bool CanShowDialogs();

// The application's title, the caption of the framework's own messages.
std::string ApplicationTitle();
// Sets the title ApplicationTitle gives without making it the display name,
// which the window system would append to every window caption.
void SetApplicationTitle(const std::string& title);

} // namespace ui
