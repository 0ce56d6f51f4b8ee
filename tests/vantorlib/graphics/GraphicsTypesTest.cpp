/*
 * Reads ".gfx" text into a graphics object and checks how types are stored, found by name, loaded
 * by phase and turned into objects. The fixture swaps the factory's makers for several keywords
 * with ones that make counting test types, and puts the earlier makers back at the end, because
 * the factory is shared beyond one test. Light types keep their own maker, and projectionType has
 * none. Sprites, objects and fonts are looked up separately, so a name found as one kind need not
 * exist as another.
 */
#include "GraphicsFixture.h"

#include "graphics/2DGfxObject.h"
#include "graphics/2DGfxType.h"
#include "graphics/GfxEntity.h"
#include "graphics/GfxTypeFactory.h"
#include "graphics/Light.h"
#include "graphics/ObjectType.h"
#include "graphics/Scene.h"
#include "script/Keywords.h"

namespace
{
	// Counts its loads and unloads; the keys are the base's.
	template <class Base>
	class CCountingType : public Base
	{
	public:
		// The base's loading is not called, so no image or mesh file is needed. The loaded flag
		// still changes, as TypesLoadByTheirPhase shows, so it is kept outside Load and Unload and
		// an override need not set it.
		void Load(CGraphics*) override { ++m_Loads; }
		void Unload(CGraphics*) override { ++m_Unloads; }
		int m_Loads = 0;
		int m_Unloads = 0;
	};

	class CTestSprite : public C2DGfxObject
	{
	public:
		CTestSprite(C2DGfxType* type, uint32_t screen) : C2DGfxObject(screen), m_Type(type) {}
		C2DGfxType* GetGfxType() const override { return m_Type; }

	private:
		// Borrowed, not owned: the sprite does not delete its type, which has to outlive any use
		// of this pointer.
		C2DGfxType* m_Type;
	};

	class CTestSpriteType : public CCountingType<C2DGfxType>
	{
	public:
		// This and the next two give fixed answers; the tests here ask for neither hits nor sizes.
		bool IsInside(int16_t, int16_t, int16_t, int16_t, float) const override { return false; }
		void GetTextureSize(int& width, int& height) const override { width = height = 0; }
		bool IsTransparentAt(int16_t, int16_t, int) const override { return false; }
		CRenderObject* CreateInstance(uint32_t screen) override { return new CTestSprite(this, screen); }
	};

	class CTestObjectType : public CCountingType<CObjectType>
	{
	};

	// An object type whose check fails.
	class CBrokenObjectType : public CTestObjectType
	{
	public:
		// Creation itself succeeds; the object is refused afterwards, when the reader asks for
		// this check.
		bool IsValid() const override { return false; }
	};

	CGfxType* MakeTestSprite(CGraphics&)
	{
		return new CTestSpriteType();
	}
	CGfxType* MakeTestObject(CGraphics&)
	{
		return new CTestObjectType();
	}
	CGfxType* MakeBrokenObject(CGraphics&)
	{
		return new CBrokenObjectType();
	}

	struct STestMaker
	{
		int keyword;
		CGfxTypeFactory::Maker maker;
	};
	// Both font keywords make sprite types, so a test tells them apart by GetKeyword. The makers
	// are not told their keyword; it is set on the type after it is made.
	const STestMaker TEST_MAKERS[] = {{KEYWORD_SPRITETYPE, MakeTestSprite}, {KEYWORD_FONT, MakeTestSprite}, {KEYWORD_BITMAPFONT, MakeTestSprite},
		{KEYWORD_MESHTYPE, MakeTestObject}, {KEYWORD_PARTICLETYPE, MakeBrokenObject}};

	class GfxTypeDatabase : public CGraphicsFixture
	{
	protected:
		void SetUp() override
		{
			CGraphicsFixture::SetUp();
			// Register returns the maker it replaces. These are kept in the order of TEST_MAKERS,
			// because TearDown pairs the two lists by index.
			for (const STestMaker& test : TEST_MAKERS)
				m_Replaced.push_back(CGfxTypeFactory::Register(test.keyword, test.maker));
			MakeGraphics();
		}
		// The engine's own classes come back for the tests after these.
		void TearDown() override
		{
			// Running to the size of m_Replaced puts back just as many makers as were replaced.
			for (size_t i = 0; i < m_Replaced.size(); ++i)
				CGfxTypeFactory::Register(TEST_MAKERS[i].keyword, m_Replaced[i]);
			CGraphicsFixture::TearDown();
		}

		void ReadGfx(const std::string& text) { m_Graphics->Read(*ReaderOf(text)); }

		std::vector<CGfxTypeFactory::Maker> m_Replaced;

		// Null when the name is unknown or its type is of another class, so a test that uses the
		// result directly must have read that name as a sprite type.
		CTestSpriteType* Sprite(const std::string& name) const
		{
			return dynamic_cast<CTestSpriteType*>(m_Graphics->GetSpriteType(name));
		}
	};
}

TEST_F(GfxTypeDatabase, TheTypeReadLastUnderANameIsFound)
{
	// Only the first of the two has a phase, so LOAD_ALWAYS below proves that the second is the
	// one found.
	ReadGfx("spriteTypes = { spriteType = { name = \"GFX_flag\" loadType = \"FRONTEND\" } spriteType = { name = \"GFX_flag\" } }");
	CGfxType* found = m_Graphics->GetSpriteType("GFX_flag");
	ASSERT_NE(found, nullptr);
	EXPECT_EQ(found->GetLoadType(), CGfxType::LOAD_ALWAYS);
	EXPECT_EQ(found->GetKeyword(), KEYWORD_SPRITETYPE);
	// Names are compared with their case, and the object types are a separate table.
	EXPECT_EQ(m_Graphics->GetSpriteType("gfx_flag"), nullptr);
	EXPECT_EQ(m_Graphics->GetObjectType("GFX_flag"), nullptr);
}

TEST_F(GfxTypeDatabase, FontsAreFoundInTheFontTableBeforeTheBitmapFonts)
{
	// The name "both" stands in each table, and its keyword shows which table answered; "bitmap"
	// shows that the search goes on to the second.
	ReadGfx("fonts = { font = { name = \"both\" } font = { name = \"vector\" } }\n"
			"bitmapfonts = { bitmapfont = { name = \"both\" } bitmapfont = { name = \"bitmap\" } }");
	ASSERT_NE(m_Graphics->GetFont("both"), nullptr);
	EXPECT_EQ(m_Graphics->GetFont("both")->GetKeyword(), KEYWORD_FONT);
	EXPECT_EQ(m_Graphics->GetFont("vector")->GetKeyword(), KEYWORD_FONT);
	ASSERT_NE(m_Graphics->GetFont("bitmap"), nullptr);
	EXPECT_EQ(m_Graphics->GetFont("bitmap")->GetKeyword(), KEYWORD_BITMAPFONT);
	EXPECT_EQ(m_Graphics->GetFont("none"), nullptr);
}

// A phase loads only its own types; the types without a phase load once and no phase change unloads them.
TEST_F(GfxTypeDatabase, TypesLoadByTheirPhase)
{
	ReadGfx("spriteTypes = { spriteType = { name = \"ingame\" loadType = \"INGAME\" } spriteType = { name = \"front\" loadType = \"FRONTEND\" }"
			" spriteType = { name = \"always\" } }");
	m_Graphics->LoadTypes(CGfxType::LOAD_INGAME);
	EXPECT_EQ(Sprite("ingame")->m_Loads, 1);
	EXPECT_EQ(Sprite("front")->m_Loads, 0);
	// Loading a phase leaves out the types without one; LoadAllTypes has to load them.
	EXPECT_EQ(Sprite("always")->m_Loads, 0);
	m_Graphics->LoadAllTypes();
	// The repeat, and the phase load after it, must skip types already loaded: both counts below
	// stay at 1.
	m_Graphics->LoadAllTypes();
	m_Graphics->LoadTypes(CGfxType::LOAD_INGAME);
	EXPECT_EQ(Sprite("ingame")->m_Loads, 1);
	EXPECT_EQ(Sprite("always")->m_Loads, 1);
	m_Graphics->UnloadTypes(CGfxType::LOAD_FRONTEND);
	m_Graphics->UnloadTypes(CGfxType::LOAD_INGAME);
	EXPECT_EQ(Sprite("ingame")->m_Unloads, 1);
	EXPECT_FALSE(Sprite("ingame")->IsLoaded());
	// Zero because "front" was not loaded in the first place: LoadAllTypes passes over the types
	// of a phase, and a type that is not loaded is not unloaded.
	EXPECT_EQ(Sprite("front")->m_Unloads, 0);
	EXPECT_EQ(Sprite("always")->m_Unloads, 0);
	EXPECT_TRUE(Sprite("always")->IsLoaded());
}

TEST_F(GfxTypeDatabase, AnObjectTypeThatFailsItsCheckIsDropped)
{
	ReadGfx("objectTypes = { meshType = { name = \"ship\" } particleType = { name = \"smoke\" } spriteType = { name = \"flat\" } }");
	EXPECT_NE(m_Graphics->GetObjectType("ship"), nullptr);
	EXPECT_EQ(m_Graphics->GetObjectType("smoke"), nullptr);
	// Unlike "smoke", this one fails for its class: the maker returns a sprite type, which is no
	// object type. Both end in the same error line.
	EXPECT_EQ(m_Graphics->GetObjectType("flat"), nullptr);
	EXPECT_EQ(LinesStarting(LOG_VANTOR_ERROR, "Failed to load 3d object type = smoke").size(), 1u);
	EXPECT_EQ(LinesStarting(LOG_VANTOR_ERROR, "Failed to load 3d object type = flat").size(), 1u);
}

// A keyword that makes no type is named once; each of its blocks is skipped whole and reading goes on.
TEST_F(GfxTypeDatabase, AKeywordWithoutClassIsLoggedOnceAndSkipped)
{
	ReadGfx("spriteTypes = { projectionType = { name = \"a\" nested = { spriteType = { name = \"inner\" } } }"
			" projectionType = { name = \"b\" } spriteType = { name = \"after\" } }\n"
			"objectTypes = { projectionType = { name = \"c\" } }");
	// The line number is that of the first block met.
	EXPECT_EQ(LinesStarting(LOG_VANTOR_ERROR, "No gfx type is made by \"projectionType\" (test.gfx line 1)").size(), 1u);
	// "inner" has a keyword with a maker, yet it is not read, because the skip covers nested
	// blocks too.
	EXPECT_EQ(m_Graphics->GetSpriteType("inner"), nullptr);
	EXPECT_NE(m_Graphics->GetSpriteType("after"), nullptr);
}

TEST_F(GfxTypeDatabase, ObjectsSpritesAndLightsAreMadeFromTypesByName)
{
	ReadGfx("objectTypes = { meshType = { name = \"ship\" } }\n"
			"spriteTypes = { spriteType = { name = \"button\" } }\n"
			"lightTypes = { lightType = { name = \"sun\" light = \"DirectionalLight\" diffuse = { 1 0.5 0 1 } direction = { 0 -1 0 } range = 7 }"
			" lightType = { name = \"lower\" light = \"directionallight\" } }");
	CScene scene;
	CRenderObject* ship = m_Graphics->CreateObject("ship", scene);
	ASSERT_NE(ship, nullptr);
	EXPECT_EQ(dynamic_cast<CGfxEntity*>(ship)->GetType(), m_Graphics->GetObjectType("ship"));
	EXPECT_EQ(scene.GetObjects().size(), 1u);
	EXPECT_EQ(ship->GetOwner(), &scene);
	EXPECT_EQ(m_Graphics->CreateObject("boat", scene), nullptr);
	// CreateObject has put the object into the scene, so it is taken out before it is deleted;
	// otherwise the scene would keep a pointer to freed memory.
	scene.Remove(ship);
	delete ship;

	// A null parent hangs the sprite under the interface root.
	CRenderObject* button = m_Graphics->CreateSprite("button", nullptr);
	ASSERT_NE(button, nullptr);
	EXPECT_EQ(button->GetParent(), &m_Graphics->GetInterfaceRoot());
	EXPECT_EQ(m_Graphics->CreateSprite("ship", nullptr), nullptr);

	CLight* sun = m_Graphics->CreateLight("sun");
	ASSERT_NE(sun, nullptr);
	EXPECT_EQ(sun->GetLight().type, LIGHT_DIRECTIONAL);
	EXPECT_FLOAT_EQ(sun->GetLight().diffuse.g, 0.5f);
	EXPECT_FLOAT_EQ(sun->GetLight().direction[1], -1.0f);
	EXPECT_FLOAT_EQ(sun->GetLight().range, 7.0f);
	// The kind of light is matched with its case: "directionallight" is not recognised, and the
	// light is a spot light.
	EXPECT_EQ(m_Graphics->CreateLight("lower")->GetLight().type, LIGHT_SPOT);
	EXPECT_EQ(m_Graphics->CreateLight("moon"), nullptr);
}
