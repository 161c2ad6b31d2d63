// Reading a text object's text from a file.
#include "designer/view/TextImport.h"
#include "tests/properties/PropertiesFixture.h"

#include <fstream>

namespace {

// Checks the import in three layers: the filter that drops unwanted bytes, the file reader that
// applies it and enforces a size limit, and the command that asks for the file name first. An
// empty optional stands for refusal or cancel.
class TextImportTest : public PropertiesTest {
protected:
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = (m_dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

TEST_F(TextImportTest, KeepsPrintableAsciiAndLineEndsOnly) {
    // The zero byte is appended as a char because a literal would end there. The tab goes, while
    // 0x7F stays.
    const std::string bytes = std::string("Qty\tPrice\r\nA\x01") + '\0' + "\x7F\xE9\xFF" + "end\n";
    // The literal is split because the "e" of "end" would otherwise be read as another hex digit.
    EXPECT_EQ(KeepImportableText(bytes), "QtyPrice\r\nA\x7F"
                                         "end\n");
    EXPECT_EQ(ReadImportText(write("table.txt", bytes)), KeepImportableText(bytes));
}

TEST_F(TextImportTest, RefusesMissingAndOversizedFiles) {
    EXPECT_EQ(ReadImportText((m_dir / "absent.txt").string()), std::nullopt);
    // Exactly 10000 bytes still pass.
    EXPECT_EQ(ReadImportText(write("limit.txt", std::string(10000, 'a'))), std::string(10000, 'a'));
    EXPECT_EQ(ReadImportText(write("over.txt", std::string(10001, 'a'))), std::nullopt);
    // An empty file is a success with empty text.
    EXPECT_EQ(ReadImportText(write("empty.txt", "")), std::string());
}

TEST_F(TextImportTest, AsksForATextFileAndStopsOnCancel) {
    services().queueFileName(std::nullopt);
    EXPECT_EQ(ImportTextFile(), std::nullopt);
    ASSERT_EQ(services().fileRequests().size(), 1u);
    const ui::FileDialogRequest& request = services().fileRequests()[0];
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.title, "Select ASCII Text File");
    EXPECT_EQ(request.filter, "Text Files [*.txt]|*.TXT|All Files [*.*]|*.*|");
    EXPECT_TRUE(services().messageTexts().empty());
}

} // namespace
