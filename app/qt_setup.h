#pragma once

// Program-wide toolkit set-up done once before any window exists: the
// designed font family maps onto the installed metric-compatible one.
void SetUpFonts();

// Installs the toolkit's own Japanese texts (standard buttons, file dialog)
// from the system's translations folder; false when they are not there.
bool LoadToolkitTranslation();
