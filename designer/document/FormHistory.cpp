/*
 * Keeps the current state apart from two stacks of earlier and later ones. Undo and redo move
 * states between them, while a recorded change pushes the old state and empties the redo stack.
 * Serials rather than contents decide whether the current state is the saved one.
 */
#include "designer/document/FormHistory.h"

#include <utility>

void CFormHistory::reset(FormState state) {
    m_undo.clear();
    m_redo.clear();
    m_lastMergeKey.clear();
    state.serial = m_nextSerial++;
    m_current = std::move(state);
    m_savedSerial = m_current.serial;
    m_started = true;
}

bool CFormHistory::record(FormState state, const std::string& mergeKey) {
    // A form that was never given a start takes the first state as one.
    if (!m_started) {
        reset(std::move(state));
        return false;
    }
    // The current state keeps its serial here, so a mere change of selection does not make a saved
    // form count as modified.
    if (state.bytes == m_current.bytes) {
        m_current.selected = std::move(state.selected);
        m_current.current = state.current;
        // A selection of its own ends a run of nudges.
        if (mergeKey.empty())
            m_lastMergeKey.clear();
        return false;
    }
    state.serial = m_nextSerial++;
    // A merged step replaces the current state without a push: three nudges from state A under one
    // key leave only A to undo to.
    const bool merge = !mergeKey.empty() && mergeKey == m_lastMergeKey && !m_undo.empty() && m_redo.empty();
    if (!merge) {
        m_undo.push_back(std::move(m_current));
        if (m_undo.size() > MAX_STEPS)
            m_undo.pop_front();
    }
    m_redo.clear();
    m_current = std::move(state);
    m_lastMergeKey = mergeKey;
    return true;
}

const FormState& CFormHistory::undo() {
    if (!m_undo.empty()) {
        m_redo.push_back(std::move(m_current));
        m_current = std::move(m_undo.back());
        m_undo.pop_back();
    }
    // With the key cleared, the next action opens a new step even if it repeats the last key.
    m_lastMergeKey.clear();
    return m_current;
}

const FormState& CFormHistory::redo() {
    if (!m_redo.empty()) {
        m_undo.push_back(std::move(m_current));
        m_current = std::move(m_redo.back());
        m_redo.pop_back();
    }
    m_lastMergeKey.clear();
    return m_current;
}
