#pragma once

// Makes a write beyond the file-size limit fail like a full disk (the write
// returns an error the program reports) instead of ending the process with
// SIGXFSZ and leaving a half-written temporary file. Both programs call it
// first thing at start-up.
void IgnoreFileSizeSignal();
