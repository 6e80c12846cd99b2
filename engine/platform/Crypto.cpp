/*
 * Wraps OpenSSL's EVP calls for SHA-1 digests, AES-256-CBC and Base64 behind span and string
 * types. Both AES directions share RunAesCbc and differ there only in the encrypt flag, with
 * decryption checking the length first. Failed AES and decoding calls return nullopt rather than
 * partial output, whereas Sha1 has no error result. Nothing is kept between calls.
 */
#include "engine/platform/Crypto.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace engine {
namespace {

struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

constexpr std::size_t AesBlock = 16;

std::optional<Crypto::Bytes> RunAesCbc(std::span<const std::uint8_t> input, const Crypto::AesKey& key,
                                       const Crypto::AesIv& iv, bool encrypt) {
    // OpenSSL takes int lengths; leaving room for one block also keeps written + tail within an
    // int.
    if (input.size() > static_cast<std::size_t>(INT_MAX) - AesBlock) return std::nullopt;
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // PKCS#7 is OpenSSL's default padding; set it explicitly so the contract does not hang on a default.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);

    // Padding adds 1 to 16 bytes when encrypting: 5 bytes become 16 and 16 become 32, so one extra
    // block is enough.
    Crypto::Bytes out(input.size() + AesBlock);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        return std::nullopt;
    int tail = 0;
    // Writes behind what the update produced. When decrypting, it fails on malformed padding, and
    // the part already decrypted is dropped.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) return std::nullopt;
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

Crypto::Sha1Digest Crypto::Sha1(std::span<const std::uint8_t> data) {
    Sha1Digest digest{};
    unsigned int length = 0;
    // EVP_Digest only fails on allocation failure; a zero digest is then the least harmful answer.
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha1(), nullptr) != 1)
        digest.fill(0);
    return digest;
}

Crypto::Sha1Digest Crypto::Sha1(std::string_view text) {
    return Sha1(AsBytes(text));
}

std::optional<Crypto::Bytes> Crypto::AesCbcEncrypt(std::span<const std::uint8_t> plain, const AesKey& key,
                                                   const AesIv& iv) {
    return RunAesCbc(plain, key, iv, true);
}

std::optional<Crypto::Bytes> Crypto::AesCbcDecrypt(std::span<const std::uint8_t> cipher, const AesKey& key,
                                                   const AesIv& iv) {
    // Even an empty plaintext encrypts to one full block of padding, so valid input is a non-zero
    // multiple of 16.
    if (cipher.empty() || cipher.size() % AesBlock != 0) return std::nullopt;
    return RunAesCbc(cipher, key, iv, false);
}

std::string Crypto::Base64Encode(std::span<const std::uint8_t> data) {
    if (data.empty()) return {};
    // One spare byte for the NUL that EVP_EncodeBlock writes after the text.
    std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
    // EVP_EncodeBlock takes an int length; feed it in chunks that are a multiple of 3 bytes.
    constexpr std::size_t chunk = 3 * 1024 * 1024;
    std::size_t inPos = 0, outPos = 0;
    while (inPos < data.size()) {
        // Only the last chunk can have a length that is not a multiple of 3, so '=' appears only
        // at the end. The NUL after each chunk is overwritten by the next one.
        std::size_t n = std::min(chunk, data.size() - inPos);
        int produced = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + outPos),
                                       data.data() + inPos, static_cast<int>(n));
        inPos += n;
        outPos += static_cast<std::size_t>(produced);
    }
    // Cuts off the spare byte: 5 input bytes reserve 9 characters and leave 8.
    out.resize(outPos);
    return out;
}

std::optional<Crypto::Bytes> Crypto::Base64Decode(std::string_view text) {
    if (text.empty()) return Bytes{};
    if (text.size() % 4 != 0 || text.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    std::size_t padding = 0;
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    // OpenSSL's decoder tolerates surrounding whitespace, so the characters are checked here
    // first. A misplaced '=' fails too: "====" counts 2 as padding and is refused at its first
    // character.
    for (std::size_t i = 0; i < text.size() - padding; ++i)
        if (!IsBase64Char(text[i])) return std::nullopt;

    // Sized for the padded length: "TWE=" decodes to 3 bytes, and its one '=' then cuts the result
    // to 2.
    Bytes out(text.size() / 4 * 3);
    int produced = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                   static_cast<int>(text.size()));
    if (produced < 0 || static_cast<std::size_t>(produced) != out.size()) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    out.resize(out.size() - padding);
    return out;
}

}  // namespace engine
