// The document never loses the user's work without saying so: a form
// without a name is saved through Save As, a failed write is reported and
// leaves the form modified and the old file whole, a file that is not a form
// is refused without touching the open one, and a changed form is not
// replaced or closed without the question.
#include "DocumentFixture.h"
#include "platform/ui/DialogSupport.h"
#include "tests/formats/ByteImage.h"

#include <unistd.h>

namespace {

// Adds a document wired to the scripted dialogs and a recording view. A test queues the user's
// answers first, runs a command, then checks the message, the document's state and the files on
// disk.
class LostWorkTest : public DocumentTest {
protected:
    LostWorkTest() {
        m_doc.setDialogs(&m_dialogs);
        m_doc.setView(&m_view);
    }
    // A named, saved form with one object, then changed.
    void savedAndChanged(const std::string& name) {
        m_doc.setPathName((m_dir / name).string());
        m_doc.setTitle(m_doc.pathName());
        m_doc.addObject(KIND_TEXT, {0, 0, 300, 60}, "saved", "S");
        ASSERT_TRUE(m_doc.writeForm());
        // From here the file holds "saved" and the document "changed", which lets a test tell
        // which of the two survived. Assigning the field directly does not touch the document, so
        // the modified flag is set by hand.
        m_doc.objectAt(0).m_text = "changed";
        m_doc.setModified(true);
    }
    // The cast is needed because services() is not const. With no message shown the result is
    // empty, so a comparison with the expected text fails cleanly instead of calling back() on an
    // empty list.
    std::string lastMessage() const {
        const auto texts = const_cast<LostWorkTest*>(this)->services().messageTexts();
        return texts.empty() ? std::string() : texts.back();
    }

    // Declared before m_doc and so destroyed after it, which keeps the view alive for as long as
    // the document that was given its address.
    RecordingView m_view;
    CDesignDoc m_doc;
};

TEST_F(LostWorkTest, SaveOnAnUntitledFormRunsSaveAs) {
    m_doc.addObject(KIND_TEXT, {}, "new", "N");
    m_doc.setModified(true);
    // An empty file name stands for the user cancelling the file dialog.
    services().queueFileName(std::nullopt);
    EXPECT_FALSE(m_doc.onFileSave());
    EXPECT_EQ(services().fileRequests().at(0).title, "Save File As...");
    EXPECT_TRUE(m_doc.isModified()) << "a cancelled Save As saves nothing";
    EXPECT_TRUE(m_doc.pathName().empty());

    // A name without an extension is written as a form file.
    services().queueFileName((m_dir / "myform").string());
    EXPECT_TRUE(m_doc.onFileSave());
    EXPECT_EQ(m_doc.pathName(), (m_dir / "myform.tsw").string());
    EXPECT_EQ(m_doc.title(), m_doc.pathName());
    EXPECT_TRUE(std::filesystem::exists(m_dir / "myform.tsw"));
    EXPECT_FALSE(m_doc.isModified());
}

TEST_F(LostWorkTest, FailedWritesAreReportedAndKeepTheChanges) {
    // An existing folder named like a form makes one write fail; the folder "gone" in the other
    // case is never created.
    std::filesystem::create_directory(file("folder.tsw"));
    struct Case {
        const char* target;
        const char* reason;
    };
    const Case cases[] = {
        {"gone/form.tsw", "The folder does not exist"},
        {"folder.tsw", "It is a folder"},
    };
    savedAndChanged("kept.tsw");
    const std::vector<std::uint8_t> before = readBytes(file("kept.tsw"));
    // The second case relies on the first having failed without side effects: name, title and
    // modified flag must be the same again when the next Save As starts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const std::string target = (m_dir / c.target).string();
        services().queueFileName(target);
        EXPECT_FALSE(m_doc.onFileSaveAs());
        EXPECT_EQ(lastMessage(), "Cannot save \"" + target + "\": " + c.reason + ".");
        EXPECT_TRUE(m_doc.isModified());
        EXPECT_EQ(m_doc.pathName(), file("kept.tsw").string()) << "the form keeps the name of its file";
        EXPECT_EQ(m_doc.title(), file("kept.tsw").string());
    }
    EXPECT_EQ(readBytes(file("kept.tsw")), before);
    EXPECT_FALSE(std::filesystem::exists(file("form.tsw"))) << "nothing is written under the bare name";
    // Closing asks again, and a failed save on Yes keeps the program open.
    std::filesystem::remove(file("kept.tsw"));
    // The form still carries the name kept.tsw, so Yes saves there without a file dialog, and a
    // folder in its place makes that write fail.
    std::filesystem::create_directory(file("kept.tsw"));
    services().queueMessageBoxAnswer(ui::IDYES);
    EXPECT_FALSE(m_doc.onCloseDocument());
    EXPECT_TRUE(m_doc.isModified());
}

// The folder of the open form is deleted behind the designer's back: Save,
// and Save As into another folder that is gone, fail and say so, and the
// form stays modified under its name.
TEST_F(LostWorkTest, AFolderThatVanishedAfterOpeningIsReportedOnSaveAndSaveAs) {
    std::filesystem::create_directory(file("vanishing"));
    std::filesystem::create_directory(file("other"));
    savedAndChanged("vanishing/form.tsw");
    const std::string opened = m_doc.pathName();
    std::filesystem::remove_all(file("vanishing"));
    std::filesystem::remove_all(file("other"));
    const std::string elsewhere = file("other/form.tsw").string();

    struct Attempt {
        const char* command;
        std::optional<std::string> chosen; // none: Save
        std::string target;
    };
    for (const Attempt& a :
         {Attempt{"Save", std::nullopt, opened}, Attempt{"Save As", elsewhere, elsewhere}}) {
        SCOPED_TRACE(a.command);
        // Save on a named form asks for no file name, so one is queued for Save As alone.
        if (a.chosen)
            services().queueFileName(*a.chosen);
        EXPECT_FALSE(a.chosen ? m_doc.onFileSaveAs() : m_doc.onFileSave());
        EXPECT_EQ(lastMessage(), "Cannot save \"" + a.target + "\": The folder does not exist.");
        EXPECT_TRUE(m_doc.isModified());
        EXPECT_EQ(m_doc.pathName(), opened);
        EXPECT_EQ(m_doc.title(), opened);
    }
    EXPECT_FALSE(std::filesystem::exists(file("form.tsw"))) << "the form went to a file the user never named";
    // A failed Save As must not bring the missing folder back either.
    EXPECT_FALSE(std::filesystem::exists(file("other")));
}

TEST_F(LostWorkTest, ReadOnlyFolderKeepsThePreviousFile) {
    std::filesystem::create_directory(file("locked"));
    m_doc.setPathName(file("locked/form.tsw").string());
    m_doc.addObject(KIND_TEXT, {}, "saved", "S");
    ASSERT_TRUE(m_doc.writeForm());
    const std::vector<std::uint8_t> before = readBytes(file("locked/form.tsw"));
    // The folder loses its write permission while form.tsw keeps its own. The expected refusal
    // therefore means that saving has to create an entry in the folder and does not overwrite the
    // old file in place.
    std::filesystem::permissions(file("locked"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::geteuid() == 0) {
        // Entries of a folder without write permission cannot be deleted by an ordinary user, so
        // the rights are given back on both ways out of the test.
        std::filesystem::permissions(file("locked"), std::filesystem::perms::owner_all);
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    m_doc.objectAt(0).m_text = "changed";
    m_doc.setModified(true);
    EXPECT_FALSE(m_doc.onFileSave());
    std::filesystem::permissions(file("locked"), std::filesystem::perms::owner_all);
    EXPECT_EQ(lastMessage(), "Cannot save \"" + m_doc.pathName() + "\": Permission denied.");
    EXPECT_TRUE(m_doc.isModified());
    EXPECT_EQ(readBytes(file("locked/form.tsw")), before);
}

TEST_F(LostWorkTest, OtherFilesReportFailedWrites) {
    std::filesystem::create_directory(file("taken.tfl"));
    std::filesystem::create_directory(file("taken.tf"));
    m_doc.setFontListPath("default.tfl");
    services().queueFileName(file("taken.tfl").string());
    m_doc.onSaveFontListAs();
    EXPECT_EQ(lastMessage(), "Cannot save \"" + file("taken.tfl").string() + "\": It is a folder.");
    EXPECT_EQ(m_doc.fontListPath(), "default.tfl") << "the list keeps its file";

    // Creating a data template writes two files, taken.tf and the listing taken.txt. The failure
    // of the first must not stop the second.
    services().queueFileName(file("taken.tf").string());
    m_doc.onCreateDataTemplate();
    EXPECT_EQ(lastMessage(), "Cannot save \"" + file("taken.tf").string() + "\": It is a folder.");
    EXPECT_TRUE(std::filesystem::exists(file("taken.txt"))) << "the listing is still written";

    // Folders take the names of both settings files in the current directory. Closing tries to
    // write codeopts.ini and shutDown TESSA.INI, so each reports its own failure. Unlike a failed
    // save of the form, a failed settings write still lets the close go on.
    std::filesystem::create_directory(file("TESSA.INI"));
    std::filesystem::create_directory(file("codeopts.ini"));
    EXPECT_TRUE(m_doc.onCloseDocument());
    EXPECT_NE(lastMessage().find("Cannot save \"codeopts.ini\""), std::string::npos) << lastMessage();
    m_doc.shutDown();
    EXPECT_EQ(lastMessage(), "Cannot save \"TESSA.INI\": It is a folder.");
}

TEST_F(LostWorkTest, AFileThatIsNoFormLeavesTheOpenFormAlone) {
    savedAndChanged("mine.tsw");
    // Clearing the flag keeps Open from asking about changes first. The text stays "changed" while
    // the file says "saved", so a form reloaded from disk would be noticed below.
    m_doc.setModified(false);
    // The signature fills bytes 0 to 11 and the record count follows at 12. The header is thus
    // accepted, and the failure comes at the first of the three records.
    ByteImage truncated(26);
    truncated.putText(0, "TSRAVer:1.00");
    truncated.put16(12, 3); // three records promised, none there
    // At 28 bytes this is longer than the 26 of short.tsw, so the wrong signature is what refuses
    // it. The two bytes of tiny.tsw begin a signature but break off, which gives the same reason.
    writeBytes(file("garbage.tsw"), {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0,
                                     0,   0,   0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0});
    writeBytes(file("short.tsw"), truncated.bytes);
    writeBytes(file("tiny.tsw"), {'T', 'S'});
    std::filesystem::create_directory(file("dir.tsw"));
    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"garbage.tsw", "It is not a Tessera form"},
        {"tiny.tsw", "It is not a Tessera form"},
        {"short.tsw",
         "The form is damaged (truncated or damaged: the file ends inside object record 1 of 3)"},
        {"dir.tsw", "It is a folder, not a form"},
        {"missing.tsw", "The file does not exist"},
    };
    const std::string path = m_doc.pathName();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services().queueFileName(file(c.name).string());
        m_doc.onFileOpen();
        EXPECT_EQ(lastMessage(), "Cannot open \"" + file(c.name).string() + "\": " + c.reason + ".");
        EXPECT_EQ(m_doc.pathName(), path);
        EXPECT_EQ(m_doc.title(), path);
        ASSERT_EQ(m_doc.objectCount(), 1);
        EXPECT_EQ(m_doc.objectAt(0).m_text, "changed");
    }
}

TEST_F(LostWorkTest, ChangedFormsAskBeforeNewOpenAndClose) {
    writeBytes(file("other.tsw"), {});
    {
        CDesignDoc other;
        other.setPathName(file("other.tsw").string());
        other.addObject(KIND_LINE, {}, "", IDG_HORZLINE);
        ASSERT_TRUE(other.writeForm());
    }
    struct Case {
        const char* command;
        int answer;
        bool replacedOrClosed;
        bool saved;
    };
    // Cancel is the one answer that stops the command, and Yes the one that writes mine.tsw. No
    // goes on and leaves the old file as it was.
    const Case cases[] = {
        {"new", ui::IDYES, true, true},        {"new", ui::IDNO, true, false},
        {"new", ui::IDCANCEL, false, false},   {"open", ui::IDYES, true, true},
        {"open", ui::IDNO, true, false},       {"open", ui::IDCANCEL, false, false},
        {"close", ui::IDYES, true, true},      {"close", ui::IDNO, true, false},
        {"close", ui::IDCANCEL, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.answer));
        // The checks below read messages()[0], which must be the first message of this pass and
        // not of an earlier one.
        services().clearLog();
        CDesignDoc doc;
        doc.setDialogs(&m_dialogs);
        doc.setPathName(file("mine.tsw").string());
        doc.setTitle(doc.pathName());
        doc.addObject(KIND_TEXT, {}, "saved", "S");
        // Writing "saved" again in each pass undoes what an earlier Yes left in mine.tsw.
        ASSERT_TRUE(doc.writeForm());
        doc.objectAt(0).m_text = "changed";
        doc.setModified(true);
        services().queueMessageBoxAnswer(c.answer);
        bool goesOn = true;
        const std::string command = c.command;
        // After Cancel nothing more is asked, so nothing more is queued.
        const bool cancelled = c.answer == ui::IDCANCEL;
        if (command == "new") {
            if (!cancelled) {
                // After the question, New asks for a file name and then opens a dialog. Cancelling
                // that dialog still leaves the new form in place, since the path name is expected
                // to change.
                services().queueFileName(file("fresh.tsw").string());
                services().queueDialog([](ui::ModalDialog& dialog) { dialog.PressButton(ui::IDCANCEL); });
            }
            doc.onFileNew();
            goesOn = doc.pathName() != file("mine.tsw").string();
        } else if (command == "open") {
            if (!cancelled)
                services().queueFileName(file("other.tsw").string());
            doc.onFileOpen();
            // For New and Open a changed path name is the sign that the form was replaced; closing
            // reports the same through its return value.
            goesOn = doc.pathName() != file("mine.tsw").string();
        } else {
            goesOn = doc.onCloseDocument();
        }
        ASSERT_GE(services().messages().size(), 1u);
        EXPECT_EQ(services().messages()[0].text, "Your document has changed, do you want to save it?");
        // The mask leaves just the bits that choose the buttons, so an icon or default button in
        // the flags does not matter.
        EXPECT_EQ(services().messages()[0].flags & ui::MB_TYPEMASK, ui::MB_YESNOCANCEL);
        EXPECT_EQ(goesOn, c.replacedOrClosed);
        // A second document reads the file back, because the text in doc says nothing about what
        // reached the disk.
        CDesignDoc reread;
        reread.setPathName(file("mine.tsw").string());
        ASSERT_TRUE(reread.readForm());
        EXPECT_EQ(reread.objectAt(0).m_text, c.saved ? "changed" : "saved");
        // An answer left over would mean that an expected question was never asked, and it could
        // be taken by the next pass.
        EXPECT_EQ(services().pendingAnswers(), 0u);
        if (!c.replacedOrClosed) {
            EXPECT_TRUE(doc.isModified());
            EXPECT_EQ(doc.objectAt(0).m_text, "changed");
        }
    }
}

} // namespace
