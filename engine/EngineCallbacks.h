// The caller's two callbacks and when they run: the print callback when the
// viewer's Print button is pressed (instead of printing, with
// m_printEventOnly), the preview-closing callback when the viewer closes.
// Disabling a callback keeps its procedure.
#pragma once

#include <cstdint>

using EngineCallback = void (*)();

struct EngineCallbacks {
    EngineCallback m_printCallback = nullptr;
    EngineCallback m_closingCallback = nullptr;
    std::int16_t m_firePrintEvent = 0;
    std::int16_t m_printEventOnly = 0;
    std::int16_t m_fireClosingEvent = 0;

    void InitPrintEvent(EngineCallback callback) {
        m_printCallback = callback;
        m_firePrintEvent = 1;
    }
    void InitClosingEvent(EngineCallback callback) {
        m_closingCallback = callback;
        m_fireClosingEvent = 1;
    }
    // Calls the procedure when it is enabled and set.
    void FirePrint() const {
        if (m_firePrintEvent && m_printCallback)
            m_printCallback();
    }
    void FireClosing() const {
        if (m_fireClosingEvent && m_closingCallback)
            m_closingCallback();
    }
};
