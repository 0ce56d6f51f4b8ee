// The pixel fixture of interface art: the game's "interface/core.gfx" read and its types loaded on headless OpenGL,
// with the interface pass's states, and helpers that make and draw its objects as the interface pass does.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "GlGraphicsFixture.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"

constexpr uint32_t ART_PICTURE_CLEAR = 0xFF283040;

class CInterfaceArtPixelFixture : public CGlGraphicsFixture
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
		Device().Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, ART_PICTURE_CLEAR, 1.0f, 0);
		SetUpScreenSpace();
	}

	// The interface pass's states: an orthographic projection of the screen centred on it, y up, without depth.
	void SetUpScreenSpace()
	{
		Device().SetTransform(TRANSFORM_VIEW, SMatrix{});
		Device().SetTransform(TRANSFORM_PROJECTION,
			MatrixOrthoRH(static_cast<float>(SIZE), static_cast<float>(SIZE), 0.0f, 1.0f));
		Device().SetRenderState(RS_LIGHTING, 0);
		Device().SetRenderState(RS_ZENABLE, 0);
		Device().SetRenderState(RS_CULLMODE, CULL_NONE);
		Device().SetSamplerState(0, SAMP_MINFILTER, TEXF_POINT);
		Device().SetSamplerState(0, SAMP_MAGFILTER, TEXF_POINT);
	}

	// Draws the object as the interface pass does: its world matrix as the world transform, within its effect.
	void DrawObject(CRenderObject& object, CShaderEffect* effect = nullptr, const std::string& look = "up")
	{
		m_Graphics->GetInterfaceRoot().UpdateWorldMatrix();
		Device().SetTransform(TRANSFORM_WORLD, object.GetWorldMatrix());
		uint32_t passes = 1;
		if (effect != nullptr)
		{
			ASSERT_FALSE(Failed(effect->SetTechnique(look)));
			effect->Begin(&passes);
			effect->BeginPass(0);
		}
		object.Render(m_Graphics.get(), &Device(), &object.GetWorldMatrix(), object.GetTime(), object.GetFrame());
		if (effect != nullptr)
		{
			effect->EndPass();
			effect->End();
		}
	}

	template <class T>
	T& Create(const std::string& type, int x, int y)
	{
		auto* object = dynamic_cast<T*>(m_Graphics->CreateSprite(type, nullptr));
		EXPECT_NE(object, nullptr);
		object->Show();
		object->SetPosition(x, y);
		return *object;
	}
};
