#pragma once

#include <unistd.h>

#include <utility>

namespace jigsaw::inline engine {

/// Owns an open file or socket. False when it holds none, as after a failed `open`.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor = -1) : _descriptor(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept : _descriptor(std::exchange(other._descriptor, -1)) {}

    FileDescriptor& operator=(FileDescriptor other) noexcept {
        std::swap(_descriptor, other._descriptor);
        return *this;
    }

    ~FileDescriptor() {
        if (*this) close(_descriptor);
    }

    int Get() const { return _descriptor; }
    explicit operator bool() const { return _descriptor >= 0; }

private:
    int _descriptor;
};

}  // namespace jigsaw::inline engine
