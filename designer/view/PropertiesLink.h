// CPropertiesLink: the design view's link to its Properties window. It opens
// and closes the modeless window beside the view, fills it for the current
// object, empties it, refills its I.D. list, shows live values while the
// mouse drags, and answers the window's private message (WM_PROPNOTIFY,
// PropertiesHost) on the view's behalf.
//
// The window is made through a factory the program installs, so the view
// builds and tests without the window's widgets; without one the link makes
// the designer's own CPropertiesDlg.
#pragma once

#include "designer/document/FormObject.h"
#include "designer/view/PropertiesHost.h"
#include "designer/view/PropertiesWindowInterface.h"

#include <functional>
#include <memory>

class CDesignView;
class QWidget;

class CPropertiesLink : public PropertiesHost {
public:
    // host: where the window sends WM_PROPNOTIFY; parent: the view.
    using Factory =
        std::function<std::unique_ptr<PropertiesWindowInterface>(PropertiesHost& host, QWidget* parent)>;

    explicit CPropertiesLink(CDesignView& view) : m_view(view) {}
    ~CPropertiesLink() override;
    CPropertiesLink(const CPropertiesLink&) = delete;
    CPropertiesLink& operator=(const CPropertiesLink&) = delete;

    void setFactory(Factory factory) { m_factory = std::move(factory); }
    PropertiesWindowInterface* window() const { return m_window.get(); }
    bool isOpen() const { return m_window != nullptr; }

    // The Properties command: opens or closes the window.
    void OnProperties();
    // Opens the window at the view's top-right corner, showing the current
    // object; the dialog bar's button reads "Hide Prop.".
    void Open();
    // Closes the window and repaints; the button reads "Properties" again.
    void Close();
    // Destroys the window without a repaint (the view is going).
    void Discard() { m_window.reset(); }

    // --- keeping the window up to date -------------------------------------
    void FillForCurrent();
    void RefillIds();
    void Empty();
    // Fills the window for the current object, or empties it without one.
    void Refresh();
    // While the mouse drags: what releasing would store in the current object.
    void ShowLiveRect(const FormRect& rect, std::int16_t kind);
    // A document update: emptied, I.D.s refilled, the current object shown.
    void OnDocumentUpdate();

    // Enter sent the focus back from the window; its release in the view
    // must not send it straight back.
    bool returnedFromProperties() const { return m_returnedFromProperties; }
    void clearReturned() { m_returnedFromProperties = false; }

    // --- PropertiesHost -------------------------------------------------------
    long OnPropNotify(int code, int argument) override;

private:
    void SelectFromProperties(int index);
    void PlaceAtTopRight(QWidget& window) const;
    void ChooseFontForCurrent();

    CDesignView& m_view;
    Factory m_factory;
    std::unique_ptr<PropertiesWindowInterface> m_window;
    bool m_returnedFromProperties = false;
};
