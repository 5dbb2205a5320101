// Twips (1/1440 inch) are the window's unit of geometry; these give the
// display's twips per pixel (15 at 96 dots per inch).
#pragma once

namespace toolkit {
float TPPX();
float TPPY();

// Lets tests run the window's arithmetic at another display density: values
// above 0 replace what TPPX() and TPPY() answer; 0 returns to the display's.
void setTwipsPerPixelForTesting(float tppx, float tppy);
}  // namespace toolkit
