// A picture in a page's box, as the splash and the about page show the splash picture.
#pragma once

class TLumtraScreen;
class TPDAUIEngineElement;

// Makes the application's splash picture, loaded through the page's image cache, the
// box's normal background. A picture smaller than the screen is centred at its own size
// where the skin's scale is small; otherwise it is stretched over the box (the kind of
// the normal and the pressed state).
void UseSplashPicture(TLumtraScreen& page, TPDAUIEngineElement& box);

// Sizes a picture's box to the largest rectangle of the picture's shape inside w x h. A box
// without a picture, or a picture without height, is left as the skin lays it out.
void FitPictureBox(TPDAUIEngineElement* box, int w, int h);
