/*
 * Drives the document's commands as a user would and checks what they leave in memory, on disk and
 * in the view. Answers to file dialogs, message boxes and modal dialogs are queued before the
 * command that asks for them, and the requests are read from the log afterwards. Tests of a later
 * run use two documents in turn in one directory, where the settings file left by the first tells
 * the second which form to reopen. File sizes are written as sums of header, path, record and
 * string lengths, so a failing sum points to the part that changed.
 */
#include "DocumentFixture.h"
#include "designer/dialogs/PageLayoutDlg.h"
#include "tests/formats/ByteImage.h"

#include <cstring>

namespace {

using DocumentCommandTest = DocumentTest;

std::string controlText(ui::ModalDialog& dialog, int id) {
    return dialog.control(id).text();
}

// Copied rather than read through a cast pointer, because the offsets used here, 18 and 22, are
// not aligned for a float. The caller checks the size first.
float floatAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    float value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// Low byte first, then narrowed to 16 bits so that a set top bit gives a negative number: FF FF
// reads as -1, not 65535. Nothing is checked here, so callers assert the size of the file before
// they use an offset.
int i16At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

TEST_F(DocumentCommandTest, FirstRunInAnEmptyDirectory) {
    CDesignDoc doc;
    doc.setDialogs(&m_dialogs);
    ASSERT_TRUE(doc.onNewDocument());
    EXPECT_EQ(doc.title(), "Untitled");
    EXPECT_TRUE(std::filesystem::exists(file("default.tfl")));
    const std::vector<std::uint8_t> settings = readBytes(file("TESSA.INI"));
    // The fixed block alone; the path of the last form would follow it, and there is none yet. The
    // assertion also guards the read at offset 2.
    ASSERT_EQ(settings.size(), 106u);
    EXPECT_EQ(i16At(settings, 2), 0);
    EXPECT_EQ(doc.codeOptions(), CodeOptions());
    EXPECT_FALSE(doc.isModified());

    doc.onCloseDocument();
    EXPECT_TRUE(services().messages().empty()); // nothing changed, nothing asked
    // The code options have a file of their own, apart from the settings, and it is there once the
    // document is closed.
    EXPECT_EQ(readBytes(file("codeopts.ini")).size(), 16u);
    doc.shutDown();
    // Still 106 bytes, since an untitled form leaves no path to append.
    EXPECT_EQ(readBytes(file("TESSA.INI")).size(), 106u);
}

TEST_F(DocumentCommandTest, LaterRunReopensTheLastFormAndItsCodeOptions) {
    const std::string path = (m_dir / "invoice.tsw").string();
    {
        // The inner block ends the first document before the second starts, so whatever the second
        // knows must have come from the files.
        CDesignDoc first;
        first.setDialogs(&m_dialogs);
        ASSERT_TRUE(first.onNewDocument());
        first.addObject(KIND_TEXT, {0, 0, 300, 60}, "Invoice", IDG_TEXT);
        first.codeOptions().m_tab1 = 2;
        services().queueFileName(path);
        first.onFileSaveAs();
        EXPECT_EQ(first.title(), path);
        // Closing and shutting down are separate steps. The code options and the settings with the
        // form's path must both be on disk before the second document reads them.
        first.onCloseDocument();
        first.shutDown();
    }
    CDesignDoc second;
    second.setDialogs(&m_dialogs);
    ASSERT_TRUE(second.onNewDocument());
    EXPECT_EQ(second.pathName(), path);
    EXPECT_EQ(second.title(), path);
    ASSERT_EQ(second.objectCount(), 1);
    EXPECT_EQ(second.objectAt(0).m_text, "Invoice");
    EXPECT_EQ(second.codeOptions().m_tab1, 2);
    EXPECT_FALSE(second.isModified());
}

// `design FORM.tsw`: the form named on the command line replaces the one
// the settings reopened; a file that is not a form is reported as such.
TEST_F(DocumentCommandTest, OpenFormByPathAsTheCommandLineDoes) {
    const std::string path = (m_dir / "letter.tsw").string();
    {
        CDesignDoc first;
        first.setDialogs(&m_dialogs);
        ASSERT_TRUE(first.onNewDocument());
        first.addObject(KIND_TEXT, {0, 0, 300, 60}, "Dear", IDG_TEXT);
        services().queueFileName(path);
        first.onFileSaveAs();
        first.shutDown();
    }
    CDesignDoc doc;
    doc.setDialogs(&m_dialogs);
    ASSERT_TRUE(doc.onNewDocument());
    // The settings have just reopened this same form, so it is emptied first. Otherwise "Dear"
    // could be left over from that and would prove nothing about openForm.
    doc.deleteAllObjects();
    ASSERT_TRUE(doc.openForm(path));
    EXPECT_EQ(doc.pathName(), path);
    ASSERT_EQ(doc.objectCount(), 1);
    EXPECT_EQ(doc.objectAt(0).m_text, "Dear");

    // Four bytes are fewer than the 26 of a form header. A file that exists but is no form and a
    // file that does not exist both give false.
    writeBytes(file("not-a-form.tsw"), std::vector<std::uint8_t>{'n', 'o', 'p', 'e'});
    EXPECT_FALSE(doc.openForm(file("not-a-form.tsw").string()));
    EXPECT_FALSE(doc.openForm(file("missing.tsw").string()));
}

TEST_F(DocumentCommandTest, PageLayoutSwitchesToCentimetresAndWritesTheForm) {
    RecordingView view;
    view.m_current = 0;
    CDesignDoc doc;
    doc.setDialogs(&m_dialogs);
    doc.setView(&view);
    doc.setPathName("page.tsw");
    doc.addObject(KIND_LINE, {100, 200, 100, 900}, "", IDG_VERTLINE);

    // The function runs while the dialog is open, inside onPageLayout, so its checks see the
    // controls before the document takes anything over.
    services().queueDialog([](ui::ModalDialog& dialog) {
        EXPECT_EQ(controlText(dialog, IDC_PAGE_WIDTH), "8.5");
        EXPECT_EQ(controlText(dialog, IDC_PAGE_HEIGHT), "11");
        EXPECT_TRUE(dialog.control(IDC_UNIT_INCHES).checked());
        dialog.PressButton(IDC_UNIT_CENTIMETERS);
        // The numbers are converted in the controls as soon as the unit changes: 8.5 * 2.54 =
        // 21.59 and 11 * 2.54 = 27.94.
        EXPECT_EQ(controlText(dialog, IDC_PAGE_WIDTH), "21.59");
        EXPECT_EQ(controlText(dialog, IDC_PAGE_HEIGHT), "27.94");
        // A second press must not convert again, which would turn 21.59 into about 54.84.
        dialog.PressButton(IDC_UNIT_CENTIMETERS); // already chosen: no change
        EXPECT_EQ(controlText(dialog, IDC_PAGE_WIDTH), "21.59");
        EXPECT_TRUE(dialog.control(IDC_UNIT_CENTIMETERS).checked());
        dialog.PressButton(ui::IDOK);
    });
    doc.onPageLayout();

    EXPECT_EQ(services().dialogCaptions(), std::vector<std::string>{"Page Layout"});
    EXPECT_EQ(doc.resolution(), CENTIMETRE_RESOLUTION);
    const std::vector<std::uint8_t> form = readBytes(file("page.tsw"));
    // Header, one record and 12 bytes for the id; the text and the font list path are empty. OK
    // has written the form without a separate save.
    ASSERT_EQ(form.size(), 26u + 30u + 12u);
    // 300 / 2.54 is about 118.1, stored as a whole number.
    EXPECT_EQ(i16At(form, 16), 118);
    EXPECT_FLOAT_EQ(floatAt(form, 18), 8.5f * 2.54f);
    EXPECT_FLOAT_EQ(floatAt(form, 22), 11.0f * 2.54f);
    EXPECT_EQ(i16At(form, 26 + 22), 100); // objects keep their form units
    EXPECT_EQ(i16At(form, 26 + 28), 900);
    // The selection is kept, and the property display is refreshed once because its values depend
    // on the unit.
    EXPECT_EQ(view.m_current, 0);
    EXPECT_EQ(view.m_propertyRefreshes, 1);
    EXPECT_GE(view.m_repaints, 1);
}

TEST_F(DocumentCommandTest, PageLayoutBackToInchesAndRefusedNumbers) {
    CDesignDoc doc;
    doc.setDialogs(&m_dialogs);
    doc.setPathName("page.tsw");
    doc.setResolution(CENTIMETRE_RESOLUTION);
    // Chosen to give whole inches: 25.4 / 2.54 = 10 and 50.8 / 2.54 = 20.
    doc.setPageSize(25.4f, 50.8f);
    services().queueDialog([](ui::ModalDialog& dialog) {
        EXPECT_TRUE(dialog.control(IDC_UNIT_CENTIMETERS).checked());
        dialog.PressButton(IDC_UNIT_INCHES);
        EXPECT_EQ(controlText(dialog, IDC_PAGE_WIDTH), "10");
        EXPECT_EQ(controlText(dialog, IDC_PAGE_HEIGHT), "20");
        dialog.PressButton(ui::IDCANCEL);
    });
    doc.onPageLayout();
    // Cancel drops the unit and sizes shown in the dialog, so the document stays in centimetres
    // and no file appears.
    EXPECT_EQ(doc.resolution(), CENTIMETRE_RESOLUTION);
    EXPECT_FLOAT_EQ(doc.pageWidth(), 25.4f);
    EXPECT_FALSE(std::filesystem::exists(file("page.tsw")));

    services().queueDialog([](ui::ModalDialog& dialog) {
        dialog.control(IDC_PAGE_HEIGHT).setText("tall");
        // The unit button goes back to centimetres, so the unit shown still matches the numbers
        // beside it.
        dialog.PressButton(IDC_UNIT_INCHES); // cannot convert what is no number
        EXPECT_TRUE(dialog.control(IDC_UNIT_CENTIMETERS).checked());
        dialog.PressButton(ui::IDOK); // refused: the dialog stays open
    });
    doc.onPageLayout();
    // One message for the refused unit change and one for the refused OK.
    EXPECT_EQ(services().messageTexts(),
              (std::vector<std::string>{"Please enter a number.", "Please enter a number."}));
    EXPECT_FLOAT_EQ(doc.pageHeight(), 50.8f);
    EXPECT_FALSE(std::filesystem::exists(file("page.tsw")));
}

TEST_F(DocumentCommandTest, NewThenCancelChangesNothing) {
    RecordingView view;
    view.m_current = 1;
    CDesignDoc doc;
    doc.setDialogs(&m_dialogs);
    doc.setView(&view);
    doc.setPathName("current.tsw");
    doc.setTitle("current.tsw");
    doc.addObject(KIND_TEXT, {}, "a", "A");
    doc.addObject(KIND_TEXT, {}, "b", "B");
    doc.setModified(true);
    // The answers are used in the order the command asks: first about the unsaved changes, then
    // for the new file name.
    services().queueMessageBoxAnswer(ui::IDNO); // do not save the changes
    services().queueFileName(std::nullopt);
    doc.onFileNew();

    EXPECT_EQ(services().fileRequests().at(0).title, "New File As...");
    // The page layout dialog comes after the file name, so a cancelled name means it is not shown.
    EXPECT_TRUE(services().dialogCaptions().empty());
    EXPECT_EQ(doc.pathName(), "current.tsw");
    EXPECT_EQ(doc.title(), "current.tsw");
    EXPECT_EQ(doc.objectCount(), 2);
    // Answering No does not yet throw the changes away. The form is given up once a new name is
    // chosen, so after the cancel it must still count as modified.
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(view.m_current, 1);
    EXPECT_TRUE(view.m_hints.empty());
}

TEST_F(DocumentCommandTest, NewStartsAnEmptyFormKeepingFontsWhenLayoutIsCancelled) {
    RecordingView view;
    view.m_current = 0;
    CDesignDoc doc;
    doc.setDialogs(&m_dialogs);
    doc.setView(&view);
    doc.setFontListPath("default.tfl");
    doc.addDefaultFont();
    doc.addObject(KIND_TEXT, {}, "a", "A");
    const std::string path = (m_dir / "blank.tsw").string();
    services().queueFileName(path);
    // Cancelling the layout does not take back the new form; it just leaves the page at its
    // default size.
    services().queueDialog([](ui::ModalDialog& dialog) { dialog.PressButton(ui::IDCANCEL); });
    doc.onFileNew();

    const ui::FileDialogRequest& request = services().fileRequests().at(0);
    EXPECT_TRUE(request.save);
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_TRUE(request.defaultExtension.empty());
    EXPECT_EQ(request.filter, "Tessera File (*.tsw)|*.TSW|All Files (*.*)|*.*");
    EXPECT_EQ(doc.title(), path);
    EXPECT_EQ(doc.objectCount(), 0);
    // The fonts belong to the font list and not to the form, so they outlive the objects. The path
    // is kept as well and accounts for the 11 bytes after the header below.
    EXPECT_EQ(doc.fontCount(), 1);
    EXPECT_FLOAT_EQ(doc.pageWidth(), 8.5f);
    EXPECT_EQ(readBytes(path).size(), 26u + 11u);
    // The order matters: the view hears of the replaced form before it hears of the save.
    EXPECT_EQ(view.m_hints, (std::vector<int>{HINT_FORM_REPLACED, HINT_FORM_SAVED}));
    // Index 0 no longer exists in the empty form, so nothing may stay selected.
    EXPECT_EQ(view.m_current, -1);
}

TEST_F(DocumentCommandTest, OpenReplacesTheFormOrRefusesAFileThatIsNone) {
    CDesignDoc saved;
    saved.setDialogs(&m_dialogs);
    // A relative name works because the fixture makes the scratch directory the current one.
    saved.setPathName("saved.tsw");
    saved.addObject(KIND_RECTANGLE, {1, 1, 9, 9}, "", IDG_RECTANGLE);
    ASSERT_TRUE(saved.writeForm());
    writeBytes(file("junk.tsw"), {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'r', 'm'});

    RecordingView view;
    view.m_current = 0;
    CDesignDoc doc;
    doc.setDialogs(&m_dialogs);
    doc.setView(&view);
    doc.addObject(KIND_TEXT, {}, "mine", "M");
    services().queueFileName("saved.tsw");
    doc.onFileOpen();
    EXPECT_EQ(services().fileRequests().at(0).title, "Open File");
    EXPECT_TRUE(services().fileRequests().at(0).fileMustExist);
    ASSERT_EQ(doc.objectCount(), 1);
    EXPECT_TRUE(doc.objectAt(0).isRectangle());
    // The old selection pointed into the replaced list of objects and is dropped, though the new
    // form also has an object 0.
    EXPECT_EQ(view.m_current, -1);

    // This edit is in memory alone. If the refused open cleared the form or read saved.tsw again,
    // the text would be lost.
    doc.objectAt(0).m_text = "edited";
    services().queueFileName("junk.tsw");
    doc.onFileOpen();
    EXPECT_EQ(doc.pathName(), "saved.tsw");
    EXPECT_EQ(doc.title(), "saved.tsw");
    EXPECT_EQ(doc.objectAt(0).m_text, "edited");
    EXPECT_EQ(services().messageTexts().back(), "Cannot open \"junk.tsw\": It is not a Tessera form.");

    services().queueFileName(std::nullopt);
    doc.onFileOpen();
    // The list covers all three opens, so a further hint from the cancelled one would fail here.
    EXPECT_EQ(view.m_hints, (std::vector<int>{HINT_FORM_REPLACED, HINT_FORM_REPLACED}));
}

TEST_F(DocumentCommandTest, RestoreIsOfferedWhileModifiedAndRereadsTheFile) {
    CDesignDoc doc;
    doc.setDialogs(&m_dialogs);
    doc.setPathName("r.tsw");
    doc.addObject(KIND_TEXT, {}, "saved", "S");
    doc.onFileSave();
    EXPECT_FALSE(doc.isModified());
    doc.objectAt(0).m_text = "changed";
    doc.addObject(KIND_LINE, {}, "", IDG_HORZLINE);
    // Changing m_text directly cannot set the flag, so the test sets it by hand.
    doc.setModified(true);
    EXPECT_TRUE(doc.isModified());
    doc.onEditRestore();
    // Both changes are undone: the added line is gone and the text is the one on disk.
    ASSERT_EQ(doc.objectCount(), 1);
    EXPECT_EQ(doc.objectAt(0).m_text, "saved");
    EXPECT_FALSE(doc.isModified());
}

TEST_F(DocumentCommandTest, CloseQuestionNoDiscardsYesSaves) {
    const std::string path = (m_dir / "q.tsw").string();
    // No has to come first. The second pass reopens the form through the settings of the first,
    // and after Yes it would already hold the "unsaved" object, which would spoil the sizes below.
    for (int answer : {ui::IDNO, ui::IDYES}) {
        SCOPED_TRACE(answer);
        // The services live as long as the test, so without this the second pass would also count
        // the first question.
        services().clearLog();
        CDesignDoc doc;
        doc.setDialogs(&m_dialogs);
        ASSERT_TRUE(doc.onNewDocument());
        doc.setPathName(path);
        ASSERT_TRUE(doc.writeForm());
        doc.addObject(KIND_TEXT, {}, "unsaved", "U");
        doc.setModified(true);
        services().queueMessageBoxAnswer(answer);
        doc.onCloseDocument();
        ASSERT_EQ(services().messages().size(), 1u);
        const ui::MessageRecord& question = services().messages()[0];
        EXPECT_EQ(question.text, "Your document has changed, do you want to save it?");
        EXPECT_EQ(question.caption, "Tesseras for Windows");
        // The low four bits of the flags select the buttons; the icon and other options lie above
        // them.
        EXPECT_EQ(question.flags & 0x0F, ui::MB_YESNOCANCEL);
        // Yes adds one record: 30 fixed bytes, 7 for "unsaved" and 1 for "U". No leaves the header
        // and the 11 bytes of "default.tfl".
        EXPECT_EQ(readBytes(path).size(), answer == ui::IDYES ? 26u + 11u + 30u + 8u : 26u + 11u);
        doc.shutDown();
        const std::vector<std::uint8_t> settings = readBytes(file("TESSA.INI"));
        // The path follows the 106-byte block and runs to the end of the file, with no terminator.
        EXPECT_EQ(std::string(settings.begin() + 106, settings.end()), path);
    }
}

// A document without dialogs (the command line's) asks nobody: the commands
// that need an answer change nothing, and a changed form is not written at close.
TEST_F(DocumentCommandTest, WithoutDialogsEveryQuestionIsCancelled) {
    const std::string path = (m_dir / "headless.tsw").string();
    CDesignDoc doc;
    doc.setPathName(path);
    doc.addObject(KIND_TEXT, {}, "kept", "K");
    ASSERT_TRUE(doc.writeForm());
    const std::vector<std::uint8_t> written = readBytes(path);
    doc.setModified(true);
    // A name is waiting in case a command does ask. If one of them opened a file dialog it would
    // get this answer, and the path or a new file would give it away.
    services().queueFileName((m_dir / "other.tsw").string());
    doc.onFileNew();
    doc.onFileOpen();
    doc.onFileSaveAs();
    doc.onPageLayout();
    doc.onNewFontList();
    EXPECT_EQ(doc.pathName(), path);
    EXPECT_EQ(doc.pageWidth(), 8.5f);
    ASSERT_EQ(doc.objectCount(), 1);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "other.tsw"));
    doc.addObject(KIND_LINE, {}, "", IDG_HORZLINE);
    doc.setModified(true);
    doc.onCloseDocument();
    EXPECT_TRUE(services().messages().empty());
    // The form was changed and marked as modified, yet closing neither asks nor saves, so the
    // bytes equal those taken before.
    EXPECT_EQ(readBytes(path), written);
}

TEST_F(DocumentCommandTest, FontListCommands) {
    RecordingView view;
    view.m_current = 2;
    CDesignDoc doc;
    doc.setDialogs(&m_dialogs);
    doc.setView(&view);
    doc.addDefaultFont();
    doc.setFontListPath("default.tfl");

    services().queueFileName("empty.tfl");
    doc.onNewFontList();
    EXPECT_EQ(services().fileRequests().back().title, "New Font List");
    EXPECT_EQ(services().fileRequests().back().filter, "Font List File (*.tfl)|*.TFL|All Files (*.*)|*.*");
    // A list without fonts is a 14-byte file.
    EXPECT_EQ(readBytes(file("empty.tfl")).size(), 14u);
    EXPECT_EQ(doc.fontCount(), 0);
    // An empty list still counts as loaded; having no fonts is not the same as having no list.
    EXPECT_TRUE(doc.isFontListLoaded());
    EXPECT_EQ(view.m_fontListRefills, 1);
    EXPECT_EQ(view.m_hints, std::vector<int>{HINT_FORM_SAVED});
    EXPECT_EQ(view.m_current, 2);

    doc.addDefaultFont().m_id = "Added";
    services().queueFileName("copy.tfl");
    doc.onSaveFontListAs();
    EXPECT_EQ(services().fileRequests().back().title, "Save Font List As...");
    EXPECT_EQ(doc.fontListPath(), "copy.tfl");
    // One font adds a 20-byte record and two strings of 5 bytes, one of them "Added".
    EXPECT_EQ(readBytes(file("copy.tfl")).size(), 14u + 20u + 5u + 5u);

    services().queueFileName("missing.tfl");
    doc.onOpenFontList();
    EXPECT_EQ(services().fileRequests().back().title, "Open Font List");
    // The missing file's name becomes the path although nothing could be read from it, and the
    // fonts in memory stay as they were.
    EXPECT_EQ(doc.fontListPath(), "missing.tfl");
    ASSERT_EQ(doc.fontCount(), 1);
    EXPECT_EQ(doc.fontAt(0).m_id, "Added");
    EXPECT_EQ(view.m_fontListRefills, 2);
    EXPECT_FALSE(doc.isModified());

    // A cancelled dialog leaves the path alone and does not refill the view's list.
    services().queueFileName(std::nullopt);
    doc.onOpenFontList();
    EXPECT_EQ(doc.fontListPath(), "missing.tfl");
    EXPECT_EQ(view.m_fontListRefills, 2);
}

} // namespace
