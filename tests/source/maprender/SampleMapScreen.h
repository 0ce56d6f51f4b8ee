// A fixture with the sample world loaded as start-up loads it and a headless OpenGL device of 256 x 256 pixels
// with the graphics object on it: the map can be built, drawn and read back.
#pragma once

#include "../application/SampleGameTest.h"

#include "HeadlessDevice.h"
#include "application/GameApplication.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/RenderSystem.h"
#include "map/Map.h"
#include "platform/GlRenderSystem.h"
#include "script/GraphicsSettings.h"

#include <memory>
#include <string>

class CSampleMapScreen : public CSampleGameTest
{
protected:
	static constexpr int SCREEN_SIZE = 256;

	void SetUp() override
	{
		CSampleGameTest::SetUp();
		UseSoftwareRasteriser();
		std::string error;
		std::unique_ptr<CGlRenderSystem> system = CGlRenderSystem::CreateSurfaceless(error);
		if (!system)
			GTEST_SKIP() << "No headless OpenGL: " << error;
		SetRenderSystem(system.release());
		m_Settings.SetFullScreen(false);
		m_Settings.SetSize(SCREEN_SIZE, SCREEN_SIZE);
		m_Graphics = std::make_unique<CGraphics>(nullptr, m_Settings);
		ASSERT_TRUE(m_Graphics->HasDevice());
	}

	void TearDown() override
	{
		if (m_Graphics)
		{
			m_Graphics.reset();
			DestroyRenderSystem();
		}
		CSampleGameTest::TearDown();
	}

	CRenderDevice& Device() { return *m_Graphics->GetDevice(); }
	CMap& Map() { return *CMap::GetInstance(); }

	CGraphicsSettings m_Settings;
	std::unique_ptr<CGraphics> m_Graphics;
};
