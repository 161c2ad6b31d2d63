// Helpers of the control tests: loading a control library into the host,
// reading pixels and properties, scripted UI services.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/ui/ScriptedServices.h"
#include "platform/vbhost/Host.h"

#include <QImage>
#include <memory>
#include <span>
#include <string>

namespace controltest {

vbhost::Host& Host();

constexpr gdi::COLORREF kLightGrey = gdi::RGB(192, 192, 192);
constexpr gdi::COLORREF kGrey = gdi::RGB(128, 128, 128);
constexpr gdi::COLORREF kWhite = gdi::RGB(255, 255, 255);
constexpr gdi::COLORREF kBlack = gdi::RGB(0, 0, 0);

// The colour of a pixel as a COLORREF.
gdi::COLORREF PixelAt(const QImage& image, int x, int y);

// A property's value as text ("(refused N)" when the host refuses it).
std::string Get(VBControl& control, const std::string& name);
// Sets a property from text; the host's result.
int Set(VBControl& control, const std::string& name, const std::string& value);

// Installs scripted UI services for the lifetime of the object.
class ScriptedUi {
public:
    ScriptedUi();
    ~ScriptedUi();
    ui::ScriptedServices& services() { return *m_services; }

private:
    ui::ScriptedServices* m_services;
    std::unique_ptr<ui::Services> m_previous;
};

// A help request and what it should open (nothing, or the file at a
// command and context).
struct HelpCase {
    int kind;
    int index;
    bool opens;
    ui::HelpCommand command = ui::HelpCommand::Contents;
    unsigned long context = 0;
};
// Asks the control for each case's help and checks the calls of scripted.
void ExpectHelp(VBControl& control, ui::ScriptedServices& scripted, const std::string& helpFile,
                std::span<const HelpCase> cases);

} // namespace controltest
