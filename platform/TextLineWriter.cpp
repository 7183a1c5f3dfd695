// Text files written line by line as they are made: the host's answer and
// the settings file.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Platform.h"

namespace platform {
namespace {

constexpr std::size_t kChunkUnits = std::size_t{1} << 16;
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// A file of fewer chunks is encoded on the caller's thread: a settings file
// or a small answer would wait longer for a thread than for its bytes.
constexpr long long kEncoderFrom = 4;
// The caller stays at most this many chunks ahead of the encoder.
constexpr std::size_t kChunksAhead = 8;

}  // namespace

struct TextLineWriter::Encoder {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::u16string> full;   // handed over, in file order
    std::vector<std::u16string> spare;  // encoded, for reuse
    bool ending = false;                // no chunk comes after those in full
    bool dropping = false;              // the chunks in full are not wanted
    std::thread thread;
};

TextLineWriter::TextLineWriter(ByteWriter& file, bool utf8WithMark) : file_(file), utf8WithMark_(utf8WithMark) {
    chunk_.reserve(kChunkUnits + 2);
    if (utf8WithMark_) bytes_ = kUtf8Mark;
}

TextLineWriter::~TextLineWriter() { StopEncoder(true); }

void TextLineWriter::Put(std::u16string_view line) {
    if (!chunk_.empty() && chunk_.size() + line.size() + 2 > kChunkUnits) HandChunk();
    chunk_ += line;
    chunk_ += u"\r\n";
    ++lineCount_;
}

void TextLineWriter::HandChunk() {
    if (!encoder_ && ++chunksHanded_ == kEncoderFrom) {
        auto encoder = std::make_unique<Encoder>();
        try {
            encoder->thread = std::thread([this, e = encoder.get()] {
                bool dropped = false;
                for (;;) {
                    std::u16string chunk;
                    {
                        std::unique_lock<std::mutex> lock(e->mutex);
                        e->changed.wait(lock, [e] { return !e->full.empty() || e->ending; });
                        dropped = e->dropping;
                        if (e->full.empty() || dropped) break;
                        chunk = std::move(e->full.front());
                        e->full.pop_front();
                    }
                    e->changed.notify_all();
                    try {
                        Encode(chunk);
                    } catch (const std::bad_alloc&) {
                        failed_ = true;
                    }
                    chunk.clear();
                    std::lock_guard<std::mutex> lock(e->mutex);
                    e->spare.push_back(std::move(chunk));
                }
                if (!dropped && !bytes_.empty()) WriteBytes();
            });
            encoder_ = std::move(encoder);
        } catch (const std::system_error&) {
        }
    }
    if (!encoder_) {
        Encode(chunk_);
        chunk_.clear();
        return;
    }
    std::u16string next;
    {
        std::unique_lock<std::mutex> lock(encoder_->mutex);
        encoder_->changed.wait(lock, [this] { return encoder_->full.size() < kChunksAhead; });
        encoder_->full.push_back(std::move(chunk_));
        if (!encoder_->spare.empty()) {
            next = std::move(encoder_->spare.back());
            encoder_->spare.pop_back();
        }
    }
    encoder_->changed.notify_all();
    chunk_ = std::move(next);
    chunk_.clear();
    chunk_.reserve(kChunkUnits + 2);
}

void TextLineWriter::Encode(const std::u16string& chunk) {
    if (utf8WithMark_) {
        AppendUtf8(chunk, bytes_);
    } else {
        AppendAnsi(chunk, bytes_);
    }
    if (bytes_.size() >= kPieceBytes) WriteBytes();
}

// After a failure the rest is still taken and dropped: the lines go on
// coming, and the caller learns of it at the end.
void TextLineWriter::WriteBytes() {
    if (!failed_ && !file_.Write(bytes_)) failed_ = true;
    bytes_.clear();
}

void TextLineWriter::StopEncoder(bool drop) {
    if (!encoder_) return;
    {
        std::lock_guard<std::mutex> lock(encoder_->mutex);
        encoder_->ending = true;
        encoder_->dropping = drop;
    }
    encoder_->changed.notify_all();
    encoder_->thread.join();
    encoder_.reset();
}

void TextLineWriter::Restart() {
    StopEncoder(true);
    chunksHanded_ = 0;
    chunk_.clear();
    bytes_.clear();
    lineCount_ = 0;
    if (!file_.Restart()) failed_ = true;
    if (utf8WithMark_) bytes_ = kUtf8Mark;
}

bool TextLineWriter::Finish() {
    if (encoder_) {
        if (!chunk_.empty()) HandChunk();
        StopEncoder(false);
        return !failed_;
    }
    if (!chunk_.empty()) {
        Encode(chunk_);
        chunk_.clear();
    }
    if (!bytes_.empty()) WriteBytes();
    return !failed_;
}
bool WriteTextFileLines(const std::u16string& path, const std::u16string* lines, std::size_t count,
                        bool utf8WithMark, Durability durability) {
    return ReplaceFileAtomicallyWith(path, [&](ByteWriter& file) {
        TextLineWriter writer(file, utf8WithMark);
        for (std::size_t k = 0; k < count; ++k) writer.Put(lines[k]);
        return writer.Finish();
    }, durability);
}

std::string TextFileLinesImage(const std::u16string* lines, std::size_t count, bool utf8WithMark) {
    struct InMemory final : ByteWriter {
        std::string bytes;
        bool Write(std::string_view piece) override {
            bytes += piece;
            return true;
        }
        bool Restart() override {
            bytes.clear();
            return true;
        }
    } image;
    TextLineWriter writer(image, utf8WithMark);
    for (std::size_t k = 0; k < count; ++k) writer.Put(lines[k]);
    writer.Finish();
    return image.bytes;
}

}  // namespace platform
