#include "platform/services/PhotoLibrary.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"

namespace norvi {

PhotoLibrary& PhotoLibrary::shared() {
    static PhotoLibrary library;
    return library;
}

std::string PhotoLibrary::addPhoto(std::shared_ptr<Image> photo) {
    std::string address = "assets-library://asset/asset.JPG?id=" + std::to_string(photos_.size() + 1);
    photos_.emplace_back(address, std::move(photo));
    return address;
}

std::vector<std::string> PhotoLibrary::addresses() const {
    std::vector<std::string> list;
    list.reserve(photos_.size());
    for (const auto& photo : photos_) list.push_back(photo.first);
    return list;
}

void PhotoLibrary::assetForURL(const std::string& address, Found found, Failed failed) {
    Ask ask{address, std::move(found), std::move(failed)};
    if (holds_) {
        held_.push_back(std::move(ask));
        return;
    }
    answer(std::move(ask));
}

void PhotoLibrary::answer(Ask ask) {
    std::shared_ptr<Image> photo;
    if (!failing_.count(ask.address)) {
        const auto it =
            std::find_if(photos_.begin(), photos_.end(), [&](const auto& entry) { return entry.first == ask.address; });
        if (it != photos_.end()) photo = it->second;
    }
    RunLoop::main().post([photo, found = std::move(ask.found), failed = std::move(ask.failed)] {
        if (photo) {
            if (found) found(photo);
        } else if (failed) {
            failed();
        }
    });
}

void PhotoLibrary::setHoldsAnswersForTesting(bool holds) {
    holds_ = holds;
    if (holds) return;
    auto waiting = std::move(held_);
    held_.clear();
    for (auto& ask : waiting) answer(std::move(ask));
}

bool PhotoLibrary::answerHeldForTesting(const std::string& address) {
    const auto it = std::find_if(held_.begin(), held_.end(), [&](const Ask& ask) { return ask.address == address; });
    if (it == held_.end()) return false;
    Ask ask = std::move(*it);
    held_.erase(it);
    answer(std::move(ask));
    return true;
}

void PhotoLibrary::setFailsForTesting(const std::string& address, bool fails) {
    if (fails)
        failing_.insert(address);
    else
        failing_.erase(address);
}

void PhotoLibrary::resetForTesting() {
    photos_.clear();
    held_.clear();
    failing_.clear();
    holds_ = false;
}

}  // namespace norvi
