// The process-wide engine instance and the caller's window remembered for
// re-enabling it after the instance is gone.
#pragma once

#include <cstdint>
#include <string>

class CViewerFrame;

// The current instance, or null.
CViewerFrame* CurrentInstance();
// Ends an existing instance first, remembers parent, creates a new one.
void InitInstance(std::uint16_t parent, const std::string& docTitle);
// Destroys the instance, then enables and focuses the remembered parent.
// False (and the parent untouched) when there was no instance.
bool ExitInstance();
std::uint16_t RememberedParent();
