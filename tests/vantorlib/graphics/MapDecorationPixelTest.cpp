// The map's decorations drawn by the scene pass at fixed times: labelled billboards in their frames, one highlighted
// and one mirrored, a particle emitter behind them and a text floating up over them.

#include <gtest/gtest.h>

#include "GlGraphicsFixture.h"
#include "graphics/AnimatedMapText.h"
#include "graphics/AnimatedMapTextType.h"
#include "graphics/BillboardEntity.h"
#include "graphics/ParticleType.h"
#include "graphics/Scene.h"

namespace
{
const char* const DECORATION_GFX = R"(
bitmapfonts = {
	bitmapfont = { name = "AnimatedMapText" fontName = "fps" color = ffffffff }
}
objectTypes = {
	billboardType = { name = "marker" textureFile = "gfx/map_markers.tga" noOfFrames = 4 scale = 3 font = "AnimatedMapText"
		font_size = 5 offset2 = { 0 -12 0 } }
	particleType = { name = "sparks" textureFile = "gfx/particle.tga" }
	animatedmaptext = { name = "news" speed = 0.01 textblock = { color = { 255 224 64 } } }
}
)";

class MapDecorationPixels : public CGlGraphicsFixture
{
protected:
	void SetUp() override
	{
		CGlGraphicsFixture::SetUp();
		if (!IsReady())
			return;
		ReadGfx(DECORATION_GFX);
		m_Graphics->LoadAllTypes();
		m_Viewport = m_Graphics->CreateViewport(0, SIZE | SIZE << 16, {0.0f, 8.0f, -30.0f}, {0.0f, 2.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, false, 0.8f,
			1.0f, 1.0f, 200.0f, true);
	}

	void TearDown() override
	{
		m_Scene.Clear();
		CGlGraphicsFixture::TearDown();
	}

	CBillboardEntity& Marker(float x, int frame, const char* label)
	{
		auto* marker = dynamic_cast<CBillboardEntity*>(m_Graphics->CreateObject("marker", m_Scene));
		SMatrix world;
		world.m[3][0] = x;
		marker->SetWorldMatrix(world);
		marker->SetFrameIndex(static_cast<int16_t>(frame));
		marker->SetLabel(label);
		marker->Show();
		return *marker;
	}

	CViewport* m_Viewport = nullptr;
	CScene m_Scene;
};
}

TEST_F(MapDecorationPixels, LabelledMarkersSparksAndAFloatingText)
{
	if (!IsReady())
		return;
	CRenderObject* sparks = m_Graphics->CreateObject("sparks", m_Scene);
	SMatrix behind;
	behind.m[3][0] = 24.0f;
	behind.m[3][1] = 6.0f;
	behind.m[3][2] = 60.0f;
	sparks->SetWorldMatrix(behind);
	sparks->Show();
	auto& emitter = dynamic_cast<CParticleType&>(*m_Graphics->GetObjectType("sparks"));
	for (int frame = 0; frame < 60; ++frame)
		emitter.Render(m_Graphics.get(), nullptr, nullptr, 0.0f, 0);
	Marker(-9.0f, 0, "Alder");
	Marker(0.0f, 1, "Brenn").SetFrame(1);
	Marker(9.0f, 3, "Cask").SetMirrored(true);
	auto& type = dynamic_cast<CAnimatedMapTextType&>(*m_Graphics->GetObjectType("news"));
	CTextBlock block = type.GetTextBlock();
	block.SetText("Victory!");
	auto* text = new CAnimatedMapText(*m_Graphics, nullptr, block, &type, 0.0f, 6.0f, false);
	SMatrix above;
	above.m[3][1] = -7.0f;
	text->SetWorldMatrix(above);
	text->SetTime(80.0f);
	text->Show();
	m_Scene.Add(text);

	m_Graphics->BeginScene(false);
	Device().Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF30443A, 1.0f, 0);
	m_Graphics->RenderViewportScene(*m_Viewport, m_Scene);
	m_Graphics->EndScene();
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/map_decorations.png"));
}
