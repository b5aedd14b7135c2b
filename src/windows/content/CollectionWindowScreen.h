#pragma once

#include "windows/content/CollectionData.h"
#include "windows/content/ContentWindow.h"

#include <array>
#include <vector>

namespace UserWindow {

// Up to six months of medals with their names.
class CollectionWindowScreen : public ContentWindow {
public:
    static constexpr int MEDAL_COUNT = 6;

    explicit CollectionWindowScreen(const WindowServices* services);

    void Init(std::string head, std::vector<CollectionData> collection,
              std::vector<ResultButtonData> buttons);
    // Raises "range error." unless the collection holds one to six months.
    void Build();

    Platform::Text& HeadText() { return *headText; }
    Platform::Image& MedalImage(int i) { return *medalImage.at(i); }
    Platform::Text& MonthText(int i) { return *monthText.at(i); }

private:
    Platform::Text* headText;
    std::array<Platform::Image*, MEDAL_COUNT> medalImage{};
    std::array<Platform::Text*, MEDAL_COUNT> monthText{};
    std::vector<CollectionData> collectionData;
    std::vector<ResultButtonData> buttonData;
};

} // namespace UserWindow
