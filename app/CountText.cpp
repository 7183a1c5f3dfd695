/*
 * Inserts commas right to left, keeping remaining positions valid; -1234 becomes -1,234, its sign
 * uncounted.
 */
#include "app/CountText.h"

#include "common/MyFunc.h"

std::u16string CountText(int n) {
    std::u16string text = IntToText(n);
    const std::size_t firstDigit = n < 0 ? 1 : 0;
    for (std::size_t i = text.size(); i > firstDigit + 3; i -= 3) text.insert(i - 3, 1, u',');
    return text;
}
