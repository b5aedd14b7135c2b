#pragma once

#include <stdexcept>

// Raised when a record is asked for before the scene that owns it exists.
class MissingRecordError : public std::logic_error {
public:
    MissingRecordError() : std::logic_error("Asset can't found") {}
};

// Makes one record reachable through its static accessor for as long as the slot lives.
// The scene owns the record and its slot, so a test that builds a fresh scene gets fresh records;
// slots nest, and destroying the inner one brings back the outer record.
template <class Record> class RecordSlot {
public:
    explicit RecordSlot(Record& record) : previous_(current_) { current_ = &record; }
    ~RecordSlot() { current_ = previous_; }
    RecordSlot(const RecordSlot&) = delete;
    RecordSlot& operator=(const RecordSlot&) = delete;

    static Record& Get() {
        if (current_ == nullptr) {
            throw MissingRecordError();
        }
        return *current_;
    }
    static bool IsSet() { return current_ != nullptr; }

private:
    Record* previous_;
    static inline Record* current_ = nullptr;
};
