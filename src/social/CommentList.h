#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace norvi {

// The rating summary of a comment list reply: the average score, the number of comments and how many
// comments gave each number of stars. Missing or null entries read as 0.
class CommentList {
  public:
    void setJson(const nlohmann::json& dict);

    float avage() const { return avage_; }
    void setAvage(float v) { avage_ = v; }
    std::int64_t readCount() const { return readCount_; }
    void setReadCount(std::int64_t v) { readCount_ = v; }
    std::int64_t start_1() const { return start_[0]; }
    std::int64_t start_2() const { return start_[1]; }
    std::int64_t start_3() const { return start_[2]; }
    std::int64_t start_4() const { return start_[3]; }
    std::int64_t start_5() const { return start_[4]; }
    void setStart_1(std::int64_t v) { start_[0] = v; }
    void setStart_2(std::int64_t v) { start_[1] = v; }
    void setStart_3(std::int64_t v) { start_[2] = v; }
    void setStart_4(std::int64_t v) { start_[3] = v; }
    void setStart_5(std::int64_t v) { start_[4] = v; }
    // The count of comments with the given number of stars (1 ... 5); 0 for other levels.
    std::int64_t countForStars(int stars) const { return stars >= 1 && stars <= 5 ? start_[stars - 1] : 0; }

  private:
    float avage_ = 0;
    std::int64_t readCount_ = 0;
    std::int64_t start_[5] = {0, 0, 0, 0, 0};
};

}  // namespace norvi
