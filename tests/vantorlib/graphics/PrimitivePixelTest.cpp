// The sample's parchment panel, turned to a camera that looks at it from the side, beside the sample's water patch
// rippled by its bump texture, both drawn by the scene pass.

#include <fstream>
#include <sstream>

#include "GlGraphicsFixture.h"

#include "graphics/ObjectType.h"
#include "graphics/RenderObject.h"
#include "graphics/Scene.h"
#include "graphics/Viewport.h"

namespace
{
	// Draws two objects of the sample's gfx file through RenderScene and compares the pixels read
	// back with a stored image. SetUp reads the types from core.gfx, Place loads one type and puts
	// a shown object of it into m_Scene, and TearDown undoes both before the base fixture's own
	// teardown. SetUp and the test body each return early when the fixture is not ready; m_Types
	// is then empty, so TearDown does not touch m_Graphics.
	class PrimitivePixels : public CGlGraphicsFixture
	{
	protected:
		void SetUp() override
		{
			CGlGraphicsFixture::SetUp();
			if (!IsReady())
				return;
			std::ifstream file(TALVORA_DATA_DIR "/interface/core.gfx");
			std::stringstream text;
			text << file.rdbuf();
			ReadGfx(text.str());
		}

		void TearDown() override
		{
			m_Scene.Clear();
			for (CObjectType* type : m_Types)
				type->Unload(m_Graphics.get());
			CGlGraphicsFixture::TearDown();
		}

		CRenderObject& Place(const char* typeName, const SVector3& at)
		{
			CObjectType* type = m_Graphics->GetObjectType(typeName);
			EXPECT_NE(type, nullptr);
			type->Load(m_Graphics.get());
			m_Types.push_back(type);
			CRenderObject* object = m_Graphics->CreateObject(typeName, m_Scene);
			object->Translate(at);
			object->Show();
			return *object;
		}

		CScene m_Scene;
		std::vector<CObjectType*> m_Types;
	};
}

TEST_F(PrimitivePixels, APanelFacesTheCameraBesideTheWaterPatch)
{
	if (!IsReady())
		return;
	Place("GFX_parchment_panel", {-1.4f, -0.5f, 0.0f});
	Place("GFX_water_patch", {0.7f, 0.0f, 0.0f});
	// The size argument packs the width into the low 16 bits and the height into the high 16; the
	// shift binds tighter than the or.
	CViewport* viewport = m_Graphics->CreateViewport(0, SIZE | SIZE << 16, {1.5f, 0.5f, -3.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, false,
		0.9f, 1.0f, 0.5f, 50.0f, true);
	Device().Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF203020, 1.0f, 0);
	m_Scene.Update();
	m_Graphics->RenderScene(*viewport, m_Scene, true);
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/primitive_panel_water.png"));
}
