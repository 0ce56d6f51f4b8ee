// The game's gfx types read from ".gfx" files: the flag cloth, the projection and the province declaration.
#include "GameGraphicsFixture.h"

#include "graphics/EffectManager.h"
#include "graphics/VertexBuffer.h"
#include "maprender/FlagType.h"
#include "maprender/ProjectionType.h"
#include "maprender/ProvinceType.h"

#include <filesystem>

namespace
{
// Checks the flag cloth's generated geometry directly, then the types that the sample
// interface/game.gfx yields through the graphics object. The first test needs no device, as the
// vertices and indices come from static functions. The fixture's test reads the file, loads all
// types, and looks each up by name, casting it to the class expected.
TEST(FlagClothType, ADefaultClothHasItsRowsAtTheFixedHeights)
{
	const std::vector<CFlagType::SClothVertex> cloth = CFlagType::BuildClothVertices(4.0f, 3.0f);
	ASSERT_EQ(cloth.size(), 80u);
	for (int column : {0, 20, 39})
	{
		EXPECT_FLOAT_EQ(cloth[static_cast<std::size_t>(column)].y, 1.625f) << column;
		EXPECT_FLOAT_EQ(cloth[static_cast<std::size_t>(40 + column)].y, 3.875f) << column;
	}
	EXPECT_FLOAT_EQ(cloth[0].x, 0.0f);
	EXPECT_FLOAT_EQ(cloth[39].x, 4.0f);
	EXPECT_EQ(cloth[0].diffuse, 0u);
	EXPECT_EQ(cloth[39].diffuse, 255u);
	EXPECT_FLOAT_EQ(cloth[0].v, 1.0f);
	EXPECT_FLOAT_EQ(cloth[40].v, 0.0f);
	const std::vector<uint16_t> indices = CFlagType::BuildClothIndices();
	ASSERT_EQ(indices.size(), 234u);
	// Row 0 is vertices 0 to 39 and row 1 is 40 to 79, so the first quad joins 0 and 1 to 40 and
	// 41. The 39 quads of 6 indices make 234.
	EXPECT_EQ((std::vector<uint16_t>(indices.begin(), indices.begin() + 6)), (std::vector<uint16_t>{40, 0, 1, 1, 41, 40}));
}

class GameGfxTypeTest : public CGameGraphicsFixture
{
protected:
	// Loading follows reading, since only then are the declared types known. A failed ASSERT here
	// leaves this helper only, not the calling test.
	void ReadGameGfx()
	{
		std::filesystem::copy(TALVORA_DATA_DIR "/interface", "interface");
		ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/game.gfx"));
		m_Graphics->LoadAllTypes();
	}
};

TEST_F(GameGfxTypeTest, TheGameFileDeclaresAClothAProjectionAndAProvince)
{
	ReadGameGfx();
	auto* cloth = dynamic_cast<CFlagType*>(m_Graphics->GetObjectType("FlagCloth"));
	ASSERT_NE(cloth, nullptr);
	EXPECT_FLOAT_EQ(cloth->GetWidth(), 4.0f);
	EXPECT_EQ(cloth->GetVertexCount(), 80);
	EXPECT_EQ(cloth->GetTriangleCount(), 78);
	ASSERT_NE(cloth->GetVertexBuffer(), nullptr);
	// Unloading empties the cloth but leaves the type object itself usable.
	cloth->Unload(m_Graphics.get());
	EXPECT_EQ(cloth->GetVertexCount(), 0);
	EXPECT_EQ(cloth->GetVertexBuffer(), nullptr);

	auto* projection = dynamic_cast<CProjectionType*>(m_Graphics->GetObjectType("SelectionRing"));
	ASSERT_NE(projection, nullptr);
	EXPECT_TRUE(projection->IsPulsating());
	EXPECT_FALSE(projection->IsAdditive());
	EXPECT_FLOAT_EQ(projection->GetSize(), 1.0f);
	EXPECT_FLOAT_EQ(projection->GetPulseSpeed(), 3.0f);
	EXPECT_GE(projection->GetTextureIndex(), 0);
	EXPECT_NE(m_Graphics->GetEffectManager().GetEffectByKey(CProjectionType::EFFECT_KEY), nullptr);
	EXPECT_NE(dynamic_cast<CProvinceType*>(m_Graphics->GetObjectType("Province")), nullptr);
}
}
