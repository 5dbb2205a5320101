// Twips (1/1440 inch) are the window's unit of geometry; these give the
// display's twips per pixel (15 at 96 dots per inch). The primary screen is
// asked once the application has one, and its answer kept for the life of
// the process.
#pragma once

namespace toolkit {
float TPPX();
float TPPY();
}  // namespace toolkit
