// A print run on a CUPS printer: one job per document as always, made
// cheaply. The printer's set-up (paper, printable area, resolution, colour,
// the job options Qt's print support sends) is read once for the run. The
// jobs' pages are painted, a batch at a time, into one PDF made by the same
// PDF engine Qt prints CUPS jobs with, so each font is embedded once per
// batch; the batch is then cut into one PDF per job (PdfPages.h), and each
// goes to the queue as a job of its own, in order (CupsQueue.h).
//
// A job's EndDoc therefore answers for the jobs handed over so far: it
// returns false once the scheduler has refused one of them, and the jobs
// after a refused one are dropped. Finish (or the end of the run) hands over
// what is left. A job's device context is the batch's: it starts each job in
// the state of a new context (SaveDC / RestoreDC around the job).
//
// This is the module libtessera-cups.so; libtesseraui loads it (CupsModule.h)
// and calls its one entry point.
#pragma once

#include "platform/ui/Services.h"

// A new run, the caller's to delete; null when the printer is unknown or
// cannot be opened.
extern "C" __attribute__((visibility("default"))) ui::PrintRun*
tessera_start_cups_print_run(const ui::PrinterSettings* settings);
