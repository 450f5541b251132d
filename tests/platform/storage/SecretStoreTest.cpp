/*
 * Tests a store that seals secrets with a key file kept in a keychain folder. The folder is made
 * owner-only (0700) and the key file 0600. Stores that share a folder end up with one key, even
 * when they race on threads or prepare the key on a worker. A value that will not open reads as
 * empty and logs one line that holds no secret. Unprefixed older values pass through unchanged,
 * and an unusable key file is kept in place and blocks sealing. Each test gets a fresh folder from
 * mkdtemp and a captured log; teardown resets Paths and the shared store before deleting the
 * folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/codec/Seal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/storage/SecretStore.h"

namespace norvi {
namespace {

namespace fs = std::filesystem;

class SecretStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "norvi-keychain-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in the buffer itself, so pattern holds the real folder name
        // afterwards. The Keychain subfolder inside it is not created here.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        keychain_ = root_ + "/Keychain";
        setLogSinkForTesting([this](std::string_view line) { logged_.emplace_back(line); });
    }
    void TearDown() override {
        setLogSinkForTesting(nullptr);
        Paths::resetForTesting();
        SecretStore::shared().resetForTesting();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    std::string keyPath() const { return keychain_ + "/" + SecretStore::keyFileName(); }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Returns only the permission bits, or 0 if stat fails; no expected mode is 0, so a missing
    // path fails the check.
    static unsigned mode(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
    }

    std::string root_, keychain_;
    std::vector<std::string> logged_;
};

TEST_F(SecretStoreTest, TwoStoresOnOneFolderShareOneOwnerOnlyKey) {
    SecretStore first(keychain_);
    SecretStore second(keychain_);
    auto sealed = first.seal("session-123");
    ASSERT_TRUE(sealed.has_value());
    EXPECT_TRUE(SecretStore::isSealed(*sealed));
    EXPECT_EQ(second.unsealOrPlain(*sealed), "session-123");
    EXPECT_EQ(mode(keychain_), 0700u);
    EXPECT_EQ(mode(keyPath()), 0600u);
    // The key file holds exactly 32 bytes.
    EXPECT_EQ(readFile(keyPath()).size(), 32u);
    // Only the key is left in the folder: no temporary files.
    EXPECT_EQ(std::distance(fs::directory_iterator(keychain_), fs::directory_iterator()), 1);
    EXPECT_TRUE(logged_.empty());
}

TEST_F(SecretStoreTest, StoresRacingForTheFirstKeyEndWithOne) {
    // Eight stores on one folder, with no key yet, each seal on their own thread at the same
    // moment.
    constexpr int kStores = 8;
    std::vector<std::unique_ptr<SecretStore>> stores;
    for (int i = 0; i < kStores; ++i) stores.push_back(std::make_unique<SecretStore>(keychain_));
    std::vector<std::string> sealed(kStores);
    std::vector<std::thread> threads;
    for (int i = 0; i < kStores; ++i)
        threads.emplace_back([&, i] { sealed[i] = stores[i]->seal("v" + std::to_string(i)).value_or(""); });
    for (auto& t : threads) t.join();
    for (int i = 0; i < kStores; ++i) {
        SecretStore reader(keychain_);
        // A fresh reader opens every value, so all eight were sealed under the one key that ended
        // up on disk.
        EXPECT_EQ(reader.unsealOrPlain(sealed[i]), "v" + std::to_string(i));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(keychain_), fs::directory_iterator()), 1);
}

// The launch readies the key on a worker while the main thread may already seal and digest: both sides
// must end on the one key file, and a folder whose key cannot be used stays keyless for both.
TEST_F(SecretStoreTest, KeyReadiedOnAWorkerIsTheKeyTheCallersUse) {
    // With keyFirst the key is prepared on this thread before the worker starts, so the worker
    // finds it ready; without it, seal and digest race the worker's prepare.
    for (bool keyFirst : {false, true}) {
        SCOPED_TRACE(keyFirst ? "prepare first" : "seal races prepare");
        // The folder is removed on each pass so the key is created anew.
        fs::remove_all(keychain_);
        SecretStore store(keychain_);
        std::string sealed, digest;
        if (keyFirst) store.prepare();
        std::thread worker([&] { store.prepare(); });
        sealed = store.seal("session-9").value_or("");
        digest = store.keyedDigestHex("http://x/?requestData=a").value_or("");
        worker.join();
        SecretStore reader(keychain_);
        EXPECT_EQ(reader.unsealOrPlain(sealed), "session-9");
        // A new reader gives the same keyed digest, so the digest also came from the key file on
        // disk.
        EXPECT_EQ(reader.keyedDigestHex("http://x/?requestData=a"), digest);
        EXPECT_EQ(mode(keyPath()), 0600u);
        EXPECT_EQ(std::distance(fs::directory_iterator(keychain_), fs::directory_iterator()), 1);
    }
    ASSERT_TRUE(fs::remove(keyPath()));
    // A directory where the key file belongs can be neither read as a key nor overwritten as a
    // file.
    ASSERT_TRUE(fs::create_directory(keyPath()));  // a key file that can never be read
    SecretStore broken(keychain_);
    broken.prepare();
    EXPECT_FALSE(broken.seal("hunter2").has_value());
    EXPECT_TRUE(fs::is_directory(keyPath()));
    // One line for the unusable key, while the directory stays where it was.
    EXPECT_EQ(logged_.size(), 1u);
}

TEST_F(SecretStoreTest, OlderPlainValuesReadAsTheyStand) {
    SecretStore store(keychain_);
    EXPECT_EQ(store.unsealOrPlain("plain-password"), "plain-password");
    EXPECT_EQ(store.unsealOrPlain(""), "");
    // A prefix with another version tag is not treated as sealed and comes back as it stands.
    EXPECT_EQ(store.unsealOrPlain("sealed:v2:abc"), "sealed:v2:abc");
    // The prefix without its trailing separator does not count as sealed either.
    EXPECT_FALSE(SecretStore::isSealed("sealed:v1"));
    EXPECT_TRUE(logged_.empty());
}

TEST_F(SecretStoreTest, ValueThatWillNotOpenReadsEmptyWithOneLineAndNoSecret) {
    SecretStore store(keychain_);
    auto sealed = *store.seal("hunter2-secret");
    std::string tampered = sealed;
    // Flips the third character from the end between 'A' and 'B', so the value always changes
    // whatever that character was.
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_EQ(store.unsealOrPlain(tampered), "");
    ASSERT_EQ(logged_.size(), 1u);
    // The log line holds neither the plaintext nor the tampered value.
    EXPECT_EQ(logged_[0].find("hunter2"), std::string::npos);
    EXPECT_EQ(logged_[0].find(tampered), std::string::npos);

    // A value sealed under another folder's key does not open here either.
    SecretStore other(root_ + "/OtherKeychain");
    // The other folder gets a new key of its own, under which this value fails and logs a second
    // line.
    EXPECT_EQ(other.unsealOrPlain(sealed), "");
    EXPECT_EQ(logged_.size(), 2u);
}

TEST_F(SecretStoreTest, UnusableKeyFileIsKeptAndNothingIsSealedInTheClear) {
    ASSERT_TRUE(makeDirectories(keychain_, 0700));
    {
        std::ofstream out(keyPath(), std::ios::binary);
        out << "too short";
    }
    SecretStore store(keychain_);
    EXPECT_FALSE(store.seal("hunter2").has_value());
    EXPECT_FALSE(store.seal("hunter2").has_value());
    // A value that looks sealed cannot open without a usable key, so it reads as empty; the plain
    // value still passes through.
    EXPECT_EQ(store.unsealOrPlain("sealed:v1:AAAA"), "");
    EXPECT_EQ(store.unsealOrPlain("older plain"), "older plain");
    EXPECT_EQ(readFile(keyPath()), "too short");  // never replaced: sealed values may still need it
    // The key failure is logged once, the failed unseal once.
    EXPECT_EQ(logged_.size(), 2u);
    for (const auto& line : logged_) EXPECT_EQ(line.find("hunter2"), std::string::npos);
}

TEST_F(SecretStoreTest, SharedStoreFollowsPathsAfterReset) {
    Paths::setKeychainDir(keychain_);
    // The shared store takes its folder from Paths, so it must be reset after Paths changes before
    // it uses the new folder.
    SecretStore::shared().resetForTesting();
    auto sealed = SecretStore::shared().seal("pw");
    ASSERT_TRUE(sealed.has_value());
    EXPECT_TRUE(fs::exists(keyPath()));
    EXPECT_EQ(SecretStore::shared().unsealOrPlain(*sealed), "pw");

    Paths::setKeychainDir(root_ + "/Second");
    SecretStore::shared().resetForTesting();
    // Under the second folder's new key, a value sealed under the first one no longer opens.
    EXPECT_EQ(SecretStore::shared().unsealOrPlain(*sealed), "");  // a new folder, a new key
    EXPECT_TRUE(fs::exists(root_ + "/Second/" + SecretStore::keyFileName()));
}

}  // namespace
}  // namespace norvi
