#include "platform/ui/CupsQueue.h"

#include <cups/cups.h>

namespace ui {

std::string CupsQueueName(const std::string& printerName) {
    return printerName.substr(0, printerName.find('/'));
}

bool SubmitPdfJob(const std::string& queue, const std::string& title, const CupsOptions& options,
                  const char* pdf, std::size_t size) {
    cups_option_t* cupsOptions = nullptr;
    int optionCount = 0;
    for (const auto& [name, value] : options)
        optionCount = cupsAddOption(name.c_str(), value.c_str(), optionCount, &cupsOptions);

    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), optionCount, cupsOptions);
    bool accepted = false;
    if (job > 0) {
        // The options travel with the job; the document needs none of its own.
        if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1) ==
                HTTP_STATUS_CONTINUE &&
            cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf, size) == HTTP_STATUS_CONTINUE) {
            accepted =
                cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) < IPP_STATUS_REDIRECTION_OTHER_SITE;
        } else {
            cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
        }
        // A job whose document did not arrive whole must not print part of it.
        if (!accepted)
            cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
    }
    cupsFreeOptions(optionCount, cupsOptions);
    return accepted;
}

} // namespace ui
