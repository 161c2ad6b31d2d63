// The streaming PDF writer's tests share one document: rows as pages, each
// with a fixed picture every page shares (a hatched box and a heading) and the
// row's own line in the heading's face, so that it has a form, a pattern, a
// font and resources; and the programs that read such a document back.
#pragma once

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/PdfStream.h"

#include <QProcess>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace pdftest {

struct RowPages {
    int pages = 0;
    int picturesPainted = 0; // how often the shared picture was drawn rather than placed
};

// Rows first to last through sink; beforePage(row) runs as each page after
// the first has started.
inline RowPages WriteRowPages(gdi::PdfStreamDevice::Sink sink, int first, int last,
                              const std::function<void(int row)>& beforePage = {}) {
    using namespace gdi;
    RowPages written;
    PdfStreamDevice device(std::move(sink), 4.0f, 3.0f, 300);
    {
        PainterDevice dc(&device, 300, 300, 1200, 900, false);
        LogFont font;
        font.height = -60;
        font.faceName = "Arial";
        SelectedObject selected(dc, CreateFontIndirect(font));
        for (int row = first; row <= last; ++row) {
            if (row > first) {
                EXPECT_TRUE(device.NewPage(4.0f, 3.0f));
                if (beforePage)
                    beforePage(row);
            }
            if (dc.BeginSharedPicture("form")) {
                ++written.picturesPainted;
                SelectedObject brush(dc, CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 255)));
                dc.Rectangle(100, 400, 700, 800);
                dc.TextOut(100, 100, "Fixed heading");
                dc.EndSharedPicture();
            }
            dc.TextOut(100, 250, "Row " + std::to_string(row));
        }
    }
    written.pages = device.pageCount();
    EXPECT_TRUE(device.Finish());
    return written;
}

// What a program printed on its standard output; exitCode, when given, gets
// its status.
inline std::string ProgramOutput(const QString& program, const QStringList& arguments,
                                 int* exitCode = nullptr) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return program.toStdString() + " did not finish";
    if (exitCode)
        *exitCode = process.exitCode();
    return process.readAllStandardOutput().toStdString();
}

// The text pdftotext reads on one page (1 = the first).
inline std::string PageText(const std::string& path, int page) {
    int status = 0;
    const std::string text = ProgramOutput(
        "pdftotext",
        {"-f", QString::number(page), "-l", QString::number(page), QString::fromStdString(path), "-"},
        &status);
    return status == 0 ? text : "pdftotext failed";
}

} // namespace pdftest
