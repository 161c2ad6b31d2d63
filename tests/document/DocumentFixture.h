// A document test runs in its own empty current directory with scripted
// services, and can give the document a view that records what it was asked.
#pragma once

#include "designer/dialogs/DocumentDialogs.h"
#include "designer/document/DesignDoc.h"
#include "platform/ui/ScriptedServices.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class RecordingView : public DesignViewInterface {
public:
    int currentObject() const override { return m_current; }
    void setCurrentObject(int index) override { m_current = index; }
    void removeSelectionMarks(int index) override { m_unmarked.push_back(index); }
    void onDocumentUpdate(DocumentUpdateHint hint) override { m_hints.push_back(hint); }
    void repaint() override { ++m_repaints; }
    void refillFontList() override { ++m_fontListRefills; }
    void refreshProperties() override { ++m_propertyRefreshes; }

    int m_current = -1;
    std::vector<int> m_unmarked;
    std::vector<int> m_hints;
    int m_repaints = 0;
    int m_fontListRefills = 0;
    int m_propertyRefreshes = 0;
};

class DocumentTest : public ::testing::Test {
protected:
    DocumentTest() : m_cwd(m_dir.path()) {
        auto scripted = std::make_unique<ui::ScriptedServices>();
        m_services = scripted.get();
        m_previousServices = ui::setServices(std::move(scripted));
    }
    ~DocumentTest() override { ui::setServices(std::move(m_previousServices)); }

    ui::ScriptedServices& services() { return *m_services; }
    std::filesystem::path file(const std::string& name) const { return m_dir / name; }

    testsupport::ScratchDir m_dir;
    testsupport::CurrentDirectory m_cwd;
    // The designer's dialogs, answered by the scripted services.
    DocumentDialogs m_dialogs;

private:
    ui::ScriptedServices* m_services = nullptr;
    std::unique_ptr<ui::Services> m_previousServices;
};
