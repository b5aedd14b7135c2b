#pragma once

#include "platform/Math.h"

#include <string>
#include <utility>

namespace UserWindow {

// One line of a result window: a label and a value (with an optional cup beside it), or a single text.
struct ResultTextLineData {
    std::string text1;
    Platform::Color colorText1;
    bool isImageMark = false;
    std::string text2;
    Platform::Color colorText2;
    bool isOneString = false;

    ResultTextLineData(std::string text1, Platform::Color colorText1, bool isImageMark, std::string text2,
                       Platform::Color colorText2)
        : text1(std::move(text1)), colorText1(colorText1), isImageMark(isImageMark), text2(std::move(text2)),
          colorText2(colorText2), isOneString(false) {}
    ResultTextLineData(std::string text1, Platform::Color colorText1)
        : text1(std::move(text1)), colorText1(colorText1), isOneString(true) {}
};

} // namespace UserWindow
