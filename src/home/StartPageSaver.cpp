#include "home/StartPageSaver.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/net/HttpClient.h"

namespace norvi {

namespace {

// The savers still running, and whether the process is ending. Never destroyed: a saver thread may still
// run while the process's static objects go.
struct Savers {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
    std::atomic<bool> exiting{false};
};

Savers& savers() {
    static auto* s = new Savers();
    return *s;
}

// Runs at exit before the network client and the main loop are destroyed. A transfer in hand is cut (a cut
// transfer is no failed picture: the saver stops and leaves the files as they are), and the savers get a
// moment to end, so that none of them uses those objects once they are gone.
void atProcessExit() {
    Savers& s = savers();
    s.exiting = true;
    std::unique_lock lock(s.mutex);
    for (int tries = 0; s.running > 0 && tries < 40; ++tries) {
        lock.unlock();
        HttpClient::shared().shutdown();
        lock.lock();
        s.ended.wait_for(lock, std::chrono::milliseconds(50), [&] { return s.running == 0; });
    }
}

}  // namespace

std::shared_ptr<StartPageSaver> StartPageSaver::start(std::vector<std::string> pictureUrls, std::string folder,
                                                      Done done) {
    // The client exists before the exit hook is registered, so the hook runs before the client goes.
    HttpClient::shared();
    static const bool exitHooked = std::atexit(atProcessExit) == 0;
    (void)exitHooked;
    {
        std::lock_guard lock(savers().mutex);
        ++savers().running;
    }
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
    // The owner went, or the process is ending.
    auto stopped = [&] { return self->cancelled_ || savers().exiting; };
    std::int32_t pageCount = 0;
    for (std::size_t i = 0; i < urls.size() && !stopped(); ++i) {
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
        // A transfer cut because the owner or the process went is no failed picture: the files stay.
        if (stopped()) break;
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
    if (!stopped()) {
        RunLoop::main().post([self, done = std::move(done), pageCount] {
            if (!self->cancelled_ && done) done(pageCount);
        });
    }
    self->finished_ = true;
    Savers& s = savers();
    {
        std::lock_guard lock(s.mutex);
        --s.running;
    }
    s.ended.notify_all();
}

}  // namespace norvi
