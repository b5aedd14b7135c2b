/*
 * Puts the matching face texture from ImageSettings on an image, doing nothing when the image is
 * null.
 */
#include "view/card/CardImage.h"

#include "platform/Image.h"
#include "view/card/ImageSettings.h"

void CardImage::SetCard(int suit, int rankIndex) {
    if (imageSuit == nullptr || rankIndex < 0 || rankIndex > 12 || suit < 0 || suit > 3) {
        return;
    }
    imageSuit->SetTexture(ImageSettings::Instance().Face(suit, rankIndex));
}
