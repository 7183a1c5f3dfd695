// Replacing a file in one step: a fresh temporary file beside the target,
// written (and synced, when asked), then moved over it. The host, reading
// JWC_TEMP.TXT after we end, and the next run see either the old file or the
// whole new one, never a torn one, and a failure leaves the old file as it
// was. The systems differ only in the calls of OsSeam.h.
#include "platform/OsSeam.h"
#include "platform/Platform.h"

namespace platform {
namespace {

WriteFault activeFault = WriteFault::None;

os::NativeFile CreateTemporary(const std::u16string& target, std::u16string& name) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        name = TemporaryNameBeside(target);
        bool nameTaken = false;
        const os::NativeFile file = os::CreateNew(name, nameTaken);
        if (file != os::kNoFile || !nameTaken) return file;
    }
    return os::kNoFile;
}

bool WriteAll(os::NativeFile file, std::string_view bytes) {
    if (activeFault == WriteFault::Write) {
        os::WriteAll(file, bytes.substr(0, bytes.size() / 2));  // a full disk, part way
        return false;
    }
    return os::WriteAll(file, bytes);
}

// Each piece's writeback is started as it is written, so that the sync
// before the move waits for the last pieces only, not for the file.
// Unsynced, the system writes the file back when it sees fit.
class TemporaryFile final : public ByteWriter {
public:
    TemporaryFile(os::NativeFile file, bool synced) : file_(file), synced_(synced) {}
    bool Write(std::string_view piece) override {
        if (!WriteAll(file_, piece)) return false;
        if (synced_) os::StartWriteback(file_);
        return true;
    }
    bool Restart() override { return os::Truncate(file_); }

private:
    os::NativeFile file_;
    bool synced_;
};

}  // namespace

std::u16string TemporaryNameBeside(const std::u16string& target) {
    static constexpr char16_t hex[] = u"0123456789abcdef";
    std::u16string name = FolderOf(target) + u".k417-";
    std::uint64_t random = os::UnpredictableNumber();
    for (int k = 0; k < 16; ++k, random >>= 4) name += hex[random & 15];
    name += u".tmp";
    return name;
}

void SetWriteFault(WriteFault fault) { activeFault = fault; }

bool ReplaceFileAtomically(const std::u16string& path, std::string_view bytes, Durability durability) {
    return ReplaceFileAtomicallyWith(path, [&](ByteWriter& file) { return file.Write(bytes); }, durability);
}

bool ReplaceFileAtomicallyWith(const std::u16string& path, const std::function<bool(ByteWriter& file)>& produce,
                               Durability durability) {
    if (path.empty() || activeFault == WriteFault::Create) return false;
    const os::Target target = os::ExamineTarget(path);
    if (target.refused) return false;

    std::u16string temporary;
    const os::NativeFile file = CreateTemporary(path, temporary);
    if (file == os::kNoFile) return false;
    const bool synced = durability == Durability::Synced;
    TemporaryFile temporaryFile(file, synced);
    bool ok = os::TakeOverPermissions(file, target);
    try {
        ok = ok && produce(temporaryFile);
    } catch (...) {
        // The producer's own failure: nothing of it stays behind.
        os::Close(file);
        os::Remove(temporary);
        throw;
    }
    ok = ok && (!synced || os::Sync(file));
    ok = os::Close(file) && ok;
    ok = ok && activeFault != WriteFault::Replace && os::MoveOver(temporary, path, target, synced);
    if (!ok) {
        os::Remove(temporary);
        return false;
    }
    if (synced) os::SyncFolderOf(path);
    return true;
}

}  // namespace platform
