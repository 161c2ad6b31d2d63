// A design view on a document of its own, shown offscreen at a fixed size,
// with scripted services and a frame that records the panes.
#pragma once

#include "designer/app/CommandTable.h"
#include "designer/document/DesignDoc.h"
#include "designer/view/DesignView.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/WmfRecords.h"
#include "platform/ui/DialogSupport.h"
#include "platform/ui/ScriptedServices.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace viewtest {

// The records with the given function, in file order.
inline std::vector<gdi::MetaRecord> RecordsOf(const gdi::Metafile& metafile, std::uint16_t function) {
    std::vector<gdi::MetaRecord> found;
    for (const gdi::MetaRecord& r : metafile.records())
        if (r.function == function)
            found.push_back(r);
    return found;
}

// Each call overwrites the value before it, so a test sees the latest state, not a history.
// Reading a pane that was not set yields an empty string, so such an expectation fails as a plain
// mismatch.
class RecordingFrame : public ViewFrameInterface {
public:
    void setPaneText(int pane, const std::string& text) override { panes[pane] = text; }
    void fillFontCombo(const std::vector<std::string>& ids) override { fontIds = ids; }
    void selectFontInCombo(const std::string& prefix) override { selectedFont = prefix; }
    void showLineWeight(int weight) override { lineWeight = weight; }
    void showColor(gdi::COLORREF c) override { color = c; }
    void setPropertiesButtonCaption(const std::string& caption) override { propertiesCaption = caption; }

    std::map<int, std::string> panes;
    std::vector<std::string> fontIds;
    std::string selectedFont;
    // Starts at -1 so that reading 1 later proves the view reported it.
    int lineWeight = -1;
    gdi::COLORREF color = 0;
    std::string propertiesCaption;
};

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scripted = std::make_unique<ui::ScriptedServices>();
        // The raw pointer is taken before ownership moves into setServices, which hands back the
        // services it replaces; TearDown reinstalls those.
        m_scripted = scripted.get();
        m_previous = ui::setServices(std::move(scripted));
        m_doc.addDefaultFont();
    }
    void TearDown() override {
        // The view goes first: its destruction still sends help calls, and they must reach the
        // scripted services rather than the restored ones.
        m_view.reset();
        ui::setServices(std::move(m_previous));
    }

    // Creates the view (800 x 600 client pixels unless given) after the
    // test has put its objects in the document.
    CDesignView& openView(int width = 800, int height = 600) {
        m_view = std::make_unique<CDesignView>(m_doc);
        // The frame is attached before OnInitialUpdate so that the first pane texts and the font
        // list are recorded. With scroll bars and border off, the viewport fills the widget, so
        // the size given is the painted area.
        m_view->setFrame(&m_frame);
        m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view->setFrameShape(QFrame::NoFrame);
        m_view->resize(width, height);
        m_view->show();
        m_view->OnInitialUpdate();
        m_view->ensureScreen();
        return *m_view;
    }

    CFormObject& add(std::int16_t kind, FormRect rect, const std::string& id = "X") {
        return m_doc.addObject(kind, rect, kind == KIND_TEXT ? "Text" : "", id);
    }

    // A command through the designer's command table, on this view without a
    // frame.
    bool command(int id) {
        CommandContext context{m_doc, m_view.get()};
        return RunCommand(context, id);
    }
    CommandState query(int id) { return QueryCommand(CommandContext{m_doc, m_view.get()}, id); }

    // Mouse input goes to the viewport, where a scroll area takes it, while key() sends keys to
    // the view itself. Both need openView first.
    QWidget* viewport() { return m_view->viewport(); }
    void press(QPoint p, Qt::KeyboardModifiers m = {}) {
        QTest::mousePress(viewport(), Qt::LeftButton, m, p);
    }
    void moveTo(QPoint p) {
        // Built by hand so that the event reports the left button as held, as a move during a drag
        // does; a move has no button of its own, hence NoButton. The button is reported even when
        // press was not called.
        QMouseEvent move(QEvent::MouseMove, p, viewport()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport(), &move);
    }
    void release(QPoint p, Qt::KeyboardModifiers m = {}) {
        QTest::mouseRelease(viewport(), Qt::LeftButton, m, p);
    }
    // The stop halfway gives the view two moves: from (150,150) to (180,170), one at (165,160) and
    // then the end. The modifiers go with press and release but not with the moves.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers m = {}) {
        press(from, m);
        moveTo((from + to) / 2);
        moveTo(to);
        release(to, m);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(m_view.get(), k, m); }

    ui::ScriptedServices& scripted() { return *m_scripted; }
    std::vector<std::string> messages() const { return m_scripted->messageTexts(); }

    CDesignDoc m_doc;
    RecordingFrame m_frame;
    std::unique_ptr<CDesignView> m_view;

private:
    ui::ScriptedServices* m_scripted = nullptr;
    std::unique_ptr<ui::Services> m_previous;
};

} // namespace viewtest
