// The Code menu: Generate Code (the generated source on the clipboard), Code
// Options... (the options record in its dialog) and Code Menu Help.
#pragma once

inline constexpr const char* CODE_ON_CLIPBOARD_TEXT = "The code is on the clipboard";

class CDesignView;

void GenerateCode(CDesignView& view);
// The dialog opens over the view, which is repainted after OK.
void EditCodeOptions(CDesignView& view);
void ShowCodeMenuHelp();
