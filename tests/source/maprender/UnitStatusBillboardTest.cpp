// Unit status billboards: queued by the scene pass in one queue of their own, drawn once a frame in queue order in
// their status colours, with or without an effect that takes the colour.
#include "GameGraphicsFixture.h"

#include "PixelImage.h"
#include "graphics/BillboardQueue.h"
#include "graphics/Scene.h"
#include "graphics/Viewport.h"
#include "maprender/UnitStatsBillboardEntity.h"
#include "maprender/UnitStatsBillboardType.h"
#include "maprender/UnitStatusBillboardQueue.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// A unit status type that notes the entities it draws, in order.
class CNotingStatusType : public CUnitStatsBillboardType
{
public:
	using CUnitStatsBillboardType::CUnitStatsBillboardType;

	void DrawInstance(const CBillboardEntity& entity) override
	{
		// Noted before the base draws, as an address, so the list can be compared with the queue
		// by identity and not by equal contents.
		m_Drawn.push_back(&entity);
		CUnitStatsBillboardType::DrawInstance(entity);
	}

	std::vector<const CBillboardEntity*> m_Drawn;
};

// Draws real status types from a copy of the game's data. SetUp derives a second effect that lacks
// the colour parameter and gives it a type of its own, Place puts squares of either type into
// m_Scene, and DrawScene renders one frame and reads it back.
class UnitStatusBillboardTest : public CGameGraphicsFixture
{
protected:
	void SetUp() override
	{
		CGameGraphicsFixture::SetUp();
		// A skip or failure in the base only leaves the base's SetUp, so it has to be asked about
		// here before the data and device are used.
		if (IsSkipped() || HasFailure())
			return;
		std::filesystem::copy(TALVORA_DATA_DIR "/interface", "interface");
		// The status effect without its colour parameter.
		std::ifstream source(TALVORA_DATA_DIR "/gfx/FX/unitstats.fx");
		std::stringstream effect;
		effect << source.rdbuf();
		std::string text = effect.str();
		// The count runs from the tab to the semicolon plus two, so it takes the semicolon and the
		// character after it. With the tab at 100 and the semicolon at 120 it is 22, which removes
		// 100 to 121.
		text.replace(text.find("\tvec4 StatusColor"), text.find(";", text.find("\tvec4 StatusColor")) - text.find("\tvec4 StatusColor") + 2, "");
		// The use has to go with the declaration, or the shader would name an undeclared variable.
		text.replace(text.find(" * StatusColor"), std::string(" * StatusColor").size(), "");
		m_Folder.Write("gfx/FX/plainstatus.fx", text);
		m_Folder.Write("interface/status.gfx", "objectTypes = { unitstatsBillboardType = { name = \"PlainStatus\" textureFile = \"gfx/unit_status.tga\""
											   " mask = \"gfx/unit_status_mask.tga\" effectFile = \"gfx/FX/plainstatus.fx\" effect = \"PlainStatus\" scale = 0.5 } }");
		ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/game.gfx"));
		ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/status.gfx"));
		m_Graphics->LoadAllTypes();
		m_Viewport = m_Graphics->CreateViewport(0, SIZE | SIZE << 16, {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, false, 0.8f, 1.0f,
			1.0f, 100.0f, true);
	}

	void TearDown() override
	{
		// The loop walks a copy of the list, so deleting an object can change the scene's own list
		// without upsetting the iteration.
		for (CRenderObject* object : std::vector<CRenderObject*>(m_Scene.GetObjects()))
			m_Graphics->DeleteObject(object, &m_Scene);
		CGameGraphicsFixture::TearDown();
	}

	CUnitStatsBillboardType& Type(const std::string& name) { return *dynamic_cast<CUnitStatsBillboardType*>(m_Graphics->GetObjectType(name)); }

	// The caller gets a reference only; the object stays in m_Scene until TearDown deletes it.
	// Type must name a billboard type, since the cast result is used unchecked.
	CBillboardEntity& Place(const std::string& type, float x, const CColor& colour)
	{
		auto* entity = dynamic_cast<CBillboardEntity*>(m_Graphics->CreateObject(type, m_Scene));
		SMatrix world;
		world.m[3][0] = x;
		entity->SetWorldMatrix(world);
		entity->SetColor(colour, true);
		entity->Show();
		return *entity;
	}

	CPixelImage DrawScene()
	{
		m_Graphics->BeginScene(false);
		// The background's channels are 0x20, 0x28 and 0x30, well under the 0x80 the tint test
		// asks for, so a missing square cannot pass as a light one.
		Device().Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF202830, 1.0f, 0);
		m_Graphics->RenderViewportScene(*m_Viewport, m_Scene);
		m_Graphics->EndScene();
		return ReadBackTarget(Device());
	}

	CScene m_Scene;
	CViewport* m_Viewport = nullptr;
};

TEST_F(UnitStatusBillboardTest, QueuedSquaresAreDrawnOnceInQueueOrder)
{
	CNotingStatusType type(*m_Graphics);
	type.Load(m_Graphics.get());
	CUnitStatsBillboardEntity first(&type);
	CUnitStatsBillboardEntity second(&type);
	CUnitStatsBillboardEntity third(&type);
	// The order differs from the order of construction, so a queue sorted by creation would not
	// match.
	for (CBillboardEntity* entity : {&second, &first, &third})
		entity->Render(m_Graphics.get(), &Device(), nullptr, 0.0f, 0);
	auto gone = std::make_unique<CUnitStatsBillboardEntity>(&type);
	gone->Render(m_Graphics.get(), &Device(), nullptr, 0.0f, 0);
	// Destroyed while still queued: the entity must take itself out, or the draw below would
	// follow a dangling pointer.
	gone.reset();
	EXPECT_TRUE(GetBillboardQueue().empty());
	EXPECT_EQ(GetUnitStatusBillboardQueue(), (std::vector<CBillboardEntity*>{&second, &first, &third}));

	m_Graphics->DrawUnitStatusBillboards();
	// The first draw empties the queue, so this second one must add nothing to m_Drawn.
	m_Graphics->DrawUnitStatusBillboards();
	EXPECT_EQ(type.m_Drawn, (std::vector<const CBillboardEntity*>{&second, &first, &third}));
	EXPECT_TRUE(GetUnitStatusBillboardQueue().empty());
	type.Unload(m_Graphics.get());
}

TEST_F(UnitStatusBillboardTest, TheTypeReadsItsMaskAndIsNeverPicked)
{
	CUnitStatsBillboardType& type = Type("UnitStatus");
	EXPECT_EQ(type.GetMaskFile(), "gfx/unit_status_mask.tga");
	EXPECT_GE(type.GetMaskTexture(), 0);
	EXPECT_NE(type.GetBillboardEffect(), nullptr);
	CBillboardEntity& status = Place("UnitStatus", 0.0f, CColor(1.0f, 1.0f, 1.0f, 1.0f));
	DrawScene();
	// The square stands at the origin the camera looks at, so the middle of the picture lies right
	// on it; the negative result is a miss all the same.
	EXPECT_LT(status.HitTest(SIZE / 2.0f, SIZE / 2.0f, nullptr, SVector3{}, false), 0.0f);
	type.Unload(m_Graphics.get());
	EXPECT_EQ(type.GetMaskTexture(), -1);
}

TEST_F(UnitStatusBillboardTest, StatusSquaresInTheirColoursAndOneWithoutAColourParameter)
{
	Place("UnitStatus", -3.0f, CColor(0.2f, 0.9f, 0.2f, 1.0f));
	Place("UnitStatus", 0.0f, CColor(0.9f, 0.2f, 0.2f, 1.0f));
	Place("PlainStatus", 3.0f, CColor(0.2f, 0.2f, 0.9f, 1.0f));
	const CPixelImage image = DrawScene();
	EXPECT_TRUE(GetUnitStatusBillboardQueue().empty());
	// The square of the effect without "StatusColor" is drawn untinted: light grey at its middle.
	const uint32_t plain = image.GetPixel(SIZE / 2 + 3 * SIZE / 10 + 5, SIZE / 2 + 4);
	EXPECT_GT(plain & 0xFF, 0x80u) << std::hex << plain;
	// Red is what tells a tint apart: the entity's 0.2 would hold it to about 0x33 even on white,
	// while its blue of 0.9 could pass 0x80 either way.
	EXPECT_GT((plain >> 16) & 0xFF, 0x80u) << std::hex << plain;
	EXPECT_TRUE(MatchesReference(image, TALVORA_SOURCE_DIR "/tests/source/maprender/data/unit_status_billboards.png"));
}
}
