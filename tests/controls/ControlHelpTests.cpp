// The controls' help as a program's user meets it: both libraries loaded as
// a host loads them, each help request sent the way the host sends it, and
// the program's own services (no scripted ones) opening the books the build
// ships. Help on a property must show that property's entry in the help
// window, never "Cannot find the help file".
#include "platform/ui/HelpBooks.h"
#include "platform/ui/HelpWindow.h"
#include "platform/vbhost/Host.h"
#include "platform/vbhost/include/vbhost.h"

#include <QFileInfo>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <string>

namespace {

vbhost::Host& Host() {
    return vbhost::Host::instance();
}

// Whether the document the browser shows carries an anchor of that name.
bool HasAnchor(const QTextDocument& document, const QString& name) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().anchorNames().contains(name))
                return true;
    return false;
}

struct ControlBook {
    const char* library;
    const char* className;
    const char* book;
};

TEST(ControlHelp, EveryPropertyOpensItsOwnEntryOfTheShippedBook) {
    const QString help = ui::HelpDirectory();
    ASSERT_FALSE(help.isEmpty()) << "the program finds no help books";
    Host().addSearchDirectory(TESSERA_CONTROL_PLUGIN_DIR);
    testing::internal::CaptureStderr();
    for (const ControlBook& c :
         {ControlBook{"ZENTA.VBX", "ZENTA", "zenta"}, ControlBook{"PANE.VBX", "PANE", "pane"}}) {
        SCOPED_TRACE(c.className);
        std::string error;
        ASSERT_FALSE(Host().LoadControlLibrary(c.library, &error).empty()) << error;
        VBControl* control = Host().CreateControl(c.className, {0, 0, 120, 40});
        ASSERT_NE(control, nullptr);
        const VBMODEL& model = control->model->model;
        // Every custom property has help, up to the standard hWnd, the last.
        ASSERT_STREQ(model.properties[model.propertyCount - 1].name, "hWnd");
        const int lastProperty = model.propertyCount - 2;
        const QString bookDirectory = help + "/" + c.book;

        // The host's standard properties and the first custom one have no
        // entry: no window opens for them.
        for (int index = 0; index <= 11; ++index)
            EXPECT_EQ(Host().Help(*control, VBHELP_PROPERTY, index), 0);
        EXPECT_EQ(ui::HelpWindow::Find(c.book), nullptr) << "help on a standard property opened a window";

        for (int index = 12; index <= lastProperty; ++index) {
            const QString name = QString::fromLatin1(model.properties[index].name);
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(Host().Help(*control, VBHELP_PROPERTY, index), 0);
            ui::HelpWindow* window = ui::HelpWindow::Find(c.book);
            ASSERT_NE(window, nullptr);
            EXPECT_FALSE(window->isHidden());
            const QUrl page = window->currentPage();
            EXPECT_EQ(QFileInfo(page.toLocalFile()).absolutePath(), bookDirectory);
            EXPECT_EQ(page.fragment(), name) << page.toString().toStdString();
            EXPECT_TRUE(HasAnchor(*window->browser()->document(), name))
                << "the page shown has no entry " << name.toStdString();
        }

        // Help on the control itself and on each event opens the contents.
        for (int kind : {VBHELP_CONTROL, VBHELP_EVENT}) {
            for (int index = 0; index < (kind == VBHELP_EVENT ? model.eventCount : 1); ++index) {
                Host().Help(*control, kind, index);
                const QUrl page = ui::HelpWindow::Find(c.book)->currentPage();
                EXPECT_EQ(page.toLocalFile(), bookDirectory + "/contents.html") << "kind " << kind;
                EXPECT_FALSE(page.hasFragment());
            }
        }
        Host().DestroyControl(control);
    }
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written.find("Cannot find"), std::string::npos) << written;
}

} // namespace
