// The sample world at 1805.3.4, the Straits War, with its graphical map on a headless device and the models
// provinces show read: what the pixel tests of the map's models start from.
#pragma once

#include "../application/MountedFolder.h"
#include "../application/SampleWorld.h"
#include "MapGraphics.h"
#include "MapPictures.h"
#include "PixelImage.h"

#include "maprender/GraphicalMap.h"
#include "maprender/MapCamera.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class CSampleModelsMap : public ::testing::Test
{
protected:
	// The new game is saved under the name.
	explicit CSampleModelsMap(const char* saveName) : m_SaveName(saveName) {}

	void SetUp() override
	{
		ASSERT_TRUE(m_Data.IsStarted());
		ASSERT_TRUE(LoadSampleWorld(true));
		SetUpSampleMapData();
		std::string error;
		ASSERT_TRUE(SetUpSampleGame(CDate::FromString("1805.3.4"), 1805, m_SaveName, error)) << error;
		if (!m_Screen.UseHeadlessDevice(error))
			GTEST_SKIP() << "No headless OpenGL: " << error;
		CGraphics& graphics = m_Screen.Graphics();
		ASSERT_TRUE(graphics.ReadGfxFile("interface/core.gfx"));
		ASSERT_TRUE(graphics.ReadGfxFile("interface/provincemodels.gfx"));
		graphics.LoadAllTypes();
		CMap::GetInstance()->GetSeasonSettings().Update(CGameState::GetInstance()->GetDate());
		m_Map = std::make_unique<CGraphicalMap>(graphics, *CMap::GetInstance());
		ASSERT_TRUE(m_Map->Load(nullptr)) << m_Map->GetError();
		m_Camera.Init(CMapGraphics::SCREEN_SIZE, CMapGraphics::SCREEN_SIZE, CMap::GetInstance());
		m_Map->SetCamera(&m_Camera);
	}

	void TearDown() override
	{
		m_Map.reset();
		UnloadSampleWorld();
	}

	const char* m_SaveName;
	CMountedFolder m_Data{TALVORA_DATA_DIR};
	CMapGraphics m_Screen;
	std::unique_ptr<CGraphicalMap> m_Map;
	CMapCamera m_Camera;
};
