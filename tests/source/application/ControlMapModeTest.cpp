// The map's stripes follow who holds a province: a siege that falls or a peace that returns occupied land changes the
// controller, and the running game builds the shown secondary colours again.
#include "application/IdlerMap.h"
#include "application/InGameIdler.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "graphics/RenderTypes.h"
#include "graphics/Texture.h"
#include "map/Map.h"
#include "map/Province.h"
#include "maprender/GraphicalMap.h"
#include "maprender/ProvinceColours.h"
#include "maprender/ZelMap.h"

#include "InGameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace
{
class ControlMapModeTest : public InGameIdlerTest
{
protected:
	// The colour the shown secondary texture holds at the province's first pixel.
	std::array<std::uint8_t, 3> StripeAt(int provinceId)
	{
		const CMap& map = *CMap::GetInstance();
		const std::vector<std::int16_t>& ids = map.GetPixelIds();
		const auto at = std::find(ids.begin(), ids.end(), static_cast<std::int16_t>(provinceId));
		std::array<std::uint8_t, 3> colour{};
		CTexture* texture = m_Idler->GetShownMap()->GetMap().GetRenderer().GetSecondaryColorTexture();
		SLockedRect locked;
		if (at == ids.end() || texture == nullptr || Failed(texture->LockRect(0, locked, nullptr, 0)))
			return colour;
		const std::ptrdiff_t index = at - ids.begin();
		const auto* row = static_cast<const std::uint8_t*>(locked.bits) + (index / map.GetWidth()) * locked.pitch;
		std::memcpy(colour.data(), row + 4 * (index % map.GetWidth()), colour.size());
		texture->UnlockRect(0);
		return colour;
	}

	// The stripe the province's holder gives it in that secondary mode, as the map builds it.
	static std::array<std::uint8_t, 3> Expected(int provinceId, int mode)
	{
		const ProvinceColour record = FillSecondaryColours(*CMap::GetInstance(), mode)[static_cast<std::size_t>(provinceId)];
		return {record[0], record[1], record[2]};
	}
};
}

// The controller's stripe over a province whose fortress fell is on the shown map at the next frame, and it leaves
// again when the owner holds the province once more.
TEST_F(ControlMapModeTest, TheControllerStripesFollowAFallenFortressAtTheNextFrame)
{
	ASSERT_NO_FATAL_FAILURE(StartWithMap());
	Frames(1);
	const CCountry* player = NCommandFields::FindCountry(m_State->GetPlayerTag());
	ASSERT_NE(player, nullptr);
	CProvince* fortress = m_State->FindProvince(player->GetCapital());
	ASSERT_NE(fortress, nullptr);
	const CCountry* enemy = nullptr;
	for (const CCountry* country : CountryDatabase::GetInstance()->GetCountries())
	{
		if (enemy == nullptr && country != nullptr && country != player && !country->GetOwnedProvinces().empty() &&
			!country->GetTag().IsRebel())
			enemy = country;
	}
	ASSERT_NE(enemy, nullptr);
	const int mode = m_Idler->GetShownMap()->GetMap().GetRenderer().GetSecondaryColorMode();
	ASSERT_EQ(mode, 1) << "the opening map mode stripes what others hold";
	const std::array<std::uint8_t, 3> unheld = StripeAt(fortress->GetId());
	EXPECT_EQ(unheld, Expected(fortress->GetId(), mode));

	// The siege's end hands the province to the besieger as a won siege does.
	fortress->SetController(enemy->GetTag(), m_State->GetDate(), true);
	Frames(1);
	const std::array<std::uint8_t, 3> held = Expected(fortress->GetId(), mode);
	ASSERT_NE(held, unheld) << "the enemy's stripe differs from none";
	EXPECT_EQ(StripeAt(fortress->GetId()), held);

	// A peace gives it back.
	fortress->SetController(player->GetTag(), m_State->GetDate(), true);
	Frames(1);
	EXPECT_EQ(StripeAt(fortress->GetId()), unheld);
}
