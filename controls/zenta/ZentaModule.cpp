/*
 * Keeps the single state object that the ZENTA controls share and counts the users of the point
 * table, so each acquire needs exactly one release.
 */
#include "controls/zenta/ZentaModule.h"

#include <new>

namespace zenta {

ModuleState& Module() {
    static ModuleState state;
    return state;
}

void AcquirePointTable() {
    ModuleState& module = Module();
    ++module.pointTableUsers;
    if (!module.points)
        // A failed allocation leaves the table absent; the polygon actions
        // then do nothing.
        module.points.reset(new (std::nothrow) PointTable{});
}

void ReleasePointTable() {
    ModuleState& module = Module();
    // Testing the count first keeps an unmatched release from driving it below zero.
    if (module.pointTableUsers > 0 && --module.pointTableUsers == 0)
        module.points.reset();
}

PageScroll& ScrollOf(HCTL control) {
    // An unknown control gets a zeroed entry; the reference holds until ForgetControl erases it.
    return Module().scroll[control];
}

void ForgetControl(HCTL control) {
    ModuleState& module = Module();
    module.scroll.erase(control);
    if (module.lastActive == control)
        module.lastActive = nullptr;
}

} // namespace zenta
