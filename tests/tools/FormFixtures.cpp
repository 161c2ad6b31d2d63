#include "tests/tools/FormFixtures.h"

#include "designer/document/DesignDoc.h"
#include "formats/CodeOptionsFile.h"
#include "formats/FontListFile.h"
#include "formats/FormFile.h"
#include "formats/SettingsFile.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace clitest {

namespace {

std::unique_ptr<CFormObject> textObject(FormRect rect, const std::string& text, const std::string& id,
                                        bool dataField) {
    auto object = std::make_unique<CFormObject>();
    object->m_kind = KIND_TEXT;
    object->m_rect = rect;
    object->m_text = text;
    object->m_id = id;
    object->m_flags = dataField ? TEXT_DATA_FIELD : 0;
    return object;
}

void writeVector(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    writeBytes(path, std::string(bytes.begin(), bytes.end()));
}

} // namespace

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

FormFixture writeFormFixture(const std::filesystem::path& dir) {
    FormFixture fixture{dir / "invoice.tsw", dir / "fonts.tfl", dir / "TESSA.INI", dir / "codeopts.ini"};

    CFontList fonts;
    fonts.append(CFontEntry{});
    CFontEntry bold;
    bold.m_faceName = "Liberation Serif";
    bold.m_id = "Heading";
    bold.m_weightCode = 3;
    bold.m_pointSize = 18.0f;
    fonts.append(bold);
    writeVector(fixture.fontList, formats::EncodeFontListFile(NEW_FILE_SIGNATURE, fonts.entries()));

    std::vector<std::unique_ptr<CFormObject>> objects;
    objects.push_back(textObject({300, 300, 1500, 400}, "Invoice \x80", "IDG_TEXT", false));
    objects.push_back(textObject({300, 600, 1800, 700}, "Customer name", CUSTOMER_FIELD, true));
    auto line = std::make_unique<CFormObject>();
    line->m_kind = KIND_LINE;
    line->m_rect = {300, 800, 2200, 800};
    line->m_weight = 2;
    line->m_id = "IDG_HORZLINE";
    objects.push_back(std::move(line));
    objects.push_back(textObject({300, 900, 1800, 1000}, "0.00", AMOUNT_FIELD, true));
    std::vector<formats::FormRecord*> pointers;
    for (auto& object : objects)
        pointers.push_back(object.get());
    FormFileHeader header;
    header.fontListPath = fixture.fontList.string();
    writeVector(fixture.form, formats::EncodeFormFile(header, pointers));

    DesignSettings settings;
    settings.m_textDisplayOption = FIELD_SHOW_NUMBER;
    writeVector(fixture.settings, formats::EncodeSettingsFile(settings, fixture.form.string()));

    CodeOptions options;
    options.m_tab1 = 7;
    formats::WriteCodeOptionsFile(options, fixture.codeOptions.string());
    return fixture;
}

} // namespace clitest
