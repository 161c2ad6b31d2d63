// Helpers for the engine tests: an instance per test, a page's recording,
// records of one kind, and a page rendered into an image.
#pragma once

#include "engine/EngineInstance.h"
#include "engine/ViewerFrame.h"
#include "engine/include/rvdll.h"
#include "platform/gdi/Metafile.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace enginetest {

// An engine instance for the test's lifetime.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { RVINITINSTANCE(0, "Test"); }
    void TearDown() override { RVEXITINSTANCE(); }
    CViewerFrame& frame() { return *CurrentInstance(); }
};

// Adds a page (8.5 x 11 in at 300 dpi unless given), runs draw, closes the
// page and returns its recording.
gdi::Metafile RecordPage(const std::function<void()>& draw, float width = 8.5f, float height = 11.0f,
                         int resolution = 300);

// The records with the given function, in file order.
std::vector<gdi::MetaRecord> RecordsOf(const gdi::Metafile& metafile, std::uint16_t function);

// A record's parameter words.
std::vector<int> Params(const gdi::MetaRecord& record);

// The pens (style, width, colour) and brushes (style, colour, hatch) created
// in the metafile, in order.
struct PenRecord {
    int style, width;
    gdi::COLORREF color;
};
struct BrushRecord {
    int style;
    gdi::COLORREF color;
    int hatch;
};
std::vector<PenRecord> PensOf(const gdi::Metafile& metafile);
std::vector<BrushRecord> BrushesOf(const gdi::Metafile& metafile);

// Plays page pageNumber of the current instance into a white image of
// width x height pixels (the page fills it).
QImage RenderPage(int pageNumber, int width, int height);

// Pixels of the colour in the image's rectangle [left, right) x [top, bottom).
int CountColor(const QImage& image, gdi::COLORREF color, int left, int top, int right, int bottom);

} // namespace enginetest
