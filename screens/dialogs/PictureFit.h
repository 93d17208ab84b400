#pragma once

class TPDAUIEngineElement;

// Sizes a picture's box to the largest rectangle of the picture's shape inside w x h. A box
// without a picture, or a picture without height, is left as the skin lays it out.
void FitPictureBox(TPDAUIEngineElement* box, int w, int h);
