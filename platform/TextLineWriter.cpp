// Text files written line by line as they are made: the host's answer and
// the settings file.
#include "platform/Platform.h"

#include <utility>

namespace platform {
namespace {

constexpr std::size_t kChunkUnits = std::size_t{1} << 16;
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

}  // namespace

TextLineWriter::TextLineWriter(ByteWriter& file, bool utf8WithMark) : file_(file), utf8WithMark_(utf8WithMark) {
    chunk_.reserve(kChunkUnits + 2);
    if (utf8WithMark_) bytes_ = kUtf8Mark;
}

TextLineWriter::TextLineWriter(ByteWriter& file, const TextLineWriter& earlier)
    : file_(file), utf8WithMark_(earlier.utf8WithMark_) {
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
    if (!failed_ && !file_.Write(bytes_)) failed_ = true;
    bytes_.clear();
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
    if (utf8WithMark_) bytes_ = kUtf8Mark;
}

bool TextLineWriter::Finish() {
    if (!chunk_.empty()) EncodeChunk();
    if (!bytes_.empty()) WriteBytes();
    return !failed_;
}

HeldTextLines::HeldTextLines(const TextLineWriter& earlier) : lines_(pieces_, earlier) {}

bool HeldTextLines::Pieces::Write(std::string_view piece) {
    held.emplace_back(piece);
    return true;
}

bool HeldTextLines::Pieces::Restart() {
    held.clear();
    return true;
}

void HeldTextLines::AppendTo(TextLineWriter& earlier) {
    lines_.Finish();
    long long lines = lines_.LineCount();
    for (std::string& piece : pieces_.held) {
        // The count goes with the first piece: only the total is looked at.
        earlier.PutEncoded(piece, std::exchange(lines, 0));
        std::string().swap(piece);
    }
    earlier.PutEncoded({}, lines);
    pieces_.held.clear();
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
