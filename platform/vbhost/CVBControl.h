// The control host for C++ programs written as a dialog hosting controls:
// CVBControl sets and reads a control's properties by name, CVBHostForm is
// the form that holds the controls under dialog ids and finds them with
// GetDlgItem. Code the designer generates for the control interface in Visual
// C++ compiles against this header as it is pasted into a CVBHostForm's
// member function:
//
//     CVBControl* Zenta1 = (CVBControl*) GetDlgItem(ID_Zenta1);
//     Zenta1->SetStrProperty("DocTitle", "My Document");
//     Zenta1->SetNumProperty("CreateDocument", 1L);
//     Zenta1->SetFloatProperty("XPos", 1.000f);
//
// The Set calls answer TRUE when the control took the value; a name the
// control lacks or a value its type cannot hold answers FALSE and changes
// nothing. Properties with an index (control arrays) are not offered.
#pragma once

#include "platform/vbhost/Host.h"

#include <QWidget>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
#ifndef RGB
#define RGB(r, g, b) ((unsigned long)(((r)&0xFF) | (((g)&0xFF) << 8) | (((b)&0xFF) << 16)))
#endif

class CVBControl {
public:
    explicit CVBControl(VBControl& control) : m_control(control) {}

    int SetNumProperty(const char* name, long value) {
        const int index = Index(name);
        if (index < 0)
            return FALSE;
        if (Type(index) == VBDT_COLOR) {
            if (value < 0 || value > 0xFFFFFFFFL)
                return FALSE;
            return Set(index, vbhost::Colour{static_cast<std::uint32_t>(value)});
        }
        if (Type(index) == VBDT_HLSTR)
            return Set(index, std::to_string(value));
        return Convert(index, vbhost::PropertyValue(static_cast<float>(value)));
    }
    int SetFloatProperty(const char* name, float value) {
        const int index = Index(name);
        if (index < 0 || !std::isfinite(value))
            return FALSE;
        return Convert(index, vbhost::PropertyValue(value));
    }
    int SetStrProperty(const char* name, const char* value) {
        const int index = Index(name);
        if (index < 0)
            return FALSE;
        return Convert(index, vbhost::PropertyValue(std::string(value ? value : "")));
    }

    // The value, 0 (0.0, "") when the control has no such readable property.
    long GetNumProperty(const char* name) const {
        const std::optional<vbhost::PropertyValue> value = Get(name);
        if (!value)
            return 0;
        if (const auto* number = std::get_if<std::int16_t>(&*value))
            return *number;
        if (const auto* colour = std::get_if<vbhost::Colour>(&*value))
            return static_cast<long>(colour->value);
        if (const auto* single = std::get_if<float>(&*value))
            return static_cast<long>(*single);
        return std::strtol(std::get<std::string>(*value).c_str(), nullptr, 10);
    }
    float GetFloatProperty(const char* name) const {
        const std::optional<vbhost::PropertyValue> value = Get(name);
        if (!value)
            return 0.0f;
        if (const auto* single = std::get_if<float>(&*value))
            return *single;
        return static_cast<float>(GetNumProperty(name));
    }
    std::string GetStrProperty(const char* name) const {
        const std::optional<vbhost::PropertyValue> value = Get(name);
        if (!value)
            return {};
        const int index = Index(name);
        return vbhost::FormatValue(Type(index), *value);
    }

    VBControl& control() const { return m_control; }

private:
    int Index(const char* name) const {
        return vbhost::Host::instance().FindProperty(m_control, name ? name : "");
    }
    std::uint16_t Type(int index) const { return vbhost::Host::instance().PropertyType(m_control, index); }
    int Set(int index, const vbhost::PropertyValue& value) {
        return vbhost::Host::instance().SetProperty(m_control, index, value) == VBERR_NONE ? TRUE : FALSE;
    }
    int Convert(int index, const vbhost::PropertyValue& value) {
        const std::optional<vbhost::PropertyValue> converted = vbhost::ConvertValue(Type(index), value);
        return converted ? Set(index, *converted) : FALSE;
    }
    std::optional<vbhost::PropertyValue> Get(const char* name) const {
        const int index = Index(name);
        if (index < 0)
            return std::nullopt;
        vbhost::PropertyValue value;
        if (vbhost::Host::instance().GetProperty(m_control, index, value) != VBERR_NONE)
            return std::nullopt;
        return value;
    }

    VBControl& m_control;
};

// A form (the host's window) with controls under dialog ids.
class CVBHostForm {
public:
    CVBHostForm() = default;
    CVBHostForm(const CVBHostForm&) = delete;
    CVBHostForm& operator=(const CVBHostForm&) = delete;
    virtual ~CVBHostForm() {
        for (auto& [id, control] : m_controls)
            vbhost::Host::instance().DestroyControl(&control->control());
    }

    // Loads the library as a form names it ("ZENTA.VBX") and places a
    // control of its class under id, named name ("Zenta1"). Null, with
    // *error set when given, when the library or the class is missing or the
    // id is taken.
    CVBControl* AddControl(int id, const std::string& library, const std::string& className,
                           const std::string& name, const gdi::Rect& bounds = {8, 8, 128, 48},
                           std::string* error = nullptr) {
        vbhost::Host& host = vbhost::Host::instance();
        std::string reason;
        if (m_controls.count(id)) {
            reason = "the id " + std::to_string(id) + " holds a control already";
        } else if (!host.LoadControlLibrary(library, &reason).empty()) {
            if (VBControl* control = host.CreateControl(className, bounds, nullptr, name)) {
                auto& slot = m_controls[id];
                slot = std::make_unique<CVBControl>(*control);
                return slot.get();
            }
            reason = library + " has no class " + className;
        }
        if (error)
            *error = reason;
        return nullptr;
    }

    // The control under a dialog id; null for an id without one.
    CVBControl* GetDlgItem(int id) const {
        const auto found = m_controls.find(id);
        return found == m_controls.end() ? nullptr : found->second.get();
    }

    // The form's window, which holds the controls.
    QWidget* GetSafeHwnd() const { return vbhost::Host::instance().form(); }

private:
    std::map<int, std::unique_ptr<CVBControl>> m_controls;
};
