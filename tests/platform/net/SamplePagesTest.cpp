/*
 * Tests how the sample server serves static pages from the html folder of its data folder. SetUp
 * writes pages for the default city, city 3, search and wap, and puts init.json outside html. It
 * also adds a link inside html that leads back to the data folder. The cases check that query
 * strings are ignored and that an unknown city gets the default page. Paths that climb out through
 * "..", encoded dots, a link, a double slash or no html prefix all get 404, and their bodies never
 * contain init.json's text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "support/TempFolder.h"
#include "support/TestServer.h"

namespace norvi {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& path, const std::string& text) {
    // Parent folders are created first, so nested page paths can be written.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The sample server's static pages: what the web tabs load when the client runs against it.
class SamplePagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        write(dir / "html/default/tuan/index.html", "<p>团购</p>");
        write(dir / "html/3/tuan/index.html", "<p>city 3</p>");
        write(dir / "html/search/index.html", "<p>搜索</p>");
        write(dir / "html/wap/shop.html", "<p>小店</p>");
        write(dir / "init.json", R"({"secret":"outside the page folder"})");
        // html/up leads back to the data folder, so html/up/init.json names a file outside html
        // through the link.
        fs::create_directory_symlink(dir, dir / "html/up");
        server.setDataDir(dir.string());
    }

    httplib::Result get(const std::string& path) {
        // Each call makes a new client; the returned Result is false when the connection fails.
        httplib::Client client("127.0.0.1", server.port());
        return client.Get(path);
    }

    TempFolder data{"norvi-pages"};
    // Must stay declared after data, since it is initialised from data.path().
    const fs::path dir = data.path();
    TestServer server;
};

TEST_F(SamplePagesTest, ServesPagesOfTheFolderAndNothingOutsideIt) {
    struct Case {
        const char* path;
        int status;
        const char* body;
    } cases[] = {
        {"/html/3/tuan/index.html?sess_id=abc", 200, "<p>city 3</p>"},
        {"/html/15/tuan/index.html?sess_id=abc", 200, "<p>团购</p>"},  // any other city: the default page
        {"/html/search/index.html?sess_id=a&city_id=3", 200, "<p>搜索</p>"},
        {"/wap/shop.html", 200, "<p>小店</p>"},
        {"/html/missing.html", 404, nullptr},
        {"/html/../init.json", 404, nullptr},
        {"/html/%2e%2e/init.json", 404, nullptr},
        {"/html/3/..%2f..%2finit.json", 404, nullptr},
        {"/html/up/init.json", 404, nullptr},  // a link that leads out of the folder
        {"/html//etc/passwd", 404, nullptr},
        {"/init.json", 404, nullptr},
    };
    // Cases with 200 also check the body and the UTF-8 HTML content type; 404 cases check that
    // nothing of init.json leaks into the body.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto res = get(c.path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        if (c.body) {
            EXPECT_EQ(res->body, c.body);
            EXPECT_EQ(res->get_header_value("Content-Type"), "text/html; charset=utf-8");
        } else {
            EXPECT_EQ(res->body.find("secret"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace norvi
