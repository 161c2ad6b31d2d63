// A Properties test is a document test (its own current directory, scripted
// services) with a document. PropertiesViewStub stands where the design view
// stands: it answers the window's notifications by applying them to the
// document with the same operations the view uses, and records each code.
#pragma once

#include "designer/document/DesignDoc.h"
#include "designer/view/FontSelectDlg.h"
#include "designer/view/PropertiesWnd.h"
#include "tests/document/DocumentFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

class PropertiesViewStub : public PropertiesHost {
public:
    explicit PropertiesViewStub(CDesignDoc& doc) : m_doc(doc) {}

    long OnPropNotify(int code, int argument) override {
        m_codes.push_back(code);
        switch (code) {
        case PN_APPLY:
        case PN_APPLYRETURN:
            if (ApplyPropertiesToDocument(m_window->values(), m_doc, m_current).idChanged)
                m_window->refillIdList(ObjectIds(m_doc));
            break;
        case PN_RENAME:
            if (RenameFromProperties(m_window->values(), m_doc, m_current))
                m_window->refillIdList(ObjectIds(m_doc));
            break;
        case PN_SELECT:
            show(argument);
            break;
        case PN_CHOOSEFONT:
            if (const std::optional<int> font = ChooseObjectFont(m_doc, m_current))
                m_window->m_weight = static_cast<std::int16_t>(*font);
            break;
        default:
            break;
        }
        return 0;
    }

    void show(int index) {
        m_current = index;
        m_window->showObject(m_doc.objectAt(index), index, m_doc.resolution());
    }

    CDesignDoc& m_doc;
    CPropertiesDlg* m_window = nullptr;
    int m_current = -1;
    std::vector<int> m_codes;
};

class PropertiesTest : public DocumentTest {
protected:
    CFormObject& addObject(std::int16_t kind, FormRect rect, const std::string& text = {},
                           const std::string& id = "ID") {
        return m_doc.addObject(kind, rect, text, id);
    }

    CDesignDoc m_doc;
};

// A window over the document, showing nothing until a test shows an object.
class PropertiesWindowTest : public PropertiesTest {
protected:
    PropertiesWindowTest() : m_view(m_doc), m_window(&m_view) {
        m_view.m_window = &m_window;
        m_doc.addDefaultFont();
        m_doc.addDefaultFont().m_id = "Second";
    }

    // Shows object `index` and forgets the notifications so far.
    void show(int index) {
        m_view.show(index);
        m_window.refillIdList(ObjectIds(m_doc));
        m_view.m_codes.clear();
    }
    ui::WidgetField field(int id) { return m_window.control(id); }
    QWidget* widget(int id) { return ui::findControl(&m_window, id); }
    // The user types into a field and leaves it.
    void typeAndLeave(int id, const std::string& text) {
        field(id).setText(text);
        m_window.LeaveField(id);
    }
    std::vector<int>& codes() { return m_view.m_codes; }

    PropertiesViewStub m_view;
    CPropertiesDlg m_window;
};
