#!/usr/bin/env python3
"""Makes the release's 説明書.txt from the guide docs/使い方.md.

    scripts/guide-text.py GUIDE.md VERSION OUT.txt

Windows' Notepad shows the result as it is meant: UTF-8 with a byte-order
mark, CR LF line ends, plain text wrapped at 72 columns (a full-width
character takes two) with the Japanese line-breaking rules, no Markdown
markup left. Pictures are dropped; the guide's text does not lean on them.
The guide keeps to the Markdown this knows; anything else is refused, so
that no markup reaches the reader unnoticed.
"""

import re
import sys
import unicodedata

WIDTH = 72
RULE = "=" * WIDTH

# Characters a line may not start with, and ones it may not end with; a
# plus sign, as in "Alt＋W", keeps both neighbours.
NO_LINE_START = set("、。，．・：；？！ー）」』】〕〉》］｝’”ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ～…‥,.:;?!)]}%＋")
NO_LINE_END = set("（「『【〔〈《［｛‘“([{＋")

# A run of blanks, a run of full-width letters and digits ("ＯＫ"), a run of
# narrow characters (a word, a number, a file name), or one wide character.
PIECE = re.compile(r" +|[\uff10-\uff19\uff21-\uff3a\uff41-\uff5a]+|[^ \u1100-\uffff]+|.")
ACCELERATOR = re.compile(r"\([A-Z]\)")  # "(Y)" after a caption: "ＯＫ (Y)"


def columns(text):
    return sum(2 if unicodedata.east_asian_width(c) in "WFA" else 1 for c in text)


def units(text):
    """The pieces a line may break between. A caption keeps its accelerator,
    a character that may not start a line joins the piece before it, and one
    that may not end a line joins the piece after it."""
    merged = []
    glue_next = False
    for piece in PIECE.findall(text):
        if ACCELERATOR.fullmatch(piece) and len(merged) > 1 and merged[-1].isspace():
            space = merged.pop()
            merged[-1] += space + piece
        elif merged and (glue_next or (piece[0] in NO_LINE_START and not merged[-1].isspace())):
            merged[-1] += piece
        else:
            merged.append(piece)
        glue_next = piece[-1] in NO_LINE_END and not piece.isspace()
    return merged


def wrap(text, first_indent, next_indent):
    lines = []
    line = first_indent
    fresh = True  # nothing on the line yet but its indent
    for piece in units(text):
        if piece.isspace():
            if not fresh:
                line += piece
            continue
        if not fresh and columns(line + piece) > WIDTH:
            lines.append(line.rstrip())
            line = next_indent
        line += piece
        fresh = False
    lines.append(line.rstrip())
    return lines


def inline(text):
    text = re.sub(r"`([^`]*)`", r"\1", text)
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", text)
    text = re.sub(r"\*\*([^*]*)\*\*", r"\1", text)
    text = re.sub(r"\\([\\`*_{}\[\]()#+\-.!|])", r"\1", text)
    return text


def render(markdown, version):
    out = []
    previous = None  # the kind of the last block, so that list items stay together
    code = False

    def block(kind, lines):
        nonlocal previous
        if out and not (kind == previous and kind in ("bullet", "numbered")):
            out.append("")
        out.extend(lines)
        previous = kind

    for number, raw in enumerate(markdown.splitlines(), 1):
        line = raw.rstrip()
        if line.startswith("```"):
            code = not code
            if code:
                block("code", [])
            continue
        if code:
            out.append("    " + line)
            continue
        if not line or re.fullmatch(r"!\[[^\]]*\]\([^)]*\)", line):
            continue
        heading = re.match(r"(#{1,3}) (.*)", line)
        bullet = re.match(r"- (.*)", line)
        numbered = re.match(r"(\d+)\. (.*)", line)
        if heading:
            level, text = len(heading.group(1)), inline(heading.group(2))
            if level == 1:
                block("title", [RULE, text, "バージョン " + version, RULE])
            elif level == 2:
                block("section", [""] + wrap(text, "■ ", "   "))
            else:
                block("heading", wrap(text, "◆ ", "   "))
        elif bullet:
            block("bullet", wrap(inline(bullet.group(1)), "  ・", "    "))
        elif numbered:
            mark = "  " + numbered.group(1) + ". "
            block("numbered", wrap(inline(numbered.group(2)), mark, " " * len(mark)))
        elif re.match(r"[ \t|<>*+#]|\d+\)", line):
            sys.exit(f"guide-text: line {number}: Markdown this script does not render: {line}")
        else:
            block("paragraph", wrap(inline(line), "  ", "  "))
    if code:
        sys.exit("guide-text: a code block is not closed")
    return out


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: guide-text.py GUIDE.md VERSION OUT.txt")
    guide, version, target = sys.argv[1:]
    with open(guide, encoding="utf-8") as f:
        lines = render(f.read(), version)
    with open(target, "wb") as f:
        f.write(("\ufeff" + "\r\n".join(lines) + "\r\n").encode("utf-8"))


if __name__ == "__main__":
    main()
