/*
 * Encodes a string as a QR code by mapping the interface's level and mode enums onto
 * libqrencode's, then copying the library's module bytes into a QrCodeRecord before freeing its
 * QRcode.
 */
#include "platform/graphics/QrEncoder.h"

#include <qrencode.h>

namespace norvi {

namespace {
QRecLevel toLevel(QrEncoder::Level level) {
    switch (level) {
        case QrEncoder::Level::L:
            return QR_ECLEVEL_L;
        case QrEncoder::Level::M:
            return QR_ECLEVEL_M;
        case QrEncoder::Level::Q:
            return QR_ECLEVEL_Q;
        case QrEncoder::Level::H:
            return QR_ECLEVEL_H;
    }
    // Reached only for a value outside the four named levels.
    return QR_ECLEVEL_L;
}

QRencodeMode toMode(QrEncoder::Mode mode) {
    switch (mode) {
        case QrEncoder::Mode::Numeric:
            return QR_MODE_NUM;
        case QrEncoder::Mode::Alphanumeric:
            return QR_MODE_AN;
        case QrEncoder::Mode::EightBit:
            return QR_MODE_8;
        case QrEncoder::Mode::Kanji:
            return QR_MODE_KANJI;
    }
    return QR_MODE_8;
}
}  // namespace

std::optional<QrCodeRecord> QrEncoder::encodeString(const std::string& text, int version, Level level, Mode hint,
                                                    bool caseSensitive) {
    // Out-of-range versions are refused before the library is called; 0 lets it pick the smallest
    // version that fits.
    if (version < 0 || version > QRSPEC_VERSION_MAX) return std::nullopt;
    QRcode* code = QRcode_encodeString(text.c_str(), version, toLevel(level), toMode(hint), caseSensitive ? 1 : 0);
    if (!code) return std::nullopt;
    QrCodeRecord record;
    // Without a positive width and data, the record keeps width 0 and the check below returns
    // nothing.
    if (code->width > 0 && code->data) {
        record.version = code->version;
        record.width = code->width;
        // Computed in size_t; width 21 gives 441 module bytes.
        const std::size_t n = static_cast<std::size_t>(code->width) * code->width;
        record.data.assign(code->data, code->data + n);
    }
    // Freed on every path once copied, so the record owns its bytes alone.
    QRcode_free(code);
    if (record.width <= 0) return std::nullopt;
    return record;
}

}  // namespace norvi
