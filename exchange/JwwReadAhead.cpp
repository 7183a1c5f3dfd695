#include "exchange/JwwReadAhead.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace jww {
namespace {

// A batch is handed over once it holds this many characters; the cutter
// stays at most kBatchesAhead batches ahead, so a large file is never held
// cut as a whole.
constexpr std::size_t kBatchUnits = std::size_t{1} << 17;
constexpr std::size_t kBatchesAhead = 8;
// A smaller image is cut on the calling thread: starting a thread would
// cost more than it could save.
constexpr std::size_t kThreadFrom = std::size_t{1} << 20;

struct TokenBatch {
    // The lines, and the tokens gathered from them. It never grows while
    // filled (Add makes room first), so the views below stay valid.
    std::u16string text;
    std::vector<std::u16string_view> tokens;
    std::vector<std::size_t> lineEnds;  // per line, the index past its last token
    std::size_t unitsThrough = 0;       // of the image, up to this batch's end

    explicit TokenBatch(std::size_t units) { text.reserve(2 * units); }
    bool HasRoomFor(std::size_t units) const { return text.size() + units <= text.capacity(); }
    void Clear() {
        text.clear();
        tokens.clear();
        lineEnds.clear();
    }
};

// Thrown on the cutting thread when the parser has given up, to leave the
// file's line loop.
struct Abandoned {};

class ReadAhead {
public:
    // Batches are sized for the image: its lines hold no more units than it
    // has bytes.
    ReadAhead(const std::function<void(const JwwTokens&)>& onLine,
              const std::function<void(double)>& onBatch, std::size_t imageBytes)
        : onLine_(onLine), onBatch_(onBatch), imageBytes_(imageBytes),
          batchUnits_(std::min(kBatchUnits, imageBytes)),
          parserTokens_(std::make_unique<JwwTokens>()), cutterTokens_(std::make_unique<JwwTokens>()),
          filling_(std::make_unique<TokenBatch>(batchUnits_)) {}

    ~ReadAhead() { StopCutter(); }

    bool Read(std::string_view image, platform::TextEncoding& encoding) {
        encoding_ = &encoding;
        if (image.size() >= kThreadFrom) {
            try {
                onCutter_ = true;
                cutter_ = std::thread([this, image, &encoding] { Cut(image, encoding); });
            } catch (const std::system_error&) {
                onCutter_ = false;
            }
        }
        if (!onCutter_) {
            // Each batch is parsed as soon as it is cut.
            const bool read = CutLines(image, encoding);
            if (read && !filling_->lineEnds.empty()) Hand();
            return read;
        }
        for (;;) {
            std::unique_ptr<TokenBatch> batch;
            {
                std::unique_lock<std::mutex> lock(mutex_);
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
        return read_;
    }

private:
    const std::function<void(const JwwTokens&)>& onLine_;
    const std::function<void(double)>& onBatch_;
    const std::size_t imageBytes_;
    const std::size_t batchUnits_;
    std::unique_ptr<JwwTokens> parserTokens_;
    // The cutter's; the parser reads it only from a batch handed over.
    const platform::TextEncoding* encoding_ = nullptr;

    // The cutter's own state: the cutting thread's while it runs.
    std::unique_ptr<JwwTokens> cutterTokens_;
    std::unique_ptr<TokenBatch> filling_;
    std::size_t unitsCut_ = 0;  // each line's, with one for its end
    bool onCutter_ = false;  // cutting runs on its own thread
    bool read_ = false;
    std::exception_ptr failure_;

    std::thread cutter_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<TokenBatch>> full_;    // cut, in file order
    std::vector<std::unique_ptr<TokenBatch>> spare_;  // parsed, for reuse
    bool cutDone_ = false;
    bool abandoned_ = false;  // the parser left early (it threw)

    bool CutLines(std::string_view image, platform::TextEncoding& encoding) {
        return platform::ForEachImageLine(image, encoding, [this](std::u16string_view line) { Add(line); });
    }

    void Cut(std::string_view image, platform::TextEncoding& encoding) {
        try {
            read_ = CutLines(image, encoding);
            if (read_ && !filling_->lineEnds.empty()) Hand();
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
        // The line is cut where the reader left it, not in the copy just
        // written: reading that back at once stalls on the copy's stores.
        JwwTokens& tokens = *cutterTokens_;
        if (!tokens.Split(line)) {
            unitsCut_ += line.size() + 1;
            return;
        }
        // Room for the line and for the tokens gathered from it, which
        // together hold no more characters than it.
        if (!filling_->HasRoomFor(2 * line.size())) {
            if (!filling_->lineEnds.empty()) Hand();
            if (!filling_->HasRoomFor(2 * line.size())) filling_->text.reserve(2 * line.size());
        }
        TokenBatch& batch = *filling_;
        const std::size_t start = batch.text.size();
        batch.text.append(line);
        const char16_t* const copy = batch.text.data() + start;
        const char16_t* const lineEnd = line.data() + line.size();
        for (int k = 0; k < tokens.n; ++k) {
            const std::u16string_view token = tokens[k];
            if (token.data() >= line.data() && token.data() + token.size() <= lineEnd) {
                batch.tokens.emplace_back(copy + (token.data() - line.data()), token.size());
            } else {
                // Gathered in the token list's own buffer: kept beside the line.
                const std::size_t at = batch.text.size();
                batch.text.append(token);
                batch.tokens.push_back(std::u16string_view(batch.text).substr(at));
            }
        }
        batch.lineEnds.push_back(batch.tokens.size());
        unitsCut_ += line.size() + 1;
        if (batch.text.size() >= kBatchUnits) Hand();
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
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return full_.size() < kBatchesAhead || abandoned_; });
            if (abandoned_) throw Abandoned{};
            full_.push_back(std::move(filling_));
            if (!spare_.empty()) {
                next = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        changed_.notify_all();
        filling_ = next ? std::move(next) : std::make_unique<TokenBatch>(batchUnits_);
    }

    void Parse(const TokenBatch& batch) {
        JwwTokens& tokens = *parserTokens_;
        std::size_t first = 0;
        for (const std::size_t end : batch.lineEnds) {
            tokens.Take(batch.tokens.data() + first, static_cast<int>(end - first));
            onLine_(tokens);
            first = end;
        }
        if (onBatch_) onBatch_(ShareRead(batch));
    }

    double ShareRead(const TokenBatch& batch) const {
        const bool utf16 =
            *encoding_ == platform::TextEncoding::Utf16LE || *encoding_ == platform::TextEncoding::Utf16BE;
        const int unitBytes = utf16 ? 2 : 1;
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
