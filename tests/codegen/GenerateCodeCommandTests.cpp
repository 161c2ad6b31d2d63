/*
 * Runs the clipboard command on a small document with scripted UI services in place of the real
 * ones, so a test can read back which texts reached the clipboard and which messages were shown.
 * The fixture installs the scripted services before any test body runs and puts the previous ones
 * back when it is destroyed.
 */
#include "CodegenFixtures.h"
#include "designer/codegen/CodeGenerator.h"
#include "designer/codegen/GenerateCodeCommand.h"
#include "platform/ui/ScriptedServices.h"

#include <gtest/gtest.h>

using namespace codegentest;

namespace {

class GenerateCodeCommand : public ::testing::Test {
protected:
    GenerateCodeCommand() {
        auto scripted = std::make_unique<ui::ScriptedServices>();
        // The raw pointer has to be taken before the move, which leaves scripted empty.
        m_services = scripted.get();
        m_previous = ui::setServices(std::move(scripted));
        AddRedLine(m_doc);
    }
    ~GenerateCodeCommand() override { ui::setServices(std::move(m_previous)); }

    ui::ScriptedServices* m_services = nullptr;
    std::unique_ptr<ui::Services> m_previous;
    CDesignDoc m_doc;
};

TEST_F(GenerateCodeCommand, PutsTheTextOnTheClipboard) {
    EXPECT_TRUE(codegen::GenerateCodeToClipboard(m_doc));
    ASSERT_EQ(m_services->clipboardTexts().size(), 1u);
    EXPECT_EQ(m_services->clipboardTexts().back(), codegen::GenerateCode(m_doc));
    EXPECT_TRUE(m_services->messages().empty());
}

TEST_F(GenerateCodeCommand, BusyClipboardDropsTheTextAndTellsTheUser) {
    m_services->setClipboardBusy(true);
    EXPECT_FALSE(codegen::GenerateCodeToClipboard(m_doc));
    EXPECT_TRUE(m_services->clipboardTexts().empty());
    ASSERT_EQ(m_services->messages().size(), 1u);
    EXPECT_EQ(m_services->messages()[0].text,
              "The Clipboard is in use by another application.  Close that application and try again.");
    // The low four bits of message box flags select the buttons, so an icon flag would not affect
    // this check.
    EXPECT_EQ(m_services->messages()[0].flags & 0x000F, static_cast<unsigned>(ui::MB_OK));
}

} // namespace
