#pragma once

#include "platform/Image.h"
#include "platform/Text.h"
#include "windows/content/ResultTextLineData.h"

#include <optional>

namespace UserWindow {

// One line of a result list: label left, value right with the cup beside it, or one centred text.
class ResultTextLineIniter : public Platform::Node {
public:
    ResultTextLineIniter(std::string name, Platform::Vec2 size);

    void Init(ResultTextLineData value) { data = std::move(value); }
    void Show();

    Platform::Text& Text0() { return *text0; }
    Platform::Text& Text1() { return *text1; }
    Platform::Text& Text2() { return *text2; }
    Platform::Image& CupObj() { return *cupObj; }
    Platform::Image& Row() { return *row; }

private:
    Platform::Image* row;
    Platform::Text* text0;
    Platform::Text* text1;
    Platform::Text* text2;
    Platform::Image* cupObj;
    std::optional<ResultTextLineData> data;
};

} // namespace UserWindow
