// The loading screen: which picture it shows, how the picture spans the screen, and a frame of it with a status.
#include "GameGraphicsFixture.h"

#include "PixelImage.h"
#include "core/FileException.h"
#include "graphics/GfxType.h"
#include "graphics/SpriteType.h"
#include "script/Keywords.h"

#include <cstring>
#include <filesystem>
#include <set>

namespace
{
TEST(LoadingScreenProjection, SpansTheFullWidthAndAtMost768High)
{
	struct
	{
		int width, height, projected;
	} cases[] = {{1920, 1080, 576}, {1280, 1024, 768}, {1024, 768, 768}, {800, 600, 768}, {2560, 1080, 432}};
	for (const auto& c : cases)
		EXPECT_EQ(CGameGraphics::GetLoadingScreenHeight(c.width, c.height), c.projected) << c.width << " x " << c.height;
}

class LoadingScreenTest : public CGameGraphicsFixture
{
protected:
	// Leaves only the named pictures in the loading-screen folder, each a copy of a sample one.
	void UsePictures(const std::vector<std::string>& names)
	{
		const std::string picture = ReadTreeFile("gfx/loadingscreens/a_meridian.dds");
		std::filesystem::remove_all("gfx/loadingscreens");
		for (const std::string& name : names)
			m_Folder.Write("gfx/loadingscreens/" + name, picture);
	}
};

TEST_F(LoadingScreenTest, OnePictureIsAlwaysShown)
{
	UsePictures({"only.dds"});
	m_Graphics->LoadLoadingScreen(false);
	EXPECT_EQ(m_Graphics->GetLoadingScreenName(), "only.dds");
	for (int pick = 0; pick < 5; ++pick)
	{
		m_Graphics->LoadLoadingScreen(true);
		EXPECT_EQ(m_Graphics->GetLoadingScreenName(), "only.dds");
		EXPECT_NE(m_Graphics->GetLoadingScreenTexture(), nullptr);
	}
}

TEST_F(LoadingScreenTest, TheStartShowsTheFirstAndPicksShowTheOthers)
{
	UsePictures({"B.dds", "A.dds", "C.dds", "notes.txt"});
	m_Graphics->LoadLoadingScreen(false);
	EXPECT_EQ(m_Graphics->GetLoadingScreenName(), "A.dds");
	EXPECT_EQ(m_Graphics->GetLoadingScreens(), (std::vector<std::string>{"A.dds", "B.dds", "C.dds"}));
	std::set<std::string> picked;
	for (int pick = 0; pick < 20; ++pick)
	{
		m_Graphics->LoadLoadingScreen(true);
		picked.insert(m_Graphics->GetLoadingScreenName());
	}
	EXPECT_EQ(picked.count("A.dds"), 0u);
	EXPECT_LE(picked.size(), 2u);
}

TEST_F(LoadingScreenTest, AnEmptyFolderKeepsThePictureShown)
{
	m_Graphics->LoadLoadingScreen(false);
	ASSERT_NE(m_Graphics->GetLoadingScreenTexture(), nullptr);
	UsePictures({});
	m_Graphics->LoadLoadingScreen(true);
	EXPECT_NE(m_Graphics->GetLoadingScreenTexture(), nullptr);
	m_Graphics->ReleaseLoadingScreen(true);
	EXPECT_NE(m_Graphics->GetLoadingScreenTexture(), nullptr);
	m_Graphics->ReleaseLoadingScreen(false);
	EXPECT_EQ(m_Graphics->GetLoadingScreenTexture(), nullptr);
}

TEST_F(LoadingScreenTest, KeywordsTheGameLeavesGoToTheEngineFactory)
{
	m_Folder.Write("probe.gfx", "spriteTypes = { spriteType = { name = \"GFX_probe\" textureFile = \"gfx/white.tga\" } }\n");
	ASSERT_TRUE(m_Graphics->ReadGfxFile("probe.gfx"));
	CGfxType* type = m_Graphics->GetSpriteType("GFX_probe");
	ASSERT_NE(dynamic_cast<CSpriteType*>(type), nullptr);
	EXPECT_EQ(type->GetKeyword(), KEYWORD_SPRITETYPE);
}

// A status of the graphics object's own steps goes to the load screen where one is set; without one the frame shows
// the picture alone, the load screen's window drawing the status line. The flag atlas reports its step there too.
TEST_F(LoadingScreenTest, StatusesGoToTheLoadScreenAndAFrameShowsThePicture)
{
	std::filesystem::copy(TALVORA_DATA_DIR "/interface", "interface");
	ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/game.gfx"));
	m_Graphics->LoadAllTypes();
	m_Graphics->ShowLoadingStatus("CALC_PATHS");
	EXPECT_TRUE(MatchesReference(ReadBackTarget(Device()), TALVORA_SOURCE_DIR "/tests/source/maprender/data/loading_screen_picture.png"));

	std::vector<std::string> shown;
	m_Graphics->SetLoadStatusFunction([&shown](const std::string& key) { shown.push_back(key); });
	m_Graphics->ShowLoadingStatus("CALC_PATHS");
	m_Graphics->LoadFlags();
	ASSERT_EQ(shown.size(), 2u);
	EXPECT_EQ(shown[0], "CALC_PATHS");
	EXPECT_TRUE(shown[1] == "PROC_FLAGS" || shown[1] == "LOAD_FLAGS") << shown[1];
}

// On a wide screen the first picture spans the width texel for pixel: the sample pictures are 1920 x 1440, of which a
// 16:9 screen shows the middle 1080 rows, sharp.
class WideLoadingScreenTest : public CGameGraphicsFixture
{
protected:
	void SetUp() override
	{
		CGameGraphicsFixture::SetUp();
		if (IsSkipped() || HasFailure())
			return;
		m_Graphics.reset();
		m_Settings.SetSize(1920, 1080);
		m_Graphics = std::make_unique<CGameGraphics>(nullptr, m_Settings);
		ASSERT_TRUE(m_Graphics->HasDevice());
	}
};

TEST_F(WideLoadingScreenTest, TheFirstPictureIsDrawnTexelForPixel)
{
	EXPECT_EQ(m_Graphics->GetLoadingScreenName(), "a_meridian.dds");
	for (const std::string& name : m_Graphics->GetLoadingScreens())
	{
		CVfsFile file("gfx/loadingscreens/" + name, FILE_BINARY, false, "rb");
		std::string header(20, '\0');
		file.Read(header.data(), 20);
		uint32_t size[2] = {0, 0};
		std::memcpy(size, header.data() + 12, sizeof(size));
		EXPECT_EQ(size[1], 1920u) << name;
		EXPECT_EQ(size[0], 1440u) << name;
	}
	EXPECT_EQ(m_Graphics->GetLoadingScreens().size(), 3u);
	m_Graphics->DrawLoadingScreen(std::string(), true, false);
	const CPixelImage picture = ReadBackTarget(Device());
	ASSERT_EQ(picture.GetWidth(), 1920);
	EXPECT_TRUE(MatchesReference(picture.Shrunk(4), TALVORA_SOURCE_DIR "/tests/source/maprender/data/loading_screen_1920.png"));
	EXPECT_TRUE(MatchesReference(picture.Cropped(1280, 620, 400, 300), TALVORA_SOURCE_DIR "/tests/source/maprender/data/loading_screen_1920_ship.png"));
}
}
