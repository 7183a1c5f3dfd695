#include "app/BoundText.h"

#include "common/MyFunc.h"

namespace {

// Full-width forms U+FF01..U+FF5E lie at a fixed distance from ASCII; only
// the ones a number is made of are taken.
constexpr char16_t kFullWidthOffset = u'０' - u'0';

char16_t HalfWidthOf(char16_t c) {
    if ((c >= u'０' && c <= u'９') || c == u'．' || c == u'－' || c == u'＋')
        return static_cast<char16_t>(c - kFullWidthOffset);
    if (c == u'　') return u' ';
    return c;
}

}  // namespace

std::u16string HalfWidthBoundText(const std::u16string& typed) {
    std::u16string text = typed;
    for (char16_t& c : text) c = HalfWidthOf(c);
    return text;
}

double BoundValue(const std::u16string& typed) { return TextToFloat(HalfWidthBoundText(typed)); }
