#pragma once

#include <memory>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/graphics/Size.h"

namespace norvi {

class Image;
class ImageView;

// Small stateless helpers shared by screens of every subsystem.
class MyTool {
public:
    // "#fc6f07", "0XFC6F07" or "fc6f07" (blanks around allowed) -> opaque colour; any other length gives
    // the clear colour.
    static Color colorWithHexString(const std::string& text);
    // The current local date and time written with a date pattern ("yyyy-MM-dd HH:mm:ss" and the like).
    static std::string dateToString(const std::string& pattern);
    // An image of the size at scale 1 filled with the colour; nothing for an empty size.
    static std::shared_ptr<Image> imageWithColor(const Color& color, Size size);
    // Every character is a digit 0-9 (true for the empty text).
    static bool isAllNum(const std::string& text);
    // One optionally signed decimal integer, blanks and line breaks around it allowed; false when empty.
    static bool isPureInt(const std::string& text);
    // A numeric consumption code: isPureInt and longer than 7 characters.
    static bool isNorviPwd(const std::string& text);
    // Repairs a text that a decoder took for Shift-JIS although its bytes were UTF-8: the text written
    // as Shift-JIS and read back as UTF-8. A text that cannot be written as Shift-JIS, or whose bytes are
    // no UTF-8, comes back unchanged.
    static std::string returnUF8String(const std::string& text);
    // The mark then the number: "￥12" for 12.0, "￥12.50" for 12.5.
    static std::string floatReservedString(float number, const std::string& markStr);
    // The number then the mark: "3元", "3.50元".
    static std::string floatReservedStringBack(float number, const std::string& markBackStr);
    // The placeholder at once, then the picture at the address through the image loader (retry failed,
    // not while scrolling). The placeholder stays when the address cannot be loaded.
    static void downloadImage(const std::string& url, std::shared_ptr<Image> place,
                              const std::shared_ptr<ImageView>& imageView);
    // The same, shown in grey.
    static void downloadGrayImage(const std::string& url, std::shared_ptr<Image> place,
                                  const std::shared_ptr<ImageView>& imageView);
};

}  // namespace norvi
