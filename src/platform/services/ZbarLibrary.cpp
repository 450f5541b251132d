/*
 * Opens the zbar library with dlopen at most once per library name and resolves every entry point
 * the scanner uses. The handle and the pointer table live in one mutex-guarded static state.
 * functions() does the work, load() only asks it, and isLoaded() reads the handle. A failed open
 * or a missing symbol logs one line and is not retried until setLibraryNameForTesting sets a name
 * again.
 */
#include "platform/services/ZbarLibrary.h"

#include <dlfcn.h>

#include <mutex>

#include "platform/foundation/Log.h"
#include "platform/services/ZbarFunctions.h"

namespace norvi {
namespace {

// tried stops a missing library from being reopened on every scan. handle is non-null only once
// every symbol has resolved.
struct ZbarLoadState {
    std::mutex mutex;
    std::string name = "libzbar.so.0";
    bool tried = false;
    void* handle = nullptr;
    ZbarFunctions functions{};
};

ZbarLoadState& zbarState() {
    static ZbarLoadState state;
    return state;
}

template <typename F>
bool zbarResolve(void* handle, const char* symbol, F& out) {
    // The void* from dlsym is converted to the field's pointer type F; a missing symbol leaves it
    // null.
    out = reinterpret_cast<F>(dlsym(handle, symbol));
    return out != nullptr;
}

bool zbarResolveAll(void* h, ZbarFunctions& f) {
    // The && chain stops at the first missing symbol and leaves later fields unset; the caller
    // then discards the whole table.
    return zbarResolve(h, "zbar_image_scanner_create", f.image_scanner_create) &&
           zbarResolve(h, "zbar_image_scanner_destroy", f.image_scanner_destroy) &&
           zbarResolve(h, "zbar_image_scanner_set_config", f.image_scanner_set_config) &&
           zbarResolve(h, "zbar_image_create", f.image_create) &&
           zbarResolve(h, "zbar_image_destroy", f.image_destroy) &&
           zbarResolve(h, "zbar_image_set_format", f.image_set_format) &&
           zbarResolve(h, "zbar_image_set_size", f.image_set_size) &&
           zbarResolve(h, "zbar_image_set_data", f.image_set_data) &&
           zbarResolve(h, "zbar_image_free_data", f.image_free_data) &&
           zbarResolve(h, "zbar_scan_image", f.scan_image) &&
           zbarResolve(h, "zbar_image_first_symbol", f.image_first_symbol) &&
           zbarResolve(h, "zbar_symbol_next", f.symbol_next) &&
           zbarResolve(h, "zbar_symbol_get_data", f.symbol_get_data) &&
           zbarResolve(h, "zbar_symbol_get_data_length", f.symbol_get_data_length) &&
           zbarResolve(h, "zbar_symbol_get_type", f.symbol_get_type) &&
           zbarResolve(h, "zbar_get_symbol_name", f.get_symbol_name);
}

}  // namespace

bool ZbarLibrary::load() { return functions() != nullptr; }

bool ZbarLibrary::isLoaded() {
    auto& s = zbarState();
    std::lock_guard lock(s.mutex);
    return s.handle != nullptr;
}

const ZbarFunctions* ZbarLibrary::functions() {
    auto& s = zbarState();
    std::lock_guard lock(s.mutex);
    if (s.handle) return &s.functions;
    if (s.tried) return nullptr;
    s.tried = true;
    // Kept open for the rest of the run, once opened.
    void* handle = dlopen(s.name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        log("scanner: cannot open the bar code library " + s.name + " (" + (why ? why : "unknown error") +
            "); install the libzbar0 package to scan codes");
        return nullptr;
    }
    ZbarFunctions f{};
    // Resolves into a local table, so the shared one is written only when every entry was found.
    if (!zbarResolveAll(handle, f)) {
        log("scanner: " + s.name + " lacks the bar code decoder's functions; install the libzbar0 package");
        dlclose(handle);
        return nullptr;
    }
    s.functions = f;
    s.handle = handle;
    return &s.functions;
}

void ZbarLibrary::setLibraryNameForTesting(const std::string& name) {
    auto& s = zbarState();
    std::lock_guard lock(s.mutex);
    s.name = name;
    s.tried = false;
    // A library already open stays mapped; its entry points are forgotten and looked up again.
    s.handle = nullptr;
}

}  // namespace norvi
