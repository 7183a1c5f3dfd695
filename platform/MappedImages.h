// The large files OpenFileImage mapped that are still open, each with its
// file kept open beside it, from which the image's pieces are read. Shared
// by both halves of the platform layer; each half brings its own file
// handle, how it closes one and how it reads one at an offset.
#pragma once

#include <cstddef>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

template <class File>
class MappedImages {
public:
    // False when there is no room to keep it: the caller closes the file,
    // and the image's bytes are then read through the mapping.
    bool Add(std::string_view bytes, File file) {
        try {
            std::lock_guard<std::mutex> lock(mutex_);
            images_.push_back({bytes, file});
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    // Forgets the image that begins at `start` and closes its file.
    template <class Close>
    void Forget(const void* start, Close close) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = images_.begin(); it != images_.end(); ++it) {
            if (it->bytes.data() == start) {
                close(it->file);
                images_.erase(it);
                return;
            }
        }
    }

    // Whether an open image holds all of bytes.
    bool Holds(std::string_view bytes) {
        std::lock_guard<std::mutex> lock(mutex_);
        return Holding(bytes) != nullptr;
    }

    // Bytes of an open image read from its file into copy, whose storage is
    // kept for the next call; bytes of anything else, or that cannot be
    // read, as they are. readAt(file, into, count, offset) reads all count
    // bytes or says false.
    template <class ReadAt>
    std::string_view Read(std::string_view bytes, std::string& copy, ReadAt readAt) {
        if (bytes.empty()) return bytes;
        File file{};
        std::size_t offset = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            const Image* image = Holding(bytes);
            if (image == nullptr) return bytes;
            file = image->file;
            offset = static_cast<std::size_t>(bytes.data() - image->bytes.data());
        }
        try {
            if (copy.size() < bytes.size()) copy.resize(bytes.size());
        } catch (const std::bad_alloc&) {
            return bytes;
        }
        if (!readAt(file, copy.data(), bytes.size(), offset)) return bytes;
        return std::string_view(copy.data(), bytes.size());
    }

private:
    struct Image {
        std::string_view bytes;
        File file;
    };

    // mutex_ held.
    const Image* Holding(std::string_view bytes) const {
        for (const Image& image : images_) {
            const char* start = image.bytes.data();
            if (bytes.data() >= start && bytes.data() + bytes.size() <= start + image.bytes.size()) return &image;
        }
        return nullptr;
    }

    std::mutex mutex_;
    std::vector<Image> images_;
};

}  // namespace platform
