// The small military world with province graphics for every province, over a recording device whose object types
// carry the model names the province graphics look for, and FRA as the local player.
#pragma once

#include "../military/MilitaryTestWorld.h"
#include "MapGraphics.h"

#include "graphics/GfxEntity.h"
#include "graphics/ObjectType.h"
#include "graphics/Scene.h"
#include "map/Map.h"
#include "maprender/GraphicalCultureModels.h"
#include "maprender/ProvinceGraphics.h"
#include "rules/GraphicalCultureTypeDatabase.h"

#include <memory>
#include <string>
#include <vector>

class CProvinceGraphicsWorld : public CMilitaryTestWorld
{
protected:
	// Object types of every name the province graphics use: latingfx has its own infantry, cavalry and fort 1,
	// westerngfx its forts, and the shared models stand alone.
	static constexpr const char* kModelTypes = "objectTypes = {\n"
											   "\tarrowType = { name = \"latingfx_infantry\" }\n"
											   "\tarrowType = { name = \"latingfx_cavalry\" }\n"
											   "\tarrowType = { name = \"latingfx_fort_1\" }\n"
											   "\tarrowType = { name = \"westerngfx_fort_0\" }\n"
											   "\tarrowType = { name = \"westerngfx_fort_1\" }\n"
											   "\tarrowType = { name = \"westerngfx_fort_2\" }\n"
											   "\tarrowType = { name = \"westerngfx_fort_3\" }\n"
											   "\tarrowType = { name = \"northerngfx_building_port\" }\n"
											   "\tarrowType = { name = \"building_port\" }\n"
											   "\tarrowType = { name = \"ship\" }\n"
											   "\tarrowType = { name = \"depot\" }\n"
											   "\tarrowType = { name = \"blockade\" }\n"
											   "\tarrowType = { name = \"Build_Military\" }\n"
											   "\tarrowType = { name = \"Build_Ship\" }\n"
											   "\tarrowType = { name = \"Build_Structure\" }\n"
											   "\tarrowType = { name = \"selection\" }\n"
											   "\tarrowType = { name = \"moveArrow\" }\n"
											   "\tanimatedmaptext = { name = \"CombatLoss\" speed = 0.01 textblock = { font = \"AnimatedMapText\" } }\n"
											   "}\n";

	void SetUp() override
	{
		CMilitaryTestWorld::SetUp();
		m_Screen.UseRecordingDevice();
		auto types = ReaderOver(kModelTypes, "interface/models.gfx");
		m_Screen.Graphics().Read(*types);
		m_Models = std::make_unique<CGraphicalCultureModels>(m_Screen.Graphics(), CGraphicalCultureTypeDatabase::GetInstance());
		m_Player = Tag(FRA);
		CGameState::GetInstance()->SetPlayerTag(m_Player);
		for (int id = 0; id <= 8; ++id)
		{
			m_Provinces.push_back(std::make_unique<CProvinceGraphics>(CPoint{10 * id, 10 * id}, id));
			m_Provinces.back()->PlaceModelSlots(m_Map);
		}
	}

	void TearDown() override
	{
		for (const auto& graphics : m_Provinces)
			graphics->RemoveAllModels(m_Screen.Graphics(), m_Scene);
		m_Provinces.clear();
		m_Models.reset();
		CMilitaryTestWorld::TearDown();
	}

	SProvinceFrame Frame(float elapsed = 0.0f, bool hide = false, bool fogOfWar = true)
	{
		SProvinceFrame frame{m_Screen.Graphics(), m_Scene, m_Map, *m_Models, &m_Provinces, m_Player};
		frame.elapsed = elapsed;
		frame.hide = hide;
		frame.fogOfWar = fogOfWar;
		return frame;
	}

	// One frame of the province's graphics.
	CProvinceGraphics& Update(int province, float elapsed = 0.0f, bool hide = false, bool fogOfWar = true)
	{
		m_Provinces[province]->UpdateFrame(Frame(elapsed, hide, fogOfWar), *Province(province));
		return *m_Provinces[province];
	}

	// The name of the type the slot's model was made from; empty for none.
	std::string SlotModel(int province, int slot) const
	{
		const auto* entity = dynamic_cast<const CGfxEntity*>(m_Provinces[province]->GetSlotModel(slot));
		return entity != nullptr && entity->GetType() != nullptr ? entity->GetType()->GetName() : std::string();
	}

	// No pictures: every height is the water level's.
	CMap m_Map;
	CMapGraphics m_Screen;
	CScene m_Scene;
	std::unique_ptr<CGraphicalCultureModels> m_Models;
	std::vector<std::unique_ptr<CProvinceGraphics>> m_Provinces;
	CCountryTag m_Player;
};
