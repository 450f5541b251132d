#pragma once

#include <string>

namespace norvi {

struct ZbarFunctions;

// The bar and QR code decoder's shared library, opened on first use (when the scanner opens) rather than
// linked: it pulls in some twenty shared objects (X11, D-Bus, video capture) that nothing else needs, and
// every launch would load them. A missing library leaves the scanner without a decoder, with one console line.
class ZbarLibrary {
public:
    // The decoder's entry points; nothing when the library cannot be opened.
    static const ZbarFunctions* functions();
    // Opens the library now (the scanner does when it starts); false when it is missing.
    static bool load();
    static bool isLoaded();

    // The file opened ("libzbar.so.0" unless a test names another); forgets an earlier failure.
    static void setLibraryNameForTesting(const std::string& name);
};

}  // namespace norvi
