// The browser build's cryptography: the same contract as Crypto.cpp, on mbedtls (a fraction of
// OpenSSL's size in WebAssembly).
#include <mbedtls/aes.h>
#include <mbedtls/base64.h>
#include <mbedtls/sha1.h>

#include <climits>

#include "engine/platform/Crypto.h"

namespace engine {
namespace {

constexpr std::size_t AesBlock = 16;

// '=' is left out on purpose: Base64Decode runs this over all but the trailing one or two padding
// characters, so a '=' anywhere earlier is refused.
bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Pairs init with free, so the early returns in the encrypt and decrypt methods still release the
// context. Copying is off because two owners would each free the same state.
struct Aes {
    mbedtls_aes_context ctx;
    Aes() { mbedtls_aes_init(&ctx); }
    ~Aes() { mbedtls_aes_free(&ctx); }
    Aes(const Aes&) = delete;
    Aes& operator=(const Aes&) = delete;
};

}  // namespace

Crypto::Sha1Digest Crypto::Sha1(std::span<const std::uint8_t> data) {
    Sha1Digest digest{};
    // The return type has no room for an error, so a failed hash comes back as twenty zero bytes.
    if (mbedtls_sha1_ret(data.data(), data.size(), digest.data()) != 0) digest.fill(0);
    return digest;
}

Crypto::Sha1Digest Crypto::Sha1(std::string_view text) {
    return Sha1(AsBytes(text));
}

std::optional<Crypto::Bytes> Crypto::AesCbcEncrypt(std::span<const std::uint8_t> plain, const AesKey& key,
                                                   const AesIv& iv) {
    // Padding adds at most 16 bytes, so this bound keeps the padded size within INT_MAX.
    if (plain.size() > static_cast<std::size_t>(INT_MAX) - AesBlock) return std::nullopt;
    // PKCS#7: always 1 to 16 bytes of padding, each holding the padding's length.
    const std::size_t pad = AesBlock - plain.size() % AesBlock;
    Bytes buffer(plain.begin(), plain.end());
    // 20 bytes of input give 16 - 4 = 12 bytes of padding and a 32-byte buffer; 32 bytes of input
    // give a whole extra block, 48 in all.
    buffer.insert(buffer.end(), pad, static_cast<std::uint8_t>(pad));
    Aes aes;
    if (mbedtls_aes_setkey_enc(&aes.ctx, key.data(), 256) != 0) return std::nullopt;
    AesIv chain = iv;  // mbedtls advances the IV in place
    Bytes out(buffer.size());
    if (mbedtls_aes_crypt_cbc(&aes.ctx, MBEDTLS_AES_ENCRYPT, buffer.size(), chain.data(), buffer.data(),
                              out.data()) != 0)
        return std::nullopt;
    return out;
}

std::optional<Crypto::Bytes> Crypto::AesCbcDecrypt(std::span<const std::uint8_t> cipher, const AesKey& key,
                                                   const AesIv& iv) {
    if (cipher.empty() || cipher.size() % AesBlock != 0) return std::nullopt;
    Aes aes;
    if (mbedtls_aes_setkey_dec(&aes.ctx, key.data(), 256) != 0) return std::nullopt;
    AesIv chain = iv;
    Bytes out(cipher.size());
    if (mbedtls_aes_crypt_cbc(&aes.ctx, MBEDTLS_AES_DECRYPT, cipher.size(), chain.data(), cipher.data(),
                              out.data()) != 0)
        return std::nullopt;
    // The last byte states the padding length. It exists because empty input was refused above.
    const std::size_t pad = out.back();
    // With at least 16 bytes in out, this range check also keeps out.size() - pad from wrapping
    // below zero in the loop.
    if (pad == 0 || pad > AesBlock) return std::nullopt;
    for (std::size_t i = out.size() - pad; i < out.size(); ++i)
        if (out[i] != pad) return std::nullopt;
    // If 32 decrypted bytes end in the value 12, bytes 20 to 31 must all be 12, and 20 bytes
    // remain.
    out.resize(out.size() - pad);
    return out;
}

std::string Crypto::Base64Encode(std::span<const std::uint8_t> data) {
    if (data.empty()) return {};
    // Four characters for each started group of three bytes, plus one for the terminating zero
    // mbedtls writes. Five bytes need 4 * 2 + 1 = 9; written comes back as 8, so the resize drops
    // the terminator.
    std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
    std::size_t written = 0;
    if (mbedtls_base64_encode(reinterpret_cast<unsigned char*>(out.data()), out.size(), &written, data.data(),
                              data.size()) != 0)
        return {};
    out.resize(written);
    return out;
}

std::optional<Crypto::Bytes> Crypto::Base64Decode(std::string_view text) {
    // Empty text is valid and decodes to no bytes; leaving here also keeps back() below valid.
    if (text.empty()) return Bytes{};
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    // mbedtls would pass over line breaks and spaces; the contract is strict.
    for (std::size_t i = 0; i < text.size() - padding; ++i)
        if (!IsBase64Char(text[i])) return std::nullopt;
    // An upper bound that ignores padding: 8 characters reserve 6 bytes, and if they end in "=="
    // only 4 are written, hence the resize.
    Bytes out(text.size() / 4 * 3);
    std::size_t written = 0;
    if (mbedtls_base64_decode(out.data(), out.size(), &written,
                              reinterpret_cast<const unsigned char*>(text.data()), text.size()) != 0)
        return std::nullopt;
    out.resize(written);
    return out;
}

}  // namespace engine
