// The tokens of one line of an exchange file, as the reader's rules take
// them (JwwTokens.cpp cuts them).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "exchange/JwwFormat.h"

// The tokens of one line. A token is a view into the line itself when its
// characters stand together there, which is the common case; a token that
// lost a character inside it (a quote, a control character) is gathered in
// `gathered`. Both buffers keep their storage from line to line, so reading
// a file allocates nothing per token once they have grown.
struct JwwTokens {
    int n = 0;  // index of the last slot + 1; a trailing separator counts

    JwwTokens() = default;
    JwwTokens(const JwwTokens&) = delete;  // views into its own buffers
    JwwTokens& operator=(const JwwTokens&) = delete;

    // Cuts one line into tokens; returns false for an empty or blank line.
    bool Split(std::u16string_view line);

    // Takes the tokens of a line cut elsewhere, where they stay: they must
    // outlive their use. numbers, when given, holds TextToFloat of each
    // token already read, or NaN (which it never gives) for one not read.
    void Take(const std::u16string_view* tokens, const double* numbers, int count) {
        shown = tokens;
        read = numbers;
        n = count;
    }

    const std::u16string_view& operator[](int k) const { return shown[k]; }
    // TextToFloat of token k
    double F(int k) const { return read != nullptr && read[k] == read[k] ? read[k] : Float(shown[k]); }
    int I(int k) const { return Int(shown[k]); }        // TextToInt of token k
    std::u16string Text(int k) const { return std::u16string(shown[k]); }

    // Any piece of a token, read as every number of the file is read.
    double Float(std::u16string_view text) const;
    int Int(std::u16string_view text) const;

private:
    std::u16string_view t[jww::kMaxTokens];  // the tokens Split cut
    const std::u16string_view* shown = t;    // t, or the tokens taken
    const double* read = nullptr;            // the numbers taken with them
    std::u16string gathered;
};
