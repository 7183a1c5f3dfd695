// Text files written line by line as they are made: the host's answer and
// the settings file.
#include "platform/Platform.h"

#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace platform {
namespace {

constexpr std::size_t kChunkUnits = std::size_t{1} << 16;
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// A chunk waits beside the one being encoded, so that the encoder never
// waits for the next one to be filled.
constexpr int kHandedMost = 2;

}  // namespace

// Encoding and writing. The thread starts with the first full chunk: a
// small file is encoded on the writer's own thread at its end.
struct TextLineWriter::Converter {
    ByteWriter& file;
    const bool utf8WithMark;
    std::string bytes;  // encoded, not yet written
    bool failed = false;

    std::thread worker;
    bool noThread = false;  // none could be started
    std::mutex mutex;
    std::condition_variable changed;
    std::u16string handed[kHandedMost];
    int firstHanded = 0;  // under the mutex
    int handedCount = 0;  // under the mutex
    bool closing = false;

    Converter(ByteWriter& f, bool utf8) : file(f), utf8WithMark(utf8) { Begin(); }

    void Begin() {
        bytes.clear();
        if (utf8WithMark) bytes = kUtf8Mark;
    }

    void Encode(std::u16string_view text) {
        try {
            // Room for the worst case of a chunk, reserved once: the encoders
            // then never grow the buffer.
            if (bytes.capacity() < kPieceBytes + 3 * 2 * kChunkUnits) bytes.reserve(kPieceBytes + 3 * 2 * kChunkUnits);
            if (utf8WithMark) {
                AppendUtf8(text, bytes);
            } else {
                AppendAnsi(text, bytes);
            }
        } catch (const std::bad_alloc&) {
            failed = true;
        }
        if (bytes.size() >= kPieceBytes) WriteBytes();
    }

    // After a failure the rest is still taken and dropped: the lines go on
    // coming, and the caller learns of it at the end.
    void WriteBytes() {
        if (!failed && !file.Write(bytes)) failed = true;
        bytes.clear();
    }

    // Takes a full chunk and leaves an empty one, with room, in its place.
    void Hand(std::u16string& chunk) {
        if (!worker.joinable() && !noThread) {
            try {
                worker = std::thread([this] { Work(); });
            } catch (const std::system_error&) {
                noThread = true;
            }
        }
        if (noThread) {
            Encode(chunk);
            chunk.clear();
            return;
        }
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return handedCount < kHandedMost; });
        handed[(firstHanded + handedCount) % kHandedMost].swap(chunk);
        ++handedCount;
        changed.notify_all();
    }

    void Work() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return handedCount > 0 || closing; });
            if (handedCount == 0) return;
            std::u16string& current = handed[firstHanded];
            lock.unlock();
            Encode(current);
            current.clear();
            lock.lock();
            firstHanded = (firstHanded + 1) % kHandedMost;
            --handedCount;
            changed.notify_all();
        }
    }

    // Waits until every chunk handed over is encoded.
    void Drain() {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return handedCount == 0; });
    }

    // Encodes what was handed over and ends the thread.
    void Stop() {
        if (!worker.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            closing = true;
        }
        changed.notify_all();
        worker.join();
    }
};

TextLineWriter::TextLineWriter(ByteWriter& file, bool utf8WithMark)
    : converter_(std::make_unique<Converter>(file, utf8WithMark)) {
    chunk_.reserve(kChunkUnits + 2);
}

TextLineWriter::~TextLineWriter() { converter_->Stop(); }

void TextLineWriter::Put(std::u16string_view line) {
    if (!chunk_.empty() && chunk_.size() + line.size() + 2 > kChunkUnits) converter_->Hand(chunk_);
    chunk_ += line;
    chunk_ += u"\r\n";
    ++lineCount_;
}

void TextLineWriter::Restart() {
    converter_->Drain();
    chunk_.clear();
    lineCount_ = 0;
    converter_->Begin();
    if (!converter_->file.Restart()) converter_->failed = true;
}

bool TextLineWriter::Finish() {
    converter_->Stop();
    if (!chunk_.empty()) converter_->Encode(chunk_);
    chunk_.clear();
    if (!converter_->bytes.empty()) converter_->WriteBytes();
    return !converter_->failed;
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
