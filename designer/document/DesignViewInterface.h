// What the designer document asks of its view. The design view implements
// it; the document holds a pointer that may be null (no view yet), so the
// document's commands run without a window.
#pragma once

// Update hints sent to the view.
enum DocumentUpdateHint : int {
    HINT_FORM_REPLACED = 1, // New, Open, Restore: the form was replaced
    HINT_FORM_SAVED = 2,    // after every form write and after New Font List
    HINT_FORM_STEPPED = 3,  // Undo, Redo: the objects changed where they are
};

class DesignViewInterface {
public:
    virtual ~DesignViewInterface() = default;

    // Index of the current object, -1 when there is none.
    virtual int currentObject() const = 0;
    virtual void setCurrentObject(int index) = 0;
    // Removes the selection marks of the object at index (no-op for -1).
    virtual void removeSelectionMarks(int index) = 0;
    virtual void onDocumentUpdate(DocumentUpdateHint hint) = 0;
    virtual void repaint() = 0;
    // Refills the tool bar's font list from the document and selects its
    // first entry.
    virtual void refillFontList() = 0;
    // Refreshes the Properties window for the current object if it is open.
    virtual void refreshProperties() = 0;
};
