// Device contexts on files (PNG, PDF, SVG): what the engine hands to C
// callers that have no device context of their own, and what the command
// line renders into. Everything goes through the atomic writer (Metafile.h):
// a failed or interrupted write leaves the previous file as it was, and a
// full disk is a failure. PNG and SVG documents are made in memory and
// written by Finish; a PDF's pages go to the writer's temporary file as they
// are made (PdfStream.h), and Finish puts the file in place.
#pragma once

#include "platform/gdi/PainterDevice.h"

#include <QImage>
#include <memory>
#include <string>

class QBuffer;
class QSvgGenerator;

namespace formats {
class AtomicFileWriter;
}

namespace gdi {

class PdfStreamDevice;

class OutputSurface {
public:
    enum class Kind { Png, Pdf, Svg };

    static std::unique_ptr<OutputSurface> CreatePng(const std::string& path, int width, int height, int dpi);
    static std::unique_ptr<OutputSurface> CreatePdf(const std::string& path, float widthInches,
                                                    float heightInches, int dpi);
    static std::unique_ptr<OutputSurface> CreateSvg(const std::string& path, int width, int height, int dpi);
    ~OutputSurface();

    Kind kind() const { return m_kind; }
    PainterDevice& dc() { return *m_dc; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Starts the next PDF page; false for the other kinds.
    bool NewPage();
    // Starts the next PDF page at its own size; width() and height() follow.
    bool NewPage(float widthInches, float heightInches);
    // Ends painting and writes the file; true only when all of it reached
    // the disk.
    bool Finish();

private:
    OutputSurface(Kind kind, std::string path);

    Kind m_kind;
    std::string m_path;
    int m_width = 0;
    int m_height = 0;
    int m_dpi = 0;
    std::unique_ptr<QBuffer> m_bytes; // the encoded document
    std::unique_ptr<QImage> m_image;
    std::unique_ptr<formats::AtomicFileWriter> m_file; // a PDF's bytes on their way
    std::unique_ptr<PdfStreamDevice> m_pdf;
    std::unique_ptr<QSvgGenerator> m_svg;
    std::unique_ptr<PainterDevice> m_dc;
};

} // namespace gdi
