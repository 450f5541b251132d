#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace norvi {

// The keychain stand-in: holds the 32-byte sealing key for secrets at rest in an owner-only file (0600)
// named "sealing.key" in the keychain folder (0700). The key is made on first use when no key file exists,
// atomically (a temporary file created exclusively in the same folder, then hard-linked into place), so two
// processes starting together still end with one key: the loser reads the winner's file.
//
// A key file that exists but cannot be read or has the wrong size is never replaced (that would make every
// sealed value unreadable for good): the store logs one line and stays keyless, and then
//  - seal() gives std::nullopt: callers store nothing new (they keep what they had, or store the empty
//    text) and never the clear value;
//  - unsealOrPlain() of a sealed value gives "" (with one console line), as for any value that won't open.
class SecretStore {
public:
    // The app's store; its folder is Paths::keychainDir() at the time the key is first needed.
    static SecretStore& shared();

    // A store over the given folder (tests use two of these to stand for two processes).
    explicit SecretStore(std::string dir);
    SecretStore(const SecretStore&) = delete;
    SecretStore& operator=(const SecretStore&) = delete;

    // "sealed:v1:..." for plain; std::nullopt when there is no usable key or the cipher fails.
    std::optional<std::string> seal(std::string_view plain);

    // Text without the "sealed:v1:" prefix (a value stored before sealing) is returned as it stands.
    // A sealed value that cannot be opened gives "" and writes one console line (never the value).
    std::string unsealOrPlain(const std::string& stored);

    static bool isSealed(const std::string& text);

    // HMAC-SHA-256 of the text under the sealing key, hex: a lookup key that reveals nothing of the text
    // to someone holding only the database. std::nullopt when there is no usable key.
    std::optional<std::string> keyedDigestHex(std::string_view text);

    // True when a key is loaded or could be loaded or made now.
    bool hasKey();

    // Loads or makes the key and readies the digest and the cipher behind it, so that the first keyed
    // digest and seal do not pay for the key file (made and synced on a first launch) or for the crypto
    // library's first look-ups. Meant for a worker thread at launch, while the main thread does other work;
    // calls on other threads wait for it on the store's lock.
    void prepare();

    // Forgets the loaded key (and a failure), so the next use reads the folder again; the shared store
    // also takes Paths::keychainDir() again.
    void resetForTesting();

    static const char* keyFileName() { return "sealing.key"; }

private:
    SecretStore() = default;
    enum class State { NotLoaded, Loaded, Failed };
    // Loads or makes the key; call with mutex_ held.
    bool ensureKeyLocked();
    std::string folderLocked() const;

    std::mutex mutex_;
    std::string dir_;  // empty: Paths::keychainDir()
    State state_ = State::NotLoaded;
    std::string key_;
};

}  // namespace norvi
