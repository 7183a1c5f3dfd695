// Text files written line by line as they are made: the host's answer and
// the settings file.
#include "platform/Platform.h"

#include <string>
#include <utility>

namespace platform {
namespace {

constexpr std::size_t kChunkUnits = std::size_t{1} << 16;
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

}  // namespace

TextLineWriter::TextLineWriter(ByteWriter& file, bool utf8WithMark)
    : file_(file), utf8WithMark_(utf8WithMark), beginsFile_(true) {
    chunk_.reserve(kChunkUnits + 2);
    if (utf8WithMark_) bytes_ = kUtf8Mark;
}

TextLineWriter::TextLineWriter(ByteWriter& file, const TextLineWriter& earlier)
    : file_(file), utf8WithMark_(earlier.utf8WithMark_), beginsFile_(false) {
    chunk_.reserve(kChunkUnits + 2);
}

void TextLineWriter::Put(std::u16string_view line) {
    if (!chunk_.empty() && chunk_.size() + line.size() + 2 > kChunkUnits) EncodeChunk();
    chunk_ += line;
    chunk_ += u"\r\n";
    ++lineCount_;
}

void TextLineWriter::EncodeChunk() {
    if (utf8WithMark_) {
        AppendUtf8(chunk_, bytes_);
    } else {
        AppendAnsi(chunk_, bytes_);
    }
    chunk_.clear();
    if (bytes_.size() >= kPieceBytes) WriteBytes();
}

// After a failure the rest is still taken and dropped: the lines go on
// coming, and the caller learns of it at the end.
void TextLineWriter::WriteBytes() {
    if (failed_) {
        bytes_.clear();
    } else if (!file_.WriteAndEmpty(bytes_)) {
        failed_ = true;
    }
}

void TextLineWriter::PutEncoded(std::string_view bytes, long long lines) {
    if (!chunk_.empty()) EncodeChunk();
    if (!bytes_.empty()) WriteBytes();
    if (!failed_ && !file_.Write(bytes)) failed_ = true;
    lineCount_ += lines;
}

void TextLineWriter::Restart() {
    chunk_.clear();
    bytes_.clear();
    lineCount_ = 0;
    if (!file_.Restart()) failed_ = true;
    if (utf8WithMark_ && beginsFile_) bytes_ = kUtf8Mark;
}

bool TextLineWriter::Finish() {
    if (!chunk_.empty()) EncodeChunk();
    if (!bytes_.empty()) WriteBytes();
    return !failed_;
}

// How many parts past the first one not passed on a maker may end before
// it waits: enough that neither thread waits on the other's short spells,
// few enough that the parts held stay in the same storage.
constexpr int kMostAhead = 4;

LinesInParts::LinesInParts(TextLineWriter& file, int partCount)
    : file_(file), parts_(static_cast<std::size_t>(partCount > 0 ? partCount : 0)) {}

bool LinesInParts::Maker::Sink::Write(std::string_view piece) {
    bytes += piece;
    return true;
}

// A part's bytes are mostly taken whole, as the writer encoded them.
bool LinesInParts::Maker::Sink::WriteAndEmpty(std::string& piece) {
    if (bytes.empty()) {
        bytes.swap(piece);
    } else {
        bytes += piece;
    }
    piece.clear();
    return true;
}

bool LinesInParts::Maker::Sink::Restart() {
    bytes.clear();
    return true;
}

TextLineWriter& LinesInParts::Maker::Begin(int k) {
    part_ = k;
    if (lines_) {
        lines_->Restart();
    } else {
        lines_.emplace(sink_, parts_.file_);
    }
    return *lines_;
}

// The parts are passed on by a maker that waits, if there is one: the
// other thread then goes on making parts while the file is written.
void LinesInParts::Maker::End() {
    lines_->Finish();
    std::unique_lock<std::mutex> lock(parts_.mutex_);
    Part& part = parts_.parts_.at(static_cast<std::size_t>(part_));
    part.bytes.swap(sink_.bytes);
    part.lines = lines_->LineCount();
    part.ended = true;
    if (!parts_.spare_.empty()) {
        sink_.bytes.swap(parts_.spare_.back());
        parts_.spare_.pop_back();
    }
    if (parts_.waiting_ > 0) {
        parts_.changed_.notify_all();
    } else {
        parts_.PassOn(lock);
    }
    const int k = part_;
    ++parts_.waiting_;
    while (!parts_.abandoned_ && k - parts_.next_ >= kMostAhead) {
        parts_.changed_.wait(lock);
        parts_.PassOn(lock);
    }
    --parts_.waiting_;
}

void LinesInParts::PassOn(std::unique_lock<std::mutex>& lock) {
    if (passing_) return;
    passing_ = true;
    while (!abandoned_ && next_ < static_cast<int>(parts_.size()) && parts_[static_cast<std::size_t>(next_)].ended) {
        Part& part = parts_[static_cast<std::size_t>(next_)];
        std::string bytes;
        bytes.swap(part.bytes);
        const long long lines = part.lines;
        lock.unlock();
        file_.PutEncoded(bytes, lines);
        bytes.clear();
        lock.lock();
        spare_.push_back(std::move(bytes));
        ++next_;
        changed_.notify_all();
    }
    passing_ = false;
}

void LinesInParts::Abandon() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        abandoned_ = true;
    }
    changed_.notify_all();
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
