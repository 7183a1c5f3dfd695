// Eight UTF-16 units, or eight bytes, handled at once: one vector operation
// where the target has vectors, plain code where it has not (the compiler's
// generic vectors). The text scanners and the code page 932 and UTF-8
// codecs share these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

typedef std::uint16_t EightUnits __attribute__((vector_size(16)));
typedef unsigned char EightBytes __attribute__((vector_size(8)));

// Every lane c; comparing with a lone scalar is not taken by every compiler.
constexpr EightUnits SplatUnits(std::uint16_t c) { return EightUnits{c, c, c, c, c, c, c, c}; }

// Eight units from p on, in the machine's byte order.
inline EightUnits LoadEightUnits(const void* p) {
    EightUnits units;
    std::memcpy(&units, p, sizeof units);
    return units;
}

// The first lane a comparison set, or 8 when it set none.
inline int FirstLaneSet(EightUnits lanes) {
    std::uint64_t half[2];
    std::memcpy(half, &lanes, sizeof half);
    if (half[0] != 0) return __builtin_ctzll(half[0]) / 16;
    if (half[1] != 0) return 4 + __builtin_ctzll(half[1]) / 16;
    return 8;
}

inline void WidenEightBytes(const void* in, char16_t* out) {
    EightBytes narrow;
    std::memcpy(&narrow, in, sizeof narrow);
    const EightUnits wide = __builtin_convertvector(narrow, EightUnits);
    std::memcpy(out, &wide, sizeof wide);
}

// Keeps the low byte of each unit.
inline EightBytes NarrowEightUnits(EightUnits wide) { return __builtin_convertvector(wide, EightBytes); }

inline void NarrowEightUnits(const char16_t* in, char* out) {
    const EightBytes narrow = NarrowEightUnits(LoadEightUnits(in));
    std::memcpy(out, &narrow, sizeof narrow);
}

// Whether all eight bytes, or all four units, are ASCII: one word's test.
inline bool IsAsciiOnly(const unsigned char* eightBytes) {
    std::uint64_t word;
    std::memcpy(&word, eightBytes, sizeof word);
    return (word & 0x8080808080808080u) == 0;
}
inline bool AreAsciiUnits(const char16_t* fourUnits) {
    std::uint64_t word;
    std::memcpy(&word, fourUnits, sizeof word);
    return (word & 0xFF80FF80FF80FF80u) == 0;
}

// Widens the ASCII from in[i] on, eight bytes at a time while they last,
// into out and moves out past them; returns where it stopped (at a byte
// that is no ASCII, or with fewer than eight left).
inline std::size_t WidenAscii(const unsigned char* in, std::size_t i, std::size_t n, char16_t*& out) {
    while (i + 8 <= n && IsAsciiOnly(in + i)) {
        WidenEightBytes(in + i, out);
        out += 8;
        i += 8;
    }
    return i;
}

// The same the other way: ASCII units narrowed to bytes, eight at a time.
inline std::size_t NarrowAscii(const char16_t* in, std::size_t i, std::size_t n, char*& out) {
    while (i + 8 <= n && AreAsciiUnits(in + i) && AreAsciiUnits(in + i + 4)) {
        NarrowEightUnits(in + i, out);
        out += 8;
        i += 8;
    }
    return i;
}

typedef unsigned char SixteenBytes __attribute__((vector_size(16)));

// The index of the first zero byte, or n. Sixty-four bytes are looked at
// a step, sixteen at a time, until one holds a zero.
inline std::size_t FirstZeroByte(const char* p, std::size_t n) {
    const auto zerosIn = [p](std::size_t at) {
        SixteenBytes bytes;
        std::memcpy(&bytes, p + at, sizeof bytes);
        return bytes == SixteenBytes{};
    };
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const auto any = zerosIn(i) | zerosIn(i + 16) | zerosIn(i + 32) | zerosIn(i + 48);
        std::uint64_t half[2];
        std::memcpy(half, &any, sizeof half);
        if ((half[0] | half[1]) != 0) break;
    }
    for (; i + 16 <= n; i += 16) {
        const auto zeros = zerosIn(i);
        std::uint64_t half[2];
        std::memcpy(half, &zeros, sizeof half);
        if (half[0] != 0) return i + static_cast<std::size_t>(__builtin_ctzll(half[0]) / 8);
        if (half[1] != 0) return i + 8 + static_cast<std::size_t>(__builtin_ctzll(half[1]) / 8);
    }
    while (i < n && p[i] != 0) ++i;
    return i;
}

}  // namespace platform
