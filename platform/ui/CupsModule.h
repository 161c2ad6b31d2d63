// Print runs on CUPS printers come from the module libtessera-cups.so
// (CupsPrintRun.h), loaded at the first one: beside this library in a build
// tree, in its directory's tessera/ when installed.
#pragma once

#include "platform/ui/Services.h"

#include <memory>

namespace ui {

// Null when the module cannot be loaded or the printer cannot be opened;
// the caller then makes each job on its own.
std::unique_ptr<PrintRun> StartCupsPrintRun(const PrinterSettings& settings);

} // namespace ui
