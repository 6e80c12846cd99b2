/*
 * Stores made clips as one binary block and reads them back only if the whole block checks out.
 * The layout is the magic, the build key, a clip count, then for each clip its name length, name,
 * channels, rate, sample count and raw floats, with a checksum of everything before it at the end.
 * Write() builds this in memory through Writer, and Read() walks it with Reader in the same order
 * and widths, so the two must change together.
 */
#include "engine/audio/ClipCache.h"

#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

constexpr char kMagic[8] = {'S', 'R', 'C', 'L', 'I', 'P', 'S', '1'};
constexpr std::uint32_t kMaxChannels = 2;

// Takes eight bytes at a time for speed and the rest singly: 20 bytes are two words and four
// single bytes. The size goes into the starting value, so length counts as well as content.
std::uint64_t Checksum(const unsigned char* data, std::size_t size) {
    std::uint64_t h = 0xcbf29ce484222325ull ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, data + i, 8);
        h = (h ^ w) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 29;
    }
    for (; i < size; ++i) h = (h ^ data[i]) * 0x100000001b3ull;
    return h;
}

// Values go out as their bytes in memory, so T must be a plain fixed-width type, and the file
// follows the byte order of the machine.
class Writer {
  public:
    template <class T>
    void Put(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        out.insert(out.end(), b, b + n);
    }
    std::vector<unsigned char> out;
};

// A request for more than is left copies nothing and does not move the position. The data is not
// owned and must outlive the reader.
class Reader {
  public:
    Reader(const unsigned char* data, std::size_t size) : p_(data), left_(size) {}
    template <class T>
    bool Get(T& v) {
        return Bytes(&v, sizeof v);
    }
    bool Bytes(void* dst, std::size_t n) {
        if (n > left_) return false;
        std::memcpy(dst, p_, n);
        p_ += n;
        left_ -= n;
        return true;
    }
    std::size_t left() const { return left_; }

  private:
    const unsigned char* p_;
    std::size_t left_;
};

}  // namespace

std::optional<std::vector<ClipData>> ClipCache::Read(const std::filesystem::path& file,
                                                     std::uint64_t buildKey, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "no cache file " + file.string();
        return std::nullopt;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // At least 24 bytes are needed (magic, key, checksum), which also keeps the size subtractions
    // below from wrapping round.
    if (bytes.size() < sizeof kMagic + sizeof(std::uint64_t) * 2 ||
        std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        why = file.string() + " is not a clip cache";
        return std::nullopt;
    }
    const std::size_t body = bytes.size() - sizeof(std::uint64_t);
    std::uint64_t stored;
    std::memcpy(&stored, bytes.data() + body, sizeof stored);
    if (stored != Checksum(bytes.data(), body)) {
        why = file.string() + " is damaged (checksum)";
        return std::nullopt;
    }
    Reader r(bytes.data() + sizeof kMagic, body - sizeof kMagic);
    std::uint64_t key = 0;
    std::uint32_t count = 0;
    if (!r.Get(key) || key != buildKey) {
        why = file.string() + " was made by another build";
        return std::nullopt;
    }
    std::vector<ClipData> clips;
    bool ok = r.Get(count);
    for (std::uint32_t i = 0; ok && i < count; ++i) {
        ClipData c;
        std::uint32_t nameLength = 0, channels = 0, rate = 0;
        std::uint64_t samples = 0;
        // The length is held against the bytes left before resizing, so a wrong number cannot ask
        // for a huge allocation.
        ok = r.Get(nameLength) && nameLength <= r.left();
        if (ok) {
            c.name.resize(nameLength);
            ok = r.Bytes(c.name.data(), nameLength);
        }
        // Dividing the bytes left avoids the overflow that samples * sizeof(float) could have: 40
        // bytes left allow at most 10 samples.
        ok = ok && r.Get(channels) && r.Get(rate) && r.Get(samples) && channels >= 1 &&
             channels <= kMaxChannels && rate > 0 && samples <= r.left() / sizeof(float);
        if (ok) {
            c.channels = static_cast<int>(channels);
            c.sampleRate = static_cast<int>(rate);
            c.samples.resize(samples);
            ok = r.Bytes(c.samples.data(), samples * sizeof(float));
        }
        if (ok) clips.push_back(std::move(c));
    }
    // Bytes left over after the last clip are refused too, as the count then disagrees with the
    // contents.
    if (!ok || r.left() != 0) {
        why = file.string() + " is damaged (its clips do not add up)";
        return std::nullopt;
    }
    return clips;
}

bool ClipCache::Write(const std::filesystem::path& file, std::uint64_t buildKey,
                      const std::vector<ClipData>& clips, std::string& why) {
    Writer w;
    w.Bytes(kMagic, sizeof kMagic);
    w.Put(buildKey);
    w.Put(static_cast<std::uint32_t>(clips.size()));
    for (const ClipData& c : clips) {
        w.Put(static_cast<std::uint32_t>(c.name.size()));
        w.Bytes(c.name.data(), c.name.size());
        w.Put(static_cast<std::uint32_t>(c.channels));
        w.Put(static_cast<std::uint32_t>(c.sampleRate));
        w.Put(static_cast<std::uint64_t>(c.samples.size()));
        w.Bytes(c.samples.data(), c.samples.size() * sizeof(float));
    }
    // The checksum is computed before Put() appends it, so it does not cover itself.
    w.Put(Checksum(w.out.data(), w.out.size()));

    std::error_code ec;
    // The error is not looked at here: if the folder could not be made, opening the temporary file
    // fails and is reported below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp = file;
    // The temporary file sits beside the final one, so the rename stays within one folder.
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(w.out.data()), static_cast<std::streamsize>(w.out.size()));
        // A failed open or write leaves the stream in a failed state, so this one test catches
        // those as well as the flush. The block then closes the file before it is renamed.
        if (!out.flush()) {
            why = "cannot write " + temp.string();
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // The message is put together before remove(), which overwrites ec.
        why = "cannot put " + file.string() + " in place: " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
