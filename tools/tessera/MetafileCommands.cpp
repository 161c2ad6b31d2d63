// render and info for Windows metafiles, ours or another program's.
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafileBounds.h"
#include "platform/gdi/MetafilePlayer.h"
#include "platform/gdi/OutputSurface.h"
#include "platform/gdi/WmfRecords.h"
#include "tools/tessera/CommandLine.h"
#include "tools/tessera/Commands.h"
#include "tools/tessera/EngineMessages.h"
#include "tools/tessera/FormPicture.h"
#include "tools/tessera/Json.h"

#include <cmath>
#include <cstdio>
#include <iostream>

namespace cli {

namespace {

const char* const renderUsage =
    R"(usage: tessera render FILE -o OUT [--dpi N] [--width PX] [--height PX] [--placeable] [--plain]

Draws a form file (.tsw) as the designer shows it, or plays a standard or
placeable metafile, into OUT; the output kind follows its extension: .png,
.pdf, .svg or .wmf.
  --dpi N        pixels per inch of raster output (default: 150 for forms and
                 placeable files; a standard file's window extent, or without
                 one the bounds of its drawing, is taken as pixels)
  --width PX     output width in pixels (the height follows unless given)
  --height PX    output height in pixels
  --placeable    with .wmf output: write the placeable header
  --plain        for a form: its fixed content only, without the data fields,
                 as the designer's metafile export writes it
)";

// What raster and vector outputs can be drawn at; a placeable header holds
// its units per inch in 16 bits.
constexpr int MAX_OUTPUT_PIXELS = 30000;
constexpr int MAX_DOTS_PER_INCH = 32767;

// The picture's frame in logical units and its physical size, when known.
struct PictureFrame {
    gdi::Rect logical;
    double widthInches = 0;
    double heightInches = 0;
    // Set only for a placeable header with a positive inch; runRender then sizes the output
    // through the dpi instead of by logical units.
    bool hasPhysicalSize = false;
};

// Standard metafiles say their size only through their window records.
PictureFrame frameOf(const gdi::Metafile& metafile, const std::optional<gdi::PlaceableHeader>& placeable) {
    PictureFrame frame;
    if (placeable) {
        frame.logical = {placeable->left, placeable->top, placeable->right, placeable->bottom};
        // The check also keeps the division from meeting zero. A frame 2880 units wide at 1440 per
        // inch is 2 inches wide, which makes 300 pixels at 150 dpi.
        if (placeable->inch > 0) {
            frame.widthInches = static_cast<double>(frame.logical.width()) / placeable->inch;
            frame.heightInches = static_cast<double>(frame.logical.height()) / placeable->inch;
            frame.hasPhysicalSize = true;
        }
        return frame;
    }
    gdi::Point origin;
    gdi::Size extent;
    // Later records overwrite earlier ones, so the last origin and the last extent in the file
    // decide the frame.
    for (const gdi::MetaRecord& record : metafile.records()) {
        if (record.function == gdi::META_SETWINDOWORG) // y, x
            origin = {record.sparam(1), record.sparam(0)};
        else if (record.function == gdi::META_SETWINDOWEXT) // cy, cx
            extent = {record.sparam(1), record.sparam(0)};
    }
    frame.logical = {origin.x, origin.y, origin.x + extent.cx, origin.y + extent.cy};
    // Without a window extent the picture is as large as what it draws, as
    // other readers show such files.
    if (frame.logical.isEmpty())
        frame.logical = gdi::MetafileDrawingBounds(metafile).value_or(gdi::Rect{});
    return frame;
}

} // namespace

// Works in stages, each of which may end the run: options, loading, frame, then either a metafile
// copy or a drawing. A .wmf output returns before any pixel size is worked out, so the pixel
// limits further down apply only to .png, .svg and .pdf.
int runRender(const Args& args) {
    CommandLine cmd(args, {valueOption({"o", "output"}), valueOption({"dpi"}), valueOption({"width"}),
                           valueOption({"height"}), flag({"placeable"}), flag({"plain"})});
    if (cmd.wantsHelp()) {
        std::fputs(renderUsage, stdout);
        return ExitOk;
    }
    auto dpi = cmd.intValue("dpi", 1, MAX_DOTS_PER_INCH);
    auto width = cmd.intValue("width", 1, MAX_OUTPUT_PIXELS);
    auto height = cmd.intValue("height", 1, MAX_OUTPUT_PIXELS);
    auto out = cmd.value("output");
    if (!cmd.ok() || cmd.positional().size() != 1 || !out) {
        std::fputs(renderUsage, stderr);
        return fail(ExitUsage, cmd.ok() ? "render needs one input file and -o OUT" : cmd.error());
    }
    const std::string& input = cmd.positional()[0];
    // Settled before the input is opened, so that an unknown ending is refused without loading
    // anything. The later choice of surface relies on it: what is neither png nor svg there must
    // be pdf.
    std::string kind = extensionOf(*out);
    if (kind != "png" && kind != "pdf" && kind != "svg" && kind != "wmf")
        return fail(ExitUsage, "cannot tell the output kind of '" + *out + "': use .png, .pdf, .svg or .wmf");

    gdi::PlaceableHeader header;
    std::optional<gdi::Metafile> metafile;
    // Both branches leave a metafile and may fill in header, so the rest treats a form and a
    // metafile alike.
    if (extensionOf(input) == "tsw") {
        std::string error;
        metafile = RecordFormPicture(input, !cmd.has("plain"), header, error);
        if (!metafile)
            return fail(ExitBadInput, error);
    } else {
        metafile = gdi::Metafile::LoadAny(input, &header);
        if (!metafile)
            return fail(ExitBadInput, input + ": not a readable Windows metafile");
    }
    // A header without units per inch or without width counts as none, and the frame then comes
    // from the window records. Unlike printMetafileInfo, this function does not set inch to 0
    // beforehand, so it tests the width too.
    bool isPlaceable = header.inch != 0 && (header.right != header.left);
    std::optional<gdi::PlaceableHeader> placeable;
    if (isPlaceable)
        placeable = header;
    PictureFrame frame = frameOf(*metafile, placeable);
    if (frame.logical.isEmpty() && width && height)
        frame.logical = {0, 0, *width, *height}; // played one logical unit a pixel
    // No empty frame may get past this point: the aspect below divides by its width, and the
    // mapping needs an extent.
    if (frame.logical.isEmpty())
        return fail(ExitBadInput,
                    input + ": the metafile gives no size (no window extent) and draws nothing");

    if (kind == "wmf") {
        bool written;
        if (cmd.has("placeable")) {
            gdi::PlaceableHeader out16 = placeable.value_or(gdi::PlaceableHeader{});
            // A header that came with the input is kept as it is, and --dpi has no effect on it.
            // Otherwise one is made from the frame, and --dpi gives its units per inch, 300 by
            // default.
            if (!placeable) {
                out16.left = static_cast<std::int16_t>(frame.logical.left);
                out16.top = static_cast<std::int16_t>(frame.logical.top);
                out16.right = static_cast<std::int16_t>(frame.logical.right);
                out16.bottom = static_cast<std::int16_t>(frame.logical.bottom);
                out16.inch = static_cast<std::uint16_t>(dpi.value_or(300));
            }
            written = metafile->SavePlaceable(*out, out16);
        } else {
            written = metafile->CopyTo(*out);
        }
        return written ? ExitOk : fail(ExitBadInput, writeFailure(*out));
    }

    // Output size in pixels.
    double aspect = static_cast<double>(frame.logical.height()) / frame.logical.width();
    // Also handed to the surface when the size comes from --width, --height or the logical units;
    // for a PDF it turns pixels back into inches.
    int pixelsPerInch = dpi.value_or(150);
    double wide, high;
    if (frame.hasPhysicalSize) {
        wide = frame.widthInches * pixelsPerInch;
        high = frame.heightInches * pixelsPerInch;
    } else {
        // Without --dpi one logical unit is one pixel. With --dpi 150 the factor is 0.5, so a
        // frame 1200 units wide becomes 600 pixels.
        double k = dpi ? *dpi / 300.0 : 1.0; // our forms and pages use 300 units per inch
        wide = frame.logical.width() * k;
        high = frame.logical.height() * k;
    }
    // Explicit sizes replace those computed above. For a 400 x 300 frame the aspect is 0.75:
    // --width 800 gives a height of 600, and --height 600 gives a width of 800. Both together are
    // taken as given, even if that stretches the picture.
    if (width) {
        wide = *width;
        high = height ? *height : wide * aspect;
    } else if (height) {
        high = *height;
        wide = high / aspect;
    }
    // Rounded before the range check, so a very flat picture whose height comes to 0.4 pixels is
    // refused as 0, while 0.5 becomes 1 and passes.
    wide = std::round(wide);
    high = std::round(high);
    // Written as a negated "in range" so that a NaN, which fails every comparison, is refused too.
    // The fmin calls keep huge values within what llround can return for the message.
    if (!(wide >= 1 && high >= 1 && wide <= MAX_OUTPUT_PIXELS && high <= MAX_OUTPUT_PIXELS))
        return fail(ExitBadInput, "output of " + std::to_string(std::llround(std::fmin(wide, 1e15))) + " x " +
                                      std::to_string(std::llround(std::fmin(high, 1e15))) +
                                      " pixels is not drawable (1 to " + std::to_string(MAX_OUTPUT_PIXELS) +
                                      " each way)");
    const int w = static_cast<int>(wide);
    const int h = static_cast<int>(high);

    std::unique_ptr<gdi::OutputSurface> surface;
    // PNG and SVG take pixels, PDF takes inches: 1200 pixels at 150 per inch make a page 8 inches
    // wide.
    if (kind == "png")
        surface = gdi::OutputSurface::CreatePng(*out, w, h, pixelsPerInch);
    else if (kind == "svg")
        surface = gdi::OutputSurface::CreateSvg(*out, w, h, pixelsPerInch);
    else
        surface = gdi::OutputSurface::CreatePdf(*out, static_cast<float>(w) / pixelsPerInch,
                                                static_cast<float>(h) / pixelsPerInch, pixelsPerInch);
    if (!surface)
        return fail(ExitBadInput, "could not create " + *out);

    gdi::DeviceContext& dc = surface->dc();
    // This mode lets x and y scale independently, which a --width and --height of another shape
    // need. The window is the frame and the viewport the whole surface, so the frame's top left
    // corner lands on 0, 0. The mode is set first because GDI ignores extents in its fixed-scale
    // modes.
    dc.SetMapMode(gdi::MM_ANISOTROPIC);
    dc.SetWindowOrg(frame.logical.left, frame.logical.top);
    dc.SetWindowExt(frame.logical.width(), frame.logical.height());
    dc.SetViewportOrg(0, 0);
    dc.SetViewportExt(surface->width(), surface->height());
    gdi::PlaybackReport report;
    gdi::PlayMetaFile(dc, *metafile, &report);
    // Must be asked before Finish, which completes the output: returning here drops the surface
    // unfinished, and that is what the message's promise about the old file rests on.
    if (EngineReportedErrors())
        return fail(ExitBadInput, "could not draw " + input + " whole; " + *out + " is left as it was");
    if (!surface->Finish())
        return fail(ExitBadInput, writeFailure(*out));
    // Records the player passed over are only a warning on standard error; the output is already
    // finished and the exit code stays ExitOk.
    if (!report.empty())
        std::fprintf(stderr, "tessera: %s: records not played: %s\n", input.c_str(),
                     report.describe().c_str());
    return ExitOk;
}

int printMetafileInfo(const std::string& input) {
    gdi::PlaceableHeader placeable;
    placeable.inch = 0; // stays 0 unless the file has a placeable header
    auto metafile = gdi::Metafile::LoadAny(input, &placeable);
    if (!metafile)
        return fail(ExitBadInput,
                    input + ": not a form, data template, font list or readable Windows metafile");

    const gdi::MetaHeader& h = metafile->header();
    Json json;
    json["kind"] = "metafile";
    // The key appears only for a file that has the header, so readers of the JSON can test for its
    // presence.
    if (placeable.inch != 0)
        json["placeable"] = Json{{"left", jsonField(placeable.left)},
                                 {"top", jsonField(placeable.top)},
                                 {"right", jsonField(placeable.right)},
                                 {"bottom", jsonField(placeable.bottom)},
                                 {"inch", jsonField(placeable.inch)}};
    json["header"] = Json{{"type", jsonField(h.type)},
                          {"headerSize", jsonField(h.headerSize)},
                          {"version", jsonField(h.version)},
                          {"sizeWords", jsonField(h.sizeWords)},
                          {"numObjects", jsonField(h.numObjects)},
                          {"maxRecordWords", jsonField(h.maxRecordWords)}};
    // A reference into json: all the records are added before the next key goes into json, and it
    // is not used after that.
    Json& records = json["records"] = Json::array();
    for (const gdi::MetaRecord& record : metafile->records()) {
        Json params = Json::array();
        // Two entries of params make one 16-bit parameter, so 8 entries give 4 numbers, and an odd
        // last one is left out. The numbers keep the file's order, in which a window origin has y
        // before x.
        for (std::size_t i = 0; i < record.params.size() / 2; ++i)
            params.push_back(jsonField(record.sparam(i)));
        records.push_back(Json{{"function", gdi::MetaFunctionName(record.function)},
                               {"sizeWords", jsonField(record.sizeWords)},
                               {"params", std::move(params)}});
    }
    // What playback leaves out (on a raster page), by record kind.
    gdi::PlaybackReport report;
    // Run for its report alone; the bounds it returns are dropped.
    gdi::MetafileDrawingBounds(*metafile, &report);
    // Created even when nothing was skipped, so the key is present in the output as an empty
    // object.
    Json& notPlayed = json["notPlayed"] = Json::object();
    for (const auto& [function, count] : report.skipped)
        notPlayed[gdi::MetaFunctionName(function)] = jsonField(count);
    // Printed in one go at the end, so an unreadable file puts no partial JSON on standard output.
    std::cout << recordsText(json);
    return ExitOk;
}

} // namespace cli
