// The form's undo and redo history. A state is the form as its own file
// encoding gives it (header and object records, the font list path left
// out, since the font list is a file of its own) with the selection of that
// moment, so going back gives the very bytes the form had. The document
// records a state after every user action; an action that changed nothing
// only updates the selection kept with the current state.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

struct FormState {
    std::vector<std::uint8_t> bytes;
    std::vector<int> selected; // indices of the selected objects
    int current = -1;          // the view's current object
    unsigned serial = 0;       // tells states apart for the modified flag
};

class CFormHistory {
public:
    static constexpr std::size_t MAX_STEPS = 200;

    // Forgets every step; state becomes the current one and the saved one.
    void reset(FormState state);
    // Records the state after an action (the first one ever, without a
    // reset before it, becomes the start). True when the form changed (a new
    // step). A non-empty mergeKey equal to the last step's merges the two
    // into one step, as a run of nudges on one selection does.
    bool record(FormState state, const std::string& mergeKey = {});
    // The current state is what the form file now holds.
    void markSaved() { m_savedSerial = m_current.serial; }
    // No state is what the form file holds.
    void forgetSaved() { m_savedSerial = 0; }
    bool isSaved() const { return m_current.serial == m_savedSerial; }

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    // The state to go back (or forward) to; the history moves with it.
    const FormState& undo();
    const FormState& redo();
    const FormState& current() const { return m_current; }
    std::size_t undoCount() const { return m_undo.size(); }

private:
    std::deque<FormState> m_undo;
    std::vector<FormState> m_redo;
    FormState m_current;
    std::string m_lastMergeKey;
    unsigned m_nextSerial = 1;
    unsigned m_savedSerial = 0;
    bool m_started = false;
};
