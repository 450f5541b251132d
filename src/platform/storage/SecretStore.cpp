/*
 * Keeps one 32-byte key per store in a key file and uses it to seal, unseal and make keyed
 * digests. Each keyed public call takes mutex_ and then calls ensureKeyLocked. That call reads the
 * key file, makes it when it is missing, and reads it again when another process's link wins. The
 * outcome, Loaded or Failed, is kept in state_ until resetForTesting, so the folder is read at
 * most once per load.
 */
#include "platform/storage/SecretStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/codec/Hmac.h"
#include "platform/codec/Random.h"
#include "platform/codec/Seal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"

namespace norvi {

namespace {

constexpr std::size_t kKeySize = 32;

// Missing is the only result that leads on to creating the file or reading it again; Unusable
// leaves the store keyless.
enum class ReadResult { Ok, Missing, Unusable };

// O_NOFOLLOW makes a symbolic link at the path fail to open with an error other than ENOENT, so it
// reads as Unusable. Only a regular file of exactly kKeySize bytes is taken; a file of 31 or 33
// bytes gives "not a 32-byte file". key is written only on Ok.
ReadResult readKeyFile(const std::string& path, std::string& key, std::string& why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        // Only ENOENT counts as missing; a file that exists but cannot be opened is left alone and
        // never replaced.
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Unusable;
    }
    struct stat st {};
    ReadResult result = ReadResult::Unusable;
    why = "not a " + std::to_string(kKeySize) + "-byte file";
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(kKeySize)) {
        std::string buffer(kKeySize, '\0');
        std::size_t got = 0;
        // read may return fewer bytes than asked: the loop retries on EINTR and stops at end of
        // file or on an error, and then got stays below kKeySize and the result stays Unusable.
        while (got < kKeySize) {
            ssize_t n = ::read(fd, buffer.data() + got, kKeySize - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (got == kKeySize) {
            // The key is only ever ours: tighten a file that others could read.
            if ((st.st_mode & 077) != 0) ::fchmod(fd, 0600);
            key = std::move(buffer);
            result = ReadResult::Ok;
        }
    }
    ::close(fd);
    return result;
}

// Loops over short writes and retries on EINTR; false on any error or a write of zero bytes.
bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a key file that appears complete or not at all. Returns Ok with the key written, Missing when
// another process put its key in place first (read that one), Unusable on any other failure.
ReadResult createKeyFile(const std::string& dir, const std::string& path, std::string& key, std::string& why) {
    // The temporary name joins the process id and 8 random bytes as 16 hex digits, so creators
    // running at the same time use different names. O_EXCL fails on a name that already exists
    // rather than reuse it.
    auto fresh = randomBytes(kKeySize);
    auto suffix = randomBytes(8);
    if (!fresh || !suffix) {
        why = "no random bytes";
        return ReadResult::Unusable;
    }
    char name[64];
    const auto* s = reinterpret_cast<const unsigned char*>(suffix->data());
    // The longest name fits in 64 bytes: 14 characters of prefix, at most 20 digits of pid, a dot
    // and 16 hex digits.
    std::snprintf(name, sizeof name, "/.sealing.key.%ld.%02x%02x%02x%02x%02x%02x%02x%02x",
                  static_cast<long>(::getpid()), s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
    // The temporary file sits in the key's own folder, so the link below stays on one file system.
    std::string temp = dir + name;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = std::strerror(errno);
        return ReadResult::Unusable;
    }
    // The key is synced before it gets its final name, and ok holds only when the write, the fsync
    // and the close all succeed.
    bool ok = writeAll(fd, *fresh) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        why = std::strerror(errno);
        ::unlink(temp.c_str());
        return ReadResult::Unusable;
    }
    // link() never replaces an existing name, unlike rename(): whoever links first owns the key.
    int rc = ::link(temp.c_str(), path.c_str());
    // errno is saved first because the unlink that follows may overwrite it.
    int linkErrno = errno;
    ::unlink(temp.c_str());
    if (rc == 0) {
        key = std::move(*fresh);
        return ReadResult::Ok;
    }
    why = std::strerror(linkErrno);
    // EEXIST means a key file is already in place, and Missing makes the caller read it.
    return linkErrno == EEXIST ? ReadResult::Missing : ReadResult::Unusable;
}

}  // namespace

SecretStore& SecretStore::shared() {
    // Allocated and never deleted, so the shared store stays usable from code that runs during
    // static destruction.
    static SecretStore* store = new SecretStore();
    return *store;
}

SecretStore::SecretStore(std::string dir) : dir_(std::move(dir)) {}

// With an empty dir_, the folder is looked up each time the key is loaded, so a reset picks up a
// changed keychain folder.
std::string SecretStore::folderLocked() const { return dir_.empty() ? Paths::keychainDir() : dir_; }

// Both Loaded and Failed return at once: a failure is not retried until resetForTesting.
bool SecretStore::ensureKeyLocked() {
    if (state_ == State::Loaded) return true;
    if (state_ == State::Failed) return false;
    std::string dir = folderLocked();
    std::string path = dir + "/" + keyFileName();
    ReadResult result = ReadResult::Unusable;
    std::string why = "its folder cannot be made";
    if (makeDirectories(dir, 0700)) {
        result = readKeyFile(path, key_, why);
        if (result == ReadResult::Missing) {
            result = createKeyFile(dir, path, key_, why);
            // Another process made the key meanwhile: use that one.
            if (result == ReadResult::Missing) result = readKeyFile(path, key_, why);
        }
    }
    if (result == ReadResult::Ok) {
        state_ = State::Loaded;
        return true;
    }
    // The failed store holds no key bytes; the log line names the path and the reason, never the
    // key.
    key_.clear();
    state_ = State::Failed;
    log("Keychain key unusable: " + path + ": " + why);
    return false;
}

std::optional<std::string> SecretStore::seal(std::string_view plain) {
    std::lock_guard lock(mutex_);
    if (!ensureKeyLocked()) return std::nullopt;
    return norvi::seal(plain, key_);
}

// Plain text is returned before the lock is taken, so a value that was never sealed needs no key.
std::string SecretStore::unsealOrPlain(const std::string& stored) {
    if (!isSealed(stored)) return stored;
    std::lock_guard lock(mutex_);
    if (ensureKeyLocked()) {
        if (auto plain = norvi::unseal(stored, key_)) return *plain;
    }
    log("A sealed value could not be opened; it reads as empty.");
    return {};
}

std::optional<std::string> SecretStore::keyedDigestHex(std::string_view text) {
    std::lock_guard lock(mutex_);
    if (!ensureKeyLocked()) return std::nullopt;
    std::string digest = hmacSha256Hex(key_, text);
    // An empty digest from hmacSha256Hex is taken as a failure.
    if (digest.empty()) return std::nullopt;
    return digest;
}

// A text shorter than kSealedPrefix compares unequal, so "" is never sealed.
bool SecretStore::isSealed(const std::string& text) {
    return text.compare(0, kSealedPrefix.size(), kSealedPrefix) == 0;
}

// May create the key file as a side effect.
bool SecretStore::hasKey() {
    std::lock_guard lock(mutex_);
    return ensureKeyLocked();
}

void SecretStore::prepare() {
    std::lock_guard lock(mutex_);
    if (!ensureKeyLocked()) return;
    // The results are dropped: what stays is the key and the algorithms the library has loaded for it.
    hmacSha256Hex(key_, {});
    norvi::seal({}, key_);
}

void SecretStore::resetForTesting() {
    std::lock_guard lock(mutex_);
    // Clears a Failed state as well, so the next call tries the folder again.
    state_ = State::NotLoaded;
    key_.clear();
}

}  // namespace norvi
