// A designer test runs in its own empty current directory with scripted
// services; start() brings the program up as Main does (document, frame,
// view, start-up files).
#pragma once

#include "designer/app/DesignApp.h"
#include "designer/app/MainFrame.h"
#include "designer/document/DesignDoc.h"
#include "designer/view/DesignView.h"
#include "platform/ui/ScriptedServices.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QSettings>
#include <gtest/gtest.h>
#include <memory>

class DesignerTest : public ::testing::Test {
protected:
    DesignerTest() : m_cwd(m_dir.path()) {
        // The window's place and the recent forms go to this test's folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(m_dir.path().string()));
        auto scripted = std::make_unique<ui::ScriptedServices>();
        m_services = scripted.get();
        m_previousServices = ui::setServices(std::move(scripted));
    }
    ~DesignerTest() override {
        m_app.reset();
        ui::setServices(std::move(m_previousServices));
    }

    CDesignApp& start() {
        m_app = std::make_unique<CDesignApp>(*static_cast<QApplication*>(QApplication::instance()));
        EXPECT_TRUE(m_app->InitInstance());
        return *m_app;
    }
    CDesignDoc& document() { return m_app->document(); }
    CDesignView& view() { return m_app->view(); }
    CMainFrame& frame() { return m_app->frame(); }
    ui::ScriptedServices& services() { return *m_services; }
    std::filesystem::path file(const std::string& name) const { return m_dir / name; }

    // Appends a selected object of that kind.
    CFormObject& addSelected(std::int16_t kind, FormRect rect = {100, 100, 400, 200}) {
        CFormObject& object = document().addObject(kind, rect, kind == KIND_TEXT ? "Text" : "", "ID");
        object.m_selected = 1;
        return object;
    }

    testsupport::ScratchDir m_dir;
    testsupport::CurrentDirectory m_cwd;

private:
    ui::ScriptedServices* m_services = nullptr;
    std::unique_ptr<ui::Services> m_previousServices;
    std::unique_ptr<CDesignApp> m_app;
};
