// The map's models take the colour of the country they belong to: a unit its country's, a fort and a harbour the
// province owner's, followed from frame to frame when the model itself stays; a country without a colour leaves
// the models' own.
#include "ProvinceGraphicsWorld.h"

#include "graphics/Color.h"

#include <string>

namespace
{
class OwnerColoursTest : public CProvinceGraphicsWorld
{
protected:
	static constexpr int OWNER_LAND = 2;

	void SetUp() override
	{
		CProvinceGraphicsWorld::SetUp();
		Country(FRA)->Read(*ReaderOver("color = { 200 30 40 }\n", "FRA.txt"));
		Country(GBR)->Read(*ReaderOver("color = { 20 60 190 }\n", "GBR.txt"));
	}

	const CColor& OwnerColour(int province, int slot) const
	{
		static const CColor NONE(0.0f, 0.0f, 0.0f, 0.0f);
		const CRenderObject* model = m_Provinces[province]->GetSlotModel(slot);
		return model != nullptr ? model->GetOwnerColour() : NONE;
	}
};

bool SameColour(const CColor& a, const CColor& b)
{
	return a.GetRGBA() == b.GetRGBA();
}
}

// The same model in one slot, shown for one country's army and then another's, takes each one's colour.
TEST_F(OwnerColoursTest, TwoOwnersGiveTheSameModelTwoColours)
{
	const struct
	{
		int country;
		CColor colour;
	} cases[] = {{FRA, CColor(200.0f / 255, 30.0f / 255, 40.0f / 255, 1.0f)}, {GBR, CColor(20.0f / 255, 60.0f / 255, 190.0f / 255, 1.0f)},
		{VAL, CColor()}};
	const CRenderObject* first = nullptr;
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.country);
		CArmy* army = RaiseArmy(c.country, OWNER_LAND);
		Update(OWNER_LAND);
		ASSERT_EQ(SlotModel(OWNER_LAND, 7), "latingfx_infantry");
		EXPECT_TRUE(SameColour(OwnerColour(OWNER_LAND, 7), c.colour));
		EXPECT_EQ(OwnerColour(OWNER_LAND, 7).IsWhite(), c.country == VAL);
		if (first == nullptr)
			first = m_Provinces[OWNER_LAND]->GetSlotModel(7);
		Delete(army);
	}
	EXPECT_NE(first, nullptr);
}

// A city's fort and its harbour fly the owner's colour; when the province changes hands between two countries of one culture
// the models stay and their banners change colour.
TEST_F(OwnerColoursTest, BannersFollowTheProvinceOwner)
{
	Province(1)->SetCity(true, false);
	m_Provinces[1]->UpdatePortModel(Frame(), *Province(1));
	Update(1);
	const CRenderObject* fort = m_Provinces[1]->GetSlotModel(CProvinceGraphics::SLOT_FORT);
	ASSERT_NE(fort, nullptr);
	ASSERT_NE(m_Provinces[1]->GetSlotModel(CProvinceGraphics::SLOT_PORT), nullptr);
	EXPECT_TRUE(SameColour(OwnerColour(1, CProvinceGraphics::SLOT_FORT), Country(FRA)->GetColor()));
	EXPECT_TRUE(SameColour(OwnerColour(1, CProvinceGraphics::SLOT_PORT), Country(FRA)->GetColor()));
	Own(GBR, 1);
	Update(1);
	EXPECT_EQ(m_Provinces[1]->GetSlotModel(CProvinceGraphics::SLOT_FORT), fort);
	EXPECT_TRUE(SameColour(OwnerColour(1, CProvinceGraphics::SLOT_FORT), Country(GBR)->GetColor()));
	EXPECT_TRUE(SameColour(OwnerColour(1, CProvinceGraphics::SLOT_PORT), Country(GBR)->GetColor()));
	EXPECT_FALSE(SameColour(Country(GBR)->GetColor(), Country(FRA)->GetColor()));
}
