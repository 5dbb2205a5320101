// The Windows Japanese gothic fonts by their Windows names: fontconfig has no
// alias for those family names, so a request for them would fall back to
// whatever font comes first.
#pragma once

namespace toolkit {

// Lets a request for the Windows Japanese gothic fonts find the installed
// Japanese gothic fonts. Called by every label; the substitutes go in once.
void installJapaneseFontSubstitutes();

}  // namespace toolkit
