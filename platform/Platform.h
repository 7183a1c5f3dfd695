// Our small layer over the operating system. Only the files under
// platform/win32 and platform/posix include system headers; everything else
// talks to the OS through these declarations.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Durability.h"

namespace platform {

// ---- Text encodings -------------------------------------------------------

enum class TextEncoding { Ansi, Utf8Bom, Utf16LE, Utf16BE };

// The encoding a text file's byte-order mark announces (Ansi: no mark), and
// that mark's length in bytes.
TextEncoding EncodingOfMark(std::string_view bytes);
std::size_t MarkBytes(TextEncoding encoding);
inline bool IsUtf16(TextEncoding encoding) {
    return encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE;
}

// The system's ANSI code page: CP_ACP on Windows, code page 932 on POSIX.
// Bytes the code page does not map become the default character; never fails.
std::u16string DecodeAnsi(std::string_view bytes);
// DecodeAnsi into text, whose storage is kept: for a reader that decodes
// piece after piece.
void DecodeAnsiInto(std::string_view bytes, std::u16string& text);
// A character the code page cannot hold becomes one "?" (a surrogate pair is
// one character), with no best-fit substitutes.
std::string EncodeAnsi(std::u16string_view text);

// Strict UTF-8; false on malformed input (output then unspecified).
bool DecodeUtf8(std::string_view bytes, std::u16string& out);
// Whether DecodeUtf8 takes these bytes, found without decoding them.
bool IsStrictUtf8(std::string_view bytes);
// Whether unit i of text is a surrogate without its other half beside it,
// which UTF-8 has no form for.
inline bool IsLoneSurrogate(std::u16string_view text, std::size_t i) {
    auto high = [](char16_t u) { return u >= 0xD800 && u <= 0xDBFF; };
    auto low = [](char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
    if (high(text[i])) return i + 1 >= text.size() || !low(text[i + 1]);
    if (low(text[i])) return i == 0 || !high(text[i - 1]);
    return false;
}
// Lone surrogates are written as U+FFFD.
std::string EncodeUtf8(std::u16string_view text);
// EncodeAnsi and EncodeUtf8 appended to bytes: for a writer that converts
// piece after piece into one buffer that keeps its storage.
void AppendAnsi(std::u16string_view text, std::string& bytes);
void AppendUtf8(std::u16string_view text, std::string& bytes);

// Decodes a whole file image by its byte-order mark (UTF-8, UTF-16 LE/BE,
// else ANSI) and cuts it at the first NUL. The mark is not part of the text.
// False when the image cannot be decoded: invalid UTF-8 after the UTF-8 mark,
// or an odd byte count after a UTF-16 mark.
bool DecodeTextImage(std::string_view bytes, std::u16string& text, TextEncoding& encoding);

// Calls onLine for every line of text; CR LF, lone CR and lone LF end a line,
// and a line end after the last line adds no empty line.
void ForEachLine(std::u16string_view text, const std::function<void(std::u16string_view)>& onLine);

// ---- Files ----------------------------------------------------------------

// Whole file into memory. False when it cannot be opened or read.
bool ReadFileBytes(const std::u16string& path, std::string& bytes);

// A regular file's bytes for reading once through. A large file is mapped
// (on Windows only one on a fixed disk), so it costs no fresh memory and
// is never copied whole; its pieces are read from the file as they are
// needed (ImageBytesRead). Anything else is read into memory as
// ReadFileBytes does.
struct FileImage {
    FileImage() = default;
    FileImage(const FileImage&) = delete;
    FileImage& operator=(const FileImage&) = delete;
    ~FileImage();
    std::string_view bytes;  // valid while the image lives

    const void* mapping = nullptr;
    std::size_t mappedLength = 0;
    std::string copy;
};
// False, with no bytes, when ReadFileBytes would fail.
bool OpenFileImage(const std::u16string& path, FileImage& image);
// Bytes of a mapped image that will not be looked at again: their pages
// may leave memory, so that a large file does not stay whole in memory
// beside the model read from it. Bytes of anything else are left alone.
void ImageBytesDone(std::string_view bytes);
// Bytes of a mapped image read from its file into copy, whose storage is
// kept for the next call: on a large file, each page touched through the
// mapping cost more than the bytes read. Bytes of anything else, or that
// cannot be read, come back as they are.
std::string_view ImageBytesRead(std::string_view bytes, std::string& copy);

// Reads a text file (DecodeTextImage) into its decoded text.
bool ReadTextFile(const std::u16string& path, std::u16string& text, TextEncoding& encoding);

// The lines of a file image as DecodeTextImage then ForEachLine give them,
// decoded a piece at a time so that the whole decoded text is never held.
// False, and no line handed over, when the image cannot be decoded.
bool ForEachImageLine(std::string_view bytes, TextEncoding& encoding,
                      const std::function<void(std::u16string_view)>& onLine);

// The same lines, a piece of the image at a time, decoded into a buffer of
// the caller's: a reader can leave each piece's lines where they were
// decoded instead of copying them.
class ImageLinePieces {
public:
    // False, with nothing to read, when the image cannot be decoded.
    bool Open(std::string_view bytes, TextEncoding& encoding);
    // Decodes the next piece into text, whose storage is kept, and hands
    // its lines to onLine in order: views into text, but for a line begun
    // in an earlier piece, which lies in storage of this reader's own for
    // the call only. False, with no line handed over, after the last piece.
    bool Next(std::u16string& text, const std::function<void(std::u16string_view)>& onLine);

private:
    std::string_view units_;  // the image after its mark
    int unitBytes_ = 1;       // 2 for UTF-16
    bool bigEndian_ = false;
    TextEncoding encoding_ = TextEncoding::Ansi;
    std::size_t start_ = 0;  // the next piece's first unit
    std::size_t end_ = 0;    // the text's last unit + 1: the image's, or a NUL's
    std::size_t released_ = 0;  // units before this one are let go
    std::string read_;          // the bytes of the piece being decoded
    // The last line of a piece, which may go on in the next one (a lead
    // byte may have taken a line end as its trail).
    std::u16string pending_;
};

// The temporary file that ReplaceFileAtomicallyWith hands its producer.
class ByteWriter {
public:
    // Appends piece; false when it could not be written (a full disk).
    virtual bool Write(std::string_view piece) = 0;
    // Empties the file, to be written again from its start.
    virtual bool Restart() = 0;
    // Appends bytes and empties them; a writer that keeps what it is given
    // may take their storage, and leave storage of its own in exchange.
    virtual bool WriteAndEmpty(std::string& bytes) {
        const bool written = Write(bytes);
        bytes.clear();
        return written;
    }

protected:
    ~ByteWriter() = default;
};

// Writes bytes to a fresh, exclusively created temporary file in the same
// folder, then puts it in place of path in one step. On any failure the
// temporary file is removed and an existing file at path is left exactly as
// it was. True only when path holds the whole new content.
bool ReplaceFileAtomically(const std::u16string& path, std::string_view bytes,
                           Durability durability = Durability::Synced);
// The same, with the bytes handed over in pieces, so that a large file is
// never held whole: produce writes them to the file it is given and returns
// false to give up, which leaves path as it was.
bool ReplaceFileAtomicallyWith(const std::u16string& path, const std::function<bool(ByteWriter& file)>& produce,
                               Durability durability = Durability::Synced);

// Lines written to a file as they come, each followed by CR LF, as UTF-8
// with mark or in the ANSI code page. They are gathered at line ends (so a
// surrogate pair is never cut), encoded a chunk at a time and written about
// a megabyte at a time, so a large file is never held whole.
class TextLineWriter {
public:
    TextLineWriter(ByteWriter& file, bool utf8WithMark);
    // The lines of a later part of the file that `earlier` writes, encoded
    // as it encodes them (no mark: that begins the file).
    TextLineWriter(ByteWriter& file, const TextLineWriter& earlier);

    void Put(std::u16string_view line);
    // The lines put since the start or the last Restart.
    long long LineCount() const { return lineCount_; }
    // Drops every line put so far, from the file too.
    void Restart();
    // Writes what is left; true when every line put is in the file.
    bool Finish();
    // Lines already encoded as this writer encodes them, after those put.
    void PutEncoded(std::string_view bytes, long long lines);

private:
    void EncodeChunk();
    void WriteBytes();

    ByteWriter& file_;
    const bool utf8WithMark_;  // UTF-8 (with a mark at the file's start)
    const bool beginsFile_;    // the mark is this writer's to write
    std::u16string chunk_;
    std::string bytes_;  // encoded, not yet written
    long long lineCount_ = 0;
    bool failed_ = false;
};

// The lines of a file put in numbered parts by two threads at once, each
// thread making every other part: a part is encoded into memory as it is
// made and passed on to the file's writer after every part before it. A
// thread that runs ahead waits, and passes parts on meanwhile, so only a
// few parts are ever held, in storage used again and again.
class LinesInParts {
public:
    LinesInParts(TextLineWriter& file, int partCount);
    LinesInParts(const LinesInParts&) = delete;
    LinesInParts& operator=(const LinesInParts&) = delete;

    // One thread's parts, made one after another.
    class Maker {
    public:
        explicit Maker(LinesInParts& parts) : parts_(parts) {}
        // The writer for the lines of part k until End; parts are begun in
        // ascending order.
        TextLineWriter& Begin(int k);
        // Hands the part on; returns once this thread is not too far ahead
        // of the file, or the parts were abandoned.
        void End();

    private:
        friend class LinesInParts;
        struct Sink final : ByteWriter {
            std::string bytes;
            bool Write(std::string_view piece) override;
            bool Restart() override;
            bool WriteAndEmpty(std::string& piece) override;
        };
        LinesInParts& parts_;
        Sink sink_;
        std::optional<TextLineWriter> lines_;
        int part_ = -1;
    };

    // Wakes every waiting maker and passes nothing more on: for a thread
    // that stops before its parts are made.
    void Abandon();

private:
    struct Part {
        std::string bytes;
        long long lines = 0;
        bool ended = false;
    };
    // Passes ended parts on in order, unless the other thread is doing so.
    void PassOn(std::unique_lock<std::mutex>& lock);

    TextLineWriter& file_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Part> parts_;
    std::vector<std::string> spare_;  // emptied, with their storage
    int next_ = 0;                     // the first part not passed on
    int waiting_ = 0;                  // makers waiting to be less far ahead
    bool passing_ = false;
    bool abandoned_ = false;
};

// Runs first here and second beside it on a thread of its own, and returns
// once both have ended; an exception of either is thrown here (the first
// one's if both threw). Where no thread can be started, second runs after
// first.
void RunSideBySide(const std::function<void()>& first, const std::function<void()>& second);

// Writes lines through a TextLineWriter and ReplaceFileAtomically.
bool WriteTextFileLines(const std::u16string& path, const std::u16string* lines, std::size_t count,
                        bool utf8WithMark, Durability durability = Durability::Synced);
// The bytes WriteTextFileLines writes, in memory.
std::string TextFileLinesImage(const std::u16string* lines, std::size_t count, bool utf8WithMark);

bool FileExists(const std::u16string& path);  // follows links; false for ""
// Size in bytes of a regular file; 0 for anything else.
unsigned long long FileSizeOf(const std::u16string& path);
bool DeleteFileNamed(const std::u16string& path);
// True when both paths name one existing file, also through two spellings
// or two links; false when either is missing.
bool SameFile(const std::u16string& a, const std::u16string& b);

// Folder of a path, ending with the path delimiter ("" when there is none).
std::u16string FolderOf(const std::u16string& path);
// The path with its extension replaced (ext includes the dot).
std::u16string ChangeExtension(const std::u16string& path, const std::u16string& ext);
// Full path of the running program.
std::u16string ProgramPath();

// Native path text <-> our strings (UTF-8 on POSIX, UTF-16 on Windows).
std::u16string PathFromNative(const std::string& utf8OrAnsiArg);

// ---- Memory -------------------------------------------------------------------

// Readies the heap of a process that reads and writes a large selection:
// on Linux the heap grows in one large region that the kernel may back with
// huge pages, since touching hundreds of megabytes one small page at a time
// costs more than the work done in them; where the kernel gives it none,
// once a large file is opened (OpenFileImage) the pages its model will take
// are faulted in on a core that would otherwise be idle. Elsewhere it does
// nothing.
void PrepareHeapForLargeFiles();

// Storage just set aside that a working thread is about to fill from its
// start (a large model's lists): where the first touch of a page is dear,
// another thread makes the pages resident ahead of it, without writing
// them. Nothing on Linux, whose prepared heap comes in huge pages, or is
// faulted in ahead where it cannot.
void FaultInSoon(const void* start, std::size_t bytes);
// The same for storage about to be written at once (a list's contents moved
// into new storage): the pages are made resident now, on this thread, in
// one call rather than a fault each. Nothing on Linux, as above.
void FaultInNow(const void* start, std::size_t bytes);

// ---- Keyboard and sound ---------------------------------------------------

// True while the Escape key is held down (GetAsyncKeyState on Windows; POSIX
// has no key state, so false), unless a test has pressed it through the seam.
bool EscapeKeyDown();
// Test seam: while set, EscapeKeyDown() returns what this function says.
void SetEscapeKeyOverride(std::function<bool()> override);

void Beep(unsigned type);

// Escape is about to be polled through a long job: where reading the key
// needs a library loaded first (user32 on Windows), it is loaded now, while
// the process is small. Under Wine loading it in the middle of a large job
// cost more than twice what it costs at the start; without this call the
// key's first poll loads it.
void ReadyEscapeKey();

// ---- Test seam for failing writes -----------------------------------------

// Points in ReplaceFileAtomically where a test can make the write fail.
enum class WriteFault { None, Create, Write, Replace };
void SetWriteFault(WriteFault fault);

}  // namespace platform
