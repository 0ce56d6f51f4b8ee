/*
 * Writes the colours of a peace offer into a buffer of province records, in one of two layers.
 * ColorPeaceMap picks a palette by whether the compared country is the player, then either paints
 * the province map as a whole or just the demanded lands. Both paths write through
 * CPeaceLayerWriter, which knows the record size and drops ids outside the buffer. Painting goes
 * in passes, and a later pass overwrites an earlier one, so the order of the passes decides which
 * colour is seen.
 */
#include "warviews/ColorPeaceMap.h"

#include <algorithm>
#include <vector>

#include "country/Country.h"
#include "diplomacy/PeaceOffer.h"
#include "gamestate/GameState.h"
#include "graphics/Color.h"
#include "map/Province.h"

namespace
{
	struct SPeaceColour
	{
		float red;
		float green;
		float blue;
	};

	// The palette seen by the compared country (first) and by anyone else (second).
	struct SPeacePalette
	{
		SPeaceColour receiving;
		SPeaceColour giving;
		SPeaceColour demandable;
		SPeaceColour demandableCore;
		SPeaceColour demanded;
	};
	// The values follow the field order of SPeacePalette. Red and green change places between the
	// two: the receiving side's land is dark green in the first palette and dark red in the
	// second.
	constexpr SPeacePalette PEACE_PALETTES[2] = {
		{{0.0f, 0.5f, 0.0f}, {0.5f, 0.0f, 0.0f}, {0.9f, 0.1f, 0.0f}, {1.0f, 0.3f, 0.0f}, {0.0f, 0.8f, 0.2f}},
		{{0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}, {0.0f, 0.8f, 0.0f}, {0.0f, 0.9f, 0.2f}, {0.8f, 0.0f, 0.2f}}};
	constexpr SPeaceColour PEACE_GREY = {0.3f, 0.3f, 0.3f};

	bool IsOnPeaceSide(const std::vector<CCountryTag>& side, const CCountryTag& tag)
	{
		for (const CCountryTag& member : side)
			if (member.GetIndex() == tag.GetIndex())
				return true;
		return false;
	}

	// The stride serves both as the record size and as the sign that a fourth byte is wanted.
	// Province 5 starts at byte 15 in the 3-byte layer and at byte 20 in the 4-byte one.
	class CPeaceLayerWriter
	{
	public:
		CPeaceLayerWriter(std::uint8_t* colours, std::size_t count, bool layer)
			: m_Colours(colours)
			, m_Count(count)
			, m_Stride(layer ? 3 : 4)
		{
		}

		void Write(int id, const SPeaceColour& colour) const
		{
			// Id 0, negative ids and ids past the buffer are ignored, so the callers can pass ids
			// from the offer unchecked.
			if (id > 0 && static_cast<std::size_t>(id) < m_Count)
				WriteColorBytes(m_Colours + static_cast<std::size_t>(id) * m_Stride, colour.red, colour.green, colour.blue, m_Stride == 4);
		}

	private:
		std::uint8_t* m_Colours;
		std::size_t m_Count;
		std::size_t m_Stride;
	};

	void ColourOwnedBy(const CPeaceLayerWriter& writer, const CCountryTag& owner, const SPeaceColour& colour)
	{
		if (const CCountry* country = owner.IsValid() ? owner.GetCountry() : nullptr)
			for (int id : country->GetOwnedProvinces())
				writer.Write(id, colour);
	}

	// The sides are painted first, then the demandable provinces, the released vassals in white
	// and last the cores of released nations. A province that belongs to several of these keeps
	// the colour of the last.
	void ColourPeaceProvinces(const CPeaceLayerWriter& writer, std::size_t count, CPeaceOffer& offer, bool demand,
		const CCountryTag& first, const CCountryTag& second, const SPeacePalette& palette)
	{
		const std::vector<CProvince*>& provinces = CGameState::GetInstance()->GetProvinces();
		const std::size_t last = std::min(count, provinces.size());
		// Starts at 1 because the writer takes no id 0, and ends at the shorter of the buffer and
		// the province list. Sea, missing provinces and land of third countries are written grey,
		// which also covers colours left from an earlier call.
		for (std::size_t id = 1; id < last; ++id)
		{
			const CProvince* province = provinces[id];
			SPeaceColour colour = PEACE_GREY;
			if (province != nullptr && province->IsLand() && IsOnPeaceSide(offer.GetReceivingSide(), province->GetOwner()))
				colour = palette.receiving;
			else if (province != nullptr && province->IsLand() && IsOnPeaceSide(offer.GetGivingSide(), province->GetOwner()))
				colour = palette.giving;
			writer.Write(static_cast<int>(id), colour);
		}
		std::vector<int> demandable;
		offer.GetDemandableProvinces(first, second, demandable);
		for (int id : demandable)
		{
			const CProvince* province = CGameState::GetInstance()->FindProvince(id);
			writer.Write(id, province != nullptr && province->IsCoreOf(first) ? palette.demandableCore : palette.demandable);
		}
		for (const CCountryTag& vassal : offer.GetReleasedVassals())
			ColourOwnedBy(writer, vassal, {1.0f, 1.0f, 1.0f});
		// The country that gives land is the second in a demand and the first in an offer. Of its
		// provinces, those that are cores of the released nation take that nation's own colour.
		const CCountryTag& given = demand ? second : first;
		for (const CCountryTag& nation : offer.GetReleasedCountries())
		{
			const CCountry* released = nation.GetCountry();
			const CCountry* holder = given.IsValid() ? given.GetCountry() : nullptr;
			if (released == nullptr || holder == nullptr)
				continue;
			const CColor& own = released->GetColor();
			for (int id : holder->GetOwnedProvinces())
			{
				const CProvince* province = CGameState::GetInstance()->FindProvince(id);
				if (province != nullptr && province->IsCoreOf(nation))
					writer.Write(id, {own.GetRed(), own.GetGreen(), own.GetBlue()});
			}
		}
	}

	void ColourDemandedProvinces(const CPeaceLayerWriter& writer, const CPeaceOffer& offer, const SPeacePalette& palette)
	{
		// Records not named here keep what the buffer held. Treaty lands come second, so a
		// province in both groups ends up black.
		for (int id : offer.GetCededProvinces())
			writer.Write(id, palette.demanded);
		for (const CCountryTag& treaty : offer.GetAnnulledTreaties())
			ColourOwnedBy(writer, treaty, {0.0f, 0.0f, 0.0f});
	}
}

void WriteColorBytes(std::uint8_t* record, float red, float green, float blue, bool withAlpha)
{
	// The cast cuts the fraction: red 0.9, green 0.1 and blue 0 are stored as the bytes 0, 25,
	// 229. A component outside 0 to 1 would not fit into its byte.
	record[0] = static_cast<std::uint8_t>(blue * 255.0f);
	record[1] = static_cast<std::uint8_t>(green * 255.0f);
	record[2] = static_cast<std::uint8_t>(red * 255.0f);
	if (withAlpha)
		record[3] = 255;
}

void ColorPeaceMap(std::uint8_t* colours, std::size_t count, bool layer, CPeaceOffer& offer, bool demand, const CCountryTag& first,
	const CCountryTag& second)
{
	if (colours == nullptr)
		return;
	const CCountryTag& compared = demand ? first : second;
	const bool playerCompared = compared.GetIndex() == CGameState::GetInstance()->GetPlayerTag().GetIndex();
	const SPeacePalette& palette = PEACE_PALETTES[playerCompared ? 0 : 1];
	const CPeaceLayerWriter writer(colours, count, layer);
	if (layer)
		ColourPeaceProvinces(writer, count, offer, demand, first, second, palette);
	else
		ColourDemandedProvinces(writer, offer, palette);
}

void ColorReceivedPeaceOffer(std::uint8_t* colours, std::size_t count, bool layer, const CPeaceOffer& offer, const CCountryTag& player)
{
	const std::vector<CCountryTag>& side = offer.IsDemand() ? offer.GetReceivingSide() : offer.GetGivingSide();
	if (side.empty())
		return;
	const CCountryTag sender = side.front();
	// ColorPeaceMap takes an offer it may change, so it works on a copy and the received offer
	// stays as it is. With the sender as first country, a demand compares the sender and an offer
	// compares the player, which decides the palette.
	CPeaceOffer shown(offer);
	ColorPeaceMap(colours, count, layer, shown, offer.IsDemand(), sender, player);
}
