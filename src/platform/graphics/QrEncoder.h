#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace norvi {

// A QR code as the encoder leaves it: the version, the width n (modules per side) and n x n module
// bytes, row by row, of which bit 0 set means a dark module.
struct QrCodeRecord {
    int version = 0;
    int width = 0;
    std::vector<std::uint8_t> data;

    bool isDark(int row, int column) const {
        if (row < 0 || column < 0 || row >= width || column >= width) return false;
        return (data[static_cast<std::size_t>(row) * width + column] & 1) != 0;
    }
};

// libqrencode behind a small interface, so its header stays in this source.
class QrEncoder {
public:
    enum class Level { L, M, Q, H };
    enum class Mode { Numeric, Alphanumeric, EightBit, Kanji };

    // The string encoder: the text up to its first zero byte, version 0 for the smallest that fits.
    // Nothing when the text does not fit or the encoder fails.
    static std::optional<QrCodeRecord> encodeString(const std::string& text, int version, Level level, Mode hint,
                                                    bool caseSensitive);
};

}  // namespace norvi
