// The rule every export but RVINITINSTANCE and RVTEST follows: without an
// instance do nothing and return 0; never let an exception cross the C
// interface.
#pragma once

#include "engine/EngineInstance.h"
#include "engine/ViewerFrame.h"

#include <string>

template <typename Result, typename Action> Result WithInstance(Action&& action) noexcept {
    try {
        CViewerFrame* frame = CurrentInstance();
        if (!frame)
            return Result{};
        return static_cast<Result>(action(*frame));
    } catch (...) {
        return Result{};
    }
}

// For setters whose result carries no meaning: 1 when the instance took it.
template <typename Action> std::int16_t SetWithInstance(Action&& action) noexcept {
    return WithInstance<std::int16_t>([&](CViewerFrame& frame) {
        action(frame);
        return 1;
    });
}

// A C string argument; null reads as empty.
inline std::string Text(const char* text) {
    return text ? std::string(text) : std::string();
}
