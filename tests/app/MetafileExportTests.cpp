// Create Windows MetaFile and Create Placeable MetaFile: the bytes written,
// the plain picture they hold, and that another WMF reader takes them.
#include "AppFixture.h"
#include "designer/app/CommandIds.h"
#include "designer/app/MetafileExport.h"
#include "designer/document/PagePicture.h"
#include "platform/gdi/MetafilePlayer.h"
#include "platform/gdi/WmfRecords.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty vector rather
// than an error, so callers check the size before indexing.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a little-endian word: the bytes D7 CD give 0xCDD7. There is no bounds check, so offset + 1
// must lie inside the vector.
std::uint16_t wordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// The window extent the metafile sets (META_SETWINDOWEXT: y, x).
std::pair<int, int> windowExtent(const gdi::Metafile& metafile) {
    // The first matching record decides, and the parameters are swapped to return width before
    // height. A metafile without such a record gives (-1, -1), which no real page size equals.
    for (const gdi::MetaRecord& record : metafile.records()) {
        if (record.function == 0x020C)
            return {record.sparam(1), record.sparam(0)};
    }
    return {-1, -1};
}

// Counts the records that put something on the page and passes over those that only set state,
// such as the window extent. A result of 0 means none of the kinds listed here; a new kind of
// drawing record has to be added to the list to be noticed.
int drawingRecords(const gdi::Metafile& metafile) {
    int count = 0;
    for (const gdi::MetaRecord& record : metafile.records()) {
        switch (record.function) {
        case 0x0213: // LINETO
        case 0x041B: // RECTANGLE
        case 0x0521: // TEXTOUT
        case 0x0A32: // EXTTEXTOUT
        case 0x0324: // POLYGON
        case 0x0325: // POLYLINE
        case 0x0F43: // STRETCHDIB
        case 0x0B41: // DIBSTRETCHBLT
            ++count;
            break;
        default:
            break;
        }
    }
    return count;
}

} // namespace

TEST_F(DesignerTest, PlaceableHeaderGivesThePageInFormUnits) {
    struct Case {
        float width, height;
        std::int16_t resolution;
        std::int16_t right, bottom;
        std::uint16_t inch; // units per inch, whatever the form's unit
    };
    // The corner is page size times resolution, with the fraction dropped: 8.5 x 300 = 2550, and
    // 29.7 x 118 = 3504.6 becomes 3504. The second form is in centimetres, where 118 per
    // centimetre is close to 300 per inch, so inch is 300 in both cases.
    for (const Case& c :
         {Case{8.5f, 11.0f, 300, 2550, 3300, 300}, Case{21.0f, 29.7f, 118, 2478, 3504, 300}}) {
        CDesignDoc document;
        document.setResolution(c.resolution);
        document.setPageSize(c.width, c.height);
        const gdi::PlaceableHeader header = FormPlaceableHeader(document);
        EXPECT_EQ(header.left, 0);
        EXPECT_EQ(header.top, 0);
        EXPECT_EQ(header.right, c.right);
        EXPECT_EQ(header.bottom, c.bottom);
        EXPECT_EQ(header.inch, c.inch);
    }
}

TEST_F(DesignerTest, PlaceableExportWritesTheHeaderWithItsChecksumBeforeTheMetafile) {
    start();
    addSelected(KIND_LINE, {300, 300, 900, 300});
    view().OnZoomOut(); // the picture follows the zoom, the header does not
    ASSERT_FLOAT_EQ(view().scale(), 0.5f);
    const int current = view().currentObject();
    services().queueFileName(file("form.wmf").string());
    ASSERT_TRUE(frame().OnCommand(ID_CREATE_PLACEABLE_METAFILE));

    const std::vector<std::uint8_t> bytes = readBytes(file("form.wmf"));
    // 22 bytes is the placeable header and 18 the standard metafile header after it. Asserting
    // more than both makes the fixed offsets below valid to read.
    ASSERT_GT(bytes.size(), 22u + 18u);
    // The placeable key 0x9AC6CDD7, as it lies in the file with the low byte first.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4),
              (std::vector<std::uint8_t>{0xD7, 0xCD, 0xC6, 0x9A}));
    // The words from offset 4 up to the checksum: the handle, then left, top, right, bottom, the
    // units per inch, and two reserved words.
    const std::vector<std::uint16_t> expected{0, 0, 0, 2550, 3300, 300, 0, 0};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(wordAt(bytes, 4 + 2 * i), expected[i]) << "word at " << 4 + 2 * i;
    std::uint16_t checksum = 0;
    // The checksum is the XOR of the ten words before it, at offsets 0 to 18. Its own word at
    // offset 20 must stay out of the loop.
    for (std::size_t offset = 0; offset < 20; offset += 2)
        checksum ^= wordAt(bytes, offset);
    EXPECT_EQ(wordAt(bytes, 20), checksum);

    // The standard metafile starts right after the 22-byte header, so that prefix is skipped
    // before parsing.
    const std::optional<gdi::Metafile> body = gdi::Metafile::FromBits({bytes.data() + 22, bytes.size() - 22});
    ASSERT_TRUE(body);
    // Half of 2550 by 3300, because the view was zoomed out to 0.5, while the header checked above
    // still gives the full page.
    EXPECT_EQ(windowExtent(*body), (std::pair{1275, 1650}));
    EXPECT_EQ(services().fileRequests().back().title, "Save Windows MetaFile");
    EXPECT_EQ(services().fileRequests().back().filter, METAFILE_FILTER);
    // The screen picture and the selection are back.
    EXPECT_NE(view().picture(), nullptr);
    EXPECT_EQ(view().currentObject(), current);
}

TEST_F(DesignerTest, StandardExportLeavesDataFieldsOutAndOtherReadersTakeIt) {
    start();
    CFormObject& field = addSelected(KIND_TEXT, {300, 300, 900, 360});
    // The flag turns the text into a data field. It is the only object so far, so the first export
    // should draw nothing at all yet still set the full page extent.
    field.m_flags |= TEXT_DATA_FIELD;
    services().queueFileName(file("fields.wmf").string());
    ASSERT_TRUE(frame().OnCommand(ID_CREATE_METAFILE));
    const std::optional<gdi::Metafile> fieldsOnly = gdi::Metafile::Load(file("fields.wmf").string());
    ASSERT_TRUE(fieldsOnly);
    EXPECT_EQ(drawingRecords(*fieldsOnly), 0);
    EXPECT_EQ(windowExtent(*fieldsOnly), (std::pair{2550, 3300}));

    // The rectangle gives the second export something to draw, which shows that the zero above
    // came from the field and not from an export that never draws.
    addSelected(KIND_RECTANGLE, {600, 600, 1200, 900});
    services().queueFileName(file("shapes.wmf").string());
    ASSERT_TRUE(frame().OnCommand(ID_CREATE_METAFILE));
    const std::optional<gdi::Metafile> shapes = gdi::Metafile::Load(file("shapes.wmf").string());
    ASSERT_TRUE(shapes);
    EXPECT_GT(drawingRecords(*shapes), 0);

    // This needs the wmf2svg program on the search path. If it is absent the shell returns a
    // nonzero status and the test fails, the same as when the file is rejected.
    const std::string command =
        "wmf2svg -o " + file("shapes.svg").string() + " " + file("shapes.wmf").string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_GT(std::filesystem::file_size(file("shapes.svg")), 0u);
}

TEST_F(DesignerTest, CancelledExportWritesNothingAndRestoresThePicture) {
    start();
    addSelected(KIND_LINE);
    // An empty file name stands for the user cancelling the file dialog.
    services().queueFileName(std::nullopt);
    EXPECT_FALSE(ExportMetafile(view(), false));
    EXPECT_TRUE(std::filesystem::is_empty(m_dir.path() / ".") || !std::filesystem::exists(file("form.wmf")));
    // The view must have its screen picture again even though the export stopped early.
    EXPECT_NE(view().picture(), nullptr);
}

TEST_F(DesignerTest, ExportThatCannotWriteTellsTheUser) {
    start();
    // The folder does not exist, and opening a file for writing does not create folders, so the
    // failure comes after a name has been chosen. Unlike a cancel, it must produce exactly one
    // message.
    services().queueFileName(file("missing-dir/form.wmf").string());
    EXPECT_FALSE(ExportMetafile(view(), true));
    ASSERT_EQ(services().messages().size(), 1u);
    EXPECT_NE(view().picture(), nullptr);
}
