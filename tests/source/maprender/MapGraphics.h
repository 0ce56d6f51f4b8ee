// The graphics object of the map tests, 256 x 256 pixels on the recording device or on a headless OpenGL device,
// with the render system it was made on; both go with it.
#pragma once

#include "HeadlessDevice.h"
#include "graphics/Graphics.h"
#include "maprender/GameGraphics.h"
#include "graphics/RecordingRenderDevice.h"
#include "graphics/RecordingRenderSystem.h"
#include "graphics/RenderSystem.h"
#include "platform/GlRenderSystem.h"
#include "script/GraphicsSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class CMapGraphics
{
public:
	static constexpr int SCREEN_SIZE = 256;

	CMapGraphics() = default;
	~CMapGraphics()
	{
		m_Graphics.reset();
		if (m_SystemInstalled)
			DestroyRenderSystem();
	}
	CMapGraphics(const CMapGraphics&) = delete;
	CMapGraphics& operator=(const CMapGraphics&) = delete;

	void UseRecordingDevice() { Install(new CRecordingRenderSystem()); }

	// False, with the reason, where there is no OpenGL without a display. The game's graphics object knows the
	// game's gfx types and flags.
	bool UseHeadlessDevice(std::string& error, bool gameGraphics = false)
	{
		m_GameGraphics = gameGraphics;
		UseSoftwareRasteriser();
		std::unique_ptr<CGlRenderSystem> system = CGlRenderSystem::CreateSurfaceless(error);
		if (!system)
			return false;
		Install(system.release());
		return m_Graphics->HasDevice();
	}

	CGraphics& Graphics() { return *m_Graphics; }
	CRenderDevice& Device() { return *m_Graphics->GetDevice(); }
	CRecordingRenderDevice& Recording() { return *dynamic_cast<CRecordingRenderDevice*>(m_Graphics->GetDevice()); }

private:
	void Install(CRenderSystem* system)
	{
		SetRenderSystem(system);
		m_SystemInstalled = true;
		m_Settings.SetFullScreen(false);
		m_Settings.SetSize(SCREEN_SIZE, SCREEN_SIZE);
		if (m_GameGraphics)
			m_Graphics = std::make_unique<CGameGraphics>(nullptr, m_Settings);
		else
			m_Graphics = std::make_unique<CGraphics>(nullptr, m_Settings);
		EXPECT_TRUE(m_Graphics->HasDevice());
	}

	CGraphicsSettings m_Settings;
	std::unique_ptr<CGraphics> m_Graphics;
	bool m_SystemInstalled = false;
	bool m_GameGraphics = false;
};
