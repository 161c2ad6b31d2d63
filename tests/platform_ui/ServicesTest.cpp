#include "platform/ui/QtServices.h"
#include "platform/ui/ScriptedServices.h"
#include "tests/support/TestSupport.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <fstream>
#include <gtest/gtest.h>

using namespace ui;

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
    EXPECT_EQ(QtNameFilters("Tessera File (*.tsw)|*.TSW|All Files (*.*)|*.*"),
              QStringList({"Tessera File (*.tsw)", "All Files (*)"}));
    EXPECT_EQ(QtNameFilters("Text Files [*.txt]|*.TXT|All Files [*.*]|*.*|"),
              QStringList({"Text Files [*.txt] (*.TXT)", "All Files [*.*] (*)"}));
    EXPECT_EQ(QtNameFilters("Pictures (*.bmp)|*.bmp;*.dib"), QStringList({"Pictures (*.bmp *.dib)"}));
    EXPECT_TRUE(QtNameFilters("").isEmpty());
}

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
    EXPECT_TRUE(qt.PrintSetup(settings));
    EXPECT_TRUE(settings.landscape);
}

TEST(QtServicesOffscreen, ClipboardTakesOneTextBlock) {
    QtServices qt;
    ASSERT_TRUE(qt.SetClipboardText("rvInitInstance(\"Invoice\")\r\n"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("rvInitInstance(\"Invoice\")\r\n"));
}

TEST(QtServicesOffscreen, WaitCursorIsRestoredOnceByArrow) {
    QtServices qt;
    qt.SetCursor(CursorShape::Wait);
    qt.SetCursor(CursorShape::Wait);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    qt.SetCursor(CursorShape::Arrow);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    qt.SetCursor(CursorShape::Arrow); // no override of someone else is removed
}

TEST(QtServicesHelp, FindsTheFileInTheCurrentDirectoryOrReportsItMissing) {
    testsupport::ScratchDir dir;
    testsupport::CurrentDirectory here(dir.path());
    std::ofstream(dir / "design.hlp") << "help";

    EXPECT_EQ(FindHelpFile("design.hlp"), (dir / "design.hlp").string());
    EXPECT_EQ(FindHelpFile("codeopts.hlp"), "");

    QtServices qt;
    testing::internal::CaptureStderr();
    qt.Help("design.hlp", HelpCommand::Index);
    qt.Help("codeopts.hlp", HelpCommand::Index);
    qt.Help("codeopts.hlp", HelpCommand::Quit);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("Cannot find the help file codeopts.hlp."), std::string::npos) << written;
    EXPECT_EQ(written.find("design.hlp"), std::string::npos) << written;
    EXPECT_EQ(written.find("Cannot find"), written.rfind("Cannot find")) << "Quit looks for nothing";
}

TEST(WithDefaultExtension, AppendsOnlyWhenTheNameHasNone) {
    EXPECT_EQ(WithDefaultExtension("/tmp/invoice", "tsw"), "/tmp/invoice.tsw");
    EXPECT_EQ(WithDefaultExtension("/tmp/invoice.TSW", "tsw"), "/tmp/invoice.TSW");
    EXPECT_EQ(WithDefaultExtension("/tmp/v1.2/invoice", "tsw"), "/tmp/v1.2/invoice.tsw");
    EXPECT_EQ(WithDefaultExtension("/tmp/invoice", ""), "/tmp/invoice");
}

TEST(ServicesSeam, InstalledServicesAnswerUntilReplaced) {
    auto scripted = std::make_unique<ScriptedServices>();
    ScriptedServices* installed = scripted.get();
    std::unique_ptr<Services> previous = setServices(std::move(scripted));
    ASSERT_EQ(&services(), installed);
    services().MessageBox("hello", "caption", MB_OK);
    EXPECT_EQ(installed->messageTexts(), std::vector<std::string>{"hello"});
    std::unique_ptr<Services> back = setServices(std::move(previous));
    EXPECT_EQ(back.get(), installed);
    EXPECT_NE(&services(), installed);
}
