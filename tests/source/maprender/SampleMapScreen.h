// A fixture with the sample world loaded as start-up loads it and a headless OpenGL device of 256 x 256 pixels
// with the graphics object on it: the map can be built, drawn and read back.
#pragma once

#include "../application/SampleGameTest.h"

#include "MapGraphics.h"
#include "map/Map.h"

#include <memory>
#include <string>

class CSampleMapScreen : public CSampleGameTest
{
protected:
	static constexpr int SCREEN_SIZE = CMapGraphics::SCREEN_SIZE;

	void SetUp() override
	{
		CSampleGameTest::SetUp();
		m_Screen = std::make_unique<CMapGraphics>();
		std::string error;
		if (!m_Screen->UseHeadlessDevice(error, m_GameGraphics))
			GTEST_SKIP() << "No headless OpenGL: " << error;
		m_Graphics = &m_Screen->Graphics();
	}

	void TearDown() override
	{
		m_Screen.reset();
		CSampleGameTest::TearDown();
	}

	CRenderDevice& Device() { return m_Screen->Device(); }
	CMap& Map() { return *CMap::GetInstance(); }

	// Set before SetUp for the game's graphics object, with its gfx types and flags.
	bool m_GameGraphics = false;
	std::unique_ptr<CMapGraphics> m_Screen;
	CGraphics* m_Graphics = nullptr;
};
