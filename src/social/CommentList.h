#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// The rating summary of a comment list reply: the average score, the number of comments and how many
// comments gave each number of stars. Missing or null entries read as 0.
class CommentList {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    float avage() const { return avage_; }
    void setAvage(float v) { avage_ = v; }
    std::int64_t readCount() const { return readCount_; }
    void setReadCount(std::int64_t v) { readCount_ = v; }
    std::int64_t start_1() const { return start_1_; }
    std::int64_t start_2() const { return start_2_; }
    std::int64_t start_3() const { return start_3_; }
    std::int64_t start_4() const { return start_4_; }
    std::int64_t start_5() const { return start_5_; }
    void setStart_1(std::int64_t v) { start_1_ = v; }
    void setStart_2(std::int64_t v) { start_2_ = v; }
    void setStart_3(std::int64_t v) { start_3_ = v; }
    void setStart_4(std::int64_t v) { start_4_ = v; }
    void setStart_5(std::int64_t v) { start_5_ = v; }
    // The count of comments with the given number of stars (1 ... 5); 0 for other levels.
    std::int64_t countForStars(int stars) const;

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    float avage_ = 0;
    std::int64_t readCount_ = 0;
    std::int64_t start_1_ = 0;
    std::int64_t start_2_ = 0;
    std::int64_t start_3_ = 0;
    std::int64_t start_4_ = 0;
    std::int64_t start_5_ = 0;
};

}  // namespace norvi
