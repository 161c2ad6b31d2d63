// The designer's current settings for new and re-styled objects (font, line
// weight, colour) and the commands that set or apply them: Apply Font,
// Apply Line Weight, Apply Color, Color..., Line Weight... and the Font
// Manager. The dialog bar's font list and line weight field change the
// settings at once, without an Apply.
#pragma once

#include <string>

class CDesignDoc;
class CDesignView;

// The apply commands work on every selected object, whatever the filter,
// and always count as an edit (modified flag, picture, repaint).
void ApplyFont(CDesignView& view);
void ApplyLineWeight(CDesignView& view);
void ApplyColor(CDesignView& view);
void ChooseCurrentColor(CDesignView& view);
void ChooseLineWeight(CDesignView& view);
void RunFontManager(CDesignView& view);

// The dialog bar's notifications.
void OnFontChosen(CDesignDoc& document, int comboIndex);
void OnLineWeightText(CDesignDoc& document, const std::string& text);
