#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Color.h"

namespace norvi {

class GraphicsContext;
class Image;
struct QrCodeRecord;

// Draws a QR code picture for a text: a transparent square with a quiet zone of three modules on every
// side. Class operations only.
//
// Point type: 0 square modules, 1 circular modules; any other value draws no modules. Position type:
// 0 the three position-detection corners are drawn like the rest, 1 they are always square; any other
// value draws no modules.
class QRCodeGenerator {
public:
    QRCodeGenerator() = delete;

    // Black square modules. Nothing for an empty text, a side under one pixel or a text too long to encode.
    static std::shared_ptr<Image> qrImageForString(const std::string& text, double size);
    // Styled modules in the colour (black when none is given), always opaque.
    static std::shared_ptr<Image> qrImageForString(const std::string& text, double size, std::int32_t pointType,
                                                   std::int32_t positionType, const std::optional<Color>& color);

    // Fill the dark modules of the code into the context, whose y axis grows downwards from the top edge.
    static void drawQRCode(const QrCodeRecord& code, GraphicsContext& context, float size);
    static void drawQRCode(const QrCodeRecord& code, GraphicsContext& context, float size, std::int32_t pointType,
                           std::int32_t positionType, const std::optional<Color>& color);
};

}  // namespace norvi
