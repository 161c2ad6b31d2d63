// The Properties window for a barcode object: its controls, the symbology
// and option lists and check boxes reaching the object, and data the
// symbology refuses kept in its field with a message until it is corrected.
#include "designer/view/BarcodeProperties.h"
#include "formats/BarcodeSymbology.h"
#include "tests/properties/PropertiesFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

// Adds the text object first and the barcode second, so their indices are 0 and 1; show(1) and
// barcode() depend on that order. The helpers act on the window's controls, while barcode() reads
// the document, which lets a test tell what is displayed from what has been applied.
class BarcodePropertiesTest : public PropertiesWindowTest {
protected:
    BarcodePropertiesTest() {
        addObject(KIND_TEXT, {30, 100, 630, 150}, "Total", "TOTAL");
        addObject(KIND_BARCODE, {300, 300, 900, 450}, NEW_BARCODE_DATA, "INVOICE");
    }
    QComboBox* list(int id) { return qobject_cast<QComboBox*>(widget(id)); }
    QCheckBox* check(int id) { return qobject_cast<QCheckBox*>(widget(id)); }
    std::string data() {
        return qobject_cast<QPlainTextEdit*>(widget(IDC_PROP_TEXT))->toPlainText().toStdString();
    }
    // The user picks an entry of a list.
    void choose(int id, int index) {
        // setCurrentIndex does not emit the activated signal that Qt reserves for a user's choice,
        // so the window's handler is called explicitly.
        list(id)->setCurrentIndex(index);
        m_window.ChooseListEntry(id);
    }
    // Symbology codes are not list rows: QR Code has code 9 but stands in row 8, so the code has
    // to be translated first.
    void chooseSymbology(int code) { choose(IDC_PROP_SYMBOLOGY, SymbologyChoiceOf(code)); }
    const CFormObject& barcode() { return m_doc.objectAt(1); }
};

// Controls that belong to barcodes alone. The same array serves to check that they appear for the
// barcode and disappear for a text object.
constexpr int kBarcodeControls[] = {
    IDC_PROP_SYMBOLOGY_LABEL, IDC_PROP_SYMBOLOGY,   IDC_PROP_ECC_LABEL, IDC_PROP_ECC,
    IDC_PROP_HUMAN_READABLE,  IDC_PROP_QUIET_ZONES, IDC_PROP_DATA_FIELD};

TEST_F(BarcodePropertiesTest, ShowsItsSymbologyDataAndOptions) {
    show(1);
    EXPECT_EQ(m_window.windowTitle(), "Barcode Properties");
    EXPECT_EQ(field(IDC_PROP_TEXT_LABEL).text(), "Data:");
    EXPECT_EQ(field(IDC_PROP_YPOS_LABEL).text(), "Y Pos:");
    // The barcode's top edge is 300 document units, shown as 1.000, so 300 units make one unit of
    // the field.
    EXPECT_EQ(field(IDC_PROP_YPOS).text(), "1.000");
    EXPECT_EQ(data(), NEW_BARCODE_DATA);
    for (int id : kBarcodeControls)
        EXPECT_FALSE(widget(id)->isHidden()) << id;
    EXPECT_FALSE(widget(IDC_PROP_FONT)->isHidden()) << "the font of the human-readable text";
    EXPECT_TRUE(widget(IDC_PROP_IMPORT)->isHidden());
    EXPECT_TRUE(widget(IDC_PROP_FILE)->isHidden());
    EXPECT_FALSE(widget(IDC_PROP_STYLES)->isEnabled());

    ASSERT_EQ(list(IDC_PROP_SYMBOLOGY)->count(), static_cast<int>(formats::BarcodeSymbologies().size()));
    EXPECT_EQ(list(IDC_PROP_SYMBOLOGY)->currentText(), "Code 128");
    EXPECT_EQ(list(IDC_PROP_SYMBOLOGY)->itemText(8), "QR Code");
    EXPECT_TRUE(check(IDC_PROP_HUMAN_READABLE)->isChecked());
    EXPECT_TRUE(check(IDC_PROP_QUIET_ZONES)->isChecked());
    EXPECT_FALSE(check(IDC_PROP_DATA_FIELD)->isChecked());
    EXPECT_EQ(list(IDC_PROP_ECC)->currentText(), "Default");
    EXPECT_FALSE(list(IDC_PROP_ECC)->isEnabled()) << "Code 128 has no error-correction level";

    // A text object shows none of them.
    show(0);
    EXPECT_EQ(field(IDC_PROP_TEXT_LABEL).text(), "Text:");
    for (int id : kBarcodeControls)
        EXPECT_TRUE(widget(id)->isHidden()) << id;
}

TEST_F(BarcodePropertiesTest, ListsAndCheckBoxesReachTheObject) {
    show(1);
    chooseSymbology(9); // QR Code takes the data as it is
    // One choice in the list must cause exactly one apply, without a separate confirmation; the
    // view stub then writes the window's values into the object.
    EXPECT_EQ(codes(), std::vector<int>{PN_APPLY});
    EXPECT_EQ(barcode().m_style, 9);
    EXPECT_TRUE(list(IDC_PROP_ECC)->isEnabled());
    // The default entry comes first, followed by four levels, so entry 4 is the highest and equals
    // the number stored in the flags.
    EXPECT_EQ(list(IDC_PROP_ECC)->count(), 5);

    choose(IDC_PROP_ECC, 4); // H
    EXPECT_EQ(formats::BarcodeErrorCorrection(barcode().m_flags), 4);
    check(IDC_PROP_QUIET_ZONES)->click();
    check(IDC_PROP_DATA_FIELD)->click();
    // Both boxes were toggled from their initial state: quiet zones started checked and is now
    // cleared, data field started clear and is now set. The level shares the same word, shifted
    // above the option bits.
    EXPECT_EQ(barcode().m_flags, BARCODE_HUMAN_READABLE | BARCODE_DATA_FIELD | (4 << BARCODE_ECC_SHIFT));
    EXPECT_TRUE(barcode().isDataField());
    qobject_cast<QPlainTextEdit*>(widget(IDC_PROP_TEXT))->setPlainText("https://example.com/invoice/12");
    // Setting the text changes just the field; leaving it is what sends the value to the object.
    m_window.LeaveField(IDC_PROP_TEXT);
    EXPECT_EQ(barcode().m_text, "https://example.com/invoice/12");
    EXPECT_EQ(barcode().m_id, "INVOICE");
    EXPECT_EQ(barcode().m_weight, 0) << "the font is the Font... button's";

    // Back to a symbology without levels: the level goes with the list.
    chooseSymbology(1);
    EXPECT_EQ(barcode().m_style, 1);
    // The stored level must be reset as well as the list disabled, or level 4 would linger in the
    // flags of a symbology that has none.
    EXPECT_EQ(formats::BarcodeErrorCorrection(barcode().m_flags), 0);
    EXPECT_FALSE(list(IDC_PROP_ECC)->isEnabled());
    EXPECT_TRUE(services().messageTexts().empty());
}

TEST_F(BarcodePropertiesTest, FontChoosesTheFontOfTheHumanReadableText) {
    show(1);
    // The answer is queued before the button is pressed because the font dialog runs inside that
    // call. Row 1 is the second font added by the fixture, and its index is what m_weight
    // receives.
    services().queueDialog([](ui::ModalDialog& d) {
        qobject_cast<QListWidget*>(ui::findControl(&d, IDC_FONT_SELECT_LIST))->setCurrentRow(1);
        d.PressButton(ui::IDOK);
    });
    m_window.PressButton(IDC_PROP_FONT);
    EXPECT_EQ(barcode().m_weight, 1);
    // An apply writes the window's values back to the object, so the window must have taken over
    // the new font; a stale 0 there would undo the choice at this point.
    chooseSymbology(9);
    EXPECT_EQ(barcode().m_weight, 1) << "kept by the next apply";
}

// Each case stores data that suits Code 128 and then picks a stricter symbology. For EAN-13, the
// digits 590123412345 weigh 17 + 3 * 22 = 83, so the check digit is 7: the value ending in 8 is
// refused, while the twelve digits alone are accepted and stored as typed.
TEST_F(BarcodePropertiesTest, RefusedDataStaysWithAMessageAndTheCorrectionIsApplied) {
    const struct {
        int symbology;
        const char* refused;
        const char* corrected;
    } cases[] = {
        {3, "12345678", "590123412345"},       // EAN-13: too few digits
        {3, "5901234123458", "5901234123457"}, // EAN-13: a wrong check digit
        {5, "12AB", "03600029145"},            // UPC-A: letters
        {8, "123", "1540014128876"},           // ITF-14: too short
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        // The previous case left its own symbology and corrected data in the object, so both are
        // reset directly in the document before the window loads them. The message log is cleared
        // too, since the counts below are per case.
        m_doc.objectAt(1).m_style = 1;
        m_doc.objectAt(1).m_text = c.refused;
        show(1);
        services().clearLog();
        const std::int16_t flagsBefore = barcode().m_flags;

        chooseSymbology(c.symbology);
        const std::vector<std::string> messages = services().messageTexts();
        ASSERT_EQ(messages.size(), 1u);
        const std::string accepts(formats::FindBarcodeSymbology(c.symbology)->accepts);
        EXPECT_NE(messages[0].find(accepts), std::string::npos) << messages[0];
        EXPECT_TRUE(codes().empty()) << "nothing applied";
        EXPECT_EQ(barcode().m_style, 1);
        EXPECT_EQ(barcode().m_text, c.refused);
        EXPECT_EQ(barcode().m_flags, flagsBefore);
        // Window and object differ on purpose here: the list keeps the refused choice while the
        // object still has symbology 1. The correction below can then complete the change without
        // choosing again.
        EXPECT_EQ(list(IDC_PROP_SYMBOLOGY)->currentIndex(), SymbologyChoiceOf(c.symbology))
            << "the choice stays";
        EXPECT_EQ(data(), c.refused) << "the value stays in its field";

        qobject_cast<QPlainTextEdit*>(widget(IDC_PROP_TEXT))->setPlainText(c.corrected);
        m_window.LeaveField(IDC_PROP_TEXT);
        // A single apply carries the pending symbology together with the corrected data.
        EXPECT_EQ(codes(), std::vector<int>{PN_APPLY});
        EXPECT_EQ(barcode().m_style, c.symbology);
        EXPECT_EQ(barcode().m_text, c.corrected);
        // Still the one message from the refusal, so the correction raised no second one.
        EXPECT_EQ(services().messageTexts().size(), 1u);
    }
}

TEST_F(BarcodePropertiesTest, EmptyDataIsRefusedWhenLeavingTheField) {
    show(1);
    qobject_cast<QPlainTextEdit*>(widget(IDC_PROP_TEXT))->setPlainText("");
    m_window.LeaveField(IDC_PROP_TEXT);
    ASSERT_EQ(services().messageTexts().size(), 1u);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(barcode().m_text, NEW_BARCODE_DATA);
    // Enter reads every field too and applies nothing either.
    m_window.PressButton(ui::IDOK);
    // Pressing OK must not bypass the check made on leaving the field: the empty value is refused
    // again and no notification reaches the view.
    EXPECT_TRUE(codes().empty());
}

TEST_F(BarcodePropertiesTest, AnUnknownSymbologyFromTheFileIsKept) {
    m_doc.objectAt(1).m_style = 77;
    show(1);
    // Code 77 has no row, so the list shows no selection. An apply caused by another field must
    // not turn that -1 into a symbology.
    EXPECT_EQ(list(IDC_PROP_SYMBOLOGY)->currentIndex(), -1);
    typeAndLeave(IDC_PROP_XPOS, "2.000");
    EXPECT_EQ(barcode().m_style, 77);
    // 2.000 at 300 units each gives 600, which proves that the apply took place and the code
    // survived it.
    EXPECT_EQ(barcode().m_rect.x1, 600);
    EXPECT_TRUE(services().messageTexts().empty());
}

TEST(BarcodeOptionsTest, FlagsKeepTheBitsOfNoOption) {
    const std::int16_t other = 0x4000;
    // The bit 0x4000 belongs to no option and must pass through, while the quiet zones bit set
    // beforehand must be cleared because the new options turn it off. Setting bits without first
    // clearing the old ones would fail here.
    const std::int16_t flags = WithBarcodeOptions(other | BARCODE_QUIET_ZONES, {true, false, true, 3});
    EXPECT_EQ(flags, other | BARCODE_HUMAN_READABLE | BARCODE_DATA_FIELD | (3 << BARCODE_ECC_SHIFT));
    const BarcodeOptions back = BarcodeOptionsOf(flags);
    EXPECT_TRUE(back.humanReadable && back.dataField && !back.quietZones);
    EXPECT_EQ(back.errorCorrection, 3);
    EXPECT_EQ(ErrorCorrectionChoices(11).size(), 10u) << "PDF417: default and levels 0 to 8";
    EXPECT_EQ(ErrorCorrectionChoices(10).size(), 1u) << "Data Matrix has one level";
}

// The form's text is code page 1252: its characters are what is checked,
// not its bytes read as UTF-8.
TEST(BarcodeOptionsTest, DataIsCheckedAsTheCharactersTheFormHolds) {
    // The bytes FC and DF are two letters in code page 1252 but invalid as UTF-8. The literal is
    // split because a hexadecimal escape takes every hex digit that follows, and the final "e"
    // would be swallowed by it.
    EXPECT_EQ(BarcodeDataRefusal(1,
                                 "Gr\xFC\xDF"
                                 "e",
                                 0),
              std::nullopt)
        << "Latin-1 letters in Code 128";
    // Byte 80 is the euro sign in code page 1252, a character outside Latin-1, so the check has to
    // convert the byte before judging it.
    EXPECT_NE(BarcodeDataRefusal(1, "10 \x80", 0), std::nullopt) << "a euro sign Code 128 cannot hold";
    EXPECT_EQ(BarcodeDataRefusal(9, "10 \x80", 0), std::nullopt) << "QR Code carries it";
    // Empty data is refused for a known symbology, yet for code 77 there are no rules to apply, so
    // even that passes.
    EXPECT_EQ(BarcodeDataRefusal(77, "", 0), std::nullopt) << "an unknown symbology is left alone";
}

} // namespace
