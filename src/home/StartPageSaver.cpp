#include "home/StartPageSaver.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/net/HttpClient.h"

namespace norvi {

std::shared_ptr<StartPageSaver> StartPageSaver::start(std::vector<std::string> pictureUrls, std::string folder,
                                                      Done done) {
    std::shared_ptr<StartPageSaver> self(new StartPageSaver());
    std::thread(&StartPageSaver::run, self, std::move(pictureUrls), std::move(folder), std::move(done)).detach();
    return self;
}

std::string StartPageSaver::fileName(std::size_t index) {
    char name[48];
    std::snprintf(name, sizeof name, "start_page_%zu.jpg", index);
    return name;
}

void StartPageSaver::run(std::shared_ptr<StartPageSaver> self, std::vector<std::string> urls, std::string folder,
                         Done done) {
    std::int32_t pageCount = 0;
    for (std::size_t i = 0; i < urls.size() && !self->cancelled_; ++i) {
        const std::filesystem::path file = std::filesystem::path(folder) / fileName(i);
        std::shared_ptr<Image> picture;
        if (!urls[i].empty()) {
            FormRequest request;
            request.url = urls[i];
            request.get = true;
            HttpResult result = HttpClient::shared().sendSync(std::move(request));
            if (result.ok && result.status >= 200 && result.status < 300) {
                picture = Image::fromData(std::vector<std::uint8_t>(result.body.begin(), result.body.end()));
            }
        }
        std::error_code ec;
        if (!picture) {
            std::filesystem::remove(file, ec);
            continue;
        }
        std::filesystem::path temporary = file;
        temporary += ".part";
        if (picture->writePng(temporary.string())) {
            std::filesystem::rename(temporary, file, ec);
            if (!ec) {
                pageCount = static_cast<std::int32_t>(i) + 1;
                continue;
            }
        }
        std::filesystem::remove(temporary, ec);
        std::filesystem::remove(file, ec);
    }
    if (!self->cancelled_) {
        RunLoop::main().post([self, done = std::move(done), pageCount] {
            if (!self->cancelled_ && done) done(pageCount);
        });
    }
    self->finished_ = true;
}

}  // namespace norvi
