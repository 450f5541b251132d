// The sample server keeps the rated comments members publish: one sent as the client sends it (a multipart form
// with its pictures as "file[]" parts) is listed first among the comments of its goods or store, with its
// rating, text, member and pictures, which the server serves from then on; what a real server refuses it refuses
// with a reason and keeps nothing of.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProtocolCodec.h"
#include "SampleData.h"
#include "SampleRatedComments.h"
#include "orders/SampleStepsFixture.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// The first eight bytes are the PNG file signature and the rest is filler text, so the data is not
// a decodable image. The first test sends it under the part name "image_0.jpg" and still expects
// it served as image/png, which shows the server types a picture by its bytes and not by its name.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "a png picture";
// These are the JPEG start-of-image and APP0 marker bytes followed by filler. The first test sends
// them under the file name "../../init.json" and expects them served as image/jpeg at an address
// with no "init" in it.
const std::string kJpeg = std::string("\xff\xd8\xff\xe0", 4) + "a jpeg picture";

// The sample routes on a server of their own, asked over HTTP as the client asks.
class SampleRatedCommentsServerTest : public ::testing::Test {
protected:
    // RunLoop::main() is reached through a static call, so every test in the process shares it. It
    // is reset before this fixture's routes are installed on the fixture's own TestServer, and the
    // routes read the sample data folder.
    SampleRatedCommentsServerTest() {
        RunLoop::main().resetForTesting();
        installSampleRoutes(server.server(), NORVI_SAMPLE_DATA_DIR);
    }

    // The reply to the request, with these file parts (a multipart form, as the client sends pictures).
    json send(const json& dict, std::vector<FilePart> files = {}) {
        // The JSON request is encoded into the "requestData" field and sent beside the fixed
        // "r_type" and "i_type" fields. The optional returned by encodeReplyText is dereferenced
        // unchecked, so send assumes encoding succeeds.
        FormRequest form;
        form.url = server.url();
        form.fields = {
            {"requestData", *ProtocolCodec::encodeReplyText(dict.dump(), false, "")}, {"r_type", "0"}, {"i_type", "0"}};
        form.files = std::move(files);
        // A failed transfer returns a null json rather than failing the test here. The assertions
        // that follow then decide what that means.
        const HttpResult result = HttpClient::shared().sendSync(form);
        if (!result.ok) return json();
        const auto text = ProtocolCodec::decodeRequestData(result.body, false, "");
        // The parse runs with exceptions off, so a decoded body that is not JSON gives a discarded
        // value instead of throwing. A body that does not decode gives a null json.
        return text ? json::parse(*text, nullptr, false) : json();
    }
    // Logs in as the sample member, then adds "email" and "pwd" to the given keys. "pwd" takes the
    // login reply's "user_pwd" value, not the plain password, and that value is what add_dp is
    // signed with.
    json member(json keys) {
        const json login = send({{"ctl", "user"}, {"act", "dologin"}, {"user_key", "norvi"}, {"user_pwd", "123456"}});
        keys["email"] = "norvi";
        keys["pwd"] = login.value("user_pwd", "");
        return keys;
    }
    // Asks dp/index for one page of the comments on the goods or store with this type and data id.
    // The page number is sent as text, like the other keys.
    json list(const char* type, const char* id, int page = 1) {
        return send({{"ctl", "dp"}, {"act", "index"}, {"type", type}, {"data_id", id}, {"page", std::to_string(page)}});
    }
    // The ids of every page of the list.
    std::vector<long long> allIds(const char* type, const char* id) {
        std::vector<long long> ids;
        // Pages are read until the current page reaches "page_total", with 20 pages as a hard cap.
        // For example, a page_total of 2 reads pages 1 and 2 and stops. A reply with no page_total
        // counts as 0, so reading stops after page 1.
        for (int page = 1; page <= 20; ++page) {
            const json reply = list(type, id, page);
            for (const json& item : reply.value("item", json::array())) ids.push_back(item.value("id", 0LL));
            if (page >= reply["page"].value("page_total", 0)) break;
        }
        return ids;
    }
    std::string picture(const std::string& name, const std::string& bytes) {
        // The file is written in binary mode so the signature's "\r\n" and "\x1a" bytes reach the
        // disk unchanged. The path is returned for use as a FilePart.
        std::ofstream(folder.file(name), std::ios::binary) << bytes;
        return folder.file(name);
    }

    // The folder is declared before the server, so it is built first and destroyed last. The
    // picture files it holds therefore outlive the server.
    TempFolder folder{"norvi-rated-comments"};
    TestServer server;
};

TEST_F(SampleRatedCommentsServerTest, APublishedCommentIsListedFirstWithItsPicturesServed) {
    // Deal 51's sample list starts with 10 comments. Its ids on every page are kept so the test
    // can check that none are lost or repeated once paging shifts by one.
    const json before = list("deal", "51");
    ASSERT_EQ(before.value("message_count", 0), 10);
    const std::vector<long long> idsBefore = allIds("deal", "51");

    // The parts' file names are the client's; the server names the pictures it keeps.
    const json published = send(member({{"ctl", "dp"},
                                        {"act", "add_dp"},
                                        {"type", "deal"},
                                        {"data_id", "51"},
                                        {"point", "3.000000"},
                                        {"content", "汤底浓郁，毛肚新鲜"}}),
                                {{"file[]", picture("a.png", kPng), "image_0.jpg", ""},
                                 {"file[]", picture("b.jpg", kJpeg), "../../init.json", ""}});
    // Status 1 is the only sign of acceptance checked. The dump in the message shows the refusal's
    // info if it fails.
    ASSERT_EQ(published.value("status", 0), 1) << published.dump();

    const json after = list("deal", "51");
    ASSERT_FALSE(after["item"].empty());
    const json& first = after["item"][0];
    EXPECT_EQ(first.value("content", ""), "汤底浓郁，毛肚新鲜");
    EXPECT_EQ(first.value("point", 0.0), 3.0);
    EXPECT_EQ(first.value("user_name", ""), "norvi");
    // The comment that led the list before is now second and unchanged.
    EXPECT_EQ(after["item"][1], before["item"][0]);
    // The summary counts it in: 10 comments averaging 4.3, and a 3.
    EXPECT_EQ(after.value("message_count", 0), 11);
    EXPECT_EQ(after.value("star_3", 0), before.value("star_3", 0) + 1);
    EXPECT_EQ(after.value("star_5", 0), before.value("star_5", 0));
    // The old comments sum to 10 × 4.3 = 43. Adding the 3 gives 46, and 46 / 11 ≈ 4.18, which the
    // summary reports as 4.2.
    EXPECT_DOUBLE_EQ(after.value("buy_dp_avg", 0.0), 4.2);

    // Each picture is served at its address, in the order sent, as what it is.
    const json images = first.value("images", json::array());
    ASSERT_EQ(images.size(), 2u);
    // Both image lists carry the same addresses, in the order the parts were sent.
    EXPECT_EQ(first.value("oimages", json::array()), images);
    const std::string origin = "http://" + server.domain();
    // Each entry pairs the content type expected for a picture with a reference to the bytes it
    // was sent with. Index i matches the i-th part sent.
    const struct {
        const char* type;
        const std::string& bytes;
    } sent[] = {{"image/png", kPng}, {"image/jpeg", kJpeg}};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string address = images[i].get<std::string>();
        SCOPED_TRACE(address);
        // rfind with a start position of 0 is a starts-with test. It requires the address to sit
        // under this server's origin and the "/html/pictures/dp/" folder.
        ASSERT_EQ(address.rfind(origin + "/html/pictures/dp/", 0), 0u);
        // The address holds nothing of the client's "../../init.json" file name, so a part's name
        // cannot steer where the picture is kept.
        EXPECT_EQ(address.find("init"), std::string::npos);
        FormRequest get;
        get.url = address;
        get.get = true;
        const HttpResult got = HttpClient::shared().sendSync(get);
        EXPECT_TRUE(got.ok) << got.errorText;
        EXPECT_EQ(got.status, 200);
        EXPECT_EQ(got.body, sent[i].bytes);
        // The content type is read from the route table by path, which is the address with the
        // origin cut off. The page must exist there as well as answer over HTTP.
        const auto page = server.routes().page(address.substr(origin.size()));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->contentType, sent[i].type);
    }

    // Every comment of the list is still there once, the new one first.
    std::vector<long long> expected{first.value("id", 0LL)};
    // The expected list is the new id followed by every earlier id in the earlier order. This
    // holds across page boundaries even though each later comment moves down one place.
    expected.insert(expected.end(), idsBefore.begin(), idsBefore.end());
    EXPECT_EQ(allIds("deal", "51"), expected);

    // A store's comment, without pictures, is that store's alone; the goods' list stays as it was.
    const json onStore = send(member({{"ctl", "dp"},
                                      {"act", "add_dp"},
                                      {"type", "store"},
                                      {"data_id", 31},
                                      {"point", "5.000000"},
                                      {"content", "虾饺推荐"}}));
    ASSERT_EQ(onStore.value("status", 0), 1) << onStore.dump();
    const json store = list("store", "31");
    EXPECT_EQ(store["item"][0].value("content", ""), "虾饺推荐");
    EXPECT_EQ(store["item"][0].value("images", json()), json::array());
    // This compares against deal 51's earlier star_5 count. It passes only if store 31's list
    // started from the same count, so the one added 5 is the only change.
    EXPECT_EQ(store.value("star_5", 0), before.value("star_5", 0) + 1);
    EXPECT_EQ(list("deal", "51")["item"][0], first);
    // Store 32 and deal 61 are expected to lead with the comment deal 51 led with before. Equality
    // shows that neither list took either new comment.
    EXPECT_EQ(list("store", "32")["item"][0], before["item"][0]);
    EXPECT_EQ(list("deal", "61")["item"][0], before["item"][0]);
}

class SampleRatedCommentsTest : public SampleStepsFixture {
protected:
    // Each picture becomes a "file[]" part named "image_N.jpg", with N being its index. The size
    // is read before the bytes are moved into content, because the moved-from string cannot be
    // relied on afterwards.
    static std::vector<RecordedFilePart> parts(std::vector<std::string> pictures) {
        std::vector<RecordedFilePart> out;
        for (std::string& bytes : pictures) {
            RecordedFilePart part;
            part.name = "file[]";
            part.fileName = "image_" + std::to_string(out.size()) + ".jpg";
            part.size = bytes.size();
            part.content = std::move(bytes);
            out.push_back(std::move(part));
        }
        return out;
    }
    json publish(As as, json keys, std::vector<std::string> pictures = {}) {
        // Signs in as the given kind of user, then asks dp/add_dp with the keys and picture parts.
        // The picture parts go through the fixture's ask rather than over HTTP.
        return ask("dp", "add_dp", signedIn(as, std::move(keys)), parts(std::move(pictures)));
    }
};

TEST_F(SampleRatedCommentsTest, RefusesWhatARealServerWouldAndKeepsNothingOfIt) {
    // This is a valid comment on deal 51. Each refusal below changes one thing about it.
    const json goods = {{"type", "deal"}, {"data_id", "51"}, {"point", "4.000000"}, {"content", "好吃"}};
    // update overwrites or adds the changed keys. A null value keeps the key and sets it to null,
    // which is how the "no rating" case sends a null point.
    auto with = [&goods](json changes) {
        json keys = goods;
        keys.update(changes);
        return keys;
    };
    std::string longText;
    // The loop runs kMaxCommentLength + 1 times, so the text is one character over the limit. Each
    // "好" is three bytes in UTF-8, which makes the byte count three times the character count.
    for (std::size_t i = 0; i <= kMaxCommentLength; ++i) longText += "好";
    const struct Refusal {
        const char* what;
        As as;
        json keys;
        std::vector<std::string> pictures;
        int loginStatus;
        const char* info;
    } refusals[] = {
        {"a guest", As::Guest, goods, {kPng}, 0, "请先登录"},
        {"no rating", As::Member, with({{"point", nullptr}}), {}, 1, "请先评分"},
        {"a rating of 0", As::Member, with({{"point", "0"}}), {}, 1, "请先评分"},
        {"a rating past 5", As::Member, with({{"point", "6.000000"}}), {}, 1, "请先评分"},
        {"a rating that is no number", As::Member, with({{"point", "nan"}}), {}, 1, "请先评分"},
        {"unknown goods", As::Member, with({{"data_id", "9999"}}), {}, 1, "商品不存在"},
        {"goods of no id", As::Member, with({{"data_id", "../51"}}), {}, 1, "商品不存在"},
        {"an unknown store", As::Member, with({{"type", "store"}, {"data_id", "0"}}), {}, 1, "门店不存在"},
        {"a store of no id", As::Member, with({{"type", "store"}, {"data_id", "x"}}), {}, 1, "门店不存在"},
        {"another kind", As::Member, with({{"type", "share"}}), {}, 1, "该内容不能点评"},
        {"a part that is no picture", As::Member, goods, {kPng, "GIF89a..."}, 1, "图片格式不正确"},
        {"an empty part", As::Member, goods, {""}, 1, "图片格式不正确"},
        {"a picture too large", As::Member, goods, {kJpeg + std::string(kMaxCommentPictureBytes, 'x')}, 1, "图片太大"},
        {"too many pictures", As::Member, goods, std::vector<std::string>(kMaxCommentPictures + 1, kPng), 1,
         "最多上传9张图片"},
        {"too long a text", As::Member, with({{"content", longText}}), {}, 1, "点评内容不能超过140个字"},
    };
    // Each refusal must give status 0, its login status and its reason. A guest gets a login
    // status of 0 and every member case gets 1.
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        const json reply = publish(r.as, r.keys, r.pictures);
        EXPECT_EQ(reply.value("status", -1), 0);
        EXPECT_EQ(reply.value("user_login_status", -1), r.loginStatus);
        EXPECT_EQ(reply.value("info", ""), r.info);
    }
    for (const char* type : {"deal", "store"}) {
        // type is a const char*, so it is compared through std::string rather than by pointer.
        // Deal 51 and store 31 are the lists the refusals aimed at.
        const json list = ask("dp", "index", {{"type", type}, {"data_id", type == std::string("deal") ? "51" : "31"}});
        // Both lists still lead with sample comment 901 and still count 10, so no refused comment
        // was kept.
        EXPECT_EQ(list["item"][0].value("id", 0), 901) << type;
        EXPECT_EQ(list.value("message_count", 0), 10) << type;
    }
    // No picture page exists at this path, so the refused picture parts left nothing served.
    EXPECT_FALSE(routes.page("/html/pictures/dp/1-1.png"));

    // A full text and nine pictures are taken; the rating counts in whole and half stars.
    const std::string fullText = longText.substr(3);
    // A 4.5 rating and exactly kMaxCommentPictures pictures both sit at the edge of what is taken.
    const json taken = publish(As::Member, with({{"content", fullText}, {"point", "4.5"}}),
                               std::vector<std::string>(kMaxCommentPictures, kJpeg));
    ASSERT_EQ(taken.value("status", 0), 1) << taken.dump();
    const json first = ask("dp", "index", {{"type", "deal"}, {"data_id", "51"}})["item"][0];
    EXPECT_EQ(first.value("content", ""), fullText);
    EXPECT_EQ(first.value("point", 0.0), 4.5);
    EXPECT_EQ(first.value("images", json::array()).size(), kMaxCommentPictures);
}

TEST_F(SampleRatedCommentsTest, ThePicturesKeptInAllAreBounded) {
    // The picture is the PNG signature padded to exactly kMaxCommentPictureBytes, so each one is
    // as large as a single picture may be.
    const std::string picture = kPng + std::string(kMaxCommentPictureBytes - kPng.size(), 'x');
    const json keys = {{"type", "deal"}, {"data_id", "51"}, {"point", "5"}, {"content", ""}};
    std::set<std::string> addresses;
    // Integer division gives how many such pictures fit in the kept-picture budget. For example, a
    // budget of 10.5 pictures' worth allows 10.
    for (std::size_t kept = 0; kept < kMaxKeptPictureBytes / picture.size(); ++kept) {
        const json reply = publish(As::Member, keys, {picture});
        ASSERT_EQ(reply.value("status", 0), 1) << kept << " " << reply.dump();
        // The newest comment leads the list, so its first image is the picture just published. The
        // set collects addresses, and a reused address would shrink it.
        addresses.insert(ask("dp", "index", {{"type", "deal"}, {"data_id", "51"}})["item"][0]["images"][0]);
    }
    // Each kept picture got an address of its own.
    EXPECT_EQ(addresses.size(), kMaxKeptPictureBytes / picture.size());
    const json full = publish(As::Member, keys, {picture});
    // One picture more than the budget holds is refused with a reason.
    EXPECT_EQ(full.value("status", -1), 0);
    EXPECT_EQ(full.value("info", ""), "图片空间已满，请稍后再试");
    // A comment without pictures still goes in.
    EXPECT_EQ(publish(As::Member, keys).value("status", 0), 1);
}

}  // namespace
}  // namespace norvi
