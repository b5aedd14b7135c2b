/*
 * Lays out one row of a result window so that it can serve as a label with a value, as a single
 * text or as a blank spacer. The constructor builds the parts for each form at once and hides the
 * texts and the cup; Init stores the data, and Show then turns on the parts the data asks for.
 * Show can run again after new data, since it sets the visibility of each part anew.
 */
#include "windows/content/ResultTextLineIniter.h"

#include "windows/ui/Palette.h"
#include "windows/ui/Skin.h"
#include "windows/ui/Widgets.h"

namespace UserWindow {

ResultTextLineIniter::ResultTextLineIniter(std::string name, Platform::Vec2 size) : Node(std::move(name)) {
    SetSize(size);
    float font = size.y * 0.5f;
    row = &Ui::AddImage(*this, "Row", Skin::Inset(static_cast<int>(size.x), static_cast<int>(size.y)), {0, 0},
                        size);
    text0 = &Ui::AddText(*this, "Text0", "", font, Palette::White, {0, 0}, {size.x - 40, size.y});
    float half = size.x / 2;
    text1 = &Ui::AddText(*this, "Text1", "", font, Palette::White, {-half / 2 + 10, 0}, {half - 40, size.y});
    text1->SetAlignment(Platform::HorizontalAlign::Left, Platform::VerticalAlign::Middle);
    // The value ends left of the cup's place. In a row of 800 by 76 its right edge is at 159.6 +
    // 149.6 = 309.2, and the cup starts at 325.3.
    text2 = &Ui::AddText(*this, "Text2", "", font, Palette::White, {half / 2 - 10 - size.y * 0.4f, 0},
                         {half - 40 - size.y * 0.8f, size.y}, true);
    text2->SetAlignment(Platform::HorizontalAlign::Right, Platform::VerticalAlign::Middle);
    float cup = size.y * 0.72f;
    cupObj =
        &Ui::AddImage(*this, "Cup", Skin::Cup(static_cast<int>(cup)), {half - 20 - cup / 2, 0}, {cup, cup});
    text0->Hide();
    text1->Hide();
    text2->Hide();
    cupObj->Hide();
}

void ResultTextLineIniter::Show() {
    if (!data) {
        return;
    }
    // An empty line is a spacer: no row behind it.
    row->SetActive(!data->isOneString || !data->text1.empty());
    if (data->isOneString) {
        text0->SetText(data->text1);
        text0->SetColor(data->colorText1);
        text0->Show();
        text1->Hide();
        text2->Hide();
        cupObj->Hide();
        return;
    }
    text0->Hide();
    text1->SetText(data->text1);
    text1->SetColor(data->colorText1);
    text1->Show();
    cupObj->SetActive(data->isImageMark);
    text2->SetText(data->text2);
    text2->SetColor(data->colorText2);
    text2->Show();
}

} // namespace UserWindow
