#pragma once
// Thin, checked wrappers over OpenSSL's EVP layer: SHA-1, AES-256-CBC with PKCS#7 padding, Base64.
// Failures come back as an empty optional so callers can treat unreadable data as absent.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Crypto {
  public:
    using Bytes = std::vector<std::uint8_t>;
    using Sha1Digest = std::array<std::uint8_t, 20>;
    using AesKey = std::array<std::uint8_t, 32>;
    using AesIv = std::array<std::uint8_t, 16>;

    static Sha1Digest Sha1(std::span<const std::uint8_t> data);
    static Sha1Digest Sha1(std::string_view text);

    // Encrypts with PKCS#7 padding; the result is always a whole number of 16-byte blocks
    // (an empty input gives one block of padding).
    static std::optional<Bytes> AesCbcEncrypt(std::span<const std::uint8_t> plain, const AesKey& key,
                                              const AesIv& iv);
    // Fails on an empty input, a size that is not a multiple of 16, or padding that does not check
    // out (which is what a wrong key usually produces).
    static std::optional<Bytes> AesCbcDecrypt(std::span<const std::uint8_t> cipher, const AesKey& key,
                                              const AesIv& iv);

    // Standard alphabet with "=" padding and no line breaks.
    static std::string Base64Encode(std::span<const std::uint8_t> data);
    // Strict: rejects whitespace, characters outside the alphabet, misplaced padding and lengths
    // that are not a multiple of 4.
    static std::optional<Bytes> Base64Decode(std::string_view text);

    static std::span<const std::uint8_t> AsBytes(std::string_view text) {
        return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    }
};

}  // namespace engine
