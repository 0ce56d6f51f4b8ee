// The colours of the peace map mode (map mode 20): who gives and who receives, which provinces may be demanded,
// which are demanded, and what the released vassals, nations and annulled treaties touch.
#pragma once

#include <cstddef>
#include <cstdint>

class CCountryTag;
class CPeaceOffer;

// Writes one layer of province records indexed by province id, count records in all: layer true 3-byte records
// (blue, green, red), layer false 4-byte records (blue, green, red, 255) of which only the demanded provinces and
// the lands of annulled treaties are written. The offer's participants are set anew from the two countries.
void ColorPeaceMap(std::uint8_t* colours, std::size_t count, bool layer, CPeaceOffer& offer, bool demand, const CCountryTag& first,
	const CCountryTag& second);
// One colour (components 0 to 1) into a record: each component times 255, cut; a 4-byte record ends in 255.
void WriteColorBytes(std::uint8_t* record, float red, float green, float blue, bool withAlpha);
// A peace offer the player received, seen from its sender: the first country of the offer's receiving side in a
// demand (of its giving side in an offer) against the player. Nothing while the offer names no sides.
void ColorReceivedPeaceOffer(std::uint8_t* colours, std::size_t count, bool layer, const CPeaceOffer& offer, const CCountryTag& player);
