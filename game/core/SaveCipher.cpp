/*
 * Turns save text into Base64 AES ciphertext and back. Encrypt and Decrypt each rebuild the key
 * from the pass phrase through DeriveKey and share one fixed IV, so a record reads back only with
 * the phrase and constants it was written with. Failure shows as an empty string from Encrypt and
 * as nullopt from Decrypt.
 */
#include "game/core/SaveCipher.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace MyGame {

using engine::Crypto;

namespace {

Crypto::Sha1Digest Sha1Of(const std::vector<uint8_t>& bytes) {
    return Crypto::Sha1(bytes);
}

Crypto::AesIv IvBytes() {
    Crypto::AesIv iv{};
    std::memcpy(iv.data(), SaveCipher::InitVector.data(), iv.size());
    return iv;
}

}  // namespace

Crypto::AesKey SaveCipher::DeriveKey(std::string_view passPhrase) {
    std::vector<uint8_t> seed(passPhrase.begin(), passPhrase.end());
    seed.insert(seed.end(), Salt.begin(), Salt.end());
    Crypto::Sha1Digest base = Sha1Of(seed);
    // The seed hash above and block 0's hash below count as two rounds, so with Iterations at 2
    // this body does not run.
    for (int i = 2; i < Iterations; ++i) base = Crypto::Sha1(base);

    Crypto::AesKey key{};
    size_t filled = 0;
    // A SHA-1 digest has 20 bytes, the AES-256 key 32: block 0 hashes base alone and fills 20,
    // block 1 hashes "1" followed by base and gives its first 12.
    for (int block = 0; filled < key.size() && block < 1000; ++block) {
        std::vector<uint8_t> input;
        if (block > 0) {
            std::string digits = std::to_string(block);
            input.assign(digits.begin(), digits.end());
        }
        input.insert(input.end(), base.begin(), base.end());
        Crypto::Sha1Digest out = Sha1Of(input);
        size_t take = std::min(out.size(), key.size() - filled);
        std::copy_n(out.begin(), take, key.begin() + static_cast<std::ptrdiff_t>(filled));
        filled += take;
    }
    return key;
}

std::string SaveCipher::Encrypt(std::string_view text, std::string_view passPhrase) {
    if (text.empty()) return {};
    auto cipher = Crypto::AesCbcEncrypt(Crypto::AsBytes(text), DeriveKey(passPhrase), IvBytes());
    return cipher ? Crypto::Base64Encode(*cipher) : std::string{};
}

std::optional<std::string> SaveCipher::Decrypt(std::string_view stored, std::string_view passPhrase) {
    if (stored.empty()) return std::string{};
    auto cipher = Crypto::Base64Decode(stored);
    if (!cipher) return std::nullopt;
    auto plain = Crypto::AesCbcDecrypt(*cipher, DeriveKey(passPhrase), IvBytes());
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

}  // namespace MyGame
