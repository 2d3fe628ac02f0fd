#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// One fuzz harness per reader. A harness file defines its entry with KORVANA_FUZZ_HARNESS(name);
// the clang build (KORVANA_LIBFUZZER) turns it into libFuzzer's entry point, every other build
// registers it so tests/fuzz replays its corpus (fuzz/corpus/<name>/) as an ordinary test.
namespace korvana::fuzz {

using Entry = void (*)(const std::uint8_t* data, std::size_t size);

struct Harness {
    const char* name;
    Entry entry;
};

// Every harness linked into this program (the replay program holds them all).
std::vector<Harness>& harnesses();
bool registerHarness(const char* name, Entry entry);

// Process set-up every harness relies on: the Czech locale as the program's default.
void initialize();

// A broken invariant: aborts under libFuzzer (so it keeps a reproducer), fails the test in the
// replay. Collects a description through operator<<.
class Failure {
public:
    Failure(const char* condition, const char* file, int line);
    Failure(const Failure&) = delete;
    Failure& operator=(const Failure&) = delete;
    ~Failure();

    template <typename T> Failure& operator<<(const T& value) {
        message_ << value;
        return *this;
    }
    Failure& operator<<(const QString& value) { return *this << value.toStdString(); }

private:
    std::ostringstream message_;
};

// The input as texts the way they reach the program: decoded as UTF-8 (invalid sequences
// replaced) and taken as raw UTF-16 code units (lone surrogates and NULs kept).
std::vector<QString> textsOf(const std::uint8_t* data, std::size_t size);

// Reads fixed-size values off the front of the input, zeros once it runs out.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    template <typename T> T take() {
        T value{};
        unsigned char* out = reinterpret_cast<unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(T) && pos_ < size_; ++i)
            out[i] = data_[pos_++];
        return value;
    }
    bool empty() const { return pos_ >= size_; }
    std::size_t left() const { return size_ - pos_; }
    const std::uint8_t* rest() const { return data_ + pos_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

} // namespace korvana::fuzz

// A loop rather than an if, so no else of the caller's can bind to it.
#define KORVANA_FUZZ_CHECK(condition)                                                              \
    for (bool korvana_fuzz_held = static_cast<bool>(condition); !korvana_fuzz_held;                \
         korvana_fuzz_held = true)                                                                 \
    ::korvana::fuzz::Failure(#condition, __FILE__, __LINE__)

#ifdef KORVANA_LIBFUZZER
#define KORVANA_FUZZ_HARNESS(name)                                                                 \
    static void name##_entry(const std::uint8_t* data, std::size_t size);                          \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                           \
        ::korvana::fuzz::initialize();                                                             \
        return 0;                                                                                  \
    }                                                                                              \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {            \
        name##_entry(data, size);                                                                  \
        return 0;                                                                                  \
    }                                                                                              \
    static void name##_entry(const std::uint8_t* data, std::size_t size)
#else
#define KORVANA_FUZZ_HARNESS(name)                                                                 \
    static void name##_entry(const std::uint8_t* data, std::size_t size);                          \
    [[maybe_unused]] static const bool name##_registered =                                         \
        ::korvana::fuzz::registerHarness(#name, &name##_entry);                                    \
    static void name##_entry(const std::uint8_t* data, std::size_t size)
#endif
