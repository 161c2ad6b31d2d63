/*
 * Checks the two files a data template command produces: the binary template, which holds the text
 * objects flagged as data fields, and a plain text listing of their numbers and ids. The path and
 * text of the listing come from free functions and are tested without a document. The template is
 * then written directly and compared byte by byte or by size. The last test runs the whole command
 * with queued file names and looks at both files, the document's state and the calls recorded by
 * the view.
 */
#include "DocumentFixture.h"
#include "designer/document/DataTemplateFile.h"
#include "tests/formats/ByteImage.h"

namespace {

using DataTemplateTest = DocumentTest;

TEST(FieldListingName, ReplacesOrAppendsTheExtensionOfTheFileName) {
    // A dot counts as the start of an extension when it stands in the file name itself. In
    // "C:\MY.DIR\ORDER" the dot belongs to the directory, so ".txt" is appended, and
    // "order.tar.tf" loses just its last part. Both kinds of slash end a directory name.
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\FORMS\\ORDER.TF", "C:\\FORMS\\ORDER.txt"},
        {"C:\\FORMS\\ORDER", "C:\\FORMS\\ORDER.txt"},
        {"C:\\MY.DIR\\ORDER.TF", "C:\\MY.DIR\\ORDER.txt"},
        {"C:\\MY.DIR\\ORDER", "C:\\MY.DIR\\ORDER.txt"},
        {"/home/me/my.forms/order", "/home/me/my.forms/order.txt"},
        {"order.tar.tf", "order.tar.txt"},
        {"order", "order.txt"},
    };
    for (const auto& [templatePath, listing] : cases)
        EXPECT_EQ(FieldListingPath(templatePath), listing) << templatePath;
}

TEST(FieldListingText, HeadingsAndRightAlignedFieldNumbers) {
    std::vector<CFormObject> fields(100);
    for (int i = 0; i < 100; ++i)
        fields[static_cast<std::size_t>(i)].m_id = "F" + std::to_string(i + 1);
    // Field 10 has no id, to show that it still gets a line and a number.
    fields[9].m_id.clear();
    // The addresses stay valid because the vector of fields is not resized after this point.
    std::vector<CFormObject*> pointers;
    for (CFormObject& field : fields)
        pointers.push_back(&field);

    const std::string text = FieldListingText("/t/order.tf", pointers);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        // The assertion must leave the test before the next start is computed: npos + 2 wraps
        // round to 1 and the loop would begin again. It also makes a last line without CR LF fail.
        ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    // Four heading lines come before the 100 fields, so field n is found at index 4 + n - 1.
    ASSERT_EQ(lines.size(), 104u);
    EXPECT_EQ(lines[0], "Field Listing for Template File: /t/order.tf");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Field No.    Field I.D.");
    EXPECT_EQ(lines[3], std::string(72, '-'));
    // The number is padded to five places and followed by seven spaces, which keeps the ids in one
    // column for 3, 10 and 100 alike.
    EXPECT_EQ(lines[4 + 2], "    3       F3");
    EXPECT_EQ(lines[4 + 9], "   10       ");
    EXPECT_EQ(lines[4 + 99], "  100       F100");
}

TEST_F(DataTemplateTest, TemplateHoldsTheDataFieldsOnlyInObjectOrder) {
    CDesignDoc doc;
    doc.setDialogs(&m_dialogs);
    doc.setFontListPath("f.tfl");
    doc.addObject(KIND_LINE, {0, 0, 10, 0}, "", IDG_HORZLINE);
    doc.addObject(KIND_TEXT, {0, 0, 10, 10}, "plain", IDG_TEXT);
    doc.addObject(KIND_TEXT, {1, 2, 3, 4}, "Name", "NAME").m_flags = TEXT_DATA_FIELD;
    // The flag alone does not make a field: this rectangle carries it and is still missing from
    // the expected bytes, which count two records.
    doc.addObject(KIND_RECTANGLE, {0, 0, 5, 5}, "", IDG_RECTANGLE).m_flags = TEXT_DATA_FIELD;
    doc.addObject(KIND_TEXT, {5, 6, 7, 8}, "", "CITY").m_flags = TEXT_DATA_FIELD | JUSTIFY_RIGHT;
    ASSERT_TRUE(doc.writeDataTemplate("order.tf"));

    ByteImage expected;
    expected.putText(0, "TSRAVer:1.00").put16(12, 2).put16(14, 5).put16(16, 300);
    expected.putFloat(18, 8.5f).putFloat(22, 11.0f).putText(26, "f.tfl");
    // 26 header bytes and the 5 of "f.tfl".
    const std::size_t first = 31;
    expected.put16(first + 4, TEXT_DATA_FIELD).put16(first + 6, 4).put16(first + 8, 4);
    expected.put16(first + 22, 1).put16(first + 24, 2).put16(first + 26, 3).put16(first + 28, 4);
    expected.putText(first + 30, "Name").putText(first + 34, "NAME");
    // 30 fixed bytes, 4 for "Name" and 4 for "NAME" make 38, so the second record starts at 69.
    const std::size_t second = first + 38;
    expected.put16(second + 4, TEXT_DATA_FIELD | JUSTIFY_RIGHT).put16(second + 6, 0).put16(second + 8, 4);
    expected.put16(second + 22, 5).put16(second + 24, 6).put16(second + 26, 7).put16(second + 28, 8);
    // With an empty text the id follows the fixed part at once.
    expected.putText(second + 30, "CITY");
    EXPECT_EQ(readBytes(file("order.tf")), expected.bytes);
}

TEST_F(DataTemplateTest, FormWithoutFieldsGivesHeaderAndPathOnly) {
    CDesignDoc doc;
    doc.setDialogs(&m_dialogs);
    doc.setFontListPath("default.tfl");
    doc.addObject(KIND_TEXT, {0, 0, 10, 10}, "plain", IDG_TEXT);
    ASSERT_TRUE(doc.writeDataTemplate("none.tf"));
    const std::vector<std::uint8_t> bytes = readBytes(file("none.tf"));
    // "default.tfl" has 11 characters and no record follows it.
    ASSERT_EQ(bytes.size(), 26u + 11u);
    EXPECT_EQ(bytes[12], 0);
    EXPECT_EQ(bytes[13], 0);
}

TEST_F(DataTemplateTest, CommandWritesBothFilesAndLeavesTheFormAlone) {
    RecordingView view;
    view.m_current = 1;
    CDesignDoc doc;
    doc.setDialogs(&m_dialogs);
    doc.setView(&view);
    doc.setPathName("form.tsw");
    doc.addObject(KIND_TEXT, {}, "a", "FIRST").m_flags = TEXT_DATA_FIELD;
    doc.addObject(KIND_TEXT, {}, "b", "SECOND").m_flags = TEXT_DATA_FIELD;
    doc.setModified(true);

    const std::string chosen = (m_dir / "ORDER.TF").string();
    services().queueFileName(chosen);
    doc.onCreateDataTemplate();
    const ui::FileDialogRequest& request = services().fileRequests().back();
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.title, "Save Template File As...");
    EXPECT_EQ(request.filter, "Template File (*.tf)|*.TF|All Files (*.*)|*.*");

    // Two records with "a", "FIRST", "b" and "SECOND"; no font list path was set, so the records
    // follow the header directly.
    EXPECT_EQ(readBytes(file("ORDER.TF")).size(), 26u + 2 * 30u + 1 + 5 + 1 + 6);
    const std::vector<std::uint8_t> listing = readBytes(file("ORDER.txt"));
    const std::string listingText(listing.begin(), listing.end());
    EXPECT_NE(listingText.find("    2       SECOND\r\n"), std::string::npos);
    // The command exports a copy: the form keeps its own path and its modified flag, and its file
    // is not written.
    EXPECT_EQ(doc.pathName(), "form.tsw");
    EXPECT_TRUE(doc.isModified());
    EXPECT_FALSE(std::filesystem::exists(file("form.tsw")));
    // The marks of object 1 are taken off for the command, yet it is the current object again
    // afterwards.
    EXPECT_EQ(view.m_current, 1);
    EXPECT_EQ(view.m_unmarked, std::vector<int>{1});

    // The listing is written even when the template cannot be.
    std::filesystem::create_directory(file("blocked.tf"));
    // A directory already has this name, so the template cannot be opened for writing.
    services().queueFileName((m_dir / "blocked.tf").string());
    doc.onCreateDataTemplate();
    EXPECT_TRUE(std::filesystem::exists(file("blocked.txt")));

    // An empty answer stands for a cancelled file dialog; the selection has to survive that too.
    services().queueFileName(std::nullopt);
    doc.onCreateDataTemplate();
    EXPECT_EQ(view.m_current, 1);
}

} // namespace
