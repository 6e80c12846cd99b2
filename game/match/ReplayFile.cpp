/*
 * Turns a Replay into one byte string and back, and stores that string on disk. Encode and Decode
 * go through the same fields in the same order, one with Writer and one with Reader, so a change
 * to either needs its twin in the other. Decode settles magic, size and format first, then parses
 * under bounds, and picks its message only once the parse and the checksum are both known. Save
 * and Load put the file handling around these two.
 */
#include "game/match/ReplayFile.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/DataFile.h"

namespace MyGame::Replays {
namespace {

constexpr char kMagic[4] = {'S', 'R', 'R', 'P'};
// Decode accepts this number alone, so raise it whenever the byte layout changes.
constexpr uint16_t kFormat = 1;
constexpr size_t kMaxBuildChars = 200;
constexpr uint32_t kGeneratorNumbers = 624;
constexpr int kMaxLevel = 100000;  // any index or level beyond this is not a real match

// Each byte is taken as unsigned: a signed char from 0x80 up would be sign-extended and give
// another hash.
uint64_t Fnv(std::string_view bytes) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Numbers are split by shifts, low byte first, so the bytes do not depend on the machine's own
// order: U16 of 0x1234 appends 34 12.
class Writer {
  public:
    void U8(uint32_t v) { out.push_back(static_cast<char>(v & 0xff)); }
    void U16(uint32_t v) {
        U8(v);
        U8(v >> 8);
    }
    void U32(uint32_t v) {
        U16(v);
        U16(v >> 16);
    }
    void U64(uint64_t v) {
        U32(static_cast<uint32_t>(v));
        U32(static_cast<uint32_t>(v >> 32));
    }
    // Copies the bit pattern rather than a rounded text form, so the float read back is exactly
    // the one written.
    void F32(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        U32(bits);
    }
    // Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes AC
    // 02. Small numbers take one byte, the largest five.
    void Varint(uint32_t v) {
        while (v >= 0x80) {
            U8((v & 0x7f) | 0x80);
            v >>= 7;
        }
        U8(v);
    }
    void Text(std::string_view s) {
        Varint(static_cast<uint32_t>(s.size()));
        out.append(s);
    }
    std::string out;
};

// Every read checks what is left; after the first failure every read fails and yields 0.
class Reader {
  public:
    // Keeps only a view, so the bytes must outlive the Reader.
    explicit Reader(std::string_view b) : bytes(b) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return pos == bytes.size(); }
    uint32_t U8() {
        if (!ok_ || pos >= bytes.size()) return Fail();
        return static_cast<unsigned char>(bytes[pos++]);
    }
    uint32_t U16() {
        // The low half needs its own statement: the operands of | have no fixed order of
        // evaluation, so two reads in one expression could swap.
        uint32_t a = U8();
        return a | U8() << 8;
    }
    uint32_t U32() {
        uint32_t a = U16();
        return a | U16() << 16;
    }
    uint64_t U64() {
        uint64_t a = U32();
        return a | static_cast<uint64_t>(U32()) << 32;
    }
    float F32() {
        uint32_t bits = U32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    uint32_t Varint() {
        uint32_t v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const uint32_t b = U8();
            // The fifth byte lands at bit 28, where only four bits still fit; a larger value would
            // overflow or ask for a sixth byte.
            if (shift == 28 && b > 0x0f) return Fail();
            // One way to write a number: a last byte of 0 after others is a longer spelling.
            if (shift > 0 && b == 0) return Fail();
            v |= (b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        return Fail();
    }
    std::string Text(size_t maxChars) {
        const uint32_t n = Varint();
        // pos never passes the end, so the subtraction cannot wrap; adding n to pos instead could
        // overflow.
        if (!ok_ || n > maxChars || n > bytes.size() - pos) {
            Fail();
            return {};
        }
        std::string s(bytes.substr(pos, n));
        pos += n;
        return s;
    }

  private:
    uint32_t Fail() {
        ok_ = false;
        return 0;
    }
    std::string_view bytes;
    size_t pos = 0;
    bool ok_ = true;
};

// The numbers must not be negative: -1 would be written as 4294967295, which ReadSettings refuses.
void WriteSettings(Writer& w, const MatchSettings& s) {
    for (int v : {s.mode, s.level, s.skin1, s.skin2, s.weapon1, s.weapon2, s.aiLevel, s.botLevel1,
                  s.botLevel2, s.assistLevel, s.maxFrames})
        w.Varint(static_cast<uint32_t>(v));
    w.U8((s.randomAiLevel ? 1 : 0) | (s.twoPlayers ? 2 : 0));
}

bool ReadSettings(Reader& r, MatchSettings& s) {
    // The order must match the list in WriteSettings, as nothing in the file names a field.
    int* fields[] = {&s.mode,    &s.level,     &s.skin1,     &s.skin2,       &s.weapon1,  &s.weapon2,
                     &s.aiLevel, &s.botLevel1, &s.botLevel2, &s.assistLevel, &s.maxFrames};
    for (int* f : fields) {
        const uint32_t v = r.Varint();
        // Compared while still unsigned, so the cast below cannot produce a negative number. A
        // failed read gives 0 and passes here; the r.ok() at the end catches it.
        if (v > static_cast<uint32_t>(f == &s.maxFrames ? INT32_MAX : kMaxLevel)) return false;
        *f = static_cast<int>(v);
    }
    const uint32_t flags = r.U8();
    if (flags > 3) return false;
    s.randomAiLevel = flags & 1;
    s.twoPlayers = flags & 2;
    return r.ok() && s.mode <= 4;
}

}  // namespace

// Events must be in frame order, because each stores its distance from the one before: frames 10,
// 10, 25 are written as 10, 0, 15. A step back would wrap to a huge number.
std::string Encode(const Replay& replay) {
    Writer w;
    w.out.append(kMagic, sizeof kMagic);
    w.U16(kFormat);
    const Header& h = replay.header;
    w.Text(h.build.substr(0, kMaxBuildChars));
    w.U64(h.contentHash);
    w.U32(h.seed);
    w.Varint(h.startFrame);
    w.Varint(static_cast<uint32_t>(h.generator.size()));
    for (uint32_t v : h.generator) w.Varint(v);
    WriteSettings(w, h.settings);
    w.Varint(h.frames);
    w.Varint(static_cast<uint32_t>(replay.events.size()));
    uint32_t last = 0;
    for (const Event& e : replay.events) {
        w.Varint(e.frame - last);
        last = e.frame;
        w.U8(static_cast<uint8_t>(e.kind));
        // No length is stored with an event, so Decode must read exactly these bytes for each kind
        // or lose its place in all that follow.
        switch (e.kind) {
            case EventKind::Axes:
                w.U8(e.slot);
                w.F32(e.horizontal);
                w.F32(e.vertical);
                break;
            case EventKind::SuperHit:
            case EventKind::Booster:
                w.U8(e.slot);
                break;
            case EventKind::Pause:
            case EventKind::Unpause:
                w.U8(e.phase);
                break;
            case EventKind::TimeScale:
                w.F32(e.scale);
                break;
        }
    }
    // Fnv runs over the whole output, magic included, before U64 appends to it.
    w.U64(Fnv(w.out));
    // w.out is a member, not a local variable, so without the move it would be copied.
    return std::move(w.out);
}

std::optional<Replay> Decode(std::string_view bytes, std::string& error) {
    // The size is tested first so that memcmp has four bytes to read.
    if (bytes.size() < sizeof kMagic + 2 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a replay file";
        return std::nullopt;
    }
    if (bytes.size() > kMaxFileBytes) {
        error = "the replay is larger than any match makes";
        return std::nullopt;
    }
    Reader r(bytes.substr(sizeof kMagic));
    // Read before anything else is parsed, so a file of another format is named as such and not
    // judged by this layout.
    const uint32_t format = r.U16();
    if (format != kFormat) {
        error = "the replay is of another format (" + std::to_string(format) + ")";
        return std::nullopt;
    }
    // Four bytes of magic, two of format and eight of checksum: at least 14, or the cuts below
    // would overlap.
    if (bytes.size() < sizeof kMagic + 2 + 8) {
        error = "the replay file is cut short";
        return std::nullopt;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    Reader tail(bytes.substr(bytes.size() - 8));
    // Worked out now but reported later, since it also chooses the wording when parsing fails.
    const bool intact = tail.U64() == Fnv(body);

    Replay replay;
    Header& h = replay.header;
    Reader in(body.substr(sizeof kMagic + 2));
    h.build = in.Text(kMaxBuildChars);
    h.contentHash = in.U64();
    h.seed = in.U32();
    h.startFrame = in.Varint();
    const uint32_t numbers = in.Varint();
    // Bounding the count keeps the loop below short whatever the file claims; the start frame must
    // fit an int.
    bool generatorOk = numbers >= kGeneratorNumbers && numbers <= kGeneratorNumbers + 1 &&
                       h.startFrame <= static_cast<uint32_t>(INT32_MAX);
    for (uint32_t i = 0; generatorOk && i < numbers && in.ok(); ++i) h.generator.push_back(in.Varint());
    const bool settingsOk = generatorOk && ReadSettings(in, h.settings);
    h.frames = in.Varint();
    const uint32_t count = in.Varint();
    // Every event takes at least two bytes: a count beyond that is a lie, not an allocation.
    bool eventsOk = in.ok() && settingsOk && count <= body.size() / 2;
    if (eventsOk) replay.events.reserve(count);
    uint32_t frame = 0;
    for (uint32_t i = 0; eventsOk && i < count; ++i) {
        Event e;
        const uint32_t delta = in.Varint();
        // frame never exceeds h.frames, so this cannot wrap. With 100 frames and frame at 90, a
        // delta of 10 passes and 11 is refused.
        if (delta > h.frames - frame) {
            eventsOk = false;
            break;
        }
        frame += delta;
        e.frame = frame;
        const uint32_t kind = in.U8();
        // The enum has a fixed byte type, so any byte may be cast to it; unknown kinds fall to the
        // default case.
        e.kind = static_cast<EventKind>(kind);
        switch (e.kind) {
            case EventKind::Axes:
                e.slot = static_cast<uint8_t>(in.U8());
                e.horizontal = in.F32();
                e.vertical = in.F32();
                // A fighter's axes are finite and within the unit square.
                eventsOk = e.slot < 2 && std::fabs(e.horizontal) <= 1 && std::fabs(e.vertical) <= 1;
                break;
            case EventKind::SuperHit:
                e.slot = static_cast<uint8_t>(in.U8());
                eventsOk = e.slot < 2;
                break;
            case EventKind::Booster:
                e.slot = static_cast<uint8_t>(in.U8());
                eventsOk = e.slot < 3;
                break;
            case EventKind::Pause:
            case EventKind::Unpause:
                e.phase = static_cast<uint8_t>(in.U8());
                eventsOk = e.phase < 2;
                break;
            case EventKind::TimeScale:
                e.scale = in.F32();
                eventsOk = e.scale >= 0 && e.scale <= 100;  // also false for NaN
                break;
            default:
                eventsOk = false;
        }
        // A failed read yields 0, which can pass the range checks above, so the Reader is asked
        // before the event is kept.
        eventsOk = eventsOk && in.ok();
        if (eventsOk) replay.events.push_back(e);
    }
    // Leftover bytes count only when the events were accepted, because a refused event stops the
    // loop early with bytes still unread.
    if (!in.ok() || (eventsOk && !in.atEnd())) {
        error =
            intact ? "the replay file does not hold what it says" : "the replay file is cut short or damaged";
        return std::nullopt;
    }
    if (!intact) {
        error = "the replay file is damaged (its checksum does not match)";
        return std::nullopt;
    }
    if (!eventsOk) {
        error = "the replay file holds an event no match makes";
        return std::nullopt;
    }
    return replay;
}

std::optional<Replay> Load(const std::string& path, std::string& error) {
    auto text = engine::DataFile::ReadText(path, error, kMaxFileBytes);
    if (!text) return std::nullopt;
    return Decode(*text, error);
}

bool Save(const std::string& path, const Replay& replay, std::string& error) {
    const std::string bytes = Encode(replay);
    // Beside the target, so the rename stays within one folder. Until it succeeds, an older file
    // at path is left as it was.
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test because the last buffered bytes may only be written now; the
        // destructor would hide a failure. A failed open shows up in the same test.
        out.close();
        if (!out) {
            error = "cannot write " + temp;
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // The message is built before remove, which overwrites ec.
        error = "cannot write " + path + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace MyGame::Replays
