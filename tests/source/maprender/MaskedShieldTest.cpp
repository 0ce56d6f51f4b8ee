// Masked shields: a country's flag of the atlas, the rebels' or a texture of its own seen through the mask inside the
// frame; which points of a shield are solid; the look of each button state.
#include "GameGraphicsFixture.h"

#include "../../vantorlib/graphics/TgaBytes.h"
#include "PixelImage.h"
#include "country/CountryDatabase.h"
#include "maprender/MaskedShieldObject.h"
#include "maprender/MaskedShieldType.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

#include <filesystem>

namespace
{
// Builds a tiny shield type from generated images and checks masked shields through it, from texel
// tests up to a whole rendered picture. SetUp writes the images and type definitions, then loads
// types, countries and flags in that order, since the tests look up all three. Shield() creates
// and places a sprite, and Render() draws it alone so that a test can ask its type what was drawn.
// The shields made are remembered until TearDown takes them out of the graphics object. The last
// test goes through a full interface scene instead and compares the result with a stored image.
class MaskedShieldTest : public CGameGraphicsFixture
{
protected:
	void SetUp() override
	{
		CGameGraphicsFixture::SetUp();
		// A skip or a fatal failure in the base SetUp returns only from that function, so it has
		// to be checked here before the graphics object is used.
		if (IsSkipped() || HasFailure())
			return;
		std::filesystem::copy(TALVORA_DATA_DIR "/interface", "interface");
		// A 12 x 12 frame: a 2-texel opaque ring with clear corner texels, clear within. A centred 8 x 8 mask, opaque
		// in its middle 4 x 4.
		m_Folder.Write("gfx/test_frame.tga", MakeTgaBytes(12, 12, [](int x, int y) {
			const bool corner = (x == 0 || x == 11) && (y == 0 || y == 11);
			const bool ring = x < 2 || y < 2 || x > 9 || y > 9;
			return ring && !corner ? 0xFF603010u : 0x00000000u;
		}));
		// Centred in the 12 x 12 frame the mask starts at 2, 2, so its opaque middle covers frame
		// texels 4 to 7 both ways.
		m_Folder.Write("gfx/test_mask.tga", MakeTgaBytes(8, 8, [](int x, int y) { return x >= 2 && x < 6 && y >= 2 && y < 6 ? 0xFFFFFFFFu : 0x00FFFFFFu; }));
		m_Folder.Write("interface/shields.gfx", "spriteTypes = {"
												" maskedShieldType = { name = \"GFX_test_shield\" textureFile1 = \"gfx/test_frame.tga\""
												" textureFile2 = \"gfx/test_mask.tga\" effectFile = \"gfx/FX/maskedshield.fx\" }"
												" maskedShieldType = { name = \"GFX_ghost_shield\" textureFile1 = \"gfx/test_frame.tga\""
												" textureFile2 = \"gfx/test_mask.tga\" allwaystransparent = yes }"
												"}");
		ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/game.gfx"));
		ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/shields.gfx"));
		m_Graphics->LoadAllTypes();
		// The order gives the indices the tests use: FRA is 1, GBR 2 and DUN 5. REB is the tag a
		// shield reports for index -1.
		CScriptReader reader(new CTextLexer(std::string_view("FRA = { } GBR = { } OST = { } CAS = { } DUN = { } HAL = { } REB = { }"), "countries.txt"),
			"countries.txt", true);
		CountryDatabase::GetInstance()->Load(reader);
		m_Graphics->LoadFlags();
	}

	void TearDown() override
	{
		// The shields go while the graphics object still exists. After an early return from SetUp
		// the list is empty and the loop touches nothing.
		for (CRenderObject* shield : m_Shields)
			m_Graphics->RemoveObject(shield, false);
		CountryDatabase::DestroyInstance();
		CGameGraphicsFixture::TearDown();
	}

	// The name must belong to a masked shield type, as the cast gives null for any other.
	CMaskedShieldType& Type(const std::string& name) { return *dynamic_cast<CMaskedShieldType*>(m_Graphics->GetSpriteType(name)); }

	CMaskedShieldObject& Shield(const std::string& type, int x = 0, int y = 0)
	{
		auto* shield = dynamic_cast<CMaskedShieldObject*>(m_Graphics->CreateSprite(type, nullptr));
		EXPECT_NE(shield, nullptr);
		m_Shields.push_back(shield);
		shield->SetPosition(x, y);
		shield->Show();
		// Render() passes the shield's world matrix straight on, so the matrix has to take in the
		// new position first.
		m_Graphics->GetInterfaceRoot().UpdateWorldMatrix();
		return *shield;
	}

	void Render(CMaskedShieldObject& shield) { shield.Render(m_Graphics.get(), &Device(), &shield.GetWorldMatrix(), 0.0f, 1); }

	// x and y hold the columns and rows of the flag grid, z and w the cell's u and v. The caller's
	// line is printed because a failure would otherwise point in here.
	static void ExpectCoords(const SVector4& actual, const SVector4& expected, int line)
	{
		EXPECT_FLOAT_EQ(actual.x, expected.x) << "line " << line;
		EXPECT_FLOAT_EQ(actual.y, expected.y) << "line " << line;
		EXPECT_FLOAT_EQ(actual.z, expected.z) << "line " << line;
		EXPECT_FLOAT_EQ(actual.w, expected.w) << "line " << line;
	}

	std::vector<CRenderObject*> m_Shields;
};

TEST_F(MaskedShieldTest, TheFrameGivesTheSizeAndTheMaskShowsTheFlagWithinIt)
{
	CMaskedShieldType& type = Type("GFX_test_shield");
	Render(Shield("GFX_test_shield"));
	int width = 0;
	int height = 0;
	type.GetTextureSize(width, height);
	EXPECT_EQ(width, 12);
	EXPECT_EQ(height, 12);
	EXPECT_EQ(type.GetMaskWidth(), 8);
	struct
	{
		int16_t x, y;
		bool transparent;
	} cases[] = {
		{6, 6, false},  // inside the mask where the frame is clear
		{0, 0, true},   // the frame's clear corner, clear in the mask
		{1, 6, false},  // clear in the mask over the frame's ring
		{11, 11, true}, // beyond the mask
		{5, 3, true},   // clear in the mask and in the frame
	};
	for (const auto& c : cases)
		EXPECT_EQ(type.IsTransparentAt(c.x, c.y, 0), c.transparent) << c.x << ", " << c.y;
	// Same images and same point as the first case, which is solid; only allwaystransparent
	// differs.
	EXPECT_TRUE(Type("GFX_ghost_shield").IsTransparentAt(6, 6, 0));
	// Relative to a shield at 20, 20 the points are 0, 0, then 1, 11 and 12, 5: the corner itself
	// is outside, the last row inside, and a column equal to the width of 12 outside again.
	EXPECT_FALSE(type.IsInside(20, 20, 20, 20, 1.0f));
	EXPECT_TRUE(type.IsInside(21, 31, 20, 20, 1.0f));
	EXPECT_FALSE(type.IsInside(32, 25, 20, 20, 1.0f));
}

TEST_F(MaskedShieldTest, RebelsACountryAndAnOwnTextureEachShowTheirFlag)
{
	CMaskedShieldObject& shield = Shield("GFX_test_shield");
	const CFlagTextureMap& flags = m_Graphics->GetFlagMap();
	int columns = 0;
	int rows = 0;
	flags.GetGridSize(columns, rows);
	const auto cols = static_cast<float>(columns);
	const auto rowCount = static_cast<float>(rows);
	EXPECT_EQ(shield.GetTag().GetText(), "SWE");

	shield.SetCountryIndex(-1);
	EXPECT_EQ(shield.GetTag().GetText(), "REB");
	const CFlagTextureMap::SCoords rebels = flags.GetExtraCellCoords(1);
	ExpectCoords(shield.GetFlagCoords(), {cols, rowCount, rebels.u, rebels.v}, __LINE__);
	EXPECT_EQ(shield.GetFlagTexture(), flags.GetTexture());

	shield.SetCountryIndex(5);
	EXPECT_EQ(shield.GetTag().GetText(), "DUN");
	const CFlagTextureMap::SCoords fifth = flags.GetFlagCoords(5);
	ExpectCoords(shield.GetFlagCoords(), {cols, rowCount, fifth.u, fifth.v}, __LINE__);

	const int own = m_Graphics->GetTextureManager().LoadTexture("gfx/emblem.dds", true, false);
	shield.SetTexture(own);
	// A texture of its own counts as a grid of one cell, so the whole image is shown.
	ExpectCoords(shield.GetFlagCoords(), {1.0f, 1.0f, 0.0f, 0.0f}, __LINE__);
	EXPECT_EQ(shield.GetFlagTexture(), m_Graphics->GetTextureManager().GetTexture(own));
	// Setting a country drops the own texture and returns to the atlas, so the later of the two
	// calls decides.
	shield.SetCountryIndex(2);
	EXPECT_EQ(shield.GetFlagTexture(), flags.GetTexture());
	m_Graphics->GetTextureManager().ReleaseTexture(own);
}

TEST_F(MaskedShieldTest, EachButtonStateDrawsInItsTechnique)
{
	CMaskedShieldObject& shield = Shield("GFX_test_shield");
	// States 0 and 7 have no look of their own and fall back to "up"; 7 comes right after
	// "disable", so a technique merely left over would show.
	const std::pair<int, const char*> cases[] = {{0, "up"}, {1, "up"}, {2, "down"}, {3, "over"}, {4, "disable"}, {7, "up"}};
	for (const auto& [state, technique] : cases)
	{
		shield.SetFrame(state);
		Render(shield);
		EXPECT_EQ(Type("GFX_test_shield").GetDrawnTechnique(), technique) << state;
	}
}

TEST_F(MaskedShieldTest, SampleShieldsOfCountriesRebelsAndStates)
{
	const std::pair<int, int> shields[] = {{1, 0}, {2, 0}, {3, 3}, {-1, 0}, {4, 4}, {5, 2}};
	for (std::size_t i = 0; i < std::size(shields); ++i)
	{
		// Three to a row, 80 pixels apart with a margin of 8: the fifth shield, i = 4, lands at
		// 88, 88.
		CMaskedShieldObject& shield = Shield("GFX_shield", 8 + static_cast<int>(i % 3) * 80, 8 + static_cast<int>(i / 3) * 80);
		shield.SetCountryIndex(shields[i].first);
		shield.SetFrame(shields[i].second);
	}
	m_Graphics->BeginScene(false);
	Device().Clear(0, nullptr, CLEAR_TARGET, 0xFF202830, 1.0f, 0);
	m_Graphics->RenderInterface(false);
	m_Graphics->EndScene();
	EXPECT_TRUE(MatchesReference(ReadBackTarget(Device()), TALVORA_SOURCE_DIR "/tests/source/maprender/data/masked_shields.png"));
}
}
