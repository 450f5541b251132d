#include "platform/graphics/Image.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>

#include "platform/foundation/Paths.h"
#include "platform/graphics/ImageDecoder.h"

namespace norvi {

struct Image::PendingDecode {
    std::mutex mutex;                 // guards all below; pixels never change once decoded is set
    std::vector<std::uint8_t> bytes;  // released once decoded in full
    std::string path;                 // for a picture left on disk, the file read instead of bytes
    int width = 0;
    int height = 0;
    bool decoded = false;
    std::vector<std::uint8_t> pixels;
    // The last smaller decode made for drawing, while the full one is not made.
    std::shared_ptr<const std::vector<std::uint8_t>> reduced;
    int reducedWidth = 0;
    int reducedHeight = 0;

    // Decodes from the bytes or the file (see ImageDecoder::decodeAtLeast).
    bool decodeAtLeast(int minWidth, int minHeight, DecodedPicture& out) const {
        if (!path.empty()) return ImageDecoder::decodeFileAtLeast(path, kMaxPixels, minWidth, minHeight, out);
        return ImageDecoder::decodeAtLeast(bytes.data(), bytes.size(), kMaxPixels, minWidth, minHeight, out);
    }

    // Keeps a full decode (of the header's size; a body of another size is refused) and drops the rest.
    void keepFull(DecodedPicture&& picture) {
        if (picture.width == width && picture.height == height) pixels = std::move(picture.rgba);
        std::vector<std::uint8_t>().swap(bytes);
        reduced.reset();
        decoded = true;
    }
};

namespace {

// Read in one go at the file's size (a camera photo is megabytes: growing the buffer as it reads copies it
// over and over); a file that has no size (a pipe) or whose size changed meanwhile is read as it comes.
bool readFile(const std::string& path, std::vector<std::uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::streamoff size = in.seekg(0, std::ios::end).tellg();
    if (size > 0) {
        out.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        if (in.read(reinterpret_cast<char*>(out.data()), size).gcount() == size) return true;
        in.clear();
        in.seekg(0);
    }
    in.clear();  // a pipe does not seek; nothing of it was read
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Resource pictures already looked up, by resources folder and name: a screen asks for the same few
// (placeholders, icons) in every row it builds. The resources ship with the program and do not change while
// it runs, so an answer, a missing picture included, is kept and a later ask touches no file.
struct NamedCache {
    std::mutex mutex;
    std::unordered_map<std::string, std::unordered_map<std::string, std::shared_ptr<Image>>> folders;
};

NamedCache& namedCache() {
    static NamedCache cache;
    return cache;
}

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::shared_ptr<Image> Image::fromData(const std::vector<std::uint8_t>& bytes, double scale) {
    int w = 0, h = 0;
    // Copied only once the header reads.
    if (!ImageDecoder::probe(bytes.data(), bytes.size(), w, h)) return nullptr;
    return fromData(std::vector<std::uint8_t>(bytes), scale);
}

std::shared_ptr<Image> Image::fromData(std::vector<std::uint8_t>&& bytes, double scale) {
    int w = 0, h = 0;
    if (!ImageDecoder::probe(bytes.data(), bytes.size(), w, h)) return nullptr;
    auto pending = std::make_shared<PendingDecode>();
    pending->bytes = std::move(bytes);
    return decodedLater(w, h, scale, std::move(pending));
}

std::shared_ptr<Image> Image::fromFileOnDisk(const std::string& path, double scale) {
    int w = 0, h = 0;
    if (!ImageDecoder::probeFile(path, w, h)) return nullptr;
    auto pending = std::make_shared<PendingDecode>();
    pending->path = path;
    return decodedLater(w, h, scale, std::move(pending));
}

std::shared_ptr<Image> Image::decodedLater(int w, int h, double scale, std::shared_ptr<PendingDecode> pending) {
    // A picture from the network can claim any size in its header; refuse the absurd ones before decoding.
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > kMaxPixels) return nullptr;
    if (scale <= 0) scale = 1.0;
    auto image = std::make_shared<Image>();
    image->pixelWidth_ = w;
    image->pixelHeight_ = h;
    image->scale_ = scale;
    image->size_ = {w / scale, h / scale};
    pending->width = w;
    pending->height = h;
    image->pending_ = std::move(pending);
    return image;
}

std::shared_ptr<Image> Image::decodeData(const std::vector<std::uint8_t>& bytes, double scale, long long maxPixels) {
    DecodedPicture picture;
    if (!ImageDecoder::decode(bytes.data(), bytes.size(), std::min(maxPixels, kMaxPixels), picture)) return nullptr;
    return withPixels(picture.width, picture.height, std::move(picture.rgba), scale);
}

const std::vector<std::uint8_t>& Image::pixels() const {
    if (!pending_) return pixels_;
    PendingDecode& p = *pending_;
    std::lock_guard lock(p.mutex);
    if (!p.decoded) {
        DecodedPicture picture;
        p.decodeAtLeast(0, 0, picture);
        p.keepFull(std::move(picture));
    }
    return p.pixels;
}

Image::DrawPixels Image::pixelsForDrawing(int shownWidth, int shownHeight) const {
    if (pending_ && shownWidth > 0 && shownHeight > 0 && (shownWidth < pixelWidth_ || shownHeight < pixelHeight_)) {
        PendingDecode& p = *pending_;
        std::lock_guard lock(p.mutex);
        if (!p.decoded) {
            if (!p.reduced || p.reducedWidth < shownWidth || p.reducedHeight < shownHeight) {
                DecodedPicture picture;
                const bool ok = p.decodeAtLeast(shownWidth, shownHeight, picture);
                // The format could not scale it down: that is the full decode, kept as such.
                if (!ok || (picture.width >= p.width && picture.height >= p.height)) {
                    p.keepFull(std::move(picture));
                    // A reduced decode is kept when it is of this picture: a file left on disk may hold another
                    // by now.
                } else if (picture.fullWidth == p.width && picture.fullHeight == p.height &&
                           picture.width >= shownWidth && picture.height >= shownHeight) {
                    p.reduced = std::make_shared<const std::vector<std::uint8_t>>(std::move(picture.rgba));
                    p.reducedWidth = picture.width;
                    p.reducedHeight = picture.height;
                }
            }
            if (!p.decoded && p.reduced) return {p.reduced, p.reducedWidth, p.reducedHeight};
        }
    }
    const auto& full = pixels();
    if (full.empty()) return {};
    // Not owned: the image outlives its draw, and its full pixels never change.
    return {std::shared_ptr<const std::vector<std::uint8_t>>(std::shared_ptr<void>(), &full), pixelWidth_,
            pixelHeight_};
}

Color Image::DrawPixels::at(int px, int py) const {
    if (!rgba || px < 0 || py < 0 || px >= width || py >= height) return Color::clear();
    const std::uint8_t* p = &(*rgba)[(static_cast<std::size_t>(py) * width + px) * 4];
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0};
}

std::shared_ptr<Image> Image::fromFile(const std::string& path, double scale) {
    std::vector<std::uint8_t> bytes;
    if (!readFile(path, bytes)) return nullptr;
    return fromData(std::move(bytes), scale);
}

std::shared_ptr<Image> Image::named(const std::string& rawName) {
    if (rawName.empty() || rawName.find("..") != std::string::npos) return nullptr;
    NamedCache& cache = namedCache();
    const std::string folder = Paths::resourcesDir();
    {
        std::lock_guard lock(cache.mutex);
        auto inFolder = cache.folders.find(folder);
        if (inFolder != cache.folders.end()) {
            auto found = inFolder->second.find(rawName);
            if (found != inFolder->second.end()) return found->second;
        }
    }
    auto image = readNamed(rawName);
    std::lock_guard lock(cache.mutex);
    // Two threads that looked the name up at once share the first answer.
    return cache.folders[folder].try_emplace(rawName, std::move(image)).first->second;
}

std::shared_ptr<Image> Image::readNamed(const std::string& rawName) {
    std::string name = rawName;
    std::string ext;
    auto slash = name.rfind('/');
    auto dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        ext = ".png";
    } else {
        ext = name.substr(dot);
        name = name.substr(0, dot);
    }
    struct Candidate {
        std::string file;
        double scale;
    };
    std::vector<Candidate> candidates;
    if (name.size() > 3 && name.compare(name.size() - 3, 3, "@2x") == 0) {
        candidates.push_back({name + ext, 2.0});
    } else if (name.size() > 3 && name.compare(name.size() - 3, 3, "@3x") == 0) {
        candidates.push_back({name + ext, 3.0});
    } else {
        candidates.push_back({name + "@2x" + ext, 2.0});
        candidates.push_back({name + ext, 1.0});
    }
    std::shared_ptr<Image> found;
    for (auto& c : candidates) {
        // A file that is missing or does not decode: the next candidate.
        found = fromFile(Paths::resource(c.file), c.scale);
        if (found) {
            found->name_ = rawName;
            break;
        }
    }
    return found;
}

std::shared_ptr<Image> Image::withPixels(int pw, int ph, std::vector<std::uint8_t> rgba, double scale) {
    if (pw < 0 || ph < 0 || rgba.size() != static_cast<std::size_t>(pw) * ph * 4) return nullptr;
    if (scale <= 0) scale = 1.0;
    auto image = std::make_shared<Image>();
    image->pixelWidth_ = pw;
    image->pixelHeight_ = ph;
    image->scale_ = scale;
    image->size_ = {pw / scale, ph / scale};
    image->pixels_ = std::move(rgba);
    return image;
}

std::shared_ptr<Image> Image::withSize(Size size, double scale) {
    if (scale <= 0) scale = 1.0;
    auto image = std::make_shared<Image>();
    image->size_ = size;
    image->scale_ = scale;
    image->pixelWidth_ = static_cast<int>(std::lround(size.width * scale));
    image->pixelHeight_ = static_cast<int>(std::lround(size.height * scale));
    return image;
}

Color Image::pixelAt(int px, int py) const {
    const auto& pixels = this->pixels();
    if (pixels.empty() || px < 0 || py < 0 || px >= pixelWidth_ || py >= pixelHeight_) return Color::clear();
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(py) * pixelWidth_ + px) * 4];
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0};
}

bool Image::isOpaque() const {
    const auto& rgba = pixels();
    if (rgba.empty()) return false;
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

std::shared_ptr<Image> Image::withName(const std::string& name) const {
    auto copy = std::make_shared<Image>(*this);
    copy->name_ = name;
    return copy;
}

std::shared_ptr<Image> Image::withDrawnTexts(std::vector<std::string> texts) const {
    auto copy = std::make_shared<Image>(*this);
    copy->drawnTexts_ = std::move(texts);
    return copy;
}

std::shared_ptr<Image> Image::resizableImage(const EdgeInsets& caps) const {
    auto copy = std::make_shared<Image>(*this);
    copy->capInsets_ = caps;
    copy->resizable_ = true;
    return copy;
}

std::shared_ptr<Image> Image::stretchableImage(int leftCapWidth, int topCapHeight) const {
    double w = size_.width, h = size_.height;
    EdgeInsets caps(topCapHeight, leftCapWidth, topCapHeight > 0 ? std::max(0.0, h - topCapHeight - 1) : 0,
                    leftCapWidth > 0 ? std::max(0.0, w - leftCapWidth - 1) : 0);
    return resizableImage(caps);
}

std::vector<std::uint8_t> Image::pngData() const {
    std::vector<std::uint8_t> out;
    const auto& pixels = this->pixels();
    if (pixels.empty() || pixelWidth_ == 0 || pixelHeight_ == 0) return out;
    stbi_write_png_to_func(appendBytes, &out, pixelWidth_, pixelHeight_, 4, pixels.data(), pixelWidth_ * 4);
    return out;
}

std::vector<std::uint8_t> Image::jpegData(int quality) const {
    std::vector<std::uint8_t> out;
    const auto& pixels = this->pixels();
    if (pixels.empty() || pixelWidth_ == 0 || pixelHeight_ == 0) return out;
    stbi_write_jpg_to_func(appendBytes, &out, pixelWidth_, pixelHeight_, 4, pixels.data(), std::clamp(quality, 1, 100));
    return out;
}

bool Image::writePng(const std::string& path) const {
    auto bytes = pngData();
    if (bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::shared_ptr<Image> Image::grayImage() const {
    int w = static_cast<int>(std::floor(size_.width));
    int h = static_cast<int>(std::floor(size_.height));
    if (w <= 0 || h <= 0) return nullptr;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4, 0);
    const auto& pixels = this->pixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* o = &out[(static_cast<std::size_t>(y) * w + x) * 4];
            double grey = 0;
            if (!pixels.empty()) {
                int sx = std::min(pixelWidth_ - 1, static_cast<int>((x + 0.5) * pixelWidth_ / w));
                int sy = std::min(pixelHeight_ - 1, static_cast<int>((y + 0.5) * pixelHeight_ / h));
                const std::uint8_t* p = &pixels[(static_cast<std::size_t>(sy) * pixelWidth_ + sx) * 4];
                double a = p[3] / 255.0;
                grey = (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) * a;  // over black
            }
            auto g = static_cast<std::uint8_t>(std::lround(std::clamp(grey, 0.0, 255.0)));
            o[0] = o[1] = o[2] = g;
            o[3] = 255;
        }
    }
    return withPixels(w, h, std::move(out), 1.0);
}

}  // namespace norvi
