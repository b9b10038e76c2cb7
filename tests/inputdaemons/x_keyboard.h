#pragma once

#include <QString>

struct _XDisplay;

// Keys pressed and released through the X server (XTest), as a keyboard would. Kept
// apart: the X headers define names that clash with those of other headers.
class XKeyboard {
public:
    explicit XKeyboard(const QString& display);
    ~XKeyboard();
    XKeyboard(const XKeyboard&) = delete;
    XKeyboard& operator=(const XKeyboard&) = delete;
    bool opened() const { return display_ != nullptr; }
    // Lower-case letters and spaces.
    void type(const QString& text);

private:
    _XDisplay* display_;
};
