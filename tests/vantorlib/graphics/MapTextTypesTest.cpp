// Text blocks, the arrow, map text, map info and floating text types as the ".gfx" files give them, and the floating
// texts that rise and fade over the map.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GfxFolder.h"
#include "GraphicsFixture.h"
#include "graphics/AnimatedMapText.h"
#include "graphics/AnimatedMapTextType.h"
#include "graphics/ArrowType.h"
#include "graphics/MapInfoEntity.h"
#include "graphics/MapInfoType.h"
#include "graphics/MapTextType.h"
#include "graphics/RecordingRenderDevice.h"
#include "graphics/TextBlock.h"

namespace
{
// Gives each test a started folder and a graphics object, and helpers that turn short ".gfx" text
// into types or text blocks.
class MapTextTypes : public CGraphicsFixture
{
protected:
	void SetUp() override
	{
		CGraphicsFixture::SetUp();
		ASSERT_TRUE(m_Folder.IsStarted());
		MakeGraphics();
	}

	// Wraps the block in an "objectTypes" list, reads it, and looks the type up again by name, so
	// the name must match the one inside the block. T appears in the result alone and has to be
	// named by the caller.
	template <class T>
	T& ReadObjectType(const std::string& block, const std::string& name)
	{
		m_Graphics->Read(*ReaderOf("objectTypes = { " + block + " }"));
		auto* type = dynamic_cast<T*>(m_Graphics->GetObjectType(name));
		EXPECT_NE(type, nullptr) << block;
		return *type;
	}

	// The text is read as bare keys, without braces around them. The block comes back even when
	// reading fails, with ok telling whether the reader got through.
	static CTextBlock ReadTextBlock(const std::string& text, bool& ok)
	{
		CTextBlock block;
		const std::unique_ptr<CScriptReader> reader = ReaderOf(text);
		reader->ReadTopLevel(block);
		ok = reader->IsOk();
		return block;
	}

	CAnimatedMapTextType& ReadFloatingTextType(const std::string& keys)
	{
		return ReadObjectType<CAnimatedMapTextType>("animatedmaptext = { name = \"floating\" " + keys + " }", "floating");
	}

	CGfxFolder m_Folder;
};
}

// The order of the keys matters. A position read after the size is taken off it, 100 - 10 = 90 and
// 50 - 5 = 45, while a size read after the position stays 100 by 50. Keys that are left out leave
// zeros, and an unknown key is passed over without making the reader fail.
TEST_F(MapTextTypes, TextBlocksReadTheirBoxFormatAndText)
{
	struct
	{
		const char* text;
		int x, y, width, height, format;
	} cases[] = {
		{"size = { x = 100 y = 50 } position = { x = 10 y = 5 }", 10, 5, 90, 45, 0},
		{"position = { x = 10 y = 5 } size = { x = 100 y = 50 }", 10, 5, 100, 50, 0},
		{"format = right format = middle", 0, 0, 0, 0, 1},
		{"format = centre unknown_key = 7 text = \"BATTLE_WON\"", 0, 0, 0, 0, 2},
	};
	for (const auto& c : cases)
	{
		bool ok = false;
		const CTextBlock block = ReadTextBlock(c.text, ok);
		EXPECT_TRUE(ok) << c.text;
		EXPECT_EQ(block.GetX(), c.x) << c.text;
		EXPECT_EQ(block.GetY(), c.y) << c.text;
		EXPECT_EQ(block.GetWidth(), c.width) << c.text;
		EXPECT_EQ(block.GetHeight(), c.height) << c.text;
		EXPECT_EQ(block.GetFormat(), c.format) << c.text;
	}
	bool ok = false;
	const CTextBlock copy = ReadTextBlock("font = \"vic_18\" color = { 255 0 0 } text = \"X\"", ok);
	// A copy has to carry the font, text and colour along. The colour is written with three parts
	// from 0 to 255, and the missing alpha counts as full, hence the leading FF.
	const CTextBlock assigned = copy;
	EXPECT_EQ(assigned.GetFont(), "vic_18");
	EXPECT_EQ(assigned.GetText(), "X");
	EXPECT_EQ(assigned.GetColor().ToARGB(), 0xFFFF0000u);
}

TEST_F(MapTextTypes, AnArrowTypeWithoutEffectKeepsNoneAndReloadsWithoutStackingTextures)
{
	CArrowType& arrow = ReadObjectType<CArrowType>(
		"arrowType = { name = \"arrow\" textureFile = \"gfx/arrow_head.tga\" bodytexture = \"gfx/arrow_body.tga\" size = 2.5 type = 3 "
		"color = { 0 255 0 } }",
		"arrow");
	EXPECT_FLOAT_EQ(arrow.GetSize(), 2.5f);
	EXPECT_EQ(arrow.GetArrowKind(), 3);
	// The keys give no heading, so this is the type's own default.
	EXPECT_FLOAT_EQ(arrow.GetHeading(), 0.2f);
	CTextureManager& textures = m_Graphics->GetTextureManager();
	// The second round shows that Unload gives back what Load took: a reference kept from the
	// first round would make the counts 2 here instead of 1.
	for (int round = 0; round < 2; ++round)
	{
		arrow.Load(m_Graphics.get());
		EXPECT_EQ(textures.GetReferenceCount(arrow.GetTexture()), 1);
		EXPECT_EQ(textures.GetReferenceCount(arrow.GetBodyTexture()), 1);
		EXPECT_EQ(arrow.GetEffectIndex(), -1);
		EXPECT_EQ(arrow.GetArrowEffect(), nullptr);
		arrow.Unload(m_Graphics.get());
		EXPECT_EQ(arrow.GetTexture(), -1);
		EXPECT_EQ(arrow.GetBodyTexture(), -1);
	}
	// With both references returned, the manager must have dropped the textures themselves.
	EXPECT_EQ(textures.GetTextureCount(), 0);
	CArrowType& shaded = ReadObjectType<CArrowType>("arrowType = { name = \"shaded\" effect = \"gfx/FX/arrow.fx\" }", "shaded");
	shaded.Load(m_Graphics.get());
	// A loaded effect has an index above 0, while -1 stands for no effect.
	EXPECT_GT(shaded.GetEffectIndex(), 0);
	EXPECT_NE(shaded.GetArrowEffect(), nullptr);
	// An arrow type of another effect file draws with that file's effect, not the first one's.
	CArrowType& moving = ReadObjectType<CArrowType>("arrowType = { name = \"moving\" effect = \"gfx/FX/movearrow.fx\" }", "moving");
	moving.Load(m_Graphics.get());
	EXPECT_GT(moving.GetEffectIndex(), 0);
	EXPECT_NE(moving.GetEffectIndex(), shaded.GetEffectIndex());
}

TEST_F(MapTextTypes, MapInfoTypesReadDecimalScalesAndShareOneEffect)
{
	// One scale is written as a decimal and the other as a whole number; both have to arrive as
	// floats.
	CMapInfoType& half = ReadObjectType<CMapInfoType>("mapinfo = { name = \"half\" scale = 0.5 textureFile = \"gfx/white.tga\" }", "half");
	CMapInfoType& twice = ReadObjectType<CMapInfoType>("mapinfo = { name = \"twice\" scale = 2 }", "twice");
	EXPECT_FLOAT_EQ(half.GetScale(), 0.5f);
	EXPECT_FLOAT_EQ(twice.GetScale(), 2.0f);
	// The texture slot is there before Load is called, so it is taken while the type is read.
	EXPECT_GE(half.GetTextureSlot(), 0);
	half.Load(m_Graphics.get());
	twice.Load(m_Graphics.get());
	// Both types were loaded, yet the effect manager holds a single effect, and the two indices
	// below must agree.
	EXPECT_EQ(m_Graphics->GetEffectManager().GetCount(), 1);
	EXPECT_GT(half.GetEffectIndex(), 0);
	EXPECT_EQ(half.GetEffectIndex(), twice.GetEffectIndex());
	EXPECT_TRUE(half.IsMapInfo());
	// The caller owns what CreateInstance returns, so the test holds it in a unique_ptr.
	std::unique_ptr<CRenderObject> entity(half.CreateInstance());
	EXPECT_NE(dynamic_cast<CMapInfoEntity*>(entity.get()), nullptr);
	CMapTextType& text = ReadObjectType<CMapTextType>("mapTextType = { name = \"names\" loadType = \"INGAME\" }", "names");
	EXPECT_EQ(text.GetLoadType(), CGfxType::LOAD_INGAME);
	text.Load(m_Graphics.get());
	// Checked after Load, which is given the graphics object whose texture manager the type must
	// point to.
	EXPECT_EQ(text.GetTextureManager(), &m_Graphics->GetTextureManager());
	std::unique_ptr<CRenderObject> plain(text.CreateInstance());
	EXPECT_NE(dynamic_cast<CGfxEntity*>(plain.get()), nullptr);
}

TEST_F(MapTextTypes, AFloatingTextTypeWithABadTextBlockIsKeptAndLogged)
{
	CAnimatedMapTextType& good = ReadFloatingTextType("speed = 0.02 position = { 1 2 3 } scale = 1.5 textblock = { text = \"HELLO\" }");
	EXPECT_FLOAT_EQ(good.GetSpeed(), 0.02f);
	EXPECT_FLOAT_EQ(good.GetPosition().z, 3.0f);
	EXPECT_FLOAT_EQ(good.GetScale(), 1.5f);
	EXPECT_EQ(good.GetTextBlock().GetText(), "HELLO");
	// This type makes no instances through the common path; a floating text is constructed
	// directly with its own text block, start and end values, as the next tests do.
	EXPECT_EQ(good.CreateInstance(), nullptr);
	// One number is too few for a colour, so the text block fails. The type around it is still
	// registered, with the default speed of 0.01, and the failure is logged once with the file's
	// name.
	CAnimatedMapTextType& bad = ReadFloatingTextType("textblock = { color = { 1 } }");
	EXPECT_FLOAT_EQ(bad.GetSpeed(), 0.01f);
	EXPECT_EQ(LinesStarting(LOG_KERNEL_DEBUG, "Error reading textblock in file test.gfx").size(), 1u);
}

// Progress is time times speed, so 0.01 takes 100 units of time to get from 0 to 6: at 75 the
// value is 6 * 0.75 = 4.5. Alpha stays 1 up to there and then falls to 0 over the last quarter, so
// 87.5 gives 0.5. The text finishes once the time has passed 100, not at 100 itself.
TEST_F(MapTextTypes, FloatingTextsRiseFadeAndFinish)
{
	CAnimatedMapTextType& type = ReadFloatingTextType("speed = 0.01 position = { 0 5 0 } scale = 2.0");
	CTextBlock block;
	block.SetText("Victory");
	CAnimatedMapText text(*m_Graphics, nullptr, block, &type, 0.0f, 6.0f, false);
	// The last argument is true here, which keeps alpha at 1 throughout while the other text
	// fades.
	CAnimatedMapText still(*m_Graphics, nullptr, block, &type, 0.0f, 6.0f, true);
	struct
	{
		float time, value, alpha;
		bool finished;
	} cases[] = {{0.0f, 0.0f, 1.0f, false}, {75.0f, 4.5f, 1.0f, false}, {87.5f, 5.25f, 0.5f, false}, {100.0f, 6.0f, 0.0f, false},
		{100.5f, 6.0f, 0.0f, true}};
	for (const auto& c : cases)
	{
		text.SetTime(c.time);
		still.SetTime(c.time);
		EXPECT_NEAR(text.GetValue(), c.value, 1e-4f) << c.time;
		EXPECT_NEAR(text.GetAlpha(), c.alpha, 1e-4f) << c.time;
		EXPECT_EQ(text.IsFinished(), c.finished) << c.time;
		EXPECT_FLOAT_EQ(still.GetAlpha(), 1.0f) << c.time;
	}
	EXPECT_FLOAT_EQ(still.GetTextSize(), 2.0f);
	// The time itself is not held at the end, but the value is, so a late jump cannot carry the
	// text beyond 6.
	text.SetTime(400.0f);
	EXPECT_FLOAT_EQ(text.GetTime(), 400.0f);
	EXPECT_FLOAT_EQ(text.GetValue(), 6.0f);
}

TEST_F(MapTextTypes, WithoutItsFontAFloatingTextDrawsNothingButStillFinishes)
{
	// With no keys the speed is the default 0.01, so the text needs more than 100 units of time to
	// finish.
	CAnimatedMapTextType& type = ReadFloatingTextType("");
	CTextBlock block;
	block.SetText("Defeat");
	CAnimatedMapText text(*m_Graphics, nullptr, block, &type, 0.0f, 6.0f, false);
	auto& device = static_cast<CRecordingRenderDevice&>(*m_Graphics->GetDevice());
	// Taken before the loop, because the recorded calls may already hold draws from earlier.
	const int before = device.GetCalls().Count("Draw");
	// 120 steps of 1 go past the end at 100. Advance moves the time whether or not Render can
	// draw, so a text without a font still finishes and can be removed.
	for (int frame = 0; frame < 120; ++frame)
	{
		text.Advance(1.0f);
		text.Render(m_Graphics.get(), &device, &text.GetWorldMatrix(), 0.0f, 0);
	}
	EXPECT_EQ(device.GetCalls().Count("Draw"), before);
	EXPECT_TRUE(text.IsFinished());
	EXPECT_FLOAT_EQ(text.GetTime(), 120.0f);
}
