#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace norvi {

// Saves the start-page pictures for the next launch on a thread of its own. Picture i goes to the file
// "start_page_<i>.jpg" of the folder (PNG data despite the name), written to a temporary file and renamed,
// so a reader never sees half a picture; a slot whose picture cannot be fetched or decoded loses its old
// file, so an earlier picture never shows under another record's link. The thread works on its own copy of
// the addresses and the folder and touches nothing else of the client; the page count (one more than the
// last slot written, 0 when none was) reaches `done` on the main loop, unless the saver was cancelled.
class StartPageSaver {
public:
    using Done = std::function<void(std::int32_t pageCount)>;

    static std::shared_ptr<StartPageSaver> start(std::vector<std::string> pictureUrls, std::string folder, Done done);
    static std::string fileName(std::size_t index);

    // The owner went: no report; the thread stops with the picture in hand, writing and removing nothing
    // more (so a transfer cut by the shutdown never costs a saved page). The end of the process does the same.
    void cancel() { cancelled_ = true; }
    // The thread has ended (reported or not).
    bool isFinished() const { return finished_; }

private:
    StartPageSaver() = default;
    static void run(std::shared_ptr<StartPageSaver> self, std::vector<std::string> urls, std::string folder, Done done);

    std::atomic<bool> cancelled_{false};
    std::atomic<bool> finished_{false};
};

}  // namespace norvi
