// What the engine asks of the window system: the application object, window
// enabling and focus, the desk colour, and the 16-bit handles of device
// contexts and metafiles at the C interface.
#pragma once

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Metafile.h"

#include <cstdint>

namespace bridge {

// Creates the Qt application when a C program is its first user.
void EnsureApplication();

void EnableWindow(std::uint16_t hwnd, bool enable);
void SetFocus(std::uint16_t hwnd);
// The desk around the page in the preview.
gdi::COLORREF AppWorkspaceColor();

std::uint16_t RegisterDC(gdi::DeviceContext* dc);
gdi::DeviceContext* LookupDC(std::uint16_t handle);
std::uint16_t RegisterMetafile(gdi::Metafile* metafile);
void ReleaseHandle(std::uint16_t handle);

} // namespace bridge
