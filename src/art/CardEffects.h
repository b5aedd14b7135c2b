#pragma once

#include "art/Bitmap.h"

namespace Art {

// The selection glow reaches this many pixels beyond each edge of a card of this size.
int GlowMargin(int cardWidth, int cardHeight);
// Warm glow around a card: (cardWidth + 2 * margin) x (cardHeight + 2 * margin), the card's own area clear
// but for a bright rim on its edge. Centre it on the card.
Bitmap RenderSelectionGlow(int cardWidth, int cardHeight);
// The hint blink: a card-sized translucent veil with a bright rim, laid over the card; the effect pulses its
// opacity.
Bitmap RenderHintBlink(int cardWidth, int cardHeight);

// A soft drop shadow for a lifted or flying card: (cardWidth + 2 * margin) x (cardHeight + 2 * margin),
// drawn centred under the card and nudged down by about a third of the margin.
int ShadowMargin(int cardWidth, int cardHeight);
Bitmap RenderCardShadow(int cardWidth, int cardHeight);

// What an empty pile's place shows: a faint card outline, with a crown on a foundation and a stack of
// cards on the stock.
enum class PileMark { Empty, Foundation, Stock };
Bitmap RenderPileBase(PileMark mark, int cardWidth, int cardHeight);

} // namespace Art
