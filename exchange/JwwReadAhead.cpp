#include "exchange/JwwReadAhead.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "common/MyFunc.h"

namespace jww {
namespace {

// The cutter stays at most this many pieces of the image ahead of the
// parser, so a large file is never held cut as a whole.
constexpr std::size_t kBatchesAhead = 8;
// A smaller image is cut on the calling thread: starting a thread would
// cost more than it could save.
constexpr std::size_t kThreadFrom = std::size_t{1} << 20;
// With this many pieces waiting, the parser has fallen behind: the cutter
// also reads the numbers of the next piece, the parser's largest share of
// the work, until it catches up. A parser that found none waiting cuts the
// next piece's lines into tokens itself.
constexpr std::size_t kBehindAt = 4;

constexpr double kNotRead = std::numeric_limits<double>::quiet_NaN();

// A digit, a sign or a point first: the tokens worth reading ahead.
bool LooksLikeNumber(std::u16string_view token) {
    const char16_t c = token.empty() ? u'\0' : token[0];
    return (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == u'+';
}

// One piece of the image, decoded, with the tokens of its lines, or only
// its lines for a parser that cuts them itself. The tokens and lines are
// views into the piece where they lie there, which is nearly always; the
// rest (a line begun in the piece before, a token gathered around a
// dropped character) are kept aside, where they stay put until cleared.
struct TokenBatch {
    std::u16string text;
    std::deque<std::u16string> aside;
    std::vector<std::u16string_view> tokens;
    std::vector<std::u16string_view> lines;  // when the parser cuts them
    // TextToFloat of each token that looks like a number, NaN for the
    // others; empty when the parser reads them itself.
    std::vector<double> numbers;
    std::vector<std::size_t> lineEnds;  // per line, the index past its last token
    std::size_t unitsThrough = 0;       // of the image, up to this batch's end
    bool readsNumbers = false;
    bool leavesCutting = false;  // the parser cuts the lines into tokens

    void Clear() {
        aside.clear();
        tokens.clear();
        lines.clear();
        numbers.clear();
        lineEnds.clear();
    }
    bool Holds(std::u16string_view view) const {
        return view.data() >= text.data() && view.data() + view.size() <= text.data() + text.size();
    }
    std::u16string_view KeepAside(std::u16string_view view) { return aside.emplace_back(view); }
};

// Thrown on the cutting thread when the parser has given up, to leave the
// file's line loop.
struct Abandoned {};

class ReadAhead {
public:
    ReadAhead(const std::function<void(const JwwTokens&)>& onLine,
              const std::function<void(double)>& onBatch, std::size_t imageBytes)
        : onLine_(onLine), onBatch_(onBatch), imageBytes_(imageBytes),
          parserTokens_(std::make_unique<JwwTokens>()), cutterTokens_(std::make_unique<JwwTokens>()),
          filling_(std::make_unique<TokenBatch>()) {}

    ~ReadAhead() { StopCutter(); }

    bool Read(std::string_view image, platform::TextEncoding& encoding) {
        encoding_ = &encoding;
        if (!pieces_.Open(image, encoding)) return false;
        if (image.size() >= kThreadFrom) {
            try {
                onCutter_ = true;
                cutter_ = std::thread([this] { Cut(); });
            } catch (const std::system_error&) {
                onCutter_ = false;
            }
        }
        if (!onCutter_) {
            // Each piece is parsed as soon as it is cut.
            CutPieces();
            return true;
        }
        for (;;) {
            std::unique_ptr<TokenBatch> batch;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                if (full_.empty() && !cutDone_) parserWaited_ = true;
                changed_.wait(lock, [this] { return !full_.empty() || cutDone_; });
                if (full_.empty()) break;
                batch = std::move(full_.front());
                full_.pop_front();
            }
            changed_.notify_all();
            Parse(*batch);
            batch->Clear();
            std::lock_guard<std::mutex> lock(mutex_);
            spare_.push_back(std::move(batch));
        }
        cutter_.join();
        if (failure_) std::rethrow_exception(failure_);
        return true;
    }

private:
    const std::function<void(const JwwTokens&)>& onLine_;
    const std::function<void(double)>& onBatch_;
    const std::size_t imageBytes_;
    std::unique_ptr<JwwTokens> parserTokens_;
    // The cutter's; the parser reads it only from a batch handed over.
    const platform::TextEncoding* encoding_ = nullptr;

    // The cutter's own state: the cutting thread's while it runs.
    platform::ImageLinePieces pieces_;
    std::unique_ptr<JwwTokens> cutterTokens_;
    std::unique_ptr<TokenBatch> filling_;
    std::size_t unitsCut_ = 0;  // each line's, with one for its end
    bool onCutter_ = false;  // cutting runs on its own thread
    std::exception_ptr failure_;

    std::thread cutter_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<TokenBatch>> full_;    // cut, in file order
    std::vector<std::unique_ptr<TokenBatch>> spare_;  // parsed, for reuse
    bool cutDone_ = false;
    bool abandoned_ = false;  // the parser left early (it threw)
    bool parserWaited_ = false;  // for a piece, since the last one handed on

    // Every piece decoded into a batch of its own, its lines cut where
    // they lie, and handed on.
    void CutPieces() {
        while (pieces_.Next(filling_->text, [this](std::u16string_view line) { Add(line); })) {
            if (!filling_->lineEnds.empty() || !filling_->lines.empty()) Hand();
        }
    }

    void Cut() {
        try {
            CutPieces();
        } catch (const Abandoned&) {
        } catch (...) {
            failure_ = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            cutDone_ = true;
        }
        changed_.notify_all();
    }

    void Add(std::u16string_view line) {
        TokenBatch& batch = *filling_;
        JwwTokens& tokens = *cutterTokens_;
        unitsCut_ += line.size() + 1;
        if (!batch.Holds(line)) line = batch.KeepAside(line);
        if (batch.leavesCutting) {
            batch.lines.push_back(line);
            return;
        }
        if (!tokens.Split(line)) return;
        for (int k = 0; k < tokens.n; ++k) {
            const std::u16string_view token = tokens[k];
            const bool inLine = token.data() >= line.data() && token.data() + token.size() <= line.data() + line.size();
            // A token gathered in the token list's own buffer is kept aside.
            batch.tokens.push_back(inLine ? token : batch.KeepAside(token));
            if (batch.readsNumbers) batch.numbers.push_back(LooksLikeNumber(token) ? TextToFloat(token) : kNotRead);
        }
        batch.lineEnds.push_back(batch.tokens.size());
    }

    // Passes the filled batch on and takes an empty one.
    void Hand() {
        filling_->unitsThrough = unitsCut_;
        if (!onCutter_) {
            Parse(*filling_);
            filling_->Clear();
            return;
        }
        std::unique_ptr<TokenBatch> next;
        bool parserBehind = false;
        bool parserWaited = false;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return full_.size() < kBatchesAhead || abandoned_; });
            if (abandoned_) throw Abandoned{};
            full_.push_back(std::move(filling_));
            parserBehind = full_.size() >= kBehindAt;
            parserWaited = std::exchange(parserWaited_, false);
            if (!spare_.empty()) {
                next = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        changed_.notify_all();
        filling_ = next ? std::move(next) : std::make_unique<TokenBatch>();
        filling_->readsNumbers = parserBehind;
        filling_->leavesCutting = parserWaited && !parserBehind;
    }

    void Parse(const TokenBatch& batch) {
        JwwTokens& tokens = *parserTokens_;
        for (const std::u16string_view line : batch.lines) {
            if (tokens.Split(line)) onLine_(tokens);
        }
        std::size_t first = 0;
        for (const std::size_t end : batch.lineEnds) {
            tokens.Take(batch.tokens.data() + first, batch.readsNumbers ? batch.numbers.data() + first : nullptr,
                        static_cast<int>(end - first));
            onLine_(tokens);
            first = end;
        }
        if (onBatch_) onBatch_(ShareRead(batch));
    }

    double ShareRead(const TokenBatch& batch) const {
        const int unitBytes = platform::IsUtf16(*encoding_) ? 2 : 1;
        const double bytes = static_cast<double>(batch.unitsThrough) * unitBytes;
        return imageBytes_ == 0 ? 1.0 : std::min(1.0, bytes / static_cast<double>(imageBytes_));
    }

    void StopCutter() {
        if (!cutter_.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            abandoned_ = true;
        }
        changed_.notify_all();
        cutter_.join();
    }
};

}  // namespace

bool ReadTokenizedLines(std::string_view image, platform::TextEncoding& encoding,
                        const std::function<void(const JwwTokens&)>& onLine,
                        const std::function<void(double)>& onBatch) {
    ReadAhead readAhead(onLine, onBatch, image.size());
    return readAhead.Read(image, encoding);
}

}  // namespace jww
