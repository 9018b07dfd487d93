#pragma once

// Makes freed memory stay with the process for the next use instead of going
// back to the system: the decoder's working storage, allocated and freed for
// every photo (on the decode-ahead thread too), is then found again rather
// than faulted in fresh, and on these machines a fresh page costs more than
// decoding the pixels that fill it. Storage of 32 MB and more still comes
// from and goes back to the system on its own. Called once at start.
void KeepFreedMemoryForReuse();
