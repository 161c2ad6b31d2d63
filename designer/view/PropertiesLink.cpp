/*
 * Joins the design view to its Properties window in both directions. The view's side pushes the
 * current object, the I.D. list and live rectangles into the window; the window's notifications
 * come back through OnPropNotify, which changes the selection or document and then rebuilds or
 * repaints as needed. The link owns the window, and a null m_window means closed, which the fill
 * and refresh methods accept by doing nothing.
 */
#include "designer/view/PropertiesLink.h"

#include "designer/document/DesignDoc.h"
#include "designer/view/DesignView.h"
#include "designer/view/FontSelectDlg.h"
#include "designer/view/PropertiesWnd.h"

#include <QScreen>
#include <algorithm>

namespace {

constexpr const char* PROPERTIES_BUTTON_CAPTION = "Properties";
constexpr const char* HIDE_PROPERTIES_CAPTION = "Hide Prop.";

} // namespace

CPropertiesLink::~CPropertiesLink() = default;

void CPropertiesLink::OnProperties() {
    if (m_window)
        Close();
    else
        Open();
}

void CPropertiesLink::Open() {
    // The default factory is stored on first use and serves later openings too.
    if (!m_factory)
        m_factory = [](PropertiesHost& host, QWidget* parent) {
            return std::make_unique<CPropertiesDlg>(&host, parent);
        };
    m_window = m_factory(*this, &m_view);
    // A factory may return null; the link then stays closed and the button caption is left alone.
    if (!m_window)
        return;
    m_window->empty();
    RefillIds();
    FillForCurrent();
    if (QWidget* window = m_window->widget()) {
        QWidget* viewport = m_view.viewport();
        // Its own size first, with the fields of the object it shows, so
        // that its top-right corner lands on the view's; then kept wholly on
        // the screen the view is on.
        window->adjustSize();
        const QPoint topRight = viewport->mapToGlobal(QPoint(viewport->width(), 0));
        QPoint at(topRight.x() - window->width(), topRight.y());
        if (const QScreen* screen = viewport->screen()) {
            const QRect area = screen->availableGeometry();
            // QRect's right() is the last pixel inside, hence the + 1: on an area from 0 to 1919,
            // a window 300 wide may start at 1620 at most. The inner max keeps the upper bound
            // from falling below the lower one, which std::clamp requires, so a window wider than
            // the screen starts at its left edge.
            at.setX(
                std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - window->width())));
            at.setY(
                std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - window->height())));
        }
        window->move(at);
        window->show();
    }
    if (m_view.frame())
        m_view.frame()->setPropertiesButtonCaption(HIDE_PROPERTIES_CAPTION);
}

void CPropertiesLink::Close() {
    m_window.reset();
    m_view.repaint();
    if (m_view.frame())
        m_view.frame()->setPropertiesButtonCaption(PROPERTIES_BUTTON_CAPTION);
}

void CPropertiesLink::FillForCurrent() {
    const CDesignDoc& document = m_view.document();
    const int current = m_view.selection().current();
    // hasCurrent is tested before objectAt uses the index.
    if (m_window && m_view.selection().hasCurrent())
        m_window->showObject(document.objectAt(current), current, document.resolution());
}

void CPropertiesLink::RefillIds() {
    if (m_window)
        m_window->refillIdList(ObjectIds(m_view.document()));
}

void CPropertiesLink::Empty() {
    if (m_window)
        m_window->empty();
}

void CPropertiesLink::Refresh() {
    if (!m_window)
        return;
    if (m_view.selection().hasCurrent())
        FillForCurrent();
    else
        Empty();
}

void CPropertiesLink::ShowLiveRect(const FormRect& rect, std::int16_t kind) {
    if (m_window)
        m_window->showLiveRect(rect, kind, m_view.document().resolution());
}

void CPropertiesLink::OnDocumentUpdate() {
    if (!m_window)
        return;
    // Emptying first means nothing of the previous object remains when there is no current object
    // to fill from.
    Empty();
    RefillIds();
    if (m_view.document().objectCount() > 0 && m_view.selection().hasCurrent())
        FillForCurrent();
}

void CPropertiesLink::SelectFromProperties(int index) {
    // The index comes from the window's message, so it is checked against the document before the
    // selection takes it.
    if (index < 0 || index >= m_view.document().objectCount())
        return;
    m_view.selection().MakeCurrentAlso(index);
    FillForCurrent();
    m_view.repaint();
}

void CPropertiesLink::ChooseFontForCurrent() {
    // The test is whether an index was returned, not its value, so choosing font 0 still counts as
    // a change.
    if (ChooseObjectFont(m_view.document(), m_view.selection().current(), &m_view)) {
        FillForCurrent(); // the window's font index follows the object's
        m_view.RebuildPicture(true);
        m_view.repaint();
    }
}

long CPropertiesLink::OnPropNotify(int code, int argument) {
    CDesignDoc& document = m_view.document();
    const int current = m_view.selection().current();
    switch (code) {
    case PN_REPAINT:
        m_view.repaint();
        break;
    case PN_SELECT:
        SelectFromProperties(argument);
        break;
    case PN_RENAME:
        if (m_window && RenameFromProperties(m_window->values(), document, current))
            RefillIds();
        break;
    case PN_APPLY:
    // Both codes store the values the same way; PN_APPLYRETURN also moves the focus, even if
    // nothing was applied.
    case PN_APPLYRETURN: {
        if (!m_window)
            break;
        const PropertiesApplyResult result = ApplyPropertiesToDocument(m_window->values(), document, current);
        // The I.D. list is rebuilt only when an I.D. changed, while the picture is rebuilt after
        // each successful apply.
        if (result.idChanged)
            RefillIds();
        if (result.applied) {
            m_view.RebuildPicture(true);
            m_view.repaint();
        }
        if (code == PN_APPLYRETURN) {
            // Set before the focus moves, so the flag is already true when the view receives it.
            m_returnedFromProperties = true;
            m_view.setFocus();
        }
        break;
    }
    case PN_CHOOSEFONT:
        ChooseFontForCurrent();
        break;
    case PN_RESETHOVER:
        m_view.selection().setDragMode(DRAG_NONE);
        break;
    default:
        break;
    }
    // An apply, a rename or a font choice is one undo step.
    document.recordChange();
    return 0;
}
