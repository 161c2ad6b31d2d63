#include "platform/ui/CupsQueue.h"

#include <cups/cups.h>
#include <sys/mman.h>
#include <unistd.h>

namespace ui {

namespace {

// The document as a file libcups can read: an anonymous file in memory.
int documentFile(const char* bytes, std::size_t size) {
    const int fd = memfd_create("print-job", MFD_CLOEXEC);
    if (fd < 0)
        return -1;
    std::size_t written = 0;
    while (written < size) {
        const ssize_t now = write(fd, bytes + written, size - written);
        if (now <= 0) {
            close(fd);
            return -1;
        }
        written += static_cast<std::size_t>(now);
    }
    if (lseek(fd, 0, SEEK_SET) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::string CupsQueueName(const std::string& printerName) {
    return printerName.substr(0, printerName.find('/'));
}

bool SubmitPdfJob(const std::string& queue, const std::string& title, const CupsOptions& options,
                  const char* pdf, std::size_t size) {
    const int document = documentFile(pdf, size);
    if (document < 0)
        return false;
    // One Print-Job request carries the job and its document: half the
    // scheduler's work of Create-Job and Send-Document, and nothing is left
    // queued when it is refused.
    ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_PDF);
    cups_option_t* cupsOptions = nullptr;
    int optionCount = 0;
    for (const auto& [name, value] : options)
        optionCount = cupsAddOption(name.c_str(), value.c_str(), optionCount, &cupsOptions);
    cupsEncodeOptions2(request, optionCount, cupsOptions, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, optionCount, cupsOptions, IPP_TAG_JOB);
    cupsFreeOptions(optionCount, cupsOptions);

    // The request is freed by libcups; the answer is ours.
    const std::string resource = "/printers/" + queue;
    ipp_t* response = cupsDoIORequest(CUPS_HTTP_DEFAULT, request, resource.c_str(), document, -1);
    close(document);
    const bool accepted =
        response != nullptr && ippGetStatusCode(response) < IPP_STATUS_REDIRECTION_OTHER_SITE;
    ippDelete(response);
    return accepted;
}

} // namespace ui
