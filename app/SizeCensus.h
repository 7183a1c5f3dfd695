// The arbitrary sizes of a selection, counted once per file, and what given
// ranges make of them: how the window and `k417cli sizes` show beforehand
// what OK will do.
#pragma once

#include <cstdint>
#include <vector>

#include "app/TextTypeRule.h"
#include "exchange/JwwGaibu.h"

// One distinct width, height, spacing and colour among the arbitrary-size
// texts, and how many texts have it.
struct TSizeCount {
    TTextSize size;
    int texts = 0;
};

struct TSizeCensus {
    // By width, then height, spacing and colour, ascending by value.
    std::vector<TSizeCount> sizes;
    int arbitraryTexts = 0;   // texts of EntText with cn 0
    int typedTexts = 0;       // texts of EntText that already have a type
    TJwwMojisyu Mojisyu[11];  // the text types, whose colours the rule asks for
};

// Never changes jg. Texts of dimensions are not in it: the rule leaves them.
TSizeCensus TakeCensus(const TJGdata& jg);

// What OK would make of the census's texts.
struct TCensusCount {
    TextTypeReport report;             // as OK reports it
    std::vector<std::uint8_t> typeOf;  // per entry of sizes: its type, 0 for none
    TTypeTests tests;                  // what was counted with, for the reasons
};

// Walks the census, not the texts, so it stays quick for any selection.
void CountTypes(const TSizeCensus& census, const TRanges& JWWset, const int (&JWCset)[10],
                TCensusCount& count);

// Sizes compare as doubles, with -0 and 0 one size; a NaN (which builders
// may store) gets a place of its own, so that sorting has a total order.
std::uint64_t SizeOrderKey(double v);
