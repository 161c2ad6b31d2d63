// Installs scripted services for one test and puts the previous ones back.
#pragma once

#include "platform/ui/ScriptedServices.h"

#include <gtest/gtest.h>

class ScriptedServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto scripted = std::make_unique<ui::ScriptedServices>();
        m_scripted = scripted.get();
        m_previous = ui::setServices(std::move(scripted));
    }
    void TearDown() override { ui::setServices(std::move(m_previous)); }

    ui::ScriptedServices& scripted() { return *m_scripted; }

private:
    ui::ScriptedServices* m_scripted = nullptr;
    std::unique_ptr<ui::Services> m_previous;
};
