#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace norvi {

// A plain HTTP server on 127.0.0.1 and a free port that answers GETs of registered paths with raw bytes
// (pictures for the image loader). Unknown paths get 404. A held path answers only after release() (or
// when the server stops), so a test can look at a load in flight.
class PictureServer {
public:
    // keepConnections: a connection serves any number of GETs (else one each, and is closed).
    explicit PictureServer(bool keepConnections = false);
    ~PictureServer();
    PictureServer(const PictureServer&) = delete;
    PictureServer& operator=(const PictureServer&) = delete;

    // "http://127.0.0.1:PORT" + path.
    std::string url(const std::string& path) const;
    void serve(const std::string& path, std::vector<std::uint8_t> bytes, const std::string& contentType = "image/png");
    // Answers the path with this status and a short text body.
    void fail(const std::string& path, int status);
    void hold(const std::string& path);
    void release(const std::string& path);
    // GETs received for the path (counted when they arrive, held ones too).
    std::size_t hits(const std::string& path) const;
    void stop();

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

// A small PNG of solid colour (w x h pixels), and one whose left half is transparent.
std::vector<std::uint8_t> solidPng(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
std::vector<std::uint8_t> halfTransparentPng(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b);

}  // namespace norvi
