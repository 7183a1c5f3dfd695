# What a user would write instead of the add-on: one pass that gives each
# arbitrary-size text type line ("cn0 w h d c") the first text type whose
# midpoint width range holds w, and copies every other line as it is.
# Plain POSIX awk, so that mawk runs it; bytes pass through untouched, so it
# works on Shift-JIS and UTF-8 alike. Lines keep their CR LF.
#
#   mawk -f bench/naive.awk JWC_TEMP.TXT > OUT

$1 == "hcw" && NF >= 11 {
    for (k = 1; k <= 10; k++) w[k] = $(k + 1) + 0
    for (k = 1; k <= 10; k++) {
        prev = (k == 1) ? 0 : w[k - 1]
        next_ = (k == 10) ? 2 * w[9] : w[k + 1]
        lo[k] = (prev + w[k]) / 2
        hi[k] = (w[k] + next_) / 2
        if (lo[k] > hi[k]) { t = lo[k]; lo[k] = hi[k]; hi[k] = t }
    }
    ranges = 1
    print
    next
}

$1 == "cn0" && ranges {
    width = $2 + 0
    for (k = 1; k <= 10; k++) {
        if (lo[k] <= width && width < hi[k]) {
            print "cn" k "\r"
            next
        }
    }
}

{ print }
