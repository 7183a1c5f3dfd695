// Small helpers shared by the test programs.
#pragma once

#include <set>
#include <string>

#include "app/Ranges.h"

// UTF-8 source text to our strings and back (for literals and messages).
std::u16string U(const std::string& utf8);
std::string Utf8(const std::u16string& text);

// A file under tests/fixtures.
std::u16string FixturePath(const std::string& name);

// A fresh empty folder for one test, ending with the path delimiter.
std::u16string ScratchFolder(const std::string& name);

// The names of everything in a folder.
std::set<std::u16string> FolderNames(const std::u16string& folder);

std::string ReadBytes(const std::u16string& path);
void WriteBytes(const std::u16string& path, const std::string& bytes);

// Type k's width and height ranges from size up to size + 0.5, its spacing
// range 0..1.
void SetRangesAround(TRanges& JWWset, int k, double size);
