/*
 * Keeps the control classes that libraries register and the controls made from them, and carries
 * calls, values and events between program and control. RegisterLibrary runs a library's init
 * function, and only during that call does RegisterModel accept classes; CreateControl then gives
 * a control of such a class its record, window and handle. A property's value lives in a host
 * field if it is a standard one, otherwise in the control's raw record or behind a message to the
 * control. Send runs the control's code synchronously, and that code may call the host again
 * before Send returns, so sizes and stored values are settled before the message about them goes
 * out.
 */
#include "platform/vbhost/Host.h"

#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Application.h"
#include "platform/ui/HandleRegistry.h"
#include "platform/vbhost/ControlWindow.h"

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace vbhost {
namespace {

constexpr int kTwipsPerPixel = 15; // 1440 twips an inch on a 96-dpi screen

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 can be.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && Lower(a) == Lower(b);
}

// The types of the host's own properties.
std::uint16_t StandardType(int standardId) {
    switch (standardId) {
    case VBSTD_CTLNAME:
    case VBSTD_TAG:
    case VBSTD_CAPTION:
        return VBDT_HLSTR;
    case VBSTD_BACKCOLOR:
        return VBDT_COLOR;
    case VBSTD_VISIBLE:
        return VBDT_BOOL;
    // Positions, sizes, the index and the window handle all travel as 16-bit numbers.
    default:
        return VBDT_SHORT;
    }
}

// A width of 480 pixels reads as 7200 twips. The 16-bit result has room for 2184 pixels (32760
// twips).
std::int16_t ToTwips(int pixels) {
    return static_cast<std::int16_t>(pixels * kTwipsPerPixel);
}

} // namespace

Host& Host::instance() {
    // Never destroyed: control windows are Qt widgets, and the application
    // object may already be gone when static objects are torn down.
    static Host* host = new Host;
    return *host;
}

Host::Host() {
    if (const char* path = std::getenv("TESSERA_CONTROL_PATH")) {
        std::string_view rest = path;
        // Takes one part up to the next colon per round; without a colon, substr(0, npos) takes
        // the rest and the loop ends. Empty parts are skipped, so "/a::/b" gives "/a" and "/b".
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string_view part = rest.substr(0, colon);
            if (!part.empty())
                m_searchDirectories.emplace_back(std::string(part));
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
    }
}

// --- Models ----------------------------------------------------------------

RegisteredModel* Host::FindModel(std::string_view className) {
    for (const std::unique_ptr<RegisteredModel>& model : m_models)
        if (EqualsNoCase(model->className(), className))
            return model.get();
    return nullptr;
}

// Returns the class names registered during the init call, or an empty list with the reason in
// error, which may be null. The names reach it through m_loading, which RegisterModel fills while
// initialise runs.
std::vector<std::string> Host::RegisterLibrary(VB_INITCC initialise, VB_HMODULE module,
                                               const std::string& libraryName, std::string* error) {
    if (!initialise) {
        if (error)
            *error = libraryName + ": not a control library (no VBINITCC)";
        return {};
    }
    Loading loading{module, libraryName, {}};
    // The outer load is put back afterwards, so an init function that itself loads another library
    // goes on registering under its own name.
    Loading* outer = m_loading;
    m_loading = &loading;
    const std::int16_t result = initialise(VB_VERSION, m_runMode ? 1 : 0);
    m_loading = outer;
    if (!result || loading.registered.empty()) {
        if (error)
            *error = libraryName + ": the library registered no control";
        return {};
    }
    return loading.registered;
}

// Returns 1 when the class is taken and 0 when it is refused: outside a library load, with a
// version of 0 or above VB_VERSION, without a procedure or name, or with a name already registered
// in any letter case. A count of properties or events without its table is refused too, since
// later code indexes the tables by that count.
int16_t Host::RegisterModel(VB_HMODULE module, const VBMODEL* model) {
    if (!m_loading || !model || model->version == 0 || model->version > VB_VERSION || !model->controlProc ||
        !model->className || !*model->className || FindModel(model->className))
        return 0;
    if (model->propertyCount && !model->properties)
        return 0;
    if (model->eventCount && !model->events)
        return 0;
    auto registered = std::make_unique<RegisteredModel>();
    // Copies the structure but not what it points to: the class name and the property and event
    // tables stay in the library's memory, so the library has to remain loaded as long as the
    // model is in use.
    registered->model = *model;
    // The host knows what it loaded; the module a control names is kept for a
    // library that was already in the process.
    registered->module = m_loading->module ? m_loading->module : module;
    registered->libraryName = m_loading->libraryName;
    m_loading->registered.emplace_back(model->className);
    m_models.push_back(std::move(registered));
    return 1;
}

// --- Controls --------------------------------------------------------------

QWidget* Host::form() {
    if (!m_form) {
        // Qt allows no widget before the application object exists, so that is made sure of first.
        ui::EnsureApplication();
        m_form = new QWidget;
        m_form->setWindowTitle(QStringLiteral("Form1"));
        m_form->resize(480, 320);
        m_form->setAutoFillBackground(true);
        QPalette palette = m_form->palette();
        palette.setColor(QPalette::Window, Qt::white);
        m_form->setPalette(palette);
    }
    return m_form;
}

// Makes a control and returns it, still owned by the host, or returns null for an unknown class,
// bounds that do not fit or a name in use. The loaded values are applied in two passes: those
// flagged VBPF_PRE_HWND go into the record before the window exists, without a message, and the
// others go through SetProperty once the control has had VBM_CREATE and its size.
VBControl* Host::CreateControl(std::string_view className, const gdi::Rect& bounds, QWidget* parent,
                               const std::string& name, const PropertyList& loaded) {
    RegisteredModel* model = FindModel(className);
    if (!model || !BoundsFit(bounds) || (!name.empty() && FindControl(name)))
        return nullptr;
    ui::EnsureApplication();
    auto owned = std::make_unique<VBControl>();
    VBControl& control = *owned;
    control.host = this;
    control.model = model;
    // Rounds up to units of eight and adds one: a record size of 20 gives 4 units, and 0 still
    // gives 1. The zero fill matters to StoreInRecord, which reads a string field's old handle
    // before it replaces it.
    control.recordStorage.assign((model->model.recordSize + 7) / 8 + 1, 0);
    control.name = name;
    // Counts up until a free name turns up: if "Pane1" is taken, the next try is "Pane2". A name
    // passed in was checked above and is left alone. The new control is not in m_controls yet, so
    // the search cannot find the control itself.
    while (control.name.empty() || (name.empty() && FindControl(control.name)))
        control.name =
            std::string(model->model.defaultName ? model->model.defaultName : model->model.className) +
            std::to_string(++model->instancesMade);
    control.caption = control.name;
    control.bounds = bounds;
    m_controls.push_back(std::move(owned));

    // Values the form stores before the window exists go straight to the
    // record: the control finds them there when it is created.
    auto loadedInfo = [&](const std::string& propertyName) -> const VBPROPINFO* {
        const int index = FindProperty(control, propertyName);
        return index < 0 ? nullptr : &control.property(index);
    };
    for (const auto& [propertyName, text] : loaded) {
        const VBPROPINFO* info = loadedInfo(propertyName);
        if (info && (info->flags & VBPF_PRE_HWND) && (info->flags & VBPF_SET_DATA) &&
            info->dataOffset != VB_NO_DATA)
            if (std::optional<PropertyValue> value = ParseValue(info->type, text))
                StoreInRecord(control, *info, *value);
    }

    control.window = new ControlWindow(control, parent ? parent : form());
    control.window->setGeometry(bounds.left, bounds.top, bounds.width(), bounds.height());
    control.window->show();
    // Registered before VBM_CREATE, so the control gets its real handle with that message and
    // ControlOfWindow can already find it.
    control.hwnd = ui::HandleRegistry::instance().RegisterWindow(control.window);
    Send(control, VBM_CREATE);
    NotifySize(control);

    for (const auto& [propertyName, text] : loaded) {
        const int index = FindProperty(control, propertyName);
        if (index < 0 || (control.property(index).flags & VBPF_PRE_HWND))
            continue;
        // The text is converted to the property's type in SetProperty. Passing true for
        // fromControl lets a form load values that a program may not write at run time. A value
        // that is refused is left out, and loading goes on.
        SetProperty(control, index, PropertyValue(text), true);
    }
    return &control;
}

void Host::DestroyControl(VBControl* control) {
    // Looks the pointer up by comparison alone, so a null pointer or one the host does not own is
    // turned away without being read.
    const auto found =
        std::find_if(m_controls.begin(), m_controls.end(),
                     [&](const std::unique_ptr<VBControl>& owned) { return owned.get() == control; });
    if (found == m_controls.end() || control->destroying)
        return;
    // Set before the message, so a control that asks for its own destruction while handling
    // VBM_DESTROY is not destroyed a second time.
    control->destroying = true;
    Send(*control, VBM_DESTROY);
    if (m_capture == control->hwnd)
        m_capture = 0;
    // The window goes before the control, because ControlWindow holds a reference to it. After the
    // erase the caller's pointer is no longer valid.
    delete control->window.data();
    m_controls.erase(found);
}

VBControl* Host::FindControl(std::string_view name) const {
    for (const std::unique_ptr<VBControl>& control : m_controls)
        if (EqualsNoCase(control->name, name))
            return control.get();
    return nullptr;
}

// Hands out a new list, so a caller's loop is not disturbed when a message handler creates another
// control.
std::vector<VBControl*> Host::controls() const {
    std::vector<VBControl*> all;
    for (const std::unique_ptr<VBControl>& control : m_controls)
        all.push_back(control.get());
    return all;
}

VBControl* Host::ControlOfWindow(VB_HWND window) const {
    // Zero means no window, and also no capture, which lets Mouse pass m_capture on unchecked.
    if (window == 0)
        return nullptr;
    for (const std::unique_ptr<VBControl>& control : m_controls)
        if (control->hwnd == window)
            return control.get();
    return nullptr;
}

// Checks the four edges, not the width and height, against the coordinate range. An empty
// rectangle passes, while one whose right or bottom edge comes before its left or top does not.
bool Host::BoundsFit(const gdi::Rect& bounds) {
    auto fits = [](int v) { return v >= -kMaxCoordinate - 1 && v <= kMaxCoordinate; };
    return fits(bounds.left) && fits(bounds.top) && fits(bounds.right) && fits(bounds.bottom) &&
           bounds.right >= bounds.left && bounds.bottom >= bounds.top;
}

// Changes nothing and returns false if the bounds do not fit. The new bounds are stored before
// setGeometry, since that can send the control a size message at once and its handler may read its
// position. The size message follows even when only the position changed.
bool Host::MoveControl(VBControl& control, const gdi::Rect& bounds) {
    if (!BoundsFit(bounds))
        return false;
    control.bounds = bounds;
    if (control.window)
        control.window->setGeometry(bounds.left, bounds.top, bounds.width(), bounds.height());
    NotifySize(control);
    return true;
}

void Host::NotifySize(VBControl& control) {
    if (!control.window)
        return;
    const QSize client = control.window->clientSize();
    // Called for its effect: the picture has to have the new size before the message, as the
    // control may draw while handling it.
    control.window->surface(); // resized to the new client area
    Send(control, VBM_SIZE, 0, VB_MAKELONG(client.width(), client.height()));
}

// --- Properties ------------------------------------------------------------

int Host::FindProperty(const VBControl& control, std::string_view name) const {
    // A linear search in which letter case does not count. Entries without a name are passed over,
    // and -1 means not found.
    for (int index = 0; index < control.propertyCount(); ++index) {
        const char* propertyName = control.property(index).name;
        if (propertyName && EqualsNoCase(propertyName, name))
            return index;
    }
    return -1;
}

std::uint16_t Host::PropertyType(const VBControl& control, int index) const {
    if (index < 0 || index >= control.propertyCount())
        return 0;
    const VBPROPINFO& info = control.property(index);
    return info.flags & VBPF_STANDARD ? StandardType(info.standardId) : info.type;
}

bool Host::ReadableInRecord(const VBPROPINFO& info) const {
    return (info.flags & VBPF_GET_DATA) && info.dataOffset != VB_NO_DATA;
}

// Converts the value to the property's type and writes it into the raw record; without a place in
// the record, or if the conversion fails, nothing changes. Fields are copied with memcpy because
// an offset need not suit the type's alignment.
void Host::StoreInRecord(VBControl& control, const VBPROPINFO& info, const PropertyValue& value) {
    if (info.dataOffset == VB_NO_DATA)
        return;
    const std::optional<PropertyValue> converted = ConvertValue(info.type, value);
    if (!converted)
        return;
    auto* field = static_cast<std::byte*>(control.record()) + info.dataOffset;
    if (const auto* text = std::get_if<std::string>(&*converted)) {
        // The record owns the handle in a string field, so the old one is destroyed when a new one
        // takes its place. The new text is held in converted and does not depend on the old
        // handle.
        StringHandle old = 0;
        std::memcpy(&old, field, sizeof old);
        m_strings.Destroy(old);
        const StringHandle handle = m_strings.Create(*text);
        std::memcpy(field, &handle, sizeof handle);
    } else if (const auto* single = std::get_if<float>(&*converted)) {
        std::memcpy(field, single, sizeof *single);
    } else if (const auto* colour = std::get_if<Colour>(&*converted)) {
        std::memcpy(field, &colour->value, sizeof colour->value);
    } else {
        const std::int16_t number = std::get<std::int16_t>(*converted);
        std::memcpy(field, &number, sizeof number);
    }
}

// The property must have a place in the record; the callers check dataOffset first. Strings are
// returned as copies, and a handle without a text reads as an empty string.
PropertyValue Host::ReadRecord(VBControl& control, const VBPROPINFO& info) {
    const auto* field = static_cast<const std::byte*>(control.record()) + info.dataOffset;
    switch (info.type) {
    case VBDT_HLSTR: {
        StringHandle handle = 0;
        std::memcpy(&handle, field, sizeof handle);
        const std::string* text = m_strings.Find(handle);
        return text ? *text : std::string();
    }
    case VBDT_SINGLE: {
        float single = 0;
        std::memcpy(&single, field, sizeof single);
        return single;
    }
    case VBDT_COLOR: {
        Colour colour;
        std::memcpy(&colour.value, field, sizeof colour.value);
        return colour;
    }
    default: {
        std::int16_t number = 0;
        std::memcpy(&number, field, sizeof number);
        return number;
    }
    }
}

// Packs a value into the 32 bits of a message. For a string it creates a handle and also puts it
// in temporary; the caller destroys that handle after the message, so a control that wants to keep
// the text has to copy it while handling the message.
int32_t Host::RawValue(const VBPROPINFO& info, const PropertyValue& value, StringHandle* temporary) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        *temporary = m_strings.Create(*text);
        return static_cast<std::int32_t>(*temporary);
    }
    if (const auto* single = std::get_if<float>(&value))
        return VBSingleToValue(*single);
    if (const auto* colour = std::get_if<Colour>(&value))
        return static_cast<std::int32_t>(colour->value);
    (void)info;
    return std::get<std::int16_t>(value);
}

// Writes one property and returns VBERR_NONE or an error code. Standard properties branch off
// before the flag checks and follow the rules in SetStandard. The others need VBPF_SET_DATA or
// VBPF_SET_MSG, and VBPF_NO_RUNTIME_WRITE holds back only writes that come from the program in run
// mode.
int Host::SetProperty(VBControl& control, int index, const PropertyValue& value, bool fromControl) {
    if (index < 0 || index >= control.propertyCount())
        return VBERR_NO_SUCH_PROPERTY;
    const VBPROPINFO& info = control.property(index);
    if (info.flags & VBPF_STANDARD)
        return SetStandard(control, index, value, fromControl);
    if (!(info.flags & (VBPF_SET_DATA | VBPF_SET_MSG)))
        return VBERR_READ_ONLY;
    if (!fromControl && m_runMode && (info.flags & VBPF_NO_RUNTIME_WRITE))
        return VBERR_READ_ONLY;
    const std::optional<PropertyValue> converted = ConvertValue(info.type, value);
    if (!converted)
        return VBERR_BAD_VALUE;

    // The record is written before the message, so the control finds the new value there when it
    // is notified. An error in its answer goes back to the caller, but the stored value stays.
    const bool stored = (info.flags & VBPF_SET_DATA) && info.dataOffset != VB_NO_DATA;
    if (stored)
        StoreInRecord(control, info, *converted);
    if (info.flags & VBPF_SET_MSG) {
        // A stored string is notified with the handle the record now holds.
        StringHandle temporary = 0;
        std::int32_t raw = 0;
        if (stored && info.type == VBDT_HLSTR)
            std::memcpy(&raw, static_cast<std::byte*>(control.record()) + info.dataOffset, sizeof raw);
        else
            raw = RawValue(info, *converted, &temporary);
        // The control answers with an error of its own, or VBERR_NONE.
        const std::int32_t answer = Send(control, VBM_SETPROPERTY, static_cast<std::uint16_t>(index), raw);
        m_strings.Destroy(temporary);
        if (answer != VBERR_NONE)
            return static_cast<int>(answer);
    }
    return VBERR_NONE;
}

int Host::SetStandard(VBControl& control, int index, const PropertyValue& value, bool fromControl) {
    const VBPROPINFO& info = control.property(index);
    const std::optional<PropertyValue> converted = ConvertValue(StandardType(info.standardId), value);
    if (!converted)
        return VBERR_BAD_VALUE;
    // std::get throws on another type, so number() and pixels() belong only in cases that
    // StandardType gives as VBDT_SHORT or VBDT_BOOL.
    auto number = [&] { return std::get<std::int16_t>(*converted); };
    // Integer division drops the remainder towards zero: 100 twips become 6 pixels, and reading
    // the property back gives 90.
    auto pixels = [&] { return number() / kTwipsPerPixel; };
    gdi::Rect bounds = control.bounds;
    switch (info.standardId) {
    case VBSTD_HWND:
        return VBERR_READ_ONLY;
    case VBSTD_CTLNAME:
    case VBSTD_INDEX:
        // In run mode a program cannot change the name or index, but the control itself and the
        // loading of a form can.
        if (m_runMode && !fromControl)
            return VBERR_READ_ONLY;
        if (info.standardId == VBSTD_CTLNAME)
            control.name = std::get<std::string>(*converted);
        else
            control.index = number();
        break;
    case VBSTD_BACKCOLOR:
        control.backColor = std::get<Colour>(*converted).value;
        break;
    case VBSTD_LEFT:
        // The right edge moves along, so the width stays the same. With edges at 10 and 110, a
        // Left of 300 twips gives 20 and 120.
        bounds = {pixels(), bounds.top, pixels() + bounds.width(), bounds.bottom};
        break;
    case VBSTD_TOP:
        bounds = {bounds.left, pixels(), bounds.right, pixels() + bounds.height()};
        break;
    case VBSTD_WIDTH:
        // A negative width counts as 0, so the right edge never falls to the left of the left one.
        bounds.right = bounds.left + std::max(0, pixels());
        break;
    case VBSTD_HEIGHT:
        bounds.bottom = bounds.top + std::max(0, pixels());
        break;
    case VBSTD_VISIBLE:
        control.visible = number() != 0;
        if (control.window)
            control.window->setVisible(control.visible);
        break;
    case VBSTD_TAG:
        control.tag = std::get<std::string>(*converted);
        break;
    case VBSTD_CAPTION:
        control.caption = std::get<std::string>(*converted);
        break;
    default:
        return VBERR_NO_SUCH_PROPERTY;
    }
    // Only the four position and size cases change the local copy, so the others skip the move.
    // Bounds that do not fit end here, before the control is notified and with its old bounds
    // intact.
    if (!(bounds == control.bounds) && !MoveControl(control, bounds))
        return VBERR_BAD_VALUE;
    StringHandle temporary = 0;
    // The control is sent the value as it was given, in twips for positions and sizes, not the
    // rounded pixels. Its answer is not used, because the host's own field has already changed.
    const std::int32_t raw = RawValue(info, *converted, &temporary);
    Send(control, VBM_SETPROPERTY, static_cast<std::uint16_t>(index), raw);
    m_strings.Destroy(temporary);
    return VBERR_NONE;
}

PropertyValue Host::GetStandard(VBControl& control, const VBPROPINFO& info) {
    switch (info.standardId) {
    case VBSTD_CTLNAME:
        return control.name;
    case VBSTD_INDEX:
        return control.index;
    case VBSTD_BACKCOLOR:
        return Colour{control.backColor};
    case VBSTD_LEFT:
        return ToTwips(control.bounds.left);
    case VBSTD_TOP:
        return ToTwips(control.bounds.top);
    case VBSTD_WIDTH:
        return ToTwips(control.bounds.width());
    case VBSTD_HEIGHT:
        return ToTwips(control.bounds.height());
    case VBSTD_VISIBLE:
        // True is -1 here, as in Basic, where all bits are set.
        return static_cast<std::int16_t>(control.visible ? -1 : 0);
    case VBSTD_TAG:
        return control.tag;
    case VBSTD_CAPTION:
        return control.caption;
    case VBSTD_HWND:
        return static_cast<std::int16_t>(control.hwnd);
    default:
        return std::int16_t{0};
    }
}

int Host::GetProperty(VBControl& control, int index, PropertyValue& value, bool fromControl) {
    (void)fromControl;
    if (index < 0 || index >= control.propertyCount())
        return VBERR_NO_SUCH_PROPERTY;
    const VBPROPINFO& info = control.property(index);
    if (info.flags & VBPF_STANDARD) {
        value = GetStandard(control, info);
        return VBERR_NONE;
    }
    // The record comes before the message: a property that offers both is read without asking the
    // control.
    if (ReadableInRecord(info)) {
        value = ReadRecord(control, info);
        return VBERR_NONE;
    }
    if (info.flags & VBPF_GET_MSG) {
        const std::int32_t raw = Send(control, VBM_GETPROPERTY, static_cast<std::uint16_t>(index));
        switch (info.type) {
        case VBDT_HLSTR: {
            const std::string* text = m_strings.Find(static_cast<StringHandle>(raw));
            value = text ? *text : std::string();
            // The host destroys the handle the control answered with once the text is copied, so
            // the control must answer with a handle made for this purpose and not one it goes on
            // using.
            m_strings.Destroy(static_cast<StringHandle>(raw));
            break;
        }
        case VBDT_SINGLE:
            value = VBValueToSingle(raw);
            break;
        case VBDT_COLOR:
            value = Colour{static_cast<std::uint32_t>(raw)};
            break;
        default:
            value = static_cast<std::int16_t>(raw);
        }
        return VBERR_NONE;
    }
    return VBERR_WRITE_ONLY;
}

// Gives name and text pairs in the form CreateControl takes as loaded values. Properties outside
// the standard set are included only if they are flagged VBPF_SAVE and have a place in the record;
// no message is sent to the control for them.
PropertyList Host::SavedProperties(VBControl& control) {
    PropertyList saved;
    for (int index = 0; index < control.propertyCount(); ++index) {
        const VBPROPINFO& info = control.property(index);
        if (info.flags & VBPF_STANDARD) {
            // The handle is valid only for this window, and the index is left out as well.
            if (info.standardId == VBSTD_HWND || info.standardId == VBSTD_INDEX)
                continue;
            saved.emplace_back(info.name,
                               FormatValue(StandardType(info.standardId), GetStandard(control, info)));
        } else if ((info.flags & VBPF_SAVE) && info.dataOffset != VB_NO_DATA) {
            // The host reads its own record even where a program may not.
            saved.emplace_back(info.name, FormatValue(info.type, ReadRecord(control, info)));
        }
    }
    return saved;
}

// --- Messages ----------------------------------------------------------------

int32_t Host::Send(VBControl& control, std::uint16_t message, std::uint16_t wParam, std::int32_t lParam) {
    return control.model->model.controlProc(&control, control.hwnd, message, wParam, lParam);
}

void Host::Mouse(VBControl& control, std::uint16_t message, int x, int y, std::uint16_t keys) {
    VBControl* target = &control;
    // A control that holds the capture gets the mouse wherever it is, with the point moved into
    // its own coordinates. At x 5 in a control whose left edge is 100, a captured control at 40
    // sees x 65. This takes both bounds to be measured in the same parent.
    if (VBControl* captured = ControlOfWindow(m_capture); captured && captured != &control) {
        x += control.bounds.left - captured->bounds.left;
        y += control.bounds.top - captured->bounds.top;
        target = captured;
    }
    Send(*target, message, keys, VB_MAKELONG(x, y));
}

void Host::Click(VBControl& control) {
    // Nobody can click what is not shown.
    if (!control.visible)
        return;
    // Without a window the size is QSize(), which is -1 by -1; halved in integers that is 0, so
    // the click lands at 0, 0.
    const QSize client = control.window ? control.window->clientSize() : QSize();
    const int x = client.width() / 2;
    const int y = client.height() / 2;
    Mouse(control, VBM_LBUTTONDOWN, x, y, VBMK_LBUTTON);
    // Goes through Mouse like the press, so if the control hands the capture to another one while
    // the button is down, that one gets the release. The keys are 0 because the button is already
    // up.
    Mouse(control, VBM_LBUTTONUP, x, y, 0);
}

void Host::Scroll(VBControl& control, int bar, int request, int position) {
    Send(control, bar == VBSB_VERT ? VBM_VSCROLL : VBM_HSCROLL, static_cast<std::uint16_t>(request),
         VB_MAKELONG(position, 0));
}

int32_t Host::Help(VBControl& control, int kind, int index) {
    // Puts the kind in the low byte and the index in the high byte: kind 1 with index 3 is sent as
    // 0x0301, and an index of -1 arrives as 255.
    return Send(control, VBM_HELP, static_cast<std::uint16_t>((kind & 0xFF) | ((index & 0xFF) << 8)));
}

// --- Painting ------------------------------------------------------------------

const QImage& Host::Paint(VBControl& control) {
    static const QImage none;
    if (!control.window)
        return none;
    if (control.window->isInvalid()) {
        // The erase comes first, or it would wipe out what the control draws. validate() comes
        // last and also clears anything the control invalidated while painting; otherwise such a
        // control would be asked to paint again and again. The update() brings the finished
        // picture to the screen.
        control.window->eraseInvalidArea();
        Send(control, VBM_PAINT, 0);
        control.window->validate();
        control.window->update();
    }
    return control.window->surface();
}

void Host::PaintInvalid() {
    for (VBControl* control : controls())
        Paint(*control);
}

// Has the control paint into a given context by sending its handle with VBM_PAINT, where Paint
// sends 0. The window's picture and invalid area are not touched by the host here.
void Host::PaintInto(VBControl& control, gdi::DeviceContext& dc) {
    ui::HandleRegistry& registry = ui::HandleRegistry::instance();
    // Asked before RegisterDC, as afterwards there would always be a handle. A context that the
    // caller had registered keeps its handle; only one registered here is released.
    const bool registeredHere = registry.HandleOf(&dc) == 0;
    const ui::Handle handle = registry.RegisterDC(&dc);
    Send(control, VBM_PAINT, handle);
    if (registeredHere)
        registry.Release(handle);
}

// --- Events --------------------------------------------------------------------

int16_t Host::FireEvent(VBControl& control, int index, const void* params) {
    if (index < 0 || index >= control.model->model.eventCount)
        return VBERR_NO_SUCH_EVENT;
    const VBEVENTINFO& info = control.model->model.events[index];
    FiredEvent event{control.name, index, info.name ? info.name : "", {}};
    // params must point to at least paramWords 16-bit words, which are copied, so the caller's
    // buffer is needed only during the call. With a null pointer the event is still fired, with no
    // parameters.
    if (params && info.paramWords) {
        event.params.resize(info.paramWords);
        std::memcpy(event.params.data(), params, info.paramWords * sizeof(std::uint16_t));
    }
    // Recorded before the handler runs, so events fired from within the handler come after this
    // one in the list. The handler gets the local event, which a growing m_events cannot move.
    m_events.push_back(event);
    if (m_eventHandler)
        m_eventHandler(control, event);
    return VBERR_NONE;
}

} // namespace vbhost
