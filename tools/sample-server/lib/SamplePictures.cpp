/*
 * Recognises PNG and JPEG uploads by their leading bytes and keeps or drops them as pages on the
 * routes, under a placeholder address that pagePathOf turns into a /html/ page path.
 */
#include "SamplePictures.h"

#include "ProtocolRoutes.h"
#include "SampleData.h"

namespace norvi {

namespace {

// The page path of a picture address of the data set ("<placeholder>pictures/REST" is "/html/pictures/REST").
std::string pagePathOf(const std::string& address) {
    // Assumes the address starts with the placeholder origin: it drops that many characters and
    // puts /html/ in front.
    return "/html/" + address.substr(std::string(kSamplePlaceholderOrigin).size());
}

}  // namespace

std::optional<SamplePictureKind> samplePictureKind(const std::string& bytes) {
    // rfind at position 0 tests only the prefix, so shorter bytes, or none, match nothing.
    if (bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0) return SamplePictureKind{"png", "image/png"};
    if (bytes.rfind("\xff\xd8\xff", 0) == 0) return SamplePictureKind{"jpg", "image/jpeg"};
    return std::nullopt;
}

std::string keepSamplePicture(ProtocolRoutes& routes, const std::string& folder, const std::string& name,
                              const SamplePictureKind& kind, const std::string& bytes) {
    const std::string address =
        std::string(kSamplePlaceholderOrigin) + "pictures/" + folder + "/" + name + "." + kind.ending;
    routes.keepPage(pagePathOf(address), ProtocolRoutes::Page{bytes, kind.contentType});
    return address;
}

void forgetSamplePicture(ProtocolRoutes& routes, const std::string& address) {
    // Addresses outside the placeholder are ignored; a kept page is dropped by passing nullopt to
    // keepPage.
    if (address.rfind(kSamplePlaceholderOrigin, 0) == 0) routes.keepPage(pagePathOf(address), std::nullopt);
}

}  // namespace norvi
