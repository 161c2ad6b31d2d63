#include "tests/tools/FormFixtures.h"

#include "designer/document/DesignDoc.h"
#include "engine/include/rvdll.h"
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

std::unique_ptr<CFormObject> barcodeObject(FormRect rect, std::int16_t symbology, const std::string& data,
                                           const std::string& id, bool dataField) {
    auto object = std::make_unique<CFormObject>();
    object->m_kind = KIND_BARCODE;
    object->m_style = symbology;
    object->m_flags = static_cast<std::int16_t>(BARCODE_HUMAN_READABLE | BARCODE_QUIET_ZONES |
                                                (dataField ? BARCODE_DATA_FIELD : 0));
    object->m_rect = rect;
    object->m_text = data;
    object->m_id = id;
    return object;
}

void writeForm(const std::filesystem::path& path, const std::filesystem::path& fontList,
               const std::vector<std::unique_ptr<CFormObject>>& objects) {
    std::vector<formats::FormRecord*> pointers;
    for (auto& object : objects)
        pointers.push_back(object.get());
    FormFileHeader header;
    header.fontListPath = fontList.string();
    const std::vector<std::uint8_t> bytes = formats::EncodeFormFile(header, pointers);
    writeBytes(path, std::string(bytes.begin(), bytes.end()));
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
    writeForm(fixture.form, fixture.fontList, objects);

    DesignSettings settings;
    settings.m_textDisplayOption = FIELD_SHOW_NUMBER;
    writeVector(fixture.settings, formats::EncodeSettingsFile(settings, fixture.form.string()));

    CodeOptions options;
    options.m_tab1 = 7;
    formats::WriteCodeOptionsFile(options, fixture.codeOptions.string());
    return fixture;
}

std::filesystem::path writeBarcodeForm(const FormFixture& fixture, const std::string& fixedData) {
    // Symbols whose modules are whole dots at 300 dpi with room to spare.
    std::vector<std::unique_ptr<CFormObject>> objects;
    objects.push_back(textObject({300, 300, 1800, 400}, "Customer name", CUSTOMER_FIELD, true));
    objects.push_back(
        barcodeObject({300, 600, 1500, 900}, RV_BARCODE_CODE128, "ORD-SAMPLE", ORDER_FIELD, true));
    objects.push_back(
        barcodeObject({1800, 600, 2400, 1200}, RV_BARCODE_QRCODE, "pay-sample", PAYMENT_FIELD, true));
    objects.push_back(
        barcodeObject({300, 1500, 1200, 1800}, RV_BARCODE_EAN13, "400638133393", PRODUCT_FIELD, true));
    objects.push_back(
        barcodeObject({300, 2100, 1200, 2400}, RV_BARCODE_EAN13, fixedData, "IDG_BARCODE", false));
    const std::filesystem::path form = fixture.form.parent_path() / "labels.tsw";
    writeForm(form, fixture.fontList, objects);
    return form;
}

} // namespace clitest
