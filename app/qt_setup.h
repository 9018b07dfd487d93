#pragma once

// Program-wide toolkit set-up done once before any window exists: the
// designed font family maps onto the installed metric-compatible one.
void SetUpFonts();
