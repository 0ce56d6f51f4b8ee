// The peace map mode as the map draws it: the province colour and stripe tables of map mode 20, filled through the
// colouring the peace view installs, laid over the sample map's province bitmap.
#include "WarPeaceWorld.h"

#include "map/Map.h"
#include "maprender/ProvinceColours.h"
#include "warviews/PeaceView.h"

namespace
{
class PeaceMapModeTest : public CWarPeaceWorldFixture
{
protected:
	void SetUp() override
	{
		SetUpWarWorld();
		if (HasFatalFailure())
			return;
		m_View = std::make_unique<CPeaceView>(*m_Context);
		SetPeaceColouring([this](std::uint8_t* records, std::size_t count, bool layer) { m_View->ColorMap(records, count, layer); });
	}

	void TearDown() override
	{
		SetPeaceColouring(nullptr);
		m_View.reset();
		CWarPeaceWorldFixture::TearDown();
	}

	// Every fourth pixel of the map: the province colour, with the stripe colour on every other diagonal.
	static CPixelImage DrawPeaceMap(const CMap& map)
	{
		const std::vector<ProvinceColour> colours = FillProvinceColours(map, MAP_MODE_PEACE);
		const std::vector<ProvinceColour> stripes = FillSecondaryColours(map, PEACE_SECONDARY_MODE);
		CPixelImage image(map.GetWidth() / 4, map.GetHeight() / 4);
		for (int y = 0; y < image.GetHeight(); ++y)
			for (int x = 0; x < image.GetWidth(); ++x)
			{
				const int id = map.GetProvinceIdAt(4 * x, 4 * y);
				const std::size_t record = id > 0 && static_cast<std::size_t>(id) < colours.size() ? static_cast<std::size_t>(id) : colours.size() - 1;
				const ProvinceColour& stripe = stripes[record];
				const ProvinceColour& colour = stripe[3] != 0 && (x + y) % 4 < 2 ? stripe : colours[record];
				image.SetPixel(x, y, 0xFF000000u | (static_cast<std::uint32_t>(colour[2]) << 16) | (static_cast<std::uint32_t>(colour[1]) << 8) | colour[0]);
			}
		return image;
	}

	std::unique_ptr<CPeaceView> m_View;
};
}

TEST_F(PeaceMapModeTest, ADemandOfTwoProvincesOnTheMap)
{
	m_View->SetOpponent(Tag("GBR"));
	m_View->Open();
	m_View->OnDemand();
	std::vector<int> demandable;
	m_View->GetOffer().GetDemandableProvinces(Player(), Tag("GBR"), demandable);
	ASSERT_FALSE(demandable.empty());
	m_View->ToggleProvince(&Province(demandable.front()));
	const CMap& map = *CMap::GetInstance();
	const std::vector<ProvinceColour> colours = FillProvinceColours(map, MAP_MODE_PEACE);
	EXPECT_EQ(colours[PROVINCE], (ProvinceColour{0, 127, 0, 255})) << "FRA receives in its own demand";
	EXPECT_EQ(FillSecondaryColours(map, PEACE_SECONDARY_MODE)[static_cast<std::size_t>(demandable.front())], (ProvinceColour{51, 204, 0, 255}));
	EXPECT_TRUE(MatchesReference(DrawPeaceMap(map), TEST_DATA_DIR "/peace_map_mode.png"));
}
