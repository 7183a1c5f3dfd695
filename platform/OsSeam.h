// The few calls in which the systems differ, under the portable procedures
// of this layer (ReplaceFile.cpp, Keyboard.cpp): platform/posix and
// platform/win32 each define them once. Nothing outside platform/ uses them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::os {

// ---- Replacing a file -----------------------------------------------------------

// An open file as the system knows it: a descriptor, or a HANDLE.
using NativeFile = std::intptr_t;
inline constexpr NativeFile kNoFile = -1;

// What stands at the path to be replaced.
struct Target {
    bool exists = false;
    // Not a plain file (a folder, a device, a pipe), or read-only: it is
    // left as it is, even where the system would let us replace it.
    bool refused = false;
    unsigned permissions = 0;  // POSIX: the mode the new file takes over
};
Target ExamineTarget(const std::u16string& path);

// For the temporary file's name: a number nobody can guess.
std::uint64_t UnpredictableNumber();

// Creates the file only when no file of that name exists, never through a
// link planted under the name; nameTaken says that one did.
NativeFile CreateNew(const std::u16string& path, bool& nameTaken);
// The new file takes over an existing target's permissions.
bool TakeOverPermissions(NativeFile file, const Target& target);
// All of bytes, or false.
bool WriteAll(NativeFile file, std::string_view bytes);
// Starts writing back what was written, without waiting for it.
void StartWriteback(NativeFile file);
// Empties the file, to be written again from its start.
bool Truncate(NativeFile file);
// Waits until what was written is on the disk.
bool Sync(NativeFile file);
bool Close(NativeFile file);
// Puts the closed file in place of the target in one step.
bool MoveOver(const std::u16string& from, const std::u16string& target, const Target& examined, bool synced);
void Remove(const std::u16string& path);
// Makes the move itself last, where the system needs its folder synced.
void SyncFolderOf(const std::u16string& path);

// ---- Keyboard -----------------------------------------------------------------

// The Escape key's own state, without a test's override.
bool EscapeKeyState();

}  // namespace platform::os

namespace platform {

// A fresh name beside target for a file to be put in its place: the portable
// side's, which the systems' MoveOver may need too.
std::u16string TemporaryNameBeside(const std::u16string& target);

}  // namespace platform
