/*
 * Checks hashing, AES-CBC and Base64 against fixed expected text, with hex as the common form:
 * FromHex and ArrayFromHex turn literals into bytes, and Hex turns results back into lowercase
 * text so that a mismatch prints readably. The AES tests share one constant key and IV and alter
 * only local copies, so they don't depend on run order. Calls that can fail return an optional,
 * which the tests check before they read the value. Round trips go through both directions, while
 * rejection tests expect an empty optional.
 */
#include "engine/platform/Crypto.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Each byte becomes two lowercase digits, high half first: 0xda gives 13 and 10, hence "da".
// Expected strings in the tests must therefore be lowercase as well.
std::string Hex(std::span<const std::uint8_t> bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

// Reads two digits at a time, so "6bc1" gives 107 and 193. The bound i + 1 < size stops before a
// lone last digit, which is ignored, and std::stoi throws if a pair doesn't start with a hex
// digit.
Crypto::Bytes FromHex(std::string_view hex) {
    Crypto::Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

// The text must decode to at most N bytes, because the copy is bounded by the input and not by the
// array. Shorter input leaves zeros at the end.
template <std::size_t N>
std::array<std::uint8_t, N> ArrayFromHex(std::string_view hex) {
    auto bytes = FromHex(hex);
    std::array<std::uint8_t, N> out{};
    std::copy(bytes.begin(), bytes.end(), out.begin());
    return out;
}

// Key and IV of the NIST SP 800-38A CBC-AES256 example.
const auto kKey = ArrayFromHex<32>("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const auto kIv = ArrayFromHex<16>("000102030405060708090a0b0c0d0e0f");

TEST(Crypto, Sha1MatchesKnownAnswers) {
    struct Case {
        std::string input, digest;
    };
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    // Only the first 20 characters go into the failure message, since one input is a million
    // characters long.
    for (const auto& c : cases) EXPECT_EQ(Hex(Crypto::Sha1(c.input)), c.digest) << c.input.substr(0, 20);
}

TEST(Crypto, AesCbcMatchesNistBlockWithoutPadding) {
    // The first NIST block is reproduced exactly; PKCS#7 then adds one full padding block.
    auto plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
    auto cipher = Crypto::AesCbcEncrypt(plain, kKey, kIv);
    ASSERT_TRUE(cipher.has_value());
    // 16 bytes of plain text fill the block, so padding adds 16 more and the size is 32. Only the
    // first half is compared with the published block.
    ASSERT_EQ(cipher->size(), 32u);
    EXPECT_EQ(Hex(std::span(*cipher).first(16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
}

// The three inputs cover the padding cases: 0 bytes become one block of padding, 12 bytes get 4
// more to make 16, and 16 bytes grow to 32.
TEST(Crypto, AesCbcWithPaddingMatchesOpensslCliAndRoundTrips) {
    // Expected values from: printf '<text>' | openssl enc -aes-256-cbc -K <key> -iv <iv> | xxd -p
    struct Case {
        std::string plain, cipherHex;
    };
    const Case cases[] = {
        {"", "7e9248e5d829ca7593f0c549db2f5b8c"},
        {"hello, world", "96ee7628a47775334f896663d83f9e98"},
        {"0123456789abcdef", "af7982f678f498be053f0ec06bc547caf81dab9022f1009991cdf5a02a864a5d"},
    };
    for (const auto& c : cases) {
        auto cipher = Crypto::AesCbcEncrypt(Crypto::AsBytes(c.plain), kKey, kIv);
        ASSERT_TRUE(cipher.has_value());
        EXPECT_EQ(Hex(*cipher), c.cipherHex) << c.plain;
        auto plain = Crypto::AesCbcDecrypt(*cipher, kKey, kIv);
        ASSERT_TRUE(plain.has_value()) << c.plain;
        EXPECT_EQ(std::string(plain->begin(), plain->end()), c.plain);
    }
}

// The cipher text is the one for "hello, world" from the test above. It is tried empty, one byte
// short (15) and one byte long (17), none of which is a usable number of 16-byte blocks.
TEST(Crypto, AesCbcDecryptRejectsBadSizeAndBadPadding) {
    auto good = FromHex("96ee7628a47775334f896663d83f9e98");
    EXPECT_FALSE(Crypto::AesCbcDecrypt({}, kKey, kIv).has_value());
    EXPECT_FALSE(Crypto::AesCbcDecrypt(std::span(good).first(15), kKey, kIv).has_value());
    Crypto::Bytes longer = good;
    longer.push_back(0);
    EXPECT_FALSE(Crypto::AesCbcDecrypt(longer, kKey, kIv).has_value());

    // Flipping the IV's last byte flips the last plain byte, which is the padding length 4.
    auto badIv = kIv;
    // In CBC the IV is XORed into the first decrypted block, so the padding byte becomes 0x04 ^
    // 0x40 = 0x44. That is 68, more than the block size of 16, so the padding can't be valid.
    badIv[15] ^= 0x40;
    EXPECT_FALSE(Crypto::AesCbcDecrypt(good, kKey, badIv).has_value());
}

TEST(Crypto, AesCbcDecryptWithWrongKeyDoesNotReturnThePlainText) {
    std::string text = "{\"DataVersion\":3,\"Sound\":true}";
    auto cipher = Crypto::AesCbcEncrypt(Crypto::AsBytes(text), kKey, kIv);
    ASSERT_TRUE(cipher.has_value());
    auto otherKey = kKey;
    // One changed key bit is enough to scramble the decrypted blocks.
    otherKey[0] ^= 1;
    auto plain = Crypto::AesCbcDecrypt(*cipher, otherKey, kIv);
    // Usually a padding failure; in the rare case the padding happens to check out it is still not our text.
    if (plain) {
        EXPECT_NE(std::string(plain->begin(), plain->end()), text);
    }
}

// The inputs grow from 0 to 6 bytes and so pass twice through the three endings: no padding, "=="
// and "=".
TEST(Crypto, Base64MatchesRfc4648Vectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Crypto::Base64Encode(Crypto::AsBytes(plain)), encoded);
        auto decoded = Crypto::Base64Decode(encoded);
        ASSERT_TRUE(decoded.has_value()) << encoded;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
}

TEST(Crypto, Base64RoundTripsAllByteValuesWithoutLineBreaks) {
    Crypto::Bytes all(3000);
    // 7 is odd, so i * 7 cut to 8 bits takes all 256 values in any 256 consecutive steps. 3000
    // bytes are 1000 groups of three, which gives exactly 4000 characters without padding.
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i * 7);
    std::string text = Crypto::Base64Encode(all);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.size(), 4000u);
    EXPECT_EQ(Crypto::Base64Decode(text), all);
}

// The bad texts cover missing padding, foreign characters including a space and a line feed, and
// padding in the wrong place. "Zm9v====" and "Zg==Zg==" have a length divisible by four, so a
// length check alone would let them pass.
TEST(Crypto, Base64DecodeRejectsInvalidText) {
    for (const char* bad :
         {"Zg=", "Zm9", "Zm9v!", "Zm 9v", "Zm9v\n", "=Zm9", "Zg==Zg==", "Z===", "Zm=v", "Zm9v===="})
        EXPECT_FALSE(Crypto::Base64Decode(bad).has_value()) << bad;
}

}  // namespace
}  // namespace engine
