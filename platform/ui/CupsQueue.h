// Jobs handed to a CUPS queue through libcups: one document per job, held in
// memory and sent with its job in one request over the process's connection
// to the scheduler, which is kept from job to job.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace ui {

// IPP job options by name and value ("media" "Letter", "landscape" "").
using CupsOptions = std::vector<std::pair<std::string, std::string>>;

// The queue of a printer name: Qt names an instance "queue/instance", and
// the scheduler knows only the queue.
std::string CupsQueueName(const std::string& printerName);

// Submits one PDF document as a job of its own on the queue. True once the
// scheduler has accepted the whole document; false (nothing left queued)
// when it refused the job or the connection failed on the way.
bool SubmitPdfJob(const std::string& queue, const std::string& title, const CupsOptions& options,
                  const char* pdf, std::size_t size);

} // namespace ui
