#pragma once

class QGroupBox;

// Draws a group box as designed: the frame's top line runs through the middle
// of the caption, which sits on it near the left, so controls placed on the
// designed positions below the caption lie inside the frame. (The toolkit's
// own look puts the caption above the frame and its line through the first
// row of controls.)
void DrawAsDesigned(QGroupBox* box);
