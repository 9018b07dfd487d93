#pragma once

// Raises the main window's SuppressEvents flag while code sets controls, so
// their own handlers ignore the change; lowers it again at scope end.
class SuppressedEvents {
public:
    explicit SuppressedEvents(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~SuppressedEvents() { flag_ = before_; }
    SuppressedEvents(const SuppressedEvents&) = delete;
    SuppressedEvents& operator=(const SuppressedEvents&) = delete;

private:
    bool& flag_;
    bool before_;
};
