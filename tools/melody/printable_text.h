// Text from files a user or a package may have changed, made safe to print
// on a terminal as the launcher makes it.
#pragma once

#include <string>

namespace melody_command {

// The text without the bytes that are not UTF-8, tabs made spaces, and
// without control characters (C0 but the line feed, DEL and C1), among them
// the escape that starts the sequences a terminal obeys; letters of any
// script kept. The same as the launcher's orolune_printable (iconv -c, tr,
// sed): what UTF-8 is, is what glibc's iconv takes for it.
std::string printableText(const std::string& text);

}  // namespace melody_command
