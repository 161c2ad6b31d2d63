// What setting a ZENTA property does: action properties call the engine
// with the values the record holds, pass-through properties hand their new
// value to an engine setting, a few repaint the control. Also the two
// callbacks the engine calls while it previews and prints.
#pragma once

#include "controls/common/ControlSupport.h"
#include "platform/vbhost/include/vbhost.h"

struct ZentaData;

namespace zenta {

// The host stored the property (when it is stored) and now notifies the
// control; value is the new value as the host passed it. VBERR_FAILED when
// PrintDocument printed nothing or not all, else VBERR_NONE.
int32_t OnPropertySet(HCTL control, ZentaData& data, uint16_t index, int32_t value);

} // namespace zenta

// Raise PrintEvent / PreviewClosing on the last active control; return 1.
TESSERA_CONTROL_EXPORT int16_t PRINTCALLBACK(void);
TESSERA_CONTROL_EXPORT int16_t PREVIEWCLOSING(void);
