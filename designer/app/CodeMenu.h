// The Code menu: Generate Code (the generated source on the clipboard), Code
// Options... (the options record in its dialog) and Code Menu Help.
#pragma once

class CDesignView;

void RegisterCodeMenuCommands(CDesignView& view);
