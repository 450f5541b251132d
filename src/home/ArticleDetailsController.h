#pragma once

#include <optional>
#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

// A single notice or article shown from the server.
class ArticleDetailsController : public ViewController {
public:
    std::string className() const override { return "ArticleDetailsController"; }
    const std::optional<std::string>& article_id() const { return article_id_; }
    void setArticle_id(std::optional<std::string> v) { article_id_ = std::move(v); }

private:
    std::optional<std::string> article_id_;
};

}  // namespace norvi
