#pragma once

// Program-wide toolkit set-up done once before any window exists: the
// designed font family maps onto the installed metric-compatible one.
void SetUpFonts();

// Makes Japanese the toolkit's language: its own texts (standard buttons, the
// file dialog) from the system's translations folder, and its dates and
// names of file types. False when the translation is not there.
bool LoadToolkitTranslation();
