// The map's decorations of the sample "core.gfx" drawn by the scene pass at fixed times: labelled markers in their
// frames, one highlighted and one mirrored, a siege bar over them, a particle emitter behind them, gun smoke and a
// muzzle flare beside them, a battle arrow before them and a text floating up over them.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "GlGraphicsFixture.h"
#include "HandClock.h"
#include "graphics/AnimatedMapText.h"
#include "graphics/AnimatedMapTextType.h"
#include "graphics/BillboardEntity.h"
#include "graphics/FlareEntity.h"
#include "graphics/ParticleType.h"
#include "graphics/Scene.h"

namespace
{
class MapDecorationPixels : public CGlGraphicsFixture
{
protected:
	void SetUp() override
	{
		CGlGraphicsFixture::SetUp();
		if (!IsReady())
			return;
		std::ifstream gfx(TALVORA_DATA_DIR "/interface/core.gfx", std::ios::binary);
		m_Folder.Write("interface/core.gfx", std::string(std::istreambuf_iterator<char>(gfx), std::istreambuf_iterator<char>()));
		ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/core.gfx"));
		m_Graphics->LoadAllTypes();
		m_Viewport = m_Graphics->CreateViewport(0, SIZE | SIZE << 16, {0.0f, 8.0f, -30.0f}, {0.0f, 2.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, false, 0.8f,
			1.0f, 1.0f, 200.0f, true);
	}

	void TearDown() override
	{
		m_Scene.Clear();
		CGlGraphicsFixture::TearDown();
	}

	CRenderObject& Place(const char* typeName, float x, float y, float z)
	{
		CRenderObject* object = m_Graphics->CreateObject(typeName, m_Scene);
		SMatrix world;
		world.m[3][0] = x;
		world.m[3][1] = y;
		world.m[3][2] = z;
		object->SetWorldMatrix(world);
		object->Show();
		return *object;
	}

	CBillboardEntity& Marker(float x, int frame, const char* label)
	{
		auto& marker = dynamic_cast<CBillboardEntity&>(Place("map_marker", x, 0.0f, 0.0f));
		marker.SetFrameIndex(static_cast<int16_t>(frame));
		marker.SetLabel(label);
		return marker;
	}

	// A flare of the type with particles in a fan, shown at the hand clock's time.
	void Flare(const char* typeName, float x, float y, float size)
	{
		auto* flare = new CFlareEntity(dynamic_cast<CFlareType*>(m_Graphics->GetObjectType(typeName)), m_Graphics->GetTextureManager(), m_Clock);
		for (int i = 0; i < 12; ++i)
			flare->AddParticle(SFlareParticle{SVector3{static_cast<float>(i % 4) * 0.8f, static_cast<float>(i / 4) * 0.8f, 0.0f}, SVector3{}, size});
		SMatrix world;
		world.m[3][0] = x;
		world.m[3][1] = y;
		flare->SetWorldMatrix(world);
		flare->Show();
		m_Scene.Add(flare);
	}

	CViewport* m_Viewport = nullptr;
	CScene m_Scene;
	CHandClock m_Clock;
};
}

TEST_F(MapDecorationPixels, TheSampleDecorationsAtFixedTimes)
{
	if (!IsReady())
		return;
	Place("campfire_sparks", 24.0f, 6.0f, 60.0f);
	auto& emitter = dynamic_cast<CParticleType&>(*m_Graphics->GetObjectType("campfire_sparks"));
	for (int frame = 0; frame < 60; ++frame)
		emitter.Render(m_Graphics.get(), nullptr, nullptr, 0.0f, 0);
	Place("battle_arrow", -5.0f, -1.5f, -14.0f);
	Flare("gun_smoke", -11.5f, 7.0f, 2.5f);
	Flare("muzzle_flare", -12.0f, 2.0f, 1.5f);
	Place("siege_progress", 9.0f, 5.0f, 0.0f).SetGfxValue(60.0f);
	Marker(-9.0f, 0, "Alder");
	Marker(0.0f, 1, "Brenn").SetFrame(1);
	Marker(9.0f, 3, "Cask").SetMirrored(true);
	auto& type = dynamic_cast<CAnimatedMapTextType&>(*m_Graphics->GetObjectType("battle_result_text"));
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
