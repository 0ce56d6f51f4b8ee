/*
 * Checks the colours a peace offer writes into a flat byte buffer holding one record per province
 * id. A flag picks the layer: three bytes per record for the sides and the demandable land, four
 * for the stripes over demanded provinces. A second flag says whose view it is, and changing it
 * swaps the colours of the sides or of the stripes. Buffers are filled with 0xEE beforehand, so a
 * record that still holds it was not written.
 */
#include "WarPeaceWorld.h"

#include <algorithm>
#include <array>
#include <functional>

#include "diplomacy/PeaceOffer.h"
#include "map/Province.h"
#include "warviews/ColorPeaceMap.h"

class ColorPeaceMapTest : public CWarPeaceWorldFixture
{
protected:
	void SetUp() override { SetUpWarWorld(); }

	using Record3 = std::array<std::uint8_t, 3>;
	using Record4 = std::array<std::uint8_t, 4>;

	std::size_t Count() const { return CGameState::GetInstance()->GetProvinces().size(); }

	// The list of provinces can hold null entries, which are skipped. A result of 0 means no
	// match, as id 0 has no province.
	int FirstProvinceWhere(const std::function<bool(const CProvince&)>& test)
	{
		for (const CProvince* province : CGameState::GetInstance()->GetProvinces())
			if (province != nullptr && test(*province))
				return province->GetId();
		return 0;
	}

	template <std::size_t N>
	static std::array<std::uint8_t, N> At(const std::vector<std::uint8_t>& colours, int id)
	{
		// The record of an id starts at id times N: with three bytes, id 2 covers bytes 6 to 8. N
		// must match the layer that was drawn, or the wrong bytes are read.
		std::array<std::uint8_t, N> record{};
		std::copy_n(colours.begin() + static_cast<std::ptrdiff_t>(id) * N, N, record.begin());
		return record;
	}
};

TEST_F(ColorPeaceMapTest, TheProvinceLayerWritesSidesDemandableAndGrey)
{
	CPeaceOffer offer;
	offer.SetDemand(true);
	std::vector<int> demandable;
	// The test asks the offer itself which provinces can be demanded, so the expected colours
	// follow the sample world and not a fixed list.
	offer.GetDemandableProvinces(Tag("FRA"), Tag("GBR"), demandable);
	const auto isDemandable = [&demandable](const CProvince& p) { return std::find(demandable.begin(), demandable.end(), p.GetId()) != demandable.end(); };
	const int own = FirstProvinceWhere([&](const CProvince& p) { return p.IsLand() && p.GetOwner() == Tag("FRA"); });
	// Demandable provinces get colours of their own, so the plain enemy colour can be tested only
	// on one that cannot be demanded.
	const int enemy = FirstProvinceWhere([&](const CProvince& p) { return p.IsLand() && p.GetOwner() == Tag("GBR") && !isDemandable(p); });
	const int sea = FirstProvinceWhere([](const CProvince& p) { return !p.IsLand(); });
	const int neutral = FirstProvinceWhere([&](const CProvince& p) { return p.IsLand() && p.GetOwner() == Tag("OST"); });
	ASSERT_TRUE(own > 0 && enemy > 0 && sea > 0 && neutral > 0);
	// The buffer also has room for id 0, so that later records sit at their id without an offset.
	std::vector<std::uint8_t> colours(Count() * 3, 0xEE);
	ColorPeaceMap(colours.data(), Count(), true, offer, true, Tag("FRA"), Tag("GBR"));
	EXPECT_EQ(At<3>(colours, own), (Record3{0, 127, 0}));
	EXPECT_EQ(At<3>(colours, enemy), (Record3{0, 0, 127}));
	EXPECT_EQ(At<3>(colours, sea), (Record3{76, 76, 76}));
	EXPECT_EQ(At<3>(colours, neutral), (Record3{76, 76, 76}));
	EXPECT_EQ(At<3>(colours, 0), (Record3{0xEE, 0xEE, 0xEE})) << "no province 0";
	// A demandable province that is a core of FRA gets the brighter of two colours, {0, 76, 255}
	// against {0, 25, 229}.
	for (int id : demandable)
		EXPECT_EQ(At<3>(colours, id), Province(id).IsCoreOf(Tag("FRA")) ? (Record3{0, 76, 255}) : (Record3{0, 25, 229})) << id;
	ColorPeaceMap(colours.data(), Count(), true, offer, false, Tag("FRA"), Tag("GBR"));
	EXPECT_EQ(At<3>(colours, own), (Record3{0, 0, 127})) << "seen by the other country the sides swap colours";
}

TEST_F(ColorPeaceMapTest, TheStripeLayerWritesOnlyDemandedProvinces)
{
	const int demanded = FirstProvinceWhere([&](const CProvince& p) { return p.IsLand() && p.GetOwner() == Tag("GBR"); });
	const int untouched = FirstProvinceWhere([&](const CProvince& p) { return p.IsLand() && p.GetOwner() == Tag("OST"); });
	CPeaceOffer offer;
	offer.SetDemand(true);
	// Only this province is demanded, so the stripe layer must leave the neutral one's record as
	// it was.
	offer.AddProvince(demanded);
	std::vector<std::uint8_t> colours(Count() * 4, 0xEE);
	ColorPeaceMap(colours.data(), Count(), false, offer, true, Tag("FRA"), Tag("GBR"));
	EXPECT_EQ(At<4>(colours, demanded), (Record4{51, 204, 0, 255}));
	EXPECT_EQ(At<4>(colours, untouched), (Record4{0xEE, 0xEE, 0xEE, 0xEE}));
	ColorPeaceMap(colours.data(), Count(), false, offer, false, Tag("FRA"), Tag("GBR"));
	// From the other side the second and third bytes change places; the first and the last stay.
	EXPECT_EQ(At<4>(colours, demanded), (Record4{51, 0, 204, 255}));
}

TEST_F(ColorPeaceMapTest, RecordsPastTheCountAreNotWritten)
{
	CPeaceOffer offer;
	offer.AddProvince(PROVINCE);
	// The buffer reaches one record beyond the count passed below. For province 307 it has 308
	// records, but the count of 307 covers only ids 0 to 306, so the demanded province lies just
	// outside and must stay untouched.
	std::vector<std::uint8_t> colours(static_cast<std::size_t>(PROVINCE) * 4 + 4, 0xEE);
	ColorPeaceMap(colours.data(), static_cast<std::size_t>(PROVINCE), false, offer, true, Tag("FRA"), Tag("GBR"));
	EXPECT_EQ(At<4>(colours, PROVINCE), (Record4{0xEE, 0xEE, 0xEE, 0xEE}));
}
