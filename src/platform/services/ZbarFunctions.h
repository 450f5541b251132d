/*
 * Holds one function pointer for each zbar call the scanner makes. Each pointer is typed with
 * decltype from zbar's own declaration, so its signature always follows zbar.h. ZbarLibrary fills
 * every field by symbol name and hands the table out only when all of them resolved.
 */
#pragma once

#include <zbar.h>

namespace norvi {

// The part of zbar's C API the scanner calls, resolved from the opened library.
struct ZbarFunctions {
    // Each field is named after its zbar function without the 'zbar_' prefix.
    decltype(&zbar::zbar_image_scanner_create) image_scanner_create;
    decltype(&zbar::zbar_image_scanner_destroy) image_scanner_destroy;
    decltype(&zbar::zbar_image_scanner_set_config) image_scanner_set_config;
    decltype(&zbar::zbar_image_create) image_create;
    decltype(&zbar::zbar_image_destroy) image_destroy;
    decltype(&zbar::zbar_image_set_format) image_set_format;
    decltype(&zbar::zbar_image_set_size) image_set_size;
    decltype(&zbar::zbar_image_set_data) image_set_data;
    decltype(&zbar::zbar_image_free_data) image_free_data;
    decltype(&zbar::zbar_scan_image) scan_image;
    decltype(&zbar::zbar_image_first_symbol) image_first_symbol;
    decltype(&zbar::zbar_symbol_next) symbol_next;
    decltype(&zbar::zbar_symbol_get_data) symbol_get_data;
    decltype(&zbar::zbar_symbol_get_data_length) symbol_get_data_length;
    decltype(&zbar::zbar_symbol_get_type) symbol_get_type;
    decltype(&zbar::zbar_get_symbol_name) get_symbol_name;
};

}  // namespace norvi
