#pragma once
// Encryption of the stored player record: AES-256-CBC with PKCS#7 padding under a key derived
// from a pass phrase (SHA-1, two iterations, extended past 20 bytes by counter blocks), fixed
// salt and IV, Base64 text. The salt and IV are part of the stored format: changing them makes
// every existing record unreadable, as changing the pass phrase does.
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Crypto.h"

namespace MyGame {

class SaveCipher {
  public:
    static constexpr std::string_view Salt = "9QVOLT52mwr$k";
    static constexpr std::string_view InitVector = "H&ej&QUARTZK4W3d";
    static constexpr int Iterations = 2;

    static engine::Crypto::AesKey DeriveKey(std::string_view passPhrase);

    // The empty text stays empty.
    static std::string Encrypt(std::string_view text, std::string_view passPhrase);
    // The empty text stays empty; none when the text is not Base64 or the padding does not check
    // out (a wrong pass phrase, usually). The bytes are meant as UTF-8; the JSON reader checks.
    static std::optional<std::string> Decrypt(std::string_view stored, std::string_view passPhrase);
};

}  // namespace MyGame
