/*
 * Exercises the user-interface services at three levels: plain functions that turn strings and
 * flags into results, QtServices where no display is present, and help on its way from a file name
 * to a window. HelpPage turns a directory, file name, command and context number into a URL, and
 * HelpWindow::Show puts that URL into the window of its book. The help directory variable, the
 * open help windows and the installed services are process-wide state, so the tests that change
 * them put them back at their end. The last two tests read the help pages of the source tree
 * instead of made-up ones.
 */
#include "platform/ui/HelpBooks.h"
#include "platform/ui/HelpWindow.h"
#include "platform/ui/QtServices.h"
#include "platform/ui/ScriptedServices.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>
#include <tuple>

using namespace ui;

// Pieces between bars are taken in twos, description then pattern, and an empty description ends
// the list. In "Form Files (*.tsw)|*.tsw||Ignored|*.x" the third piece is empty, so one pair comes
// back and the rest is never read; "|*.x" gives nothing for the same reason. A description with no
// pattern after it is dropped, but the pairs before it stay.
TEST(ParseFilter, SplitsPairsAndStopsAtTheTerminator) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    const struct {
        std::string filter;
        Pairs expected;
    } cases[] = {
        {"Tessera File (*.tsw)|*.TSW|All Files (*.*)|*.*",
         {{"Tessera File (*.tsw)", "*.TSW"}, {"All Files (*.*)", "*.*"}}},
        {"Text Files [*.txt]|*.TXT|All Files [*.*]|*.*|",
         {{"Text Files [*.txt]", "*.TXT"}, {"All Files [*.*]", "*.*"}}},
        {"Form Files (*.tsw)|*.tsw||Ignored|*.x", {{"Form Files (*.tsw)", "*.tsw"}}},
        {"Pictures|*.bmp;*.dib", {{"Pictures", "*.bmp;*.dib"}}},
        {"Lonely description", {}},
        {"A|*.a|Dangling", {{"A", "*.a"}}},
        {"", {}},
        {"|*.x", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseFilter(c.filter), c.expected) << c.filter;
}

TEST(QtNameFilters, KeepMatchingDescriptionsAndSupplyRealPatterns) {
    // The description already names its pattern in parentheses, differing only in case, so it is
    // kept instead of gaining a second list. "*.*" becomes "*" because a Qt wildcard takes the dot
    // literally and would hide names without one.
    EXPECT_EQ(QtNameFilters("Tessera File (*.tsw)|*.TSW|All Files (*.*)|*.*"),
              QStringList({"Tessera File (*.tsw)", "All Files (*)"}));
    // Qt reads patterns from parentheses, not square brackets, so the real pattern is appended and
    // the bracketed text remains as plain description.
    EXPECT_EQ(QtNameFilters("Text Files [*.txt]|*.TXT|All Files [*.*]|*.*|"),
              QStringList({"Text Files [*.txt] (*.TXT)", "All Files [*.*] (*)"}));
    // Here the parentheses name fewer patterns than the filter has, so they are replaced; the
    // semicolon becomes the space Qt expects between patterns.
    EXPECT_EQ(QtNameFilters("Pictures (*.bmp)|*.bmp;*.dib"), QStringList({"Pictures (*.bmp *.dib)"}));
    EXPECT_TRUE(QtNameFilters("").isEmpty());
}

// The default flag counts positions in the button set, not button identities: the second button is
// Cancel for MB_OKCANCEL, No for MB_YESNO and Retry for MB_ABORTRETRYIGNORE. Icon bits share the
// same word and must not affect the answer.
TEST(DefaultMessageBoxAnswer, FollowsTheButtonsAndTheDefaultFlag) {
    const struct {
        unsigned flags;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OK | MB_DEFBUTTON2, IDOK}, // no second button: the first
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_RETRYCANCEL, IDRETRY},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DefaultMessageBoxAnswer(c.flags), c.answer) << std::hex << c.flags;
}

// The comparison is exact, so the caption, a colon, the text and one newline must be all that
// reaches stderr during the call. The answer is No because MB_DEFBUTTON2 selects the second button
// of MB_YESNO.
TEST(QtServicesOffscreen, MessageBoxWritesToStderrAndTakesTheDefaultButton) {
    QtServices qt;
    testing::internal::CaptureStderr();
    const int answer = qt.MessageBox("Save changes?", "Tesseras", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(written, "Tesseras: Save changes?\n");
}

TEST(QtServicesOffscreen, DialogsAnswerCancelWithoutBlocking) {
    QtServices qt;
    FileDialogRequest request;
    request.filter = "Tessera File (*.tsw)|*.TSW";
    EXPECT_FALSE(qt.FileDialog(request));
    EXPECT_FALSE(qt.ChooseColor(gdi::RGB(1, 2, 3)));
    PrinterSettings settings{"CUPS", "lp", {}, true};
    // Unlike the two choosers above, printer setup reports success here, and the orientation
    // passed in must survive the call.
    EXPECT_TRUE(qt.PrintSetup(settings));
    EXPECT_TRUE(settings.landscape);
}

TEST(QtServicesOffscreen, ClipboardTakesOneTextBlock) {
    QtServices qt;
    ASSERT_TRUE(qt.SetClipboardText("rvInitInstance(\"Invoice\")\r\n"));
    // The line ending must arrive as the same two characters, carriage return and newline, with no
    // conversion on the way.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("rvInitInstance(\"Invoice\")\r\n"));
}

TEST(QtServicesOffscreen, WaitCursorIsRestoredOnceByArrow) {
    QtServices qt;
    qt.SetCursor(CursorShape::Wait);
    // Qt stacks override cursors and needs one restore for each push. The repeated request must
    // therefore not push again, or the single Arrow below would leave a wait cursor behind.
    qt.SetCursor(CursorShape::Wait);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    qt.SetCursor(CursorShape::Arrow);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    qt.SetCursor(CursorShape::Arrow); // no override of someone else is removed
}

// A help directory with one book: contents, index, a context map.
class HelpBooks : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_dir / "zenta");
        for (const char* page : {"contents.html", "index.html", "properties.html"})
            std::ofstream(m_dir / "zenta" / page)
                << "<html><head><title>" << page << "</title></head></html>";
        // Each line of the map is a context number, a space and a page with its anchor; a line
        // starting with "#" is a remark. The stream is a temporary, so the file is flushed and
        // closed before a test reads it.
        std::ofstream(m_dir / "zenta" / "contexts.txt")
            << "# context page\n12 properties.html#CreateDocument\n"
               "105 properties.html#PictureScale\n";
        // design/contents.html marks a directory of books.
        std::filesystem::create_directories(m_dir / "design");
        std::ofstream(m_dir / "design" / "contents.html") << "<html></html>";
    }
    QString dir() const { return QString::fromStdString(m_dir.path().string()); }
    testsupport::ScratchDir m_dir;
};

// The book is found from the bare file name in lower case, without directory or extension, so
// "C:\\VB\\ZENTA.HLP" leads to the directory "zenta" even where a backslash is no path separator.
// A context number missing from the map, such as 7, falls back to the contents page, whereas Quit
// and an unknown book give an invalid URL.
TEST_F(HelpBooks, EachCommandOpensItsPageOfTheNamedBook) {
    struct Case {
        std::string file;
        HelpCommand command;
        unsigned long context;
        QString page; // empty: nothing opens
    } cases[] = {
        {"zenta.hlp", HelpCommand::Contents, 0, "zenta/contents.html"},
        {"ZENTA.HLP", HelpCommand::Index, 0, "zenta/index.html"},
        {"C:\\VB\\ZENTA.HLP", HelpCommand::Context, 12, "zenta/properties.html#CreateDocument"},
        {"zenta.hlp", HelpCommand::Context, 105, "zenta/properties.html#PictureScale"},
        {"zenta.hlp", HelpCommand::Context, 7, "zenta/contents.html"}, // a context of no page
        {"zenta.hlp", HelpCommand::Quit, 0, ""},
        {"missing.hlp", HelpCommand::Contents, 0, ""},
    };
    for (const Case& c : cases) {
        const QUrl url = HelpPage(dir(), c.file, c.command, c.context);
        if (c.page.isEmpty()) {
            EXPECT_FALSE(url.isValid()) << c.file;
            continue;
        }
        // The expected URL is parsed from a string so that "#CreateDocument" becomes its fragment;
        // QUrl::fromLocalFile would escape the "#" as part of the file name.
        EXPECT_EQ(url, QUrl("file://" + dir() + "/" + c.page)) << c.file << " " << c.context;
    }
}

TEST_F(HelpBooks, TheWindowShowsThePageAndQuitClosesIt) {
    qputenv("TESSERA_HELP_DIR", dir().toUtf8());
    EXPECT_EQ(HelpDirectory(), dir());
    HelpWindow* window = HelpWindow::Show(HelpPage(dir(), "zenta.hlp", HelpCommand::Context, 12));
    ASSERT_EQ(HelpWindow::Find("zenta"), window);
    // fileName() covers the path alone, so the anchor that context 12 carries does not appear
    // here.
    EXPECT_EQ(window->currentPage().fileName(), "properties.html");
    EXPECT_EQ(HelpWindow::Show(HelpPage(dir(), "zenta.hlp", HelpCommand::Index, 0)), window)
        << "one window a book";
    EXPECT_EQ(window->currentPage().fileName(), "index.html");
    HelpWindow::Close("zenta");
    // No event loop is running to carry out deferred deletions, so they are delivered by hand
    // before the lookup that expects the window to be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(HelpWindow::Find("zenta"), nullptr);
    qunsetenv("TESSERA_HELP_DIR");
}

TEST_F(HelpBooks, AnOpenHelpWindowDoesNotKeepTheProgramRunning) {
    QWidget program;
    program.show();
    HelpWindow::Show(HelpPage(dir(), "zenta.hlp", HelpCommand::Contents, 0));
    // Qt decides this only inside the event loop, as a program runs it.
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    // exit(), unlike quit(), closes no window itself.
    QTimer::singleShot(0, &program, &QWidget::close);
    // This is the failing way out. Closing the program's window should end the loop with 0; if the
    // open help window held it, the loop would run until this timer ends it with 1 instead of
    // hanging the test.
    QTimer::singleShot(2000, qApp, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the program went on running after its window closed";
    EXPECT_EQ(lastClosed.count(), 1);
    HelpWindow::Close("zenta");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Help from a modal dialog would be blocked behind it: the window belongs to
// the dialog while it is open, and goes with it.
TEST_F(HelpBooks, HelpFromAModalDialogIsTheDialogsWindow) {
    HelpWindow* before = HelpWindow::Show(HelpPage(dir(), "zenta.hlp", HelpCommand::Contents, 0));
    ASSERT_EQ(before->parentWidget(), nullptr);
    {
        // The inner scope ends the dialog's life before the final lookup. Application modality
        // with show() makes it the active modal widget without the blocking exec().
        QDialog dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
        HelpWindow* window = HelpWindow::Show(HelpPage(dir(), "zenta.hlp", HelpCommand::Context, 12));
        EXPECT_EQ(window, before) << "still one window a book";
        EXPECT_EQ(window->parentWidget(), &dialog);
        // Giving a QWidget a new parent can turn it into an embedded child and hides it, so the
        // window flag and the visibility have to be re-established after the move; both are
        // checked.
        EXPECT_TRUE(window->isWindow());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->currentPage().fileName(), "properties.html");
    }
    // The dialog's destructor deletes its children directly, so no deferred deletion needs
    // delivering first. Find must not return the destroyed window.
    EXPECT_EQ(HelpWindow::Find("zenta"), nullptr);
}

TEST_F(HelpBooks, WithoutADisplayThePageIsNamedAndAMissingBookReported) {
    qputenv("TESSERA_HELP_DIR", dir().toUtf8());
    QtServices qt;
    testing::internal::CaptureStderr();
    qt.Help("zenta.hlp", HelpCommand::Context, 12);
    qt.Help("codeopts.hlp", HelpCommand::Index);
    qt.Help("codeopts.hlp", HelpCommand::Quit);
    const std::string written = testing::internal::GetCapturedStderr();
    qunsetenv("TESSERA_HELP_DIR");
    EXPECT_NE(written.find("help: file://"), std::string::npos) << written;
    EXPECT_NE(written.find("properties.html#CreateDocument"), std::string::npos) << written;
    EXPECT_NE(written.find("Cannot find the help file codeopts.hlp."), std::string::npos) << written;
    // The first and last occurrence coincide only if the message was written once, by the Index
    // request; the Quit request for the same missing book must stay silent.
    EXPECT_EQ(written.find("Cannot find"), written.rfind("Cannot find")) << "Quit looks for nothing";
}

TEST(WithDefaultExtension, AppendsOnlyWhenTheNameHasNone) {
    EXPECT_EQ(WithDefaultExtension("/tmp/invoice", "tsw"), "/tmp/invoice.tsw");
    EXPECT_EQ(WithDefaultExtension("/tmp/invoice.TSW", "tsw"), "/tmp/invoice.TSW");
    // The dot in the directory "v1.2" must not pass for an extension, so only the last path
    // component counts.
    EXPECT_EQ(WithDefaultExtension("/tmp/v1.2/invoice", "tsw"), "/tmp/v1.2/invoice.tsw");
    EXPECT_EQ(WithDefaultExtension("/tmp/invoice", ""), "/tmp/invoice");
}

TEST(ServicesSeam, InstalledServicesAnswerUntilReplaced) {
    auto scripted = std::make_unique<ScriptedServices>();
    // The raw pointer is taken before ownership moves into setServices, since the unique_ptr is
    // null afterwards. It stays valid because setServices later hands the same object back in
    // `back`.
    ScriptedServices* installed = scripted.get();
    std::unique_ptr<Services> previous = setServices(std::move(scripted));
    ASSERT_EQ(&services(), installed);
    services().MessageBox("hello", "caption", MB_OK);
    EXPECT_EQ(installed->messageTexts(), std::vector<std::string>{"hello"});
    std::unique_ptr<Services> back = setServices(std::move(previous));
    EXPECT_EQ(back.get(), installed);
    EXPECT_NE(&services(), installed);
}

namespace {

// The repository's own help: every property of the controls, by its context
// number, opens a page that holds its anchor, and every book has its pages.
TEST(HelpBooksShipped, EveryControlPropertyContextOpensItsOwnAnchor) {
    const QString help = QString::fromStdString(testsupport::sourceFile("help").string());
    for (const auto& [file, first, last] : {std::tuple{"zenta.hlp", 12, 105}, {"pane.hlp", 12, 32}}) {
        for (int context = first; context <= last; ++context) {
            const QUrl page =
                ui::HelpPage(help, file, ui::HelpCommand::Context, static_cast<unsigned long>(context));
            // A number missing from the map would fall back to the contents page, which exists but
            // has no anchor; demanding a fragment exposes such a gap. The ranges include both
            // ends, so zenta.hlp is asked for 94 contexts.
            ASSERT_TRUE(page.hasFragment()) << file << " context " << context;
            QFile html(page.toLocalFile());
            ASSERT_TRUE(html.open(QIODevice::ReadOnly)) << page.toString().toStdString();
            EXPECT_TRUE(html.readAll().contains(("id=\"" + page.fragment() + "\"").toUtf8()))
                << file << " context " << context;
        }
    }
    for (const char* book : {"design.hlp", "codeopts.hlp", "zenta.hlp", "pane.hlp"})
        for (ui::HelpCommand command : {ui::HelpCommand::Index, ui::HelpCommand::Contents})
            EXPECT_TRUE(QFileInfo(ui::HelpPage(help, book, command, 0).toLocalFile()).isFile()) << book;
}

// Every link between the shipped pages leads to a page that exists and, with
// an anchor, to a page that holds it.
TEST(HelpBooksShipped, EveryLinkOpensAPageAndItsAnchor) {
    const QDir help(QString::fromStdString(testsupport::sourceFile("help").string()));
    // The first group is the page and the second its optional anchor:
    // "properties.html#PictureScale" splits into those two names. Excluding ":" skips links with a
    // scheme, and requiring a character before "#" skips links within the same page.
    const QRegularExpression link(QStringLiteral("href=\"([^\":#]+)(?:#([^\"]+))?\""));
    int links = 0;
    for (const QString& book : help.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir pages(help.filePath(book));
        for (const QString& name : pages.entryList({QStringLiteral("*.html")}, QDir::Files)) {
            QFile page(pages.filePath(name));
            ASSERT_TRUE(page.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(page.readAll());
            for (const QRegularExpressionMatch& match : link.globalMatch(html)) {
                ++links;
                const QString target = match.captured(1);
                // Targets are resolved against the directory of the linking book, as a browser
                // would do, so a relative path into a neighbouring book works as well.
                QFile linked(pages.filePath(target));
                ASSERT_TRUE(linked.open(QIODevice::ReadOnly))
                    << (book + "/" + name + " -> " + target).toStdString();
                if (!match.captured(2).isEmpty()) {
                    EXPECT_TRUE(linked.readAll().contains(("id=\"" + match.captured(2) + "\"").toUtf8()))
                        << (book + "/" + name + " -> " + target + "#" + match.captured(2)).toStdString();
                }
            }
        }
    }
    // Without this, a wrong directory or an expression that matches nothing would let the test
    // pass with no link checked.
    EXPECT_GT(links, 0);
}

} // namespace
