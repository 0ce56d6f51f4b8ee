/*
 * Checks what text sprite and panel types take from their blocks and what loading them does to
 * textures and effects. A test reads a piece of gfx text, looks the type up by name, loads it and
 * compares indices and reference counts, where 0 stands for no effect and -1 for no texture. The
 * last test lets a sprite create its missing type.
 */
#include <gtest/gtest.h>

#include "TextObjectFixture.h"

#include "graphics/TextSpriteObject.h"

namespace
{
	class TextGfxTypes : public CTextObjectFixture
	{
	protected:
		// Null when the name is unknown or belongs to a type of another class.
		CTextSpriteType* TextSpriteType(const std::string& name) { return dynamic_cast<CTextSpriteType*>(m_Graphics->GetSpriteType(name)); }
	};
}

TEST_F(TextGfxTypes, TheEffectComesOnlyFromAnEffectFile)
{
	ReadGfx("spriteTypes = { textSpriteType = { name = \"plain\" } textSpriteType = { name = \"fx\" effectFile = \"gfx/FX/buttonstate.fx\" } }");
	CTextSpriteType* plain = TextSpriteType("plain");
	CTextSpriteType* fx = TextSpriteType("fx");
	ASSERT_NE(plain, nullptr);
	ASSERT_NE(fx, nullptr);
	plain->Load(m_Graphics.get());
	fx->Load(m_Graphics.get());
	EXPECT_EQ(plain->GetEffectIndex(), 0);
	EXPECT_NE(fx->GetEffectIndex(), 0);
	// The effect's key differs from its file name, and both ways must lead to the same object.
	EXPECT_EQ(m_Graphics->GetEffectManager().GetEffectByKey("ButtonEffect"), m_Graphics->GetEffectManager().GetEffect(fx->GetEffectIndex()));
}

TEST_F(TextGfxTypes, OnlyANoRefCountTypeHoldsItsTexture)
{
	ReadGfx("spriteTypes = { textSpriteType = { name = \"counted\" textureFile = \"gfx/panel.tga\" }"
			" textSpriteType = { name = \"held\" textureFile = \"gfx/panel_frame.tga\" norefcount = yes } }");
	CTextSpriteType* counted = TextSpriteType("counted");
	CTextSpriteType* held = TextSpriteType("held");
	// Loading the counted type leaves its texture unloaded; with norefcount the type takes one
	// reference itself and gives it back in Unload.
	counted->Load(m_Graphics.get());
	held->Load(m_Graphics.get());
	EXPECT_EQ(counted->GetTexture(), -1);
	EXPECT_EQ(Textures().FindTextureIndex("gfx/panel.tga"), -1);
	ASSERT_GE(held->GetTexture(), 0);
	EXPECT_EQ(Textures().GetReferenceCount(held->GetTexture()), 1);
	held->Unload(m_Graphics.get());
	EXPECT_EQ(held->GetTexture(), -1);
	EXPECT_EQ(Textures().FindTextureIndex("gfx/panel_frame.tga"), -1);
}

TEST_F(TextGfxTypes, AFrameCountThatIsNoNumberStaysOne)
{
	ReadGfx("spriteTypes = { textSpriteType = { name = \"odd\" noOfFrames = many defaultAnimationTime = 2.5 } }");
	CTextSpriteType* odd = TextSpriteType("odd");
	ASSERT_NE(odd, nullptr);
	EXPECT_EQ(odd->GetFrameCount(), 1u);
	std::string reported;
	// The bad word must not pass silently: besides keeping one frame, reading it has to log an
	// error.
	for (const std::string& line : m_Log.On(LOG_VANTOR_ERROR))
		reported += line;
	EXPECT_NE(reported.find("Malformed"), std::string::npos) << reported;
}

TEST_F(TextGfxTypes, APanelTypeLoadedAndUnloadedTwiceRestoresTheCount)
{
	ReadGfx("objectTypes = { panelType = { name = \"panel\" textureFile = \"gfx/panel.tga\" } }");
	auto* panel = dynamic_cast<CPanelType*>(m_Graphics->GetObjectType("panel"));
	ASSERT_NE(panel, nullptr);
	// The test's own reference keeps the index valid throughout: 1 here, 1 + 2 = 3 after both
	// loads, 1 again after both unloads.
	const int index = Textures().LoadTexture("gfx/panel.tga", true, false);
	panel->Load(m_Graphics.get());
	panel->Load(m_Graphics.get());
	EXPECT_EQ(Textures().GetReferenceCount(index), 3);
	panel->Unload(m_Graphics.get());
	panel->Unload(m_Graphics.get());
	EXPECT_EQ(Textures().GetReferenceCount(index), 1);
}

TEST_F(TextGfxTypes, ATextSpriteOfAnUnknownTypeMakesTheTypeOnce)
{
	CTextSpriteObject* first = m_Graphics->CreateTextSprite("GFX_made", "A", "test", "", 40, 20, nullptr, 0, true, 0, 0);
	ASSERT_NE(first, nullptr);
	CTextSpriteType* made = TextSpriteType("GFX_made");
	ASSERT_NE(made, nullptr);
	EXPECT_EQ(made->GetFrameCount(), 1u);
	EXPECT_EQ(made->GetEffectIndex(), 0);
	CTextSpriteObject* second = m_Graphics->CreateTextSprite("GFX_made", "B", "test", "", 40, 20, nullptr, 0, true, 0, 0);
	ASSERT_NE(second, nullptr);
	// The same pointer shows that the second sprite found the type by its name instead of making
	// another.
	EXPECT_EQ(second->GetGfxType(), made);
	EXPECT_EQ(first->GetParent(), &m_Graphics->GetInterfaceRoot());
}
